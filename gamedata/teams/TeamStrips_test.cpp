/*
 * Covers strips and colour sets from their XML tables to the rules that pick an opponent's
 * colours. The first tests build table text with small row helpers, install it as a bundle and run
 * LoadStrips or LoadStripColors on it; a bad row ends the load, is logged, and leaves the earlier
 * rows in place. The later tests skip the files and hand StripColor sets straight to a
 * TeamManager. There the order of the sets matters, because each search starts after the
 * opponent's current set and wraps round to the start of the table.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/LoadStripColors.h"
#include "gamedata/teams/LoadStrips.h"
#include "gamedata/teams/StripColors.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/teams/TeamStripManager.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/testing/DeckModelFixture.h"

namespace {

using engine::LogSeverity;

// Channels as the table writes them, 0 to 255. They are plain ints so that a test can also write
// an illegal 256.
struct Rgb
{
    int r, g, b;
};

// Writes one row with fixed stadium channels and no StadiumPrimaryG. ExcludedPatterns is always
// written, empty by default, and ExcludedPatternsTest cuts out that exact text, so a change of its
// spelling or spacing here has to be made there too.
std::string ColourRow(int id, Rgb primary, Rgb secondary, const std::string& excluded = "")
{
    return "<strip_colour id=\"" + std::to_string(id) + "\" PrimaryR=\"" + std::to_string(primary.r) + "\" PrimaryG=\"" +
           std::to_string(primary.g) + "\" PrimaryB=\"" + std::to_string(primary.b) + "\" SecondaryR=\"" + std::to_string(secondary.r) +
           "\" SecondaryG=\"" + std::to_string(secondary.g) + "\" SecondaryB=\"" + std::to_string(secondary.b) +
           "\" StadiumPrimaryR=\"10\" StadiumPrimaryB=\"20\" StadiumSecondaryR=\"30\" StadiumSecondaryG=\"40\" StadiumSecondaryB=\"50\"" +
           " ExcludedPatterns=\"" + excluded + "\"/>";
}

std::string ColourTable(const std::vector<std::string>& rows)
{
    std::string text = "<?xml version=\"1.0\"?><strip_colours>";
    for (const std::string& row : rows)
        text += row;
    return text + "</strip_colours>";
}

// Ids and costs are strings so that a row can carry text that is not a number, or an empty id.
std::string StripTable(const std::vector<std::pair<std::string, std::string>>& rows)
{
    std::string text = "<strips>";
    for (const auto& [id, cost] : rows)
        text += "<strip id=\"" + id + "\" cost=\"" + cost + "\"/>";
    return text + "</strips>";
}

// LoadStrips fills entries that already exist and adds none, so count decides how many rows a
// table may hold before the load fails.
std::shared_ptr<Strips> PreparedStrips(int count)
{
    auto strips = std::make_shared<Strips>();
    strips->m_strips.resize(static_cast<std::size_t>(count));
    return strips;
}

class StripTablesTest : public ::testing::Test
{
protected:
    engine::testing::ConsoleCapture m_console;
    DataTableFixture m_tables;
};

TEST_F(StripTablesTest, StripsFillThePreparedEntriesByPosition)
{
    m_tables.InstallBundle({{"strips_data", StripTable({{"0", "0"}, {"1", "0"}, {"7", "250"}})}});
    const auto strips = PreparedStrips(4);
    LoadStrips loader(strips);
    EXPECT_TRUE(loader.Allocate());
    // The row with id 7 is the third one and lands at index 2: the position in the file picks the
    // entry, not the id.
    EXPECT_EQ(strips->m_strips[2].m_id, 7);
    EXPECT_EQ(strips->m_strips[2].m_cost, 250);
    // Counts the prepared entries, not the three rows read. Of these four, three cost 0, which
    // leaves one premium strip.
    EXPECT_EQ(loader.GetNumStrips(), 4);
    EXPECT_EQ(loader.GetNumFreeStrips(), 3);  // the unset fourth entry costs nothing
    EXPECT_EQ(loader.GetNumPremiumStrips(), 1);
    EXPECT_EQ(loader.GetStripData(2), &strips->m_strips[2]);
    // With four entries the valid indexes are 0 to 3, so 4 is the first one past the end.
    EXPECT_EQ(loader.GetStripData(4), nullptr);
    EXPECT_EQ(loader.GetStripData(-1), nullptr);
}

TEST_F(StripTablesTest, NoPremiumStripsWhenEveryStripIsFree)
{
    m_tables.InstallBundle({{"strips_data", StripTable({{"0", "0"}, {"1", "0"}})}});
    LoadStrips loader(PreparedStrips(2));
    EXPECT_TRUE(loader.Allocate());
    EXPECT_EQ(loader.GetNumPremiumStrips(), 0);
}

// One faulty table and what must remain after it. The first row of a case has to be id 5 at cost
// 100, because the test checks entry 0 against those numbers.
struct BadStripCase
{
    // Becomes part of the generated test's name, so it must be unique within the suite and hold
    // only letters and digits.
    const char* m_name;
    std::vector<std::pair<std::string, std::string>> m_rows;
    int m_prepared;
    // A fragment that the logged error has to contain, not the whole message.
    const char* m_logged;
    // The cost left in the second entry: 200 when the third row is the bad one, 0 when the second
    // row itself fails.
    int m_secondCost;
};

class BadStripTableTest : public StripTablesTest, public ::testing::WithParamInterface<BadStripCase>
{
};

TEST_P(BadStripTableTest, TheLoadEndsAtTheBadRowKeepingTheEntriesBefore)
{
    m_tables.InstallBundle({{"strips_data", StripTable(GetParam().m_rows)}});
    const auto strips = PreparedStrips(GetParam().m_prepared);
    LoadStrips loader(strips);
    EXPECT_FALSE(loader.Allocate());
    EXPECT_EQ(strips->m_strips[0].m_id, 5);
    EXPECT_EQ(strips->m_strips[0].m_cost, 100);
    // For MissingId the row does carry a valid cost of 200, yet 0 is expected: a row without an id
    // must not leave its cost behind.
    EXPECT_EQ(strips->m_strips[1].m_cost, GetParam().m_secondCost);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, GetParam().m_logged));
}

INSTANTIATE_TEST_SUITE_P(Rows, BadStripTableTest,
                         ::testing::Values(BadStripCase{"MoreRowsThanStrips", {{"5", "100"}, {"6", "200"}, {"7", "300"}}, 2, "more rows", 200},
                                           BadStripCase{"NonNumericCost", {{"5", "100"}, {"6", "lots"}}, 2, "cost", 0},
                                           BadStripCase{"MissingId", {{"5", "100"}, {"", "200"}}, 2, "id", 0}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(StripTablesTest, AMissingStripsTableLoadsNothing)
{
    m_tables.InstallBundle({});
    LoadStrips loader(PreparedStrips(1));
    EXPECT_FALSE(loader.Allocate());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "strips_data"));
}

TEST_F(StripTablesTest, ColourSetsLoadInFileOrderWithTheirChannels)
{
    m_tables.InstallBundle({{"strip_colours_data",
                             ColourTable({"<strip_colour id=\"4\" PrimaryR=\"255\" PrimaryG=\"0\" PrimaryB=\"51\" SecondaryR=\"0\" "
                                          "SecondaryG=\"255\" SecondaryB=\"0\" StadiumPrimaryR=\"255\" StadiumPrimaryB=\"0\" "
                                          "StadiumPrimaryG=\"12\" StadiumSecondaryR=\"0\" StadiumSecondaryG=\"0\" StadiumSecondaryB=\"255\" "
                                          "ExcludedPatterns=\"A,k,N\"/>",
                                          ColourRow(9, {0, 0, 0}, {255, 255, 255})})}});
    const auto colours = LoadStripColors().Allocate();
    ASSERT_EQ(colours->StripsColorsList().size(), 2u);
    const StripColor& first = colours->StripsColorsList()[0];
    EXPECT_EQ(first.id, 4);
    // Channels are divided by 255, so a PrimaryB of 51 becomes 0.2. The rows carry no alpha, and
    // it comes out as 1.
    EXPECT_EQ(first.m_primary, engine::Color(1.0f, 0.0f, 0.2f, 1.0f));
    EXPECT_EQ(first.m_secondary, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    // The stadium's primary green repeats its red; the row's own green is not read.
    EXPECT_EQ(first.m_stadiumPrimary, engine::Color(1.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(first.m_stadiumSecondary, engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
    // Letters count from A as 0, which makes the lower-case k 10 and N 13.
    EXPECT_EQ(first.m_excludePatterns, (std::vector<int>{0, 10, 13}));
    EXPECT_EQ(colours->StripsColorsList()[1].id, 9);
    // An empty attribute gives no list at all rather than an empty one.
    EXPECT_FALSE(colours->StripsColorsList()[1].m_excludePatterns.has_value());
}

struct PatternCase
{
    const char* m_name;
    const char* m_attribute;  // none: the attribute is missing
    std::optional<std::vector<int>> m_expected;
};

class ExcludedPatternsTest : public StripTablesTest, public ::testing::WithParamInterface<PatternCase>
{
};

TEST_P(ExcludedPatternsTest, LettersBecomeStripNumbers)
{
    std::string row = ColourRow(1, {0, 0, 0}, {0, 0, 0});
    // Has to match the text ColourRow() writes for an empty list. If it did not, find() would
    // return npos and erase() would throw.
    const std::string attribute = " ExcludedPatterns=\"\"";
    row.erase(row.find(attribute), attribute.size());
    // A null attribute leaves the row without ExcludedPatterns, while an empty string writes it
    // empty. The insertion point is two characters from the end, just before the closing slash and
    // bracket.
    if (GetParam().m_attribute != nullptr)
        row.insert(row.size() - 2, std::string(" ExcludedPatterns=\"") + GetParam().m_attribute + "\"");
    m_tables.InstallBundle({{"strip_colours_data", ColourTable({row})}});
    const auto colours = LoadStripColors().Allocate();
    ASSERT_EQ(colours->StripsColorsList().size(), 1u);
    EXPECT_EQ(colours->StripsColorsList()[0].m_excludePatterns, GetParam().m_expected);
}

// An unknown letter counts as 0, so "A,K" gives 0 twice. An empty piece in the middle also gives
// 0, as in "B,,J" with 1, 0 and 9, but an empty first piece discards the whole list, even with a
// valid B behind it.
INSTANTIATE_TEST_SUITE_P(Texts, ExcludedPatternsTest,
                         ::testing::Values(PatternCase{"LowerCaseK", "A,k,N", std::vector<int>{0, 10, 13}},
                                           PatternCase{"UpperCaseKIsNotInTheCode", "A,K", std::vector<int>{0, 0}},
                                           PatternCase{"Empty", "", std::nullopt},
                                           PatternCase{"Missing", nullptr, std::nullopt},
                                           PatternCase{"EmptyPieceBetweenCommas", "B,,J", std::vector<int>{1, 0, 9}},
                                           PatternCase{"EmptyFirstPiece", ",B", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(StripTablesTest, AByteOutOfRangeEndsTheColourLoadKeepingTheSetsBefore)
{
    // 256 is one above the largest byte. The third row is valid, but the load has ended at the
    // second, so only set 1 remains.
    m_tables.InstallBundle({{"strip_colours_data", ColourTable({ColourRow(1, {0, 0, 0}, {1, 1, 1}), ColourRow(2, {256, 0, 0}, {1, 1, 1}),
                                                                ColourRow(3, {0, 0, 0}, {1, 1, 1})})}});
    const auto colours = LoadStripColors().Allocate();
    ASSERT_EQ(colours->StripsColorsList().size(), 1u);
    EXPECT_EQ(colours->StripsColorsList()[0].id, 1);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "PrimaryR"));
}

TEST_F(StripTablesTest, MalformedColourXmlLoadsNoSets)
{
    m_tables.InstallBundle({{"strip_colours_data", "<strip_colours><strip_colour"}});
    // The result is dereferenced unchecked, which relies on a failed parse giving an empty
    // StripColors and not null.
    EXPECT_TRUE(LoadStripColors().Allocate()->StripsColorsList().empty());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "strip_colours_data"));
}

TEST(StripColourDistanceTest, WhiteAgainstBlackIsOneAndEqualColoursClash)
{
    const engine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    const engine::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    // Element 0 is the lightness, from 0 for black to 100 for white. ColourDistance() is scaled so
    // that this full span comes out as about 1.
    EXPECT_NEAR(TeamManager::RGBtoLAB(white)[0], 100.0f, 1e-2f);
    EXPECT_NEAR(TeamManager::RGBtoLAB(black)[0], 0.0f, 1e-4f);
    EXPECT_NEAR(TeamManager::ColourDistance(white, black), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(TeamManager::ColourDistance(white, white), 0.0f);
    EXPECT_TRUE(TeamManager::ColoursTooClose(white, white, white, white));
    EXPECT_FALSE(TeamManager::ColoursTooClose(white, white, black, black));
    // Any one of the four pairs is enough.
    EXPECT_TRUE(TeamManager::ColoursTooClose(white, black, engine::Color(1.0f, 0.0f, 0.0f, 1.0f), black));
}

TEST(StripColourDistanceTest, AlphaIsIgnored)
{
    EXPECT_FLOAT_EQ(TeamManager::ColourDistance(engine::Color(0.2f, 0.4f, 0.6f, 0.0f), engine::Color(0.2f, 0.4f, 0.6f, 1.0f)), 0.0f);
}

// Builds a set without stadium colours, which these tests do not check. Leaving out excluded means
// the set allows every strip.
StripColor Set(int id, engine::Color primary, engine::Color secondary, std::optional<std::vector<int>> excluded = std::nullopt)
{
    StripColor set;
    set.id = id;
    set.m_primary = primary;
    set.m_secondary = secondary;
    set.m_excludePatterns = std::move(excluded);
    return set;
}

const engine::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);
// Not equal to WHITE, but only 0.02 away in each channel, which is near enough to count as a
// clash.
const engine::Color NEAR_WHITE(0.98f, 0.98f, 0.98f, 1.0f);
const engine::Color BLACK(0.0f, 0.0f, 0.0f, 1.0f);
const engine::Color RED(1.0f, 0.0f, 0.0f, 1.0f);
const engine::Color NAVY(0.0f, 0.0f, 0.5f, 1.0f);

class TeamColourClashTest : public ::testing::Test
{
protected:
    TeamColourClashTest()
    {
        m_fixture.ReadRecords("", "", "");
        // SetTable() writes through this pointer, so it has to be filled before a test body runs.
        m_manager->m_stripColours = std::make_shared<StripColors>();
        // The player wears set 20 unless a test changes it, so a table needs a set 20 for a clash
        // to be found.
        PlayersDeck().SetTeamStripColoursId(20);
    }

    DeckData& PlayersDeck() { return *m_fixture.m_deckManager->GetDeck(DeckManager::DEFAULT_DECK); }
    // Replaces the whole table; the order given is the order in which the searches walk it.
    void SetTable(std::vector<StripColor> sets) { m_manager->m_stripColours->m_stripColors = std::move(sets); }

    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    TeamManager* m_manager = engine::SceneObject::Create("Teams")->AddComponent<TeamManager>();
};

TEST_F(TeamColourClashTest, AClashingOpponentTakesTheNextSetThatDoesNotClash)
{
    // Red at 40 is the first set after 30 that is clear of white. Black at 10 and navy at 50 would
    // do as well, but they come later in the walk.
    SetTable({Set(10, BLACK, BLACK), Set(20, WHITE, WHITE), Set(30, NEAR_WHITE, NEAR_WHITE), Set(40, RED, RED), Set(50, NAVY, NAVY)});
    // The id goes in as the opponent's current set and comes out as the chosen one; the return
    // value tells whether it was changed.
    int id = 30;
    EXPECT_TRUE(m_manager->GuaranteeNoColourClash(id));
    EXPECT_EQ(id, 40);
}

TEST_F(TeamColourClashTest, TheSearchWrapsToTheStartOfTheTable)
{
    SetTable({Set(10, BLACK, BLACK), Set(20, WHITE, WHITE), Set(30, NEAR_WHITE, NEAR_WHITE)});
    // Set 30 is the last entry, so the search has to carry on from the first.
    int id = 30;
    EXPECT_TRUE(m_manager->GuaranteeNoColourClash(id));
    EXPECT_EQ(id, 10);  // black against the player's white
}

TEST_F(TeamColourClashTest, NoClashOrAnUnknownSetChangesNothing)
{
    SetTable({Set(10, BLACK, BLACK), Set(20, WHITE, WHITE), Set(30, NEAR_WHITE, NEAR_WHITE)});
    int id = 10;
    EXPECT_FALSE(m_manager->GuaranteeNoColourClash(id));
    EXPECT_EQ(id, 10);
    // An id that is not in the table has no colours to compare, so it is left alone. The same
    // holds further down when the player's own id, 98, is unknown, although set 30 would clash
    // with set 20.
    id = 99;
    EXPECT_FALSE(m_manager->GuaranteeNoColourClash(id));
    EXPECT_EQ(id, 99);
    PlayersDeck().SetTeamStripColoursId(98);
    id = 30;
    EXPECT_FALSE(m_manager->GuaranteeNoColourClash(id));
    EXPECT_EQ(id, 30);
}

TEST_F(TeamColourClashTest, WhenEverySetClashesTheOpponentKeepsItsOwn)
{
    // Set 31 has a black secondary, but its white primary matches the player's white, and one
    // close pair rules a set out.
    SetTable({Set(20, WHITE, WHITE), Set(30, NEAR_WHITE, NEAR_WHITE), Set(31, WHITE, BLACK)});
    int id = 30;
    EXPECT_FALSE(m_manager->GuaranteeNoColourClash(id));
    EXPECT_EQ(id, 30);
}

TEST_F(TeamColourClashTest, ASetThatExcludesTheStripGivesWayToTheNextThatAllows)
{
    // The number at the end of the strip's name is checked against each list. From 6 the search
    // passes 7, whose list also holds 2, and stops at 8, which has no list; set 5 lies behind the
    // start and is not reached.
    SetTable({Set(5, RED, RED), Set(6, RED, RED, std::vector<int>{2}), Set(7, RED, RED, std::vector<int>{1, 2}), Set(8, RED, RED)});
    std::string strip = "player_strip_2";
    int id = 6;
    EXPECT_TRUE(m_manager->GuaranteeLegalStripCombination(id, strip));
    EXPECT_EQ(id, 8);
    EXPECT_EQ(strip, "player_strip_2");
    id = 5;
    EXPECT_FALSE(m_manager->GuaranteeLegalStripCombination(id, strip));
    EXPECT_EQ(id, 5);
}

TEST_F(TeamColourClashTest, TheStripSearchWrapsAndKeepsTheSetWhenNoneAllows)
{
    SetTable({Set(5, RED, RED), Set(6, RED, RED, std::vector<int>{2}), Set(7, RED, RED, std::vector<int>{2})});
    std::string strip = "player_strip_2";
    int id = 7;
    EXPECT_TRUE(m_manager->GuaranteeLegalStripCombination(id, strip));
    EXPECT_EQ(id, 5);

    // Without set 5 every entry bans strip 2, so the search comes full circle, returns false and
    // leaves the id at 7.
    SetTable({Set(6, RED, RED, std::vector<int>{2}), Set(7, RED, RED, std::vector<int>{2})});
    id = 7;
    EXPECT_FALSE(m_manager->GuaranteeLegalStripCombination(id, strip));
    EXPECT_EQ(id, 7);
}

TEST_F(TeamColourClashTest, ReloadingTheTeamsResolvesBothRulesForTheOpponent)
{
    // The clash rule wraps to black, which may not wear strip 2; the strip rule moves on to navy.
    SetTable({Set(10, BLACK, BLACK, std::vector<int>{2}), Set(50, NAVY, NAVY), Set(20, WHITE, WHITE), Set(30, NEAR_WHITE, NEAR_WHITE)});
    auto opponent = std::make_shared<DeckData>();
    opponent->SetTeamStripColoursId(30);
    opponent->SetTeamStrip("player_strip_2");
    m_manager->SetOpponent(opponent);
    m_manager->ReloadTeams(false);
    // Set 50 meets both rules at once: navy is far from the player's white, and the set has no
    // exclusion list. The result is written back into the opponent's deck.
    EXPECT_EQ(opponent->GetStripColoursId(), 50);
    EXPECT_EQ(opponent->GetTeamStrip(), "player_strip_2");
}

TEST_F(TeamColourClashTest, RulesThatUndoEachOtherStopAfterABoundedNumberOfRounds)
{
    // Only the clashing set allows the strip: each rule keeps sending the opponent to the other.
    SetTable({Set(20, WHITE, WHITE, std::vector<int>{2}), Set(10, BLACK, BLACK, std::vector<int>{2}), Set(30, NEAR_WHITE, NEAR_WHITE)});
    auto opponent = std::make_shared<DeckData>();
    opponent->SetTeamStripColoursId(30);
    opponent->SetTeamStrip("player_strip_2");
    m_manager->SetOpponent(opponent);
    // From 30 the clash rule wraps past white at 20 to black at 10; black bans strip 2, so the
    // strip rule moves on to 30 again. Only a limit on the rounds ends this cycle, and the warning
    // shows that it was reached.
    m_manager->CreateStrip(false, 30, "player_strip_2");
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "did not settle"));
}

TEST(TeamStripManagerTest, GivesThePlayersOrTheOpponentsStrip)
{
    // This variable does not hide the engine namespace below: a name in front of "::" is looked up
    // only among namespaces, types and templates.
    DataTableFixture engine;
    auto* strips = engine::SceneObject::Create("Strips")->AddComponent<TeamStripManager>();
    strips->player_strip.id = 3;
    strips->opponent_strip.id = 4;
    EXPECT_EQ(strips->GetTeamStrip(true).id, 3);
    EXPECT_EQ(strips->GetTeamStrip(false).id, 4);
}

}  // namespace
