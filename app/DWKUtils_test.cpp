/*
 * Checks the shared helpers from plain arithmetic up to filled widgets. Pure functions run over
 * tables of inputs and expected results, chosen mostly at the edges where the answer changes.
 * Helpers that need managers run twice in spirit: against a bare engine, where nothing is
 * registered and the neutral value must come back, and against a model fixture or server rig whose
 * state the test sets first. Widget tests build real scene objects and read back keys, colours and
 * visibility. Fixtures must therefore exist before the singletons are fetched or the helpers
 * called.
 */
#include "app/DWKUtils.h"
#include "app/ui/LocaliseText.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "gamedata/testing/CardModelFixture.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace {

// Each pair is a level and the fame needed to reach it from the level before.
class RequiredFameTest : public ::testing::TestWithParam<std::pair<std::int32_t, std::int32_t>> {};

TEST_P(RequiredFameTest, FollowsTheSinglePrecisionCurve)
{
    EXPECT_EQ(DWKUtils::GetRequiredFameForNextLevel(GetParam().first), GetParam().second);
}

// The values pin the rounding of the curve as well as its shape. The 459 of level 10 is the
// divisor that the fame progress test relies on.
INSTANTIATE_TEST_SUITE_P(Levels, RequiredFameTest,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 6}, std::pair{2, 29}, std::pair{3, 62},
                                           std::pair{10, 459}, std::pair{100, 15'565}, std::pair{149, 28'381}));

// Each level is rounded by itself, so this guards against rounding errors adding up: levels 1 to
// 149 must sum to exactly 1,700,000, the total that FameCurveTest expects for level 149.
TEST(RequiredFameTest, LevelsToTheTopAddUpToTheWholeCurve)
{
    std::int64_t total = 0;
    for (std::int32_t level = 1; level <= 149; ++level)
        total += DWKUtils::GetRequiredFameForNextLevel(level);
    EXPECT_EQ(total, 1'700'000);
}

TEST(RequiredFameTest, OutOfRangeLevelsGiveAValueInsteadOfUndefinedBehaviour)
{
    (void)DWKUtils::GetRequiredFameForNextLevel(std::numeric_limits<std::int32_t>::max());
    (void)DWKUtils::GetRequiredFameForNextLevel(std::numeric_limits<std::int32_t>::min());
    // The two calls above discard their results because only returning at all matters there; for a
    // level just below the range the value itself is fixed at 0.
    EXPECT_EQ(DWKUtils::GetRequiredFameForNextLevel(-1), 0);
}

// Each pair is a term number and the value expected for it.
class FibonacciTest : public ::testing::TestWithParam<std::pair<std::int32_t, std::int32_t>> {};

TEST_P(FibonacciTest, GivesTheNextFibonacciNumber)
{
    EXPECT_EQ(DWKUtils::ComputeFibonacciForNthTerm(GetParam().first), GetParam().second);
}

