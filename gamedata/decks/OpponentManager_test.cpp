/*
 * Builds small opponents texts in memory and checks which teams the manager holds after good,
 * repeated and failing loads. Player, Team and Opponents nest into one valid document, and the
 * failing team cases change a single spot in it, so the changed member is what ends the load. A
 * test goes in through Load, which needs the text installed in the fixture's tables, or hands the
 * text straight to LoadFromText. Each test gets its own manager and console capture, so no teams
 * or log lines carry over.
 */
#include "gamedata/decks/OpponentManager.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "gamedata/testing/FixtureText.h"

namespace {

using engine::LogSeverity;

// Numbers are written as quoted strings, the form the reader expects. Player(4, 224, 5) gives
// "4":{"inv":"4","id":"224","exp":"0","lvl":"5"}.
std::string Player(int slot, int cardId, int level)
{
    return "\"" + std::to_string(slot) + "\":{\"inv\":\"" + std::to_string(slot) + "\",\"id\":\"" + std::to_string(cardId) +
           "\",\"exp\":\"0\",\"lvl\":\"" + std::to_string(level) + "\"}";
}

std::string Team(const std::string& name, int firstCard)
{
    std::string team = "{\"team_strip\":\"player_strip_5\",\"team_colours_id\":\"14\",\"team_name\":\"" + name + "\"";
    // Slots 0 to 4 get levels 1 to 5. Only slot 0 takes firstCard, so a test can change one card
    // while the other four stay known.
    for (int slot = 0; slot < 5; ++slot)
        team += "," + Player(slot, slot == 0 ? firstCard : 224, slot + 1);
    return team + "}";
}

std::string Opponents(const std::vector<std::string>& teams)
{
    std::string text = "{\"DWKOpponents\":[";
    for (std::size_t i = 0; i < teams.size(); ++i)
        text += (i ? "," : "") + teams[i];
    return text + "]}";
}

class OpponentManagerTest : public ::testing::Test
{
protected:
    OpponentManager& Manager() { return *m_manager; }

    // Members are built in this order, so the capture and the game data are in place before the
    // manager is created.
    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    OpponentManager* m_manager = engine::SceneObject::Create("Opponents")->AddComponent<OpponentManager>();
};

TEST_F(OpponentManagerTest, TeamsLoadInFileOrderAndAreHandedOutByIndex)
{
    const std::string text = Opponents({Team("Rookies", 2728), Team("Veterans", 2856)});
    m_fixture.m_model.m_tables.InstallBundle({{"opponents", text}});
    ASSERT_TRUE(Manager().Load());
    EXPECT_TRUE(Manager().IsLoaded());
    ASSERT_EQ(Manager().DeckMap().size(), 2u);
    EXPECT_EQ(Manager().DeckMap()[1].Name, "Veterans");
    const auto first = Manager().GetOpponentByIndex(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTeamName(), "Rookies");
    EXPECT_EQ(first->GetTeamStrip(), "player_strip_5");
    EXPECT_EQ(first->GetStripColoursId(), 14);
    EXPECT_EQ(first->GetCardSlot(0)->GetID(), 2728);
    // Team writes slot + 1 as the level, so slot 4 reads back as 5.
    EXPECT_EQ(first->GetCardSlot(4)->GetLevel(), 5);
    EXPECT_EQ(first->GetCardSlot(4)->GetInstanceID(), 0);
    // Two teams fill indices 0 and 1, so 2 is the first index past the end.
    EXPECT_FALSE(Manager().GetOpponentByIndex(2));
    EXPECT_FALSE(Manager().GetOpponentByIndex(-1));
}

TEST_F(OpponentManagerTest, ASecondLoadDoesNotReadAgain)
{
    ASSERT_TRUE(Manager().LoadFromText(Opponents({Team("Rookies", 2728)})));
    EXPECT_TRUE(Manager().LoadFromText(Opponents({Team("Other", 2728), Team("More", 2728)})));
    // The second text holds two teams, so a size of 1 shows that it was not read although the call
    // returned true.
    EXPECT_EQ(Manager().DeckMap().size(), 1u);
}

TEST_F(OpponentManagerTest, AnUnknownCardLeavesItsSlotEmpty)
{
    ASSERT_TRUE(Manager().LoadFromText(Opponents({Team("Ghosts", 9999)})));
    const auto team = Manager().GetOpponentByIndex(0);
    EXPECT_FALSE(team->GetCardSlot(0));
    // Slot 1 holds card 224, which shows that the unknown card costs its own slot and not the
    // team.
    EXPECT_TRUE(team->GetCardSlot(1));
}

struct MissingCase
{
    std::string m_from;
    std::string m_to;
    std::string m_error;
};

class OpponentManagerMissingTest : public OpponentManagerTest, public ::testing::WithParamInterface<MissingCase>
{
};

TEST_P(OpponentManagerMissingTest, AMissingMemberStopsTheLoadAndDropsTheTeam)
{
    // The edited team stays well-formed JSON, so the load fails on the absent member and not on
    // parsing.
    const std::string broken = ReplaceOnce(Team("Broken", 2728), GetParam().m_from, GetParam().m_to);
    EXPECT_FALSE(Manager().LoadFromText(Opponents({Team("Good", 2728), broken, Team("Later", 2728)})));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, GetParam().m_error));
    EXPECT_FALSE(Manager().IsLoaded());
    ASSERT_EQ(Manager().DeckMap().size(), 1u);
    EXPECT_EQ(Manager().DeckMap()[0].Name, "Good");
}

