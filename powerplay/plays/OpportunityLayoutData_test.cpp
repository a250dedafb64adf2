/*
 * Tests the layout table from loading to selection, then the content check that runs over it.
 * Small tables are built in memory by two helpers, and a fixture gives the lookup, filter and draw
 * tests the same starting set of plays. Tests that draw at random seed the generator first, so
 * their results repeat. The loading test reads JSON and matches the logged errors, while the check
 * tests compare complete problem texts, so a reworded message must be changed here as well.
 */
#include "gamedata/plays/OpportunityLayoutData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "powerplay/plays/OpportunityLayoutCheck.h"

namespace {

using engine::LogSeverity;
using engine::Vector3;
using Names = std::vector<std::string>;

// Builds a layout whose ball item stands on BallLocation, which satisfies the one-ball rule. That
// item takes index 0, so whatever a test appends starts at index 1.
OpportunityLayout Layout(const std::string& name, int difficulty, bool floating = false, Vector3 ball = {})
{
    OpportunityLayout layout;
    layout.LayoutName = name;
    layout.LayoutDifficulty = difficulty;
    layout.Floating = floating;
    layout.BallLocation = ball;
    OpportunityLayoutItem item;
    item.ObjectId = "ball";
    item.Position = ball;
    layout.Items.push_back(item);
    return layout;
}

// Appends a new container on each call and does not look for an existing one of the same type, so
// give a play all its layouts in one call.
void Add(OpportunityLayoutData& data, const std::string& type, std::vector<OpportunityLayout> layouts)
{
    OpportunityLayoutsByTypeContainer container;
    container.OpportunityLayoutType = type;
    for (OpportunityLayout& layout : layouts) {
        // The name is copied out first because the layout is moved in the same call, and a
        // reference into it could be read after its text has gone.
        const std::string name = layout.LayoutName;
        container.AddOpportunityLayout(name, std::move(layout));
    }
    data.m_opportunityTypes.push_back(std::move(container));
}

class LayoutDataTest : public ::testing::Test
{
protected:
    // The "pass" set is chosen for its gaps: two tutorial layouts of difficulty 0, single ones at
    // 1, 2 and 5, nothing at 3 or 4, and the one at 2 is the sole floating layout. "steal" has
    // tutorial layouts alone, and "dunk" is left out to stand for an unknown play. Changing this
    // set shifts the expected names and counts below.
    LayoutDataTest()
    {
        Add(m_data, "pass",
            {Layout("pass_00_000", 0), Layout("pass_00_001", 0), Layout("pass_01_000", 1), Layout("pass_02_000", 2, true),
             Layout("pass_05_000", 5)});
        Add(m_data, "steal", {Layout("steal_00_000", 0), Layout("steal_00_001", 0)});
    }

    // Returns the filled list by value so that a case can be compared in one expression. Mind the
    // order: the output list sits between the difficulty and the two flags.
    Names Candidates(const std::string& type, int difficulty, bool floating, bool fallback, const std::string& exclude = "") const
    {
        Names names;
        m_data.GetLayoutsForDifficulty(type, difficulty, names, floating, fallback, exclude);
        return names;
    }

