/*
 * Loads the play, position and court area tables from fixture documents and checks what the
 * lookups return, then damages single spots in the text to see how each loader copes. The loaders
 * differ, and the tests pin that down: a bad play or court row ends the load and keeps the rows
 * before it, while a missing position value only reads as zero. Log lines are captured, so a test
 * can demand a silent load or a particular error. The last test feeds the loaded tables to the
 * content check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "core/util/CollectionErrors.h"
#include "engine/Random.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/testing/FixtureText.h"
#include "gamedata/plays/CourtAreasDataResource.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "powerplay/plays/PlayTablesCheck.h"
#include "gamedata/plays/PositionsOpportunityDataResource.h"
#include "powerplay/testing/PlayTablesFixture.h"

namespace {

using engine::LogSeverity;
using engine::testing::ConsoleCapture;
using BaseType = OpportunityDefines::EBaseType;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;
using Zone = OpportunityDefines::ECourtZone;
using Position = PositionData::EAthletePosition;
using Tarnby::Core::Collections::KeyNotFoundException;
using Tarnby::Core::Collections::NotImplementedException;

// A test installs the text of a table first and then calls AllocateFromXml on a table object of
// its own. Captured log lines pile up over the whole test unless it clears them.
class PlayTablesTest : public ::testing::Test
{
protected:
    void Install(std::string_view table, std::string text) { m_tables.InstallBundle({{std::string(table), std::move(text)}}); }
    // The fixture's file name is the table's name with ".xml" added.
    void InstallFixture(std::string_view table) { Install(table, ReadPlayFixture(std::string(table) + ".xml")); }

    DataTableFixture m_tables;
    ConsoleCapture m_console;
};

TEST_F(PlayTablesTest, ThePlayFixtureLoadsEveryColumnAndTheLookupsByPlayId)
{
    InstallFixture(OpportunitiesDataResource::TABLE_NAME);
    OpportunitiesDataResource plays;
    EXPECT_TRUE(plays.AllocateFromXml());
    // Any logged line, not just an error, would fail this, so the fixture must load without
    // remarks.
    EXPECT_TRUE(m_console.Lines().empty());
    ASSERT_EQ(plays.GetOpportunityCount(), 3);

    const OpportunityData& pass = plays.GetOpportunityData("pass");
    EXPECT_EQ(pass.BaseType, BaseType::BaseTypeGeneric);
    EXPECT_EQ(pass.NameString, "OPP_PASS");
    EXPECT_EQ(pass.PracticeModeSortOrder, 2);
    EXPECT_TRUE(pass.Offensive);
    EXPECT_TRUE(pass.EnableMatchTimer);
    EXPECT_TRUE(pass.AllowFloatingLayout);
    EXPECT_TRUE(pass.TutorialPopup);
    EXPECT_FALSE(pass.FreeThrowOnly);
    EXPECT_EQ(pass.SuccessGreatPopups, 3);
    EXPECT_EQ(pass.FailurePopups, 2);
    EXPECT_FLOAT_EQ(plays.GetOpportunityShotScalar("pass"), 1.25f);
    EXPECT_FLOAT_EQ(plays.GetOpportunityInputWindowIntroLength("pass"), 1.5f);
    EXPECT_FLOAT_EQ(plays.GetOpportunityInputWindowLength("pass"), 4.0f);
    EXPECT_FLOAT_EQ(plays.GetOpportunityInputWindowPlaySpeedMin("pass"), 0.3f);
    EXPECT_FLOAT_EQ(plays.GetOpportunityInputWindowPlaySpeedMax("pass"), 0.5f);
    EXPECT_TRUE(plays.IsOpportunityRetryAllowed("pass"));
    EXPECT_TRUE(plays.ShouldShowOpportunityStealTimer("pass"));
    EXPECT_EQ(plays.GetOpportunityInstructionPopupString("pass"), "[ID_INSTRUCTION_PASS]");

    EXPECT_EQ(plays.GetOpportunityIndex("steal"), 1);
    EXPECT_EQ(plays.GetOpportunityID("steal"), "steal");
    EXPECT_FALSE(plays.IsOpportunityOffensive("steal"));
    EXPECT_TRUE(plays.GetOpportunityData("steal").VerticalSwipeRequired);
    EXPECT_FALSE(plays.IsOpportunityFreeThrow("steal"));
    // Compares addresses: the lookups by index and by id return the same stored row, not copies.
    EXPECT_EQ(&plays.GetOpportunityData(1), &plays.GetOpportunityData("steal"));

    // An untimed window is open-ended whatever its length says; the base type is matched exactly.
    EXPECT_FLOAT_EQ(plays.GetOpportunityData("steal").InputWindowLength, 2.5f);
    EXPECT_FLOAT_EQ(plays.GetOpportunityInputWindowLength("steal"), -1.0f);
    EXPECT_EQ(plays.GetOpportunityData("dunk").BaseType, BaseType::BaseTypeNotSet);

    // "block_shot" is a real play id, but the fixture has no row for it, so a known name alone is
    // not enough. An unknown id and an index past the end raise different exception types.
    EXPECT_THROW(plays.GetOpportunityData("block_shot"), KeyNotFoundException);
    EXPECT_THROW(plays.IsOpportunityRetryAllowed(""), KeyNotFoundException);
    EXPECT_THROW(plays.GetOpportunityData(3), std::out_of_range);
}

TEST_F(PlayTablesTest, BaseTypeNamesMapInOrderAndOnlyExactly)
{
    // The last three entries show that case, an empty name and a trailing space each lead to
    // NotSet instead of a near match.
    const std::pair<std::string_view, BaseType> cases[] = {
        {"GENERIC", BaseType::BaseTypeGeneric},         {"STEAL", BaseType::BaseTypeSteal},
        {"BLOCK_SHOT", BaseType::BaseTypeBlockShot},    {"INTERCEPT", BaseType::BaseTypeIntercept},
        {"DUNK", BaseType::BaseTypeDunk},               {"DUNK_CONCEDE", BaseType::BaseTypeDunkConcede},
        {"TIP_OFF", BaseType::BaseTypeTipOff},          {"SIDELINE_RESTART", BaseType::BaseTypeSidelineRestart},
        {"SHOT_CONCEDE", BaseType::BaseTypeShotConcede}, {"TRANSITION_EVENT", BaseType::BaseTypeTransitionEvent},
        {"Dunk", BaseType::BaseTypeNotSet},             {"", BaseType::BaseTypeNotSet},
        {"GENERIC ", BaseType::BaseTypeNotSet}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(OpportunityDefines::BaseTypeFromName(name), expected) << name;
    // The numbers matter as well as the names: the content check compares court rows by zone
    // number, so the offensive paint has to be 4 to match the fifth row.
    EXPECT_EQ(static_cast<int>(BaseType::BaseTypeSteal), 1);
    EXPECT_EQ(static_cast<int>(Zone::CourtZoneOffensivePaint), 4);
}

TEST_F(PlayTablesTest, APlayRowLackingAColumnEndsTheLoadWithTheEarlierRowsUsable)
{
    // The second row loses its last column: the third, sound row goes with it.
    const std::string text = ReplaceOnce(ReadPlayFixture("opportunities_data.xml"), R"(success_poor_popups="4" failure_popups="4")",
                                         R"(success_poor_popups="4")");
    Install(OpportunitiesDataResource::TABLE_NAME, text);
    OpportunitiesDataResource plays;
    EXPECT_FALSE(plays.AllocateFromXml());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Attribute \"failure_popups\" does not exists"));
    // Two errors are expected for one fault: the first names the attribute, this one the row that
    // was dropped because of it.
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "row 1 left out"));
    // Row 0 is the only one before the damage. "steal" is the damaged row and "dunk" is sound but
    // comes after it, so both are unknown to the lookups below.
    ASSERT_EQ(plays.GetOpportunityCount(), 1);
    EXPECT_TRUE(plays.IsOpportunityRetryAllowed("pass"));
    EXPECT_THROW(plays.GetOpportunityData("steal"), KeyNotFoundException);
    EXPECT_THROW(plays.GetOpportunityData("dunk"), KeyNotFoundException);
}

// A failed parse is treated like a missing column: the row is dropped, the load ends and the rows
// before it remain.
TEST_F(PlayTablesTest, AnUnparsableNumberOrAnEmptyRowAlsoEndsThePlayLoad)
{
    const std::string fixture = ReadPlayFixture("opportunities_data.xml");
    // Every variant damages the second row, by a decimal comma, a number written as a word or an
    // empty element put in front of it, so the same count of 1 is expected each time.
    const std::pair<std::string, std::string> cases[] = {
        {ReplaceOnce(fixture, R"(intro_length="0.8")", R"(intro_length="0,8")"), "can't be parsed to float"},
        {ReplaceOnce(fixture, R"(success_ok_popups="4")", R"(success_ok_popups="four")"), "can't be parsed to int"},
        {ReplaceOnce(fixture, R"(<opportunity base_type="STEAL")", R"(<opportunity/><opportunity base_type="STEAL")"), "row 1 left out"},
    };
    for (const auto& [text, message] : cases)
    {
        // Without this, a message from an earlier case could satisfy the check of a later one.
        m_console.Clear();
        Install(OpportunitiesDataResource::TABLE_NAME, text);
        // A new table for each case, so no rows are carried over from the one before.
        OpportunitiesDataResource plays;
        EXPECT_FALSE(plays.AllocateFromXml());
        EXPECT_TRUE(m_console.Contains(LogSeverity::Error, message)) << message;
        EXPECT_EQ(plays.GetOpportunityCount(), 1) << message;
    }
}

TEST_F(PlayTablesTest, ARepeatedPlayIdKeepsTheFirstRowAndIsLogged)
{
    // Turns the third row into a second "pass" while the first two stay as they are.
    const std::string text = ReplaceOnce(ReadPlayFixture("opportunities_data.xml"), R"(id="dunk")", R"(id="pass")");
    Install(OpportunitiesDataResource::TABLE_NAME, text);
    OpportunitiesDataResource plays;
    EXPECT_FALSE(plays.AllocateFromXml());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "the play id \"pass\" repeats row 0"));
    // Unlike a bad value, a repeated id drops only its own row. The result is still false, so the
    // return value alone does not tell how much was loaded.
    ASSERT_EQ(plays.GetOpportunityCount(), 2);
    EXPECT_EQ(plays.GetOpportunityIndex("pass"), 0);
    // Tells the two rows apart: the first "pass" is GENERIC, while the renamed dunk row has a base
    // type that reads as NotSet.
    EXPECT_EQ(plays.GetOpportunityData("pass").BaseType, BaseType::BaseTypeGeneric);
    EXPECT_EQ(plays.GetOpportunityIndex("steal"), 1);
}

// Loads all three tables, then offers each a document in which no row is found. A failed reload of
// this kind must not empty a table that is already in use.
TEST_F(PlayTablesTest, ADocumentWithoutRowsLeavesEachTableAsItWas)
{
    m_tables.InstallBundle({{"opportunities_data", ReadPlayFixture("opportunities_data.xml")},
                            {"positions_data", ReadPlayFixture("positions_data.xml")},
                            {"court_areas_data", ReadPlayFixture("court_areas_data.xml")}});
    OpportunitiesDataResource plays;
    PositionsOpportunityDataResource positions;
    CourtAreasDataResource areas;
    ASSERT_TRUE(plays.AllocateFromXml());
    ASSERT_TRUE(positions.AllocateFromXml());
    ASSERT_TRUE(areas.AllocateFromXml());

    // The position and court documents do have child elements, but none that is accepted as a row,
    // so having children is not enough.
    m_tables.InstallBundle({{"opportunities_data", "<opportunities/>"},
                            {"positions_data", "<position><position id=\"GUARD\"/></position>"},
                            {"court_areas_data", "<court_areas><court/></court_areas>"}});
    EXPECT_FALSE(plays.AllocateFromXml());
    EXPECT_FALSE(positions.AllocateFromXml());
    EXPECT_FALSE(areas.AllocateFromXml());
    EXPECT_EQ(plays.GetOpportunityCount(), 3);
    // The id lookup has to survive along with the rows; a map cleared too early would pass the
    // count check and fail here.
    EXPECT_EQ(plays.GetOpportunityIndex("dunk"), 2);
    EXPECT_NE(positions.GetPositionOpportunityData(Position::AthletePositionGuard), nullptr);
    EXPECT_EQ(areas.m_courtAreasData.size(), 5u);
}

TEST_F(PlayTablesTest, PopupKeysFollowTheirFormsAndDrawTheirVariantsEvenly)
{
    InstallFixture(OpportunitiesDataResource::TABLE_NAME);
    OpportunitiesDataResource plays;
    ASSERT_TRUE(plays.AllocateFromXml());
    // A fixed seed makes the counts below the same on every run.
    engine::Random::InitState(60);

    std::map<std::string, int> great;
    std::set<std::string> failures;
    for (int i = 0; i < 3000; ++i)
    {
        // "pass" has three great variants, numbered 00 to 02, and the map counts how often each is
        // drawn.
        ++great[plays.GetOpportunitySuccessPopupString("pass", Quality::SuccessGreat)];
        failures.insert(plays.GetOpportunityFailurePopupString("pass"));
        // The steal play uses the generic popups: one variant, always 00.
        EXPECT_EQ(plays.GetOpportunityFailurePopupString("steal"), "[ID_HUD_POPUP_GENERIC_FAILURE_00]");
        EXPECT_EQ(plays.GetOpportunitySuccessPopupString("steal", Quality::SuccessOk), "[ID_HUD_POPUP_GENERIC_SUCCESS_OK_00]");
        // No poor variant: 00.
        EXPECT_EQ(plays.GetOpportunitySuccessPopupString("pass", Quality::SuccessPoor), "[ID_PASS_SUCCESS_POOR_00]");
    }
    // Comes before the loop because great[key] would add a missing key with a count of 0.
    ASSERT_EQ(great.size(), 3u);
    for (const char* key : {"[ID_PASS_SUCCESS_GREAT_00]", "[ID_PASS_SUCCESS_GREAT_01]", "[ID_PASS_SUCCESS_GREAT_02]"})
    {
        // 3000 draws over 3 variants give 1000 each on average, with a standard deviation of about
        // 26, so a band of 100 either way is wide for an even draw and still shows a skewed one.
        EXPECT_GT(great[key], 900) << key;
        EXPECT_LT(great[key], 1100) << key;
    }
    EXPECT_EQ(failures, (std::set<std::string>{"[ID_PASS_FAILURE_00]", "[ID_PASS_FAILURE_01]"}));
    // An unset quality gives an empty key rather than an error.
    EXPECT_EQ(plays.GetOpportunitySuccessPopupString("pass", Quality::SuccessNotSet), "");
    EXPECT_EQ(plays.GetOpportunitySuccessPopupString("dunk", Quality::SuccessOk), "[ID_DUNK_SUCCESS_OK_00]");
}

// Rows put straight into the vector never pass through the loader, so the id lookup has to be
// built when it is first needed. The second half covers the calls that always throw.
TEST_F(PlayTablesTest, HandMadeRowsGetTheirIdMapOnTheFirstLookupAndTheUnbuiltListsThrow)
{
    OpportunitiesDataResource plays;
    OpportunityData shot;
    shot.Id = "shot";
    OpportunityData tipOff;
    tipOff.Id = "tip_off";
    tipOff.AllowRetry = true;
    plays.m_opportunitiesData = {shot, tipOff};
    // Asks for the second row, so a lookup that merely returned 0 would fail.
    EXPECT_EQ(plays.GetOpportunityIndex("tip_off"), 1);
    EXPECT_TRUE(plays.IsOpportunityRetryAllowed("tip_off"));

    std::vector<OpportunityData> list;
    // Wrapping the lambdas in std::function gives them one type, so a single loop can run all
    // three. They capture by reference, and the tables and the list outlive the loop.
    for (const auto& call : {std::function<void()>([&] { plays.GetOpportunityTutorialPopupString("shot"); }),
                             std::function<void()>([&] { plays.GetSortedOpportunityList(list); }),
                             std::function<void()>([&] { plays.GetSortedOpportunityListEditable(list); })})
    {
        // A plain try block rather than EXPECT_THROW, because the text of the exception is checked
        // too.
        try
        {
            call();
            // Reached only if the call returns normally, which counts as a failure.
            ADD_FAILURE() << "no error";
        }
        catch (const NotImplementedException& error)
        {
            EXPECT_STREQ(error.what(), "Not yet implemented!!!");
        }
    }
}

TEST_F(PlayTablesTest, PositionRowsFillTheirSlotsWithZoneClassesInOrder)
{
    InstallFixture(PositionsOpportunityDataResource::TABLE_NAME);
    PositionsOpportunityDataResource positions;
    EXPECT_TRUE(positions.AllocateFromXml());
    EXPECT_TRUE(m_console.Lines().empty());

    // The fixture lists the guard first; slots are by position.
    PositionsOpportunityData* guard = positions.GetPositionOpportunityData(Position::AthletePositionGuard);
    PositionsOpportunityData* center = positions.GetPositionOpportunityData(Position::AthletePositionCenter);
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(center, nullptr);
    ASSERT_NE(positions.GetPositionOpportunityData(Position::AthletePositionForward), nullptr);
    // The unset position has no slot and gives null instead of an out of range access, and the
    // selector relies on that when it tests the row pointer.
    EXPECT_EQ(positions.GetPositionOpportunityData(Position::AthletePositionNotSet), nullptr);
    EXPECT_EQ(guard->Id, "GUARD");
    EXPECT_FLOAT_EQ(center->ChanceToDunk, 0.6f);
    // Compared exactly, without a tolerance, so the loader must produce the very float that the
    // literal has.
    EXPECT_EQ(guard->ChanceToScore, (std::vector<float>{0.01f, 0.02f, 0.03f, 0.04f}));
    ASSERT_EQ(guard->SelectionZoneWeighting.size(), 4u);
    // The four classes run from backcourt at index 0 to the paint at index 3, and the content
    // check reads names, chances and weights by that same index.
    EXPECT_EQ(guard->SelectionZoneWeighting[3].dictionaryName, "paint");
    EXPECT_EQ(guard->SelectionZoneWeighting[3].Count(), 9);
    EXPECT_FLOAT_EQ(guard->SelectionZoneWeighting[3].Item("shot"), 1.31f);
    EXPECT_FLOAT_EQ(center->SelectionZoneWeighting[0].Item("shot_concede"), 2.08f);
    EXPECT_EQ(guard->DefensiveOpportunitySpeedBonus.Count(), 7);
    EXPECT_FLOAT_EQ(guard->DefensiveOpportunitySpeedBonus.Item("block_shot"), 0.3f);
    EXPECT_FLOAT_EQ(guard->DefensiveOpportunitySpeedBonus.Item("tip_off"), 0.0f);

    // Zone class: the back half by side first (z = 0 is never backcourt), then the zone.
    struct ZoneCase { float m_z; Zone m_zone; bool m_offensive; int m_class; };
    // A negative z is backcourt for the offense and a positive z for the defense, and that wins
    // over the zone: z = -1 on offense gives class 0 even in the offensive paint. From z = 0 on,
    // the zone decides for the offense: mid-court gives 1, a circle 2 and a paint 3. An unset zone
    // also ends up in class 3.
    const ZoneCase cases[] = {
        {-1.0f, Zone::CourtZoneOffensivePaint, true, 0}, {1.0f, Zone::CourtZoneOffensivePaint, false, 0},
        {0.0f, Zone::CourtZoneMidCourt, true, 1},        {0.0f, Zone::CourtZoneMidCourt, false, 1},
        {2.0f, Zone::CourtZoneDefensiveCircle, true, 2}, {-2.0f, Zone::CourtZoneOffensiveCircle, false, 2},
        {5.0f, Zone::CourtZoneDefensivePaint, true, 3},  {5.0f, Zone::CourtZoneNotSet, true, 3}};
    for (const ZoneCase& c : cases)
    {
        const engine::Vector3 spot{1.0f, 0.0f, c.m_z};
        EXPECT_FLOAT_EQ(guard->GetChanceToScore(spot, c.m_zone, c.m_offensive), guard->ChanceToScore[c.m_class]) << c.m_z;
        // Checks the address, since the weights are handed out by reference; equal contents in
        // another class would not pass.
        EXPECT_EQ(&guard->GetOpportunityWeights(spot, c.m_zone, c.m_offensive), &guard->SelectionZoneWeighting[c.m_class]) << c.m_z;
    }
}

// A position row is more forgiving than a play row: the missing value becomes 0, the row stays and
// loading goes on, though the result is still false.
TEST_F(PlayTablesTest, AMissingPositionValueReadsZeroWithOneErrorLine)
{
    Install(PositionsOpportunityDataResource::TABLE_NAME,
            ReplaceOnce(ReadPlayFixture("positions_data.xml"), R"(paint_shot_weight="1.31")", ""));
    PositionsOpportunityDataResource positions;
    EXPECT_FALSE(positions.AllocateFromXml());
    // One missing attribute must give exactly one error, so the rest of the row was read without
    // trouble.
    EXPECT_EQ(m_console.Count(LogSeverity::Error), 1);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Attribute \"paint_shot_weight\" does not exists"));
    PositionsOpportunityData* guard = positions.GetPositionOpportunityData(Position::AthletePositionGuard);
    ASSERT_NE(guard, nullptr);
    // The entry exists with the value 0, which the selector treats as not drawable, so the guard
    // never gets "shot" from the paint weights.
    EXPECT_FLOAT_EQ(guard->SelectionZoneWeighting[3].Item("shot"), 0.0f);
    // A column of the same zone class that was left alone keeps its value, so the gap does not
    // shift its neighbours.
    EXPECT_FLOAT_EQ(guard->SelectionZoneWeighting[3].Item("dunk"), 1.33f);
    EXPECT_NE(positions.GetPositionOpportunityData(Position::AthletePositionForward), nullptr);
}

TEST_F(PlayTablesTest, APositionRowNamingNoPositionIsSkippedAndALaterRowReplacesAnEarlierOne)
{
    // Two edits to one document: the center's id is miscased, and the forward's row becomes a
    // second one for the guard, recognisable by its chance of 0.7.
    std::string text = ReplaceOnce(ReadPlayFixture("positions_data.xml"), R"(id="CENTER")", R"(id="Center")");
    text = ReplaceOnce(text, R"(id="FORWARD" dunk_concede_score_chance="0.7")", R"(id="GUARD" dunk_concede_score_chance="0.7")");
    Install(PositionsOpportunityDataResource::TABLE_NAME, text);
    PositionsOpportunityDataResource positions;
    EXPECT_FALSE(positions.AllocateFromXml());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "\"Center\" names no position"));
    // The table keeps its three slots even though only one is filled, so a slot that exists does
    // not mean a row was loaded.
    EXPECT_EQ(positions.m_positionsData.size(), 3u);
    EXPECT_EQ(positions.GetPositionOpportunityData(Position::AthletePositionCenter), nullptr);
    EXPECT_EQ(positions.GetPositionOpportunityData(Position::AthletePositionForward), nullptr);
    ASSERT_NE(positions.GetPositionOpportunityData(Position::AthletePositionGuard), nullptr);
    // The later row wins here, whereas a repeated play id keeps the first one. The 0.7 comes from
    // the row that used to be the forward's.
    EXPECT_FLOAT_EQ(positions.GetPositionOpportunityData(Position::AthletePositionGuard)->ChanceToDunk, 0.7f);
}

TEST_F(PlayTablesTest, CourtAreasStoreTheirWeightsByPositionAndStopAtTheFirstBadRow)
{
    InstallFixture(CourtAreasDataResource::TABLE_NAME);
    CourtAreasDataResource areas;
    EXPECT_TRUE(areas.AllocateFromXml());
    const CourtAreaData* mid = areas.GetCourtAreaData(Zone::CourtZoneMidCourt);
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(mid->Id, "mid_court");
    // Stored as center, guard, forward, the order of the position enum, so a position number can
    // serve as the index.
    EXPECT_EQ(mid->PositionWeights, (std::array<float, 3>{0.1f, 0.6f, 0.3f}));
    // The values on either side of the real zones, unset and the count itself, both give null.
    EXPECT_EQ(areas.GetCourtAreaData(Zone::CourtZoneNotSet), nullptr);
    EXPECT_EQ(areas.GetCourtAreaData(Zone::NumCourtZones), nullptr);

    // Loads into the same object again. The bad guard weight belongs to mid-court, the third row,
    // so two rows remain out of the five held before: once some rows were read, a failed load
    // replaces the old contents, unlike a document without any.
    Install(CourtAreasDataResource::TABLE_NAME,
            ReplaceOnce(ReadPlayFixture("court_areas_data.xml"), R"(guard_weight="0.6")", R"(guard_weight="x")"));
    EXPECT_FALSE(areas.AllocateFromXml());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Value of attribute \"guard_weight\" can't be parsed to float"));
    EXPECT_EQ(areas.m_courtAreasData.size(), 2u);
}

// Runs the check on partly filled tables first, then damages the loaded objects directly, and last
// passes no tables at all.
TEST_F(PlayTablesTest, TheContentCheckNamesWhatTheGameWouldTripOver)
{
    m_tables.InstallBundle({{"opportunities_data", ReadPlayFixture("opportunities_data.xml")},
                            {"positions_data", ReadPlayFixture("positions_data.xml")},
                            {"court_areas_data", ReadPlayFixture("court_areas_data.xml")}});
    OpportunitiesDataResource plays;
    PositionsOpportunityDataResource positions;
    CourtAreasDataResource areas;
    plays.AllocateFromXml();
    positions.AllocateFromXml();
    areas.AllocateFromXml();
    std::vector<std::string> problems = CheckPlayTables(&plays, &positions, &areas);
    // Holds the list by reference, so the same helper sees the new findings after problems is
    // assigned again below.
    const auto has = [&problems](const std::string& fragment) {
        for (const std::string& problem : problems)
            if (problem.find(fragment) != std::string::npos)
                return true;
        return false;
    };
    // The fixture holds three of the plays, one with a miscased base type; the rest is sound.
    EXPECT_TRUE(has("opportunities_data: no row for the play \"block_shot\""));
    EXPECT_TRUE(has("opportunities_data: row 2 (\"dunk\"), \"base_type\""));
    EXPECT_FALSE(has("positions_data"));
    EXPECT_FALSE(has("court_areas_data"));

    // Drops the last court row and empties slot 1, the guard's. The tables are changed in memory
    // since a loader would have logged such faults itself or not let them through.
    areas.m_courtAreasData.pop_back();
    positions.m_positionsData[1].reset();
    problems = CheckPlayTables(&plays, &positions, &areas);
    EXPECT_TRUE(has("court_areas_data: 4 rows where the court has 5 zones"));
    EXPECT_TRUE(has("positions_data: no row for the position \"GUARD\""));
    // One finding for each absent table, and no access through the null pointers.
    EXPECT_EQ(CheckPlayTables(nullptr, nullptr, nullptr).size(), 3u);
}

}  // namespace