// Each pattern fits one place in the team: "0": with its colon matches the slot key but not the
// "exp":"0" values, and the exp case carries the slot and card id because all five players share
// the same exp text.
INSTANTIATE_TEST_SUITE_P(
    Members, OpponentManagerMissingTest,
    ::testing::Values(MissingCase{"\"team_strip\"", "\"strip\"", "Expected team_strip in opponents.json"},
                      MissingCase{"\"team_colours_id\"", "\"colours\"", "Expected team_colours_id in opponents.json"},
                      MissingCase{"\"team_name\"", "\"name\"", "Expected team_name in opponents.json"},
                      MissingCase{"\"0\":", "\"x0\":", "Expected first opponent data in opponents.json"},
                      MissingCase{"\"4\":", "\"x4\":", "Expected fifth opponent data in opponents.json"},
                      MissingCase{"\"inv\":\"3\",\"id\":\"224\",\"exp\":\"0\"", "\"inv\":\"3\",\"id\":\"224\"",
                                  "Expected exp in opponents.json"},
                      MissingCase{"\"inv\":\"1\"", "\"slot\":\"1\"", "Expected inv in opponents.json"}));

TEST_F(OpponentManagerTest, ANumberThatIsNoStringEndsTheLoadAndCanBeRunAgain)
{
    const std::string broken = ReplaceOnce(Team("Broken", 2728), "\"team_colours_id\":\"14\"", "\"team_colours_id\":14");
    EXPECT_FALSE(Manager().LoadFromText(Opponents({Team("Good", 2728), broken})));
    EXPECT_FALSE(Manager().IsLoaded());
    EXPECT_TRUE(Manager().LoadFromText(Opponents({Team("Again", 2728)})));
    // Good was kept by the failed load and the next load appends to it, so Good and Again make 2.
    EXPECT_EQ(Manager().DeckMap().size(), 2u);
}

TEST_F(OpponentManagerTest, WithoutTheTextTheLoadFails)
{
    // Three different causes: no text installed, a root that is an array, and an object without
    // the team list.
    EXPECT_FALSE(Manager().Load());
    EXPECT_FALSE(Manager().LoadFromText("[1,2]"));
    EXPECT_FALSE(Manager().LoadFromText("{\"Other\":[]}"));
}

}  // namespace