    OpportunityLayoutData m_data;
    engine::testing::ConsoleCapture m_console;
};

// One request and the names it must yield. The vectors are compared element by element, so the
// order of m_expected counts too.
struct DifficultyCase
{
    // Becomes the suffix of the test's name, so it must be unique and hold just letters, digits
    // and underscores, or GoogleTest rejects it.
    const char* m_name;
    const char* m_type;
    // 0 asks for tutorial layouts and -1 for any difficulty except the tutorial's.
    int m_difficulty;
    // True admits floating layouts beside the others; it does not ask for floating ones alone.
    bool m_floating;
    // Lets a difficulty without a match widen to the ordinary difficulties, leaving tutorial
    // layouts out.
    bool m_fallback;
    // The name to leave out, which also holds after the fallback has widened the search.
    const char* m_exclude;
    Names m_expected;
};

class LayoutDifficultyTest : public LayoutDataTest, public ::testing::WithParamInterface<DifficultyCase>
{
};

TEST_P(LayoutDifficultyTest, CandidatesFollowTheFilterItsFallbackAndTheFirstLayoutRule)
{
    const DifficultyCase& c = GetParam();
    EXPECT_EQ(Candidates(c.m_type, c.m_difficulty, c.m_floating, c.m_fallback, c.m_exclude), c.m_expected);
}

// Difficulty 3 has no "pass" layout, so the fallback offers those of 1, 2 and 5, and without
// floating the one of 2 drops out. When nothing is left, the play's first layout is returned
// although it is a tutorial one: that happens without the fallback, for "steal" at 3, and when
// pass_05_000 is excluded at 5. A play with no layouts gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Requests, LayoutDifficultyTest,
    ::testing::Values(
        DifficultyCase{"MissingDifficultyFallsBackToEveryOrdinaryLayout", "pass", 3, true, true, "",
                       {"pass_01_000", "pass_02_000", "pass_05_000"}},
        DifficultyCase{"TheFallbackKeepsTheFloatingRule", "pass", 3, false, true, "", {"pass_01_000", "pass_05_000"}},
        DifficultyCase{"TheFallbackKeepsTheExclusion", "pass", 3, true, true, "pass_01_000", {"pass_02_000", "pass_05_000"}},
        DifficultyCase{"ATutorialRequestGivesTutorialLayoutsOnly", "pass", 0, true, true, "", {"pass_00_000", "pass_00_001"}},
        DifficultyCase{"AnExactDifficulty", "pass", 1, true, true, "", {"pass_01_000"}},
        DifficultyCase{"AnyOrdinaryDifficulty", "pass", -1, false, false, "", {"pass_01_000", "pass_05_000"}},
        DifficultyCase{"WithoutFallbackTheFirstLayout", "pass", 3, true, false, "", {"pass_00_000"}},
        DifficultyCase{"OnlyTutorialLayoutsGiveTheFirst", "steal", 3, true, true, "", {"steal_00_000"}},
        DifficultyCase{"ExcludingTheOnlyMatchGivesTheFirst", "pass", 5, true, false, "pass_05_000", {"pass_00_000"}},
        DifficultyCase{"AnUnknownPlayHasNone", "dunk", 1, true, true, "", {}}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(LayoutDataTest, LookupsAndCountsByPlayAndName)
{
    EXPECT_EQ(m_data.GetLayoutCount("pass"), 5);
    EXPECT_EQ(m_data.GetLayoutCount("dunk"), 0);
    EXPECT_TRUE(m_data.LayoutExists("pass", "pass_02_000"));
    EXPECT_FALSE(m_data.LayoutExists("steal", "pass_02_000"));
    // The assertion stops the test here on null, before the next line dereferences the result.
    ASSERT_NE(m_data.GetLayout("pass", "pass_05_000"), nullptr);
    EXPECT_EQ(m_data.GetLayout("pass", "pass_05_000")->LayoutDifficulty, 5);
    // Five layouts have indices 0 to 4, so 5 is the first one past the end and must give null.
    EXPECT_EQ(m_data.GetLayoutByIndex("pass", 5), nullptr);
    EXPECT_EQ(m_data.GetLayoutFileNameByIndex("steal", 1), "steal_00_001");
    EXPECT_EQ(m_data.GetLayoutFileNameByIndex("dunk", 0), std::nullopt);
    ASSERT_NE(m_data.GetLayout("pass", "pass_00_000")->GetLayoutItemByType("ball"), nullptr);
    EXPECT_EQ(m_data.GetLayout("pass", "pass_00_000")->GetLayoutItemByType("player"), nullptr);

    // Counts have no exclusion and no first-layout rule; the fallback allows floating layouts.
    EXPECT_EQ(m_data.GetLayoutCountForDifficulty("pass", 1, true, true), 1);
    // Floating is refused, yet the count is 3: nothing has difficulty 3, so the fallback counts
    // pass_01_000, pass_02_000 and pass_05_000. The name list for the same request has two
    // entries, so the two calls must not be taken as equal.
    EXPECT_EQ(m_data.GetLayoutCountForDifficulty("pass", 3, false, true), 3);
    EXPECT_EQ(m_data.GetLayoutCountForDifficulty("pass", 3, false, false), 0);
    // Here -1 matches pass_01_000 and pass_05_000 directly, so the fallback is not used and the
    // floating layout stays out.
    EXPECT_EQ(m_data.GetLayoutCountForDifficulty("pass", -1, false, true), 2);
    EXPECT_EQ(m_data.GetLayoutCountForDifficulty("steal", 0, true, true), 2);
}

TEST_F(LayoutDataTest, ASpotOnTheBallIsDrawnOnlyWhenEveryWeightIsZero)
{
    // Both spots have x 0, so mirroring across the court's width leaves them where they are and
    // adds no new place.
    Add(m_data, "shot", {Layout("on_ball", 1, false, {0, 0, 5}), Layout("far", 1, false, {0, 0, -5})});
    engine::Random::InitState(7);
    // The ball is 3 above the "on_ball" spot. Forty draws without that layout show that height
    // does not count towards the distance, as otherwise the spot would have some weight.
    for (int draw = 0; draw < 40; ++draw) {
        std::string name;
        bool mirrored = true;
        ASSERT_TRUE(m_data.SelectLayoutForPosition("shot", {0, 3, 5}, -1.0f, {"on_ball", "far"}, name, mirrored));
        EXPECT_EQ(name, "far");
    }
    std::string name;
    // Starts as true so that the false expected below proves the call wrote it.
    bool mirrored = true;
    ASSERT_TRUE(m_data.SelectLayoutForPosition("shot", {0, 0, 5}, -1.0f, {"on_ball"}, name, mirrored));
    EXPECT_EQ(name, "on_ball");
    EXPECT_FALSE(mirrored);
}

TEST_F(LayoutDataTest, TheNearestSpotDominatesAndMirroredSpotsCountExceptForTipOff)
{
    Add(m_data, "shot", {Layout("near", 1, false, {1, 0, 0}), Layout("ten_away", 1, false, {10, 0, 0})});
    Add(m_data, "tip_off", {Layout("tip_off_01_000", 1, false, {3, 0, 5})});
    Add(m_data, "block_shot", {Layout("block_shot_01_000", 1, false, {3, 0, 5})});
    engine::Random::InitState(11);
    // The total weight is 2020, of which "near" has 2000, or 99 percent. About 396 of 400 draws
    // should pick it, so the bound of 380 leaves room for chance while still failing if the
    // distance had little effect.
    int nearDraws = 0;
    for (int draw = 0; draw < 400; ++draw) {
        std::string name;
        bool mirrored = false;
        m_data.SelectLayoutForPosition("shot", {0, 0, 0}, -1.0f, {"near", "ten_away"}, name, mirrored);
        nearDraws += name == "near" ? 1 : 0;
    }
    // Weights 1000 twice (the spot and its mirror) against 10 twice.
    EXPECT_GT(nearDraws, 380);

    // A failed selection must leave the caller's name as it was, which this marker text shows.
    std::string name = "untouched";
    bool mirrored = false;
    // The stored spot (3, 0, 5) is 6 away from the ball and its mirror (-3, 0, 5) would be exactly
    // on it. Tip-off has no mirror, so nothing lies within the limit of 1.
    EXPECT_FALSE(m_data.SelectLayoutForPosition("tip_off", {-3, 0, 5}, 1.0f, {"tip_off_01_000"}, name, mirrored));
    EXPECT_EQ(name, "untouched");
    // Same spot and same limit, but this play may be mirrored, so the copy at distance 0 is found
    // and reported as mirrored.
    ASSERT_TRUE(m_data.SelectLayoutForPosition("block_shot", {-3, 0, 5}, 1.0f, {"block_shot_01_000"}, name, mirrored));
    EXPECT_EQ(name, "block_shot_01_000");
    EXPECT_TRUE(mirrored);
    // With -1 the distance of 6 no longer rules the spot out. The flag still holds true from the
    // call above, so the first round also shows that it is reset.
    for (int draw = 0; draw < 20; ++draw) {
        ASSERT_TRUE(m_data.SelectLayoutForPosition("tip_off", {-3, 0, 5}, -1.0f, {"tip_off_01_000"}, name, mirrored));
        EXPECT_FALSE(mirrored);
    }
}

TEST(LayoutJsonTest, ABadLayoutIsLoggedAndLeftOutWhileTheOthersLoad)
{
    engine::testing::ConsoleCapture console;
    OpportunityLayoutData data;
    const char* text = R"({"OpportunityLayoutType": "pass", "Layouts": [
        {"LayoutName": "pass_01_000", "LayoutDifficulty": 1, "Floating": true, "BallLocation": [1, 0, 2],
         "Items": [{"ObjectId": "ball", "Position": [1, 1.6, 2], "Rotation": 90},
                   {"ObjectId": "receiver", "TypeData0": 2, "TypeData1": 1.5, "TypeData2": 0.25,
                    "Position": [3, 0, 4], "Destination": [4, 0, 6], "DestinationRotation": 45}]},
        {"LayoutName": "pass_01_001", "Floating": "yes", "Items": []},
        {"LayoutName": "pass_01_002", "Items": [{"ObjectId": "ball", "Position": [1, 2]}]},
        {"LayoutDifficulty": 2, "Items": []},
        {"LayoutName": "pass_01_000", "Items": []}
    ]})";
    // One bad entry makes the whole read return false, yet the good layout is kept. A caller
    // cannot take false to mean that nothing was loaded.
    EXPECT_FALSE(data.ReadJson(text, "\"test\""));
    ASSERT_EQ(data.GetLayoutCount("pass"), 1);
    const OpportunityLayout& layout = *data.GetLayoutByIndex("pass", 0);
    EXPECT_TRUE(layout.Floating);
    EXPECT_EQ(layout.BallLocation, Vector3(1, 0, 2));
    // Two items show that the first "pass_01_000" survived, since the later entry of that name has
    // an empty list.
    ASSERT_EQ(layout.Items.size(), 2u);
    const OpportunityLayoutItem& receiver = layout.Items[1];
    EXPECT_EQ(receiver.TypeData0, AthleteDataResource::EAthletePreThrowMovement::PrethrowMovementMovingOneway);
    EXPECT_FLOAT_EQ(receiver.TypeData1, 1.5f);
    EXPECT_FLOAT_EQ(receiver.TypeData2, 0.25f);
    EXPECT_EQ(receiver.Destination, Vector3(4, 0, 6));
    EXPECT_FLOAT_EQ(receiver.DestinationRotation, 45.0f);
    EXPECT_FLOAT_EQ(layout.Items[0].Rotation, 90.0f);
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "layout \"pass_01_001\": field \"Floating\" is not true or false"));
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "layout \"pass_01_002\": item 0: field \"Position\" is not a list of three numbers"));
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "field \"LayoutName\" is not a text"));
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "layout \"pass_01_000\" is named twice"));

    // The quotes belong to the label passed in, as the logged text shows. Reading into the same
    // data proves that the earlier layout outlives the failure.
    EXPECT_FALSE(data.ReadJson("[1, 2]", "\"broken\""));
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "Play layouts \"broken\": not an object"));
    EXPECT_EQ(data.GetLayoutCount("pass"), 1) << "a text that is no layout object changes nothing";
}