// The results run one place ahead of the usual numbering: term 5 gives 8 and term 20 gives 10,946,
// which are F(6) and F(21). Term 0 is the exception and gives 0.
INSTANTIATE_TEST_SUITE_P(Terms, FibonacciTest,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3},
                                           std::pair{4, 5}, std::pair{5, 8}, std::pair{6, 13}, std::pair{12, 233},
                                           std::pair{20, 10'946}));

// A term too large for 32 bits stops at the largest integer, while the largest possible term
// number is a case of its own and gives 0.
TEST(FibonacciTest, HugeTermsSaturate)
{
    EXPECT_EQ(DWKUtils::ComputeFibonacciForNthTerm(1000), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(DWKUtils::ComputeFibonacciForNthTerm(std::numeric_limits<std::int32_t>::max()), 0);
}

}  // namespace

namespace {

TEST(DWKUtilsVipTest, CurrentPerksFollowTheVipPoints)
{
    engine::testing::ConsoleCapture console;
    CardModelFixture model;
    // An ASSERT rather than an EXPECT, since the lines after it dereference the result.
    ASSERT_NE(DWKUtils::GetCurrentVIPPerks(), nullptr);
    EXPECT_EQ(DWKUtils::GetCurrentVIPPerks()->Level, 0);
    model.SetVIPPoints(15);
    // This 15 is the perk's bonus and only happens to equal the points set above; the next case,
    // 500 points with a bonus of 50, tells the two apart.
    EXPECT_EQ(DWKUtils::GetCurrentVIPPerks()->LevelUpCostBonus, 15);
    model.SetVIPPoints(500);
    EXPECT_EQ(DWKUtils::GetCurrentVIPPerks()->EvolveCostBonus, 50);
}

TEST(DWKUtilsVipTest, NoPerksWithoutAVipTable)
{
    CardModelFixture model;
    // The reset has to follow the fixture, so that the look-up runs with the model present but its
    // services gone.
    CardModelServices::Reset();
    EXPECT_EQ(DWKUtils::GetCurrentVIPPerks(), nullptr);
}

}  // namespace

#include <stdexcept>
#include <string>
#include <vector>

#include "app/CardSkillNode.h"
#include "engine/Engine.h"
#include "engine/net/Ping.h"
#include "services/testing/ServerManagerRig.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardDatabase.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/UI/LocaliseText.h"
#include "platform/localisation/testing/LocalisationFixture.h"
#include "core/singletons/SingletonsManager.h"
#include "storage/playerstate/UserState.h"

namespace {

// One row of the expiry table: the time, whether the full form is asked for, and the text
// expected.
struct ExpiryCase
{
    std::int32_t m_seconds;
    bool m_full;
    const char* m_text;
};

class ExpiryTextTest : public ::testing::TestWithParam<ExpiryCase> {};

TEST_P(ExpiryTextTest, SplitsOnlyAboveEachUnit)
{
    EXPECT_EQ(DWKUtils::GetExpiryTimeFormattedAlternate(GetParam().m_seconds, GetParam().m_full), GetParam().m_text);
}

// The exact multiples are the telling rows. 86,400, 3,600 and 60 are not above their own unit, so
// they stay in the next smaller one as 24h, 60m and 60s. Zero still gives a text, while -1 gives
// none.
INSTANTIATE_TEST_SUITE_P(Times, ExpiryTextTest,
                         ::testing::Values(ExpiryCase{90'061, false, "1d 1h"}, ExpiryCase{90'061, true, "1d 1h 1m 1s"},
                                           ExpiryCase{3'725, false, "1h 2m"}, ExpiryCase{3'725, true, "1h 2m 5s"},
                                           ExpiryCase{59, true, "0m 59s"}, ExpiryCase{86'400, false, "24h 0m"},
                                           ExpiryCase{3'600, false, "60m 0s"}, ExpiryCase{60, false, "0m 60s"},
                                           ExpiryCase{0, false, "0m 0s"}, ExpiryCase{-1, true, ""}));

TEST(ExpiryTextTest, ComponentsOfTheSplit)
{
    // The sum is 180,061: two days leave 7,261, two hours leave 61, and one minute leaves 1
    // second.
    const DWKUtils::TimeComponents parts = DWKUtils::SplitTimeIntoComponents(2 * 86'400 + 7'200 + 61);
    EXPECT_EQ(parts.m_days, 2);
    EXPECT_EQ(parts.m_hours, 2);
    EXPECT_EQ(parts.m_minutes, 1);
    EXPECT_EQ(parts.m_seconds, 1);
}

// Each pair is a number of rings and the level expected for it.
class RingLevelTest : public ::testing::TestWithParam<std::pair<std::int32_t, std::int32_t>> {};

TEST_P(RingLevelTest, FollowsTheRingSteps)
{
    EXPECT_EQ(DWKUtils::GetRingLevel(GetParam().first), GetParam().second);
}

// The steps lie at 1, 3, 6, 12 and 25 rings. Each is tested at the step and just below it, so a
// comparison changed from "at least" to "above" fails here. Nothing below 1 has a level, hence -1.
INSTANTIATE_TEST_SUITE_P(Rings, RingLevelTest,
                         ::testing::Values(std::pair{-3, -1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{2, 0},
                                           std::pair{3, 1}, std::pair{5, 1}, std::pair{6, 2}, std::pair{11, 2},
                                           std::pair{12, 3}, std::pair{24, 3}, std::pair{25, 4}, std::pair{300, 4}));

// The running total must agree with the sum of the single levels checked in RequiredFameTest.
TEST(FameCurveTest, TopLevelNeedsTheWholeCurve)
{
    EXPECT_EQ(DWKUtils::GetTotalFameRequiredForLevel(149), 1'700'000);
    EXPECT_EQ(DWKUtils::GetTotalFameRequiredForLevel(0), 0);
}

TEST(FameCurveTest, ProgressIsTheFameOfTheLevelOverWhatTheNextNeeds)
{
    engine::testing::ConsoleCapture console;
    {
        // The inner scope ends the bare engine before the model fixture is built, so the two never
        // exist together.
        engine::Engine bare;
        EXPECT_EQ(DWKUtils::GetFameProgress(), 0.0f);
    }
    CardModelFixture model;
    UserState* user = SingletonsManager::p_instance()->GetSingleton<UserState>().Get();
    ASSERT_NE(user, nullptr);
    // At level 9 the next level is 10, which needs 459, so 153 fame is one third of the way.
    user->SetFameLevel(9);
    user->SetFame(153);
    EXPECT_FLOAT_EQ(DWKUtils::GetFameProgress(), 153.0f / 459.0f);
    // Far more fame than the 459 needed must still read as 1.
    user->SetFame(10'000);
    EXPECT_EQ(DWKUtils::GetFameProgress(), 1.0f);
    // At the top level the result is 1 whatever the fame, because the helper returns before
    // dividing.
    user->SetFameLevel(149);
    EXPECT_EQ(DWKUtils::GetFameProgress(), 1.0f);
}

// Blanks around a letter are fine; only a name with nothing else in it is refused.
TEST(TeamNameTest, ValidNamesHoldMoreThanBlanks)
{
    EXPECT_FALSE(DWKUtils::IsTeamNameValid(""));
    EXPECT_FALSE(DWKUtils::IsTeamNameValid(" \t  "));
    EXPECT_TRUE(DWKUtils::IsTeamNameValid(" a "));
    // One character, two bytes: U+00C9 is encoded as C3 89 in UTF-8. The helper returns bytes, not
    // code points.
    EXPECT_EQ(DWKUtils::GetUtf8Code("É"), (std::vector<std::uint8_t>{0xC3, 0x89}));
}

// The list is matched letter for letter, so "Polish" with a capital is not found.
TEST(TeamNameTest, TtfLanguagesAreComparedExactly)
{
    EXPECT_TRUE(DWKUtils::IsTTFLanguage("polish"));
    EXPECT_TRUE(DWKUtils::IsTTFLanguage("chinese_traditional"));
    EXPECT_FALSE(DWKUtils::IsTTFLanguage("Polish"));
    EXPECT_FALSE(DWKUtils::IsTTFLanguage("english"));
}

class FormatTeamNameTest : public Tarnby::Localisation::testing::LocalisationFixture
{
protected:
    // The language decides whether FormatTeamName filters at all, so each test sets it before the
    // first call.
    void UseLanguage(const std::string& language)
    {
        Tarnby::Localisation::LocalisationManager::Instance()->SetCurrentLanguage(language);
    }
};

TEST_F(FormatTeamNameTest, KeepsTheCapitalsATeamNameMayHold)
{
    UseLanguage("english");
    // Of "ùþ×" only the sign survives: U+00D7 is in the accent table, while the capitals U+00D9
    // and U+00DE are not. The ß is kept as it is, since upper-casing leaves it alone and U+00DF is
    // allowed. Tabs and the four-byte emoji are dropped, but the space after the emoji stays, as
    // the helper does not trim.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Ice Hawks!", "ICE HAWKS"}, {"Équipe-7", "ÉQUIPE7"}, {"zoë", "ZOË"}, {"a_b", "AB"},
        {"ùþ×", "×"},               {"łódź", "ŁÓDŹ"},       {"straße", "STRAßE"}, {"tab\there", "TABHERE"},
        {"🏀 Ball", " BALL"},
    };
    // The name is streamed into the message so that a failure shows which row broke.
    for (const auto& [name, formatted] : cases)
        EXPECT_EQ(DWKUtils::FormatTeamName(name), formatted) << name;
}

TEST_F(FormatTeamNameTest, LanguagesWithTheirOwnFontKeepTheNameAsTyped)
{
    UseLanguage("polish");
    // Neither the lower-case letters nor the "!" are touched, though English would lose both.
    EXPECT_EQ(DWKUtils::FormatTeamName("Ice Hawks!"), "Ice Hawks!");
}

TEST(GetCardSizeStringTest, AlwaysFails)
{
    try {
        (void)DWKUtils::GetCardSizeString(nullptr);
        // Reached only if the call returns. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        // Reading the view through data() as a C string works because it was made from a literal,
        // which ends in a null character.
        EXPECT_STREQ(error.what(), DWKUtils::GET_CARD_SIZE_STRING_ERROR.data());
    }
}

TEST(SwapTest, ExchangesValues)
{
    float a = 1.0f, b = 2.0f;
    DWKUtils::Swap(a, b);
    EXPECT_EQ(a, 2.0f);
    EXPECT_EQ(b, 1.0f);
}

// Fills the amounts from index 0, so amounts[r] is the value of rank r. The list must not be
// longer than the skill's own table, as nothing checks the index.
std::shared_ptr<const SkillData> MakeSkill(SkillAffectedStat stat, std::vector<float> amounts)
{
    auto skill = std::make_shared<SkillData>();
    skill->AffectedStat = stat;
    for (std::size_t i = 0; i < amounts.size(); ++i)
        skill->Amounts[i] = amounts[i];
    return skill;
}

// Every card gets the same id, which is enough here because the cost and blocking helpers read
// only the skill slots and the position in the team.
std::shared_ptr<CardInstance> MakeCard(std::vector<SkillsDataResource::Skill> skills,
                                       std::vector<SkillsDataResource::Skill> captainSkills)
{
    auto card = std::make_shared<CardData>();
    card->m_cardId = 1;
    card->m_cardMetaData.max_level = 10;
    card->m_skills = std::move(skills);
    card->m_captainSkills = std::move(captainSkills);
    return std::make_shared<CardInstance>(1, card, 1);
}

// Each pair is a difficulty and the cost expected without any skills.
class EnergyCostTest : public ::testing::TestWithParam<std::pair<std::int32_t, std::int32_t>> {};

TEST_P(EnergyCostTest, BaseCostFollowsTheDifficulty)
{
    // No team manager is registered in a bare engine, so the line-up is empty and the total must
    // equal the base cost.
    engine::Engine bare;
    // Starts at a value the curve cannot give, so an output that was never written would show.
    std::int32_t before = -1;
    EXPECT_EQ(DWKUtils::GetEnergyCostForTeam(GetParam().first, false, before), GetParam().second);
    EXPECT_EQ(before, GetParam().second);
}

// Difficulty 20 gives 0.4^1.25, about 0.318, and 0.318 * 21 + 5 = 11.68, so 12. The last two rows
// check the clamp: 500 costs as much as 50, and -10 as much as 0.
INSTANTIATE_TEST_SUITE_P(Difficulties, EnergyCostTest,
                         ::testing::Values(std::pair{0, 5}, std::pair{5, 6}, std::pair{10, 8}, std::pair{20, 12},
                                           std::pair{25, 14}, std::pair{30, 16}, std::pair{40, 21}, std::pair{50, 26},
                                           std::pair{500, 26}, std::pair{-10, 5}));

TEST(EnergyCostTest, SkillsOfEveryCardAndTheLeadersCaptainSkillsChangeTheCost)
{
    // The -2.9 tells truncation from rounding: it must take off 2, and a rounded 3 would make the
    // first total 7 instead of 8.
    const auto energy = MakeSkill(SkillAffectedStat::EnergyCost, {-1.0f, -2.9f, -3.0f});
    const auto attack = MakeSkill(SkillAffectedStat::Attack, {5.0f});
    // The empty middle entry checks that a missing card is skipped without shifting the others,
    // and the attack skill that other stats cost nothing.
    const DWKUtils::CardList team = {
        MakeCard({{energy, 0}, {attack, 0}}, {{energy, 1}}),
        nullptr,
        MakeCard({{energy, 2}}, {{energy, 2}}),
    };
    std::int32_t before = 0;
    // 14 - 1 (leader) - 2 (leader's captain, truncated) - 3 (third card; its captain skill never counts).
    EXPECT_EQ(DWKUtils::GetEnergyCostForTeam(team, 25, false, before), 8);
    EXPECT_EQ(before, 14);
    // With captain skills blocked the leader's -2 drops out, but the regular skills still count:
    // 14 - 1 - 3 = 10.
    EXPECT_EQ(DWKUtils::GetEnergyCostForTeam(team, 25, true, before), 10);
}

TEST(CaptainBlockTest, OnlyTheLeadersSkillsBlock)
{
    const auto block = MakeSkill(SkillAffectedStat::NoOpponentCaptainSkill, {1.0f});
    EXPECT_FALSE(DWKUtils::DoesTeamBlockCaptainSkills({}));
    // The second card would block, but the empty first place decides and the search does not move
    // on.
    EXPECT_FALSE(DWKUtils::DoesTeamBlockCaptainSkills({nullptr, MakeCard({{block, 0}}, {})}));
    // A blocking skill in a captain slot counts just like one in a regular slot, as the next line
    // checks.
    EXPECT_TRUE(DWKUtils::DoesTeamBlockCaptainSkills({MakeCard({}, {{block, 0}})}));
    EXPECT_TRUE(DWKUtils::DoesTeamBlockCaptainSkills({MakeCard({{block, 0}}, {})}));
    // An empty slot on the leader must be passed over without being read, and the second card is
    // again ignored.
    EXPECT_FALSE(DWKUtils::DoesTeamBlockCaptainSkills({MakeCard({{nullptr, 0}}, {}), MakeCard({{block, 0}}, {})}));
}

TEST(PartitionTest, TheUserStatesPartitionsWithoutAPartitionTable)
{
    engine::testing::ConsoleCapture console;
    {
        engine::Engine bare;
        EXPECT_EQ(DWKUtils::GetPartition(), 0);
        EXPECT_EQ(DWKUtils::GetPreviousPartition(), 0);
    }
    CardModelFixture model;
    UserState* user = SingletonsManager::p_instance()->GetSingleton<UserState>().Get();
    // A stored partition other than 0 is returned directly, so this test never reaches the
    // fallback through the fame level.
    user->SetPVPEventPartition(3);
    user->SetPreviousPVPEventPartition(2);
    EXPECT_EQ(DWKUtils::GetPartition(), 3);
    EXPECT_EQ(DWKUtils::GetPreviousPartition(), 2);
}

TEST(MultiplayerFrameTest, LeagueLabelAndInfoButtonFollowThePartition)
{
    engine::testing::ConsoleCapture console;
    CardModelFixture model;
    UserState* user = SingletonsManager::p_instance()->GetSingleton<UserState>().Get();
    engine::SceneObject* labelObject = engine::SceneObject::Create("League");
    auto* text = labelObject->AddComponent<engine::ui::Text>();
    // The helper asks for the base class of this component, so the test also covers finding it
    // through its base.
    auto* label = labelObject->AddComponent<Tarnby::Localisation::UI::LocaliseText>();
    engine::SceneObject* button = engine::SceneObject::Create("Info");

    struct Case
    {
        std::int32_t m_partition;
        bool m_label;
        bool m_button;
    };
    // The three rows separate the two conditions: -1 hides both widgets, 0 hides only the label,
    // and 4 shows both. The row with 4 comes last because it is the only one that sets a key,
    // which is read after the loop.
    for (const Case c : {Case{-1, false, false}, Case{0, false, true}, Case{4, true, true}}) {
        user->SetPVPEventPartition(c.m_partition);
        DWKUtils::GAPopulateMultiplayerFrame(text, button);
        EXPECT_EQ(labelObject->ActiveSelf(), c.m_label) << c.m_partition;
        EXPECT_EQ(button->ActiveSelf(), c.m_button) << c.m_partition;
    }
    EXPECT_EQ(label->Key(), "LEAGUE4");
    // Both widgets are optional, so a call with neither must simply do nothing.
    DWKUtils::GAPopulateMultiplayerFrame(nullptr, nullptr);
}

TEST(SubscriptionRewardsTest, NotClaimableWithoutTheBackendClient)
{
    // With no backend client registered the helper stops at its first check, before it looks for
    // the server manager.
    engine::Engine bare;
    EXPECT_FALSE(DWKUtils::AreSubscriptionRewardsClaimableRightNow());
}

/// A skill panel of three slots with one object, one body and one title label each, four layout
/// entries of one object, and a biography label; every label has a localised-text component.
class SkillPanelTest : public ::testing::Test
{
protected:
    SkillPanelTest()
    {
        // An entry's position is its layout number, which is what Layout() reads back.
        for (int layout = 0; layout < 4; ++layout)
            m_node.m_CardFullScreenObjects.push_back({engine::SceneObject::Create("Layout" + std::to_string(layout))});
        // Three slots match the cards used below: two regular slots followed by one captain slot.
        for (int slot = 0; slot < 3; ++slot) {
            m_node.m_skillGeneralObjects.push_back({engine::SceneObject::Create("Slot" + std::to_string(slot))});
            m_node.m_skillGeneralTexts.push_back({Label("Body" + std::to_string(slot))});
            m_node.m_skillGeneralTittleTexts.push_back({Label("Title" + std::to_string(slot))});
        }
        m_node.m_cardBio = Label("Bio");
    }

    static engine::ui::Text* Label(const std::string& name)
    {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        auto* text = object->AddComponent<engine::ui::Text>();
        // This has to be the app's own LocaliseText, since the panel code asks for that type when
        // it writes the plus signs; with another localised component the suffix would be left out.
        object->AddComponent<LocaliseText>();
        return text;
    }
    // Dereferences without a check, so it is only for labels made by Label(), which have the
    // component.
    static Tarnby::Localisation::LocaliseTextBase& Localised(const engine::Ref<engine::ui::Text>& label)
    {
        return *label.Get()->GetComponent<Tarnby::Localisation::LocaliseTextBase>();
    }
    engine::ui::Text& Body(int slot) { return *m_node.m_skillGeneralTexts[slot][0].Get(); }
    engine::ui::Text& Title(int slot) { return *m_node.m_skillGeneralTittleTexts[slot][0].Get(); }
    const std::string& BodyKey(int slot) { return Localised(m_node.m_skillGeneralTexts[slot][0]).Key(); }
    const std::string& TitleKey(int slot) { return Localised(m_node.m_skillGeneralTittleTexts[slot][0]).Key(); }
    bool SlotShown(int slot) { return m_node.m_skillGeneralObjects[slot][0].Get()->ActiveSelf(); }
    // Gives the one layout shown, -1 when none is, and 99 when several are, so a single comparison
    // also proves that the others are hidden.
    int Layout()
    {
        int shown = -1;
        for (int layout = 0; layout < 4; ++layout)
            if (m_node.m_CardFullScreenObjects[layout][0].Get()->ActiveSelf())
                shown = shown == -1 ? layout : 99;
        return shown;
    }

    // Only the index is set, since the panel builds its text keys from the index and the slot's
    // rank.
    static std::shared_ptr<const SkillData> Skill(int index)
    {
        auto skill = std::make_shared<SkillData>();
        skill->SkillIndex = index;
        return skill;
    }
    // A nextEvoId of -1 makes the card a final one; any other id must be in the database before
    // the panel is filled.
    static std::shared_ptr<CardData> Card(int id, int nextEvoId, std::vector<SkillsDataResource::Skill> skills,
                                          std::vector<SkillsDataResource::Skill> captainSkills)
    {
        auto card = std::make_shared<CardData>();
        card->m_cardId = id;
        card->m_nextEvoId = nextEvoId;
        card->m_bio = "Born to dunk.";
        card->m_skills = std::move(skills);
        card->m_captainSkills = std::move(captainSkills);
        return card;
    }

    // The order of these members matters. The console capture comes first so that it covers the
    // set-up of the model, and the model stands before the constructor body creates any scene
    // object. Destruction runs the other way round, so the node's handles go before the model.
    engine::testing::ConsoleCapture m_console;
    CardModelFixture m_model;
    CardSkillNode m_node;
    const engine::Color m_grey{120.0f / 255.0f, 120.0f / 255.0f, 120.0f / 255.0f, 1.0f};
};

TEST_F(SkillPanelTest, AFinalCardShowsItsSkillsAndMarksEmptySlots)
{
    // One filled regular slot and an empty captain slot give layout 1. Index 7 at rank 1 leads to
    // the body key ending in 007_01 and to a single plus sign.
    const auto card = Card(5, -1, {{Skill(7), 1}, {nullptr, 0}}, {{nullptr, 0}});
    DWKUtils::PopulateAthleteSkillsUI(m_node, *card, false);

    EXPECT_EQ(Layout(), 1);
    EXPECT_TRUE(SlotShown(0));
    EXPECT_FALSE(SlotShown(1));
    EXPECT_FALSE(SlotShown(2));
    EXPECT_EQ(BodyKey(0), "SKILL_BODY_007_01");
    EXPECT_EQ(TitleKey(0), "SKILL_TITLE_007");
    EXPECT_EQ(Title(0).GetComponent<LocaliseText>()->m_additiveText, "+") << "one plus per rank";
    EXPECT_TRUE(Localised(m_node.m_skillGeneralTittleTexts[0][0]).Enabled());
    for (int slot : {1, 2}) {
        EXPECT_EQ(Title(slot).GetText(), "???") << slot;
        EXPECT_FALSE(Localised(m_node.m_skillGeneralTittleTexts[slot][0]).Enabled()) << slot;
        EXPECT_EQ(BodyKey(slot), "EVOLVE_TO_UNLOCK_SKILL") << slot;
        EXPECT_EQ(Body(slot).GetColor(), m_grey) << slot;
    }
    EXPECT_EQ(m_node.m_cardBio.Get()->GetText(), "Born to dunk.");
}

TEST_F(SkillPanelTest, AnEvolvingCardShowsTheSlotsItsFinalEvolutionFills)
{
    const auto last = Card(11, -1, {{Skill(7), 0}, {Skill(42), 2}}, {{Skill(3), 0}});
    const auto first = Card(10, 11, {{Skill(7), 0}, {nullptr, 0}}, {{nullptr, 0}});
    // The panel finds the final form through the card database, so both cards must be registered
    // before the first call.
    m_model.Database().Card_list({first, last});
    DWKUtils::PopulateAthleteSkillsUI(m_node, *first, false);

    // The first card has one regular skill and no captain skill; layout 3 comes from the captain
    // skill of its final form.
    EXPECT_EQ(Layout(), 3);
    EXPECT_TRUE(SlotShown(1));
    EXPECT_TRUE(SlotShown(2));
    EXPECT_EQ(BodyKey(1), "EVOLVE_TO_UNLOCK_SKILL");
    EXPECT_EQ(Title(1).GetText(), "???");
    EXPECT_EQ(Title(2).GetColor(), m_grey);

    // Fills the same widgets a second time, so this also checks that the grey placeholder state is
    // fully replaced by real keys and colours.
    DWKUtils::PopulateAthleteSkillsUI(m_node, *last, false);
    EXPECT_EQ(BodyKey(1), "SKILL_BODY_042_02");
    EXPECT_EQ(TitleKey(2), "SKILL_TITLE_003");
    // Slot 2 is the captain slot and turns orange, while the regular slot 1 below turns white.
    EXPECT_EQ(Title(2).GetColor(), (engine::Color{1.0f, 159.0f / 255.0f, 35.0f / 255.0f, 1.0f}));
    EXPECT_EQ(Title(1).GetColor(), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(SkillPanelTest, ACardWithoutSkillsSaysSoAndShowsTheFirstSlotInThePause)
{
    const auto card = Card(5, -1, {{nullptr, 0}, {nullptr, 0}}, {{nullptr, 0}});
    // The last argument is the pause flag, which is what makes the empty first slot visible.
    DWKUtils::PopulateAthleteSkillsUI(m_node, *card, true);

    EXPECT_EQ(Layout(), 0);
    EXPECT_TRUE(SlotShown(0));
    // The pause flag applies to the first slot only; the other empty slots stay hidden.
    EXPECT_FALSE(SlotShown(1));
    EXPECT_EQ(BodyKey(0), "NO_SKILLS");
    EXPECT_EQ(Title(0).GetText(), "");
    EXPECT_FALSE(Localised(m_node.m_skillGeneralTittleTexts[0][0]).Enabled());
}

TEST(SubscriptionRewardsTest, ClaimableOnlyAfterALoginWhileOnline)
{
    engine::testing::ConsoleCapture console;
    services::testing::ServerManagerRig rig;
    // Echoes that are never answered take the game offline once the check period has passed.
    struct UnansweredPings
    {
        // Read before the constructor body replaces it, so the destructor can put the earlier
        // verdict back and later tests are not affected.
        std::optional<bool> m_was = engine::net::Ping::StandInVerdict();
        UnansweredPings() { engine::net::Ping::SetStandInVerdict(false); }
        ~UnansweredPings() { engine::net::Ping::SetStandInVerdict(m_was); }
    } pings;
    // The rig has its managers, but no login has happened yet, so the answer must still be false.
    EXPECT_FALSE(DWKUtils::AreSubscriptionRewardsClaimableRightNow());
    ASSERT_TRUE(rig.ConnectBackend());
    // Connecting only starts the login; the frames are pumped until the rig has counted one.
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Logins() == 1; }));
    ASSERT_TRUE(rig.Settle());
    // Four simulated seconds pass without an answered echo and the game still counts as online.
    // The three seconds further down are what take it offline, with the login left as it was.
    for (int second = 0; second < 4; ++second)
        rig.Frame(1.0f);
    EXPECT_TRUE(DWKUtils::AreSubscriptionRewardsClaimableRightNow());
    for (int second = 0; second < 3; ++second)
        rig.Frame(1.0f);
    EXPECT_FALSE(DWKUtils::AreSubscriptionRewardsClaimableRightNow());
}

// The warnings serve as the evidence here: one for each of the two calls shows that both got past
// the helper's null check and reached the server manager.
TEST(InventoryForwardingTest, VariableXpCardsReachTheServerManagersInventoryChange)
{
    engine::testing::ConsoleCapture console;
    services::testing::ServerManagerRig rig;
    DWKUtils::AddVariableXPCards({50, 75});
    const std::vector<int> removed = {1, 2};
    DWKUtils::ModifyInventoryItemCount({{3, 1}}, &removed, nullptr);
    // The rig registers no inventory service, so the server manager turns both down.
    EXPECT_EQ(console.Count(engine::LogSeverity::Warning), 2);
    EXPECT_TRUE(console.Contains("ModifyInventoryItemCounts: ModifyInventoryItemCountsService is not registered"));
}

}  // namespace