TEST(LayoutCheckTest, TheCheckNamesEveryBrokenLayout)
{
    OpportunitiesDataResource plays;
    for (const char* id : {"pass", "dunk"}) {
        OpportunityData row;
        row.Id = id;
        plays.m_opportunitiesData.push_back(row);
    }
    OpportunityLayoutData data;
    OpportunityLayout sound = Layout("pass_00_000", 0);
    // Breaks two rules at once, difficulty 7 and no ball, to show that the check goes on after the
    // first problem.
    OpportunityLayout noBall = Layout("pass_01_000", 7);
    noBall.Items.clear();
    OpportunityLayout crowded = Layout("pass_01_001", 1);
    OpportunityLayoutItem blocker;
    blocker.ObjectId = "blocker";
    // Six blockers are one more than a side may have. They follow the ball at index 0, so the last
    // is item 6, and its x of 9 lies beyond the half width of 7.6.
    for (int i = 0; i < 6; ++i)
        crowded.Items.push_back(blocker);
    crowded.Items.back().Destination = {9, 0, 0};
    Add(data, "pass", {sound, noBall, crowded});

    const std::vector<std::string> problems = CheckOpportunityLayouts(&data, &plays);
    // Matches complete texts, so a partly right message does not count.
    const auto has = [&problems](const std::string& text) {
        for (const std::string& problem : problems)
            if (problem == text)
                return true;
        return false;
    };
    EXPECT_TRUE(has("layouts \"dunk\": the play has no layout"));
    EXPECT_TRUE(has("layouts \"dunk\": the tutorial's layout \"dunk_01_001\" is missing"));
    EXPECT_FALSE(has("layouts \"pass\": the tutorial's layout \"pass_00_000\" is missing"));
    EXPECT_TRUE(has("layouts \"pass\" layout 1 \"pass_01_000\" field \"LayoutDifficulty\": 7 is not 0 to 5"));
    EXPECT_TRUE(has("layouts \"pass\" layout 1 \"pass_01_000\" field \"Items\": 0 ball items, not one"));
    EXPECT_TRUE(has("layouts \"pass\" layout 2 \"pass_01_001\" field \"Items\": 6 athletes of the opposing side"));
    EXPECT_TRUE(has("layouts \"pass\" layout 2 \"pass_01_001\" item 6 \"blocker\": a spot is off the court"));
    // The sound layout has index 0. The space after the number keeps the search to the part of the
    // text that gives the index.
    for (const std::string& problem : problems)
        EXPECT_EQ(problem.find("layout 0 "), std::string::npos) << problem;
    // The play table is given, but missing layouts must still yield this single text and no
    // complaint for each play.
    EXPECT_EQ(CheckOpportunityLayouts(nullptr, &plays), std::vector<std::string>{"the play layouts are missing"});
}

}  // namespace

TEST(LayoutCheckTest, AnInterceptsPassMustFlyThroughTheDefendersView)
{
    // The defender at the origin looks along +z (rotation 0); the passer stands up the court.
    const auto intercept = [](const std::string& name, Vector3 passer, float passerRotation, bool withAttacker) {
        OpportunityLayout layout = Layout(name, 1, false, passer);
        OpportunityLayoutItem item;
        item.ObjectId = "player";
        layout.Items.push_back(item);
        // The item is refilled after a copy went into the list, so the player keeps its default
        // position and rotation. An attacker added later inherits the passer's spot.
        item.ObjectId = "passer";
        item.Position = passer;
        item.Destination = passer;
        item.Rotation = passerRotation;
        layout.Items.push_back(item);
        if (withAttacker) {
            item.ObjectId = "attacker";
            layout.Items.push_back(item);
        }
        return layout;
    };
    // The first passer is about 2 degrees off the view and throws back, so it passes. The second
    // is some 72 degrees off, though its throw is fine. The third, at 180, ends up throwing toward
    // +z, away from the player. The fourth is placed well and fails for its attacker alone.
    OpportunityLayoutData data;
    // Rotation 0 is turned half a turn when the play starts, so that passer throws toward -z.
    Add(data, "intercept",
        {intercept("intercept_00_000", {0.5f, 0, 12}, 0, false), intercept("intercept_01_000", {6, 0, 2}, 0, false),
         intercept("intercept_01_001", {0, 0, 12}, 180, false), intercept("intercept_01_002", {0, 0, 12}, 0, true)});
    const std::vector<std::string> problems = CheckOpportunityLayouts(&data, nullptr);
    const Names expected = {
        "layouts \"intercept\" layout 1 \"intercept_01_000\" item \"passer\": not in front of the player, where the player's camera looks",
        "layouts \"intercept\" layout 2 \"intercept_01_001\" item \"passer\": the pass goes away from the player's view",
        "layouts \"intercept\" layout 3 \"intercept_01_002\" field \"Items\": an attacker would take the ball from the passer",
    };
    // The tutorial layouts of the other four plays are absent here and are reported as well. The
    // filter keeps the texts about single intercept layouts, whose order must match the stored
    // one.
    Names found;
    for (const std::string& problem : problems)
        if (problem.find("\"intercept\" layout") != std::string::npos)
            found.push_back(problem);
    EXPECT_EQ(found, expected);
}
