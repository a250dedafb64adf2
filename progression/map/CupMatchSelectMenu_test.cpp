/*
 * Drives the normal and elite match lists through their registered scene builders, against match
 * tables, prize items and opponent teams written as text. The fixture installs the tables, card
 * services, managers and scenes. Open then sets the player's progress and the shared cup, goes to
 * the screen, gives it the fixture's match table and runs its set-up by hand. The tests read the
 * resulting row parts, prizes and shared match id, so expected values follow from cup, row and
 * progress at four matches per cup.
 */
#include "progression/map/CupMatchSelectMenu.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICardHolder.h"
#include "app/cards/UIInventoryCard.h"
#include "app/testing/ShellTestScene.h"
#include "core/game/SharedVariables.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/OpponentManager.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "progression/map/CupSelectUIManager.h"
#include "match/MapSceneParts.h"
#include "progression/testing/ProgressionTables.h"

namespace {

namespace fs = std::filesystem;
using M = MatchComplete;

// The teams differ in nothing but their name, "Team0" to "Team2", so a test can tell from the
// deck's name which opponent was picked.
std::string Teams()
{
    std::string text = "{\"DWKOpponents\":[";
    for (int team = 0; team < 3; ++team)
    {
        text += std::string(team ? "," : "") + "{\"team_strip\":\"player_strip_0\",\"team_colours_id\":\"0\",\"team_name\":\"Team" +
                std::to_string(team) + "\"";
        // The slots follow the team_name member, so each one starts with a comma, whereas between
        // teams the comma comes from the second team on.
        for (int slot = 0; slot < 5; ++slot)
            text += ",\"" + std::to_string(slot) + "\":{\"inv\":\"" + std::to_string(slot) + "\",\"id\":\"224\",\"exp\":\"0\",\"lvl\":\"1\"}";
        text += "}";
    }
    return text + "]}";
}

// Three cash cards for the elite prizes (ids 0 to 2) and the normal cups' gold prizes above.
std::string Items()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<inventory_items>\n";
    for (int id = 0; id < 3; ++id)
        text += "  <inventory_item id=\"" + std::to_string(id) + "\" name=\"[ID_CASH]\" sell_value=\"100\" evo_cost=\"0\" xp_value=\"0\" "
                "rarity=\"0\" anim_name=\"cashcard_%s_bronze\"/>\n";
    return text + "</inventory_items>\n";
}

/// The two match lists over twelve cups in three zones, with three opponent teams; the managers
/// are kept across screen changes.
class CupMatchSelectTest : public ShellTestScene
{
protected:
    // The inner replacement turns silver rewards of 0 into item 1 and the outer one turns whatever
    // number the gold reward holds into item 2. Bronze stays as the campaign helper writes it.
    // Opponents and Teams hang below the shell rather than below a screen.
    CupMatchSelectTest()
    {
        // The elite prizes of every cup: items 0, 1 and 2.
        const std::string matches = std::regex_replace(
            std::regex_replace(progression::testing::CampaignMatches({0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}),
                               std::regex("elite_silver_inventory_reward=\"0\""), "elite_silver_inventory_reward=\"1\""),
            std::regex("elite_gold_inventory_reward=\"[0-9]+\""), "elite_gold_inventory_reward=\"2\"");
        // The tables go in before the match table is allocated and the item resource is made.
        EXPECT_TRUE(progression::testing::InstallCoreTables(
            m_folder, {{std::string(SinglePlayerMatchesDataResource::TABLE_NAME), matches}, {"inventory_items_data", Items()}}));
        EXPECT_TRUE(m_matches.Allocate());
        m_items = std::make_unique<InventoryItemsDataResource>();
        CardModelServices services;
        services.m_inventoryItemsDataResource = m_items.get();
        CardModelServices::Install(services);
        CardTemplates::Register();
        CardTemplates::AssignInventoryTemplates(*engine::SceneObject::Create("CardUITools", m_shell->GetTransform())->AddComponent<CardUITools>());
        m_opponents = engine::SceneObject::Create("Opponents", m_shell->GetTransform())->AddComponent<OpponentManager>();
        EXPECT_TRUE(m_opponents->LoadFromText(Teams()));
        m_teams = engine::SceneObject::Create("Teams", m_shell->GetTransform())->AddComponent<TeamManager>();
        CupSelectUIManager::Register();
        // An empty builder under this name gives a change to the confirm screen a scene to go to.
        engine::SceneManager::RegisterScene("ConfirmMatchMenu", [](engine::Scene) {});
    }
    // The installed services hold a bare pointer to the item resource. This body runs before the
    // members are destroyed, so the services are reset while that pointer still points at
    // something. The bundle is let go before its folder is deleted.
    ~CupMatchSelectTest() override
    {
        CardModelServices::Reset();
        DataTableSource::SetCoreDataBundle(nullptr);
        fs::remove_all(m_folder);
    }

    // The argument next is a match index over the whole campaign, not within the cup: 9 means cup
    // 2, row 1, because 9 / 4 is 2 with 1 left over. Cup and progress are set before the scene is
    // built. The table can be assigned only once the screen exists, so the set-up is called after
    // that to fill the rows from it.
    template <class Screen>
    Screen* Open(int cup, int next)
    {
        m_user->SetSinglePlayerNextMatchIndex(next);
        MapSceneParts::SharedInt(MapSceneParts::SELECTED_CUP)->SetValue(cup);
        GoTo(std::string(Screen::SCENE_NAME));
        auto* screen = engine::Object::FindObjectOfType<Screen>();
        EXPECT_NE(screen, nullptr);
        screen->m_matchesTable = &m_matches;
        screen->InitialiseCupMatchSelectUI();
        return screen;
    }

    // A part that is not there counts as off, so false means either absent or inactive.
    static bool On(engine::SceneObject* row, const char* path)
    {
        engine::Transform* part = row->GetTransform()->Find(path);
        return part && part->GetSceneObject()->ActiveSelf();
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path m_folder = fs::temp_directory_path() / ("dwk_cup_list_" + std::to_string(::getpid()));
    SinglePlayerMatchesDataResource m_matches;
    std::unique_ptr<InventoryItemsDataResource> m_items;
    OpponentManager* m_opponents = nullptr;
    TeamManager* m_teams = nullptr;
};

// Cup 2 holds matches 8 to 11. With match 9 next, row 0 is completed, row 1 is current and rows 2
// and 3 are locked.
TEST_F(CupMatchSelectTest, TheNormalListShowsPlayedCurrentAndLockedMatches)
{
    auto* screen = Open<CupMatchSelectMenu>(2, 9);
    const auto& rows = screen->m_matchButtons;
    EXPECT_EQ(rows[0].ButtonText->GetText(), "Team2") << "match 8 against team 8 % 3";
    // Both numbers are shown from one: cup 2 and row 0 read as "3-1".
    EXPECT_EQ(rows[0].MatchNumText->GetText(), "3-1");
    EXPECT_TRUE(On(screen->MatchRow(0), "btn_normal/map_cuplogo")) << "completed";
    EXPECT_FALSE(On(screen->MatchRow(0), "btn_gold"));
    EXPECT_TRUE(rows[0].Arrow->ActiveSelf());
    EXPECT_TRUE(On(screen->MatchRow(1), "btn_gold")) << "current";
    EXPECT_FALSE(On(screen->MatchRow(1), "btn_normal"));
    EXPECT_FALSE(rows[1].Arrow->ActiveSelf());
    for (int i : {2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].ButtonText->GetText(), "???");
        EXPECT_TRUE(On(screen->MatchRow(i), "btn_normal/match_icon_lock"));
        // A locked row has both of its buttons disabled, since the gold and the normal one carry
        // the same click action.
        EXPECT_FALSE(rows[i].Button->Interactable());
        EXPECT_FALSE(rows[i].GoldButton->Interactable());
        EXPECT_FALSE(rows[i].Arrow->ActiveSelf());
    }
    const engine::Color locked = screen->MatchRow(2)->GetTransform()->Find("btn_normal")->GetSceneObject()->GetComponent<engine::ui::Image>()->GetColor();
    EXPECT_NEAR(locked.b, 40.0f / 255.0f, 1e-5f);
    EXPECT_TRUE(screen->m_rewardRegular->ActiveSelf()) << "cup 2 pays 30 and is unfinished";
    EXPECT_EQ(screen->m_txtPrizeValue[0]->GetText(), "30");

    // Row 1 of cup 2 is match 2 * 4 + 1 = 9, and its opponent is team 9 % 3 = 0.
    screen->PlayMatchOnClick(1);
    EXPECT_EQ(screen->m_selectedMatchID->Value, 9);
    EXPECT_EQ(m_teams->GetOpponentsDeck()->TeamName(), "Team0");
}

// Cup 1 holds matches 4 to 7, all of them below the next match 9, so neither the regular nor the
// final reward is shown.
TEST_F(CupMatchSelectTest, AFinishedCupShowsNoPrize)
{
    auto* screen = Open<CupMatchSelectMenu>(1, 9);
    EXPECT_FALSE(screen->m_rewardRegular->ActiveSelf());
    EXPECT_FALSE(screen->m_rewardFinal->ActiveSelf());
}

// A progress of 48 is twelve cups of four matches, so the normal campaign is finished. The medals
// are recorded before the screen opens because its set-up reads them.
TEST_F(CupMatchSelectTest, TheEliteListFollowsTheMedalsAndDarkensThePrizesWon)
{
    Record().EliteMatchesCompleted.assign(124, 0);
    Record().EliteMatchesCompleted[8] = static_cast<int>(M::MatchGoldComplete);
    Record().EliteMatchesCompleted[9] = static_cast<int>(M::MatchSilverComplete);
    auto* screen = Open<CupMatchSelectMenuElite>(2, 48);
    // Matches 8 and 9 already have a medal, which makes 10 the first one left in the cup.
    EXPECT_EQ(screen->GetNextEliteMatchInZone(8), 10);
    const auto& rows = screen->m_matchButtons;
    // The star's index follows the medal: gold lights star 3 and silver star 2, and the gold row
    // leaves the silver star off.
    EXPECT_TRUE(rows[0].Stars[3]->ActiveSelf());
    EXPECT_FALSE(rows[0].Stars[2]->ActiveSelf());
    EXPECT_TRUE(rows[1].Stars[2]->ActiveSelf());
    EXPECT_TRUE(On(screen->MatchRow(2), "btn_gold")) << "row 3 is current";
    EXPECT_EQ(rows[3].ButtonText->GetText(), "???");
    // The newest prize card of the holder (each set-up makes its own).
    const auto darkened = [&](int k) {
        // A holder without cards reads as not darkened.
        const auto cards = screen->m_cardHolder[static_cast<std::size_t>(k)]->GetSceneObject()->GetComponentsInChildren<UIInventoryCard>(true);
        return !cards.empty() && cards.back()->GetDarkenatorStatus();
    };
    EXPECT_FALSE(darkened(0));
    EXPECT_FALSE(screen->m_tick_bronze->ActiveSelf());

    // Match 10 gets gold and matches 8, 9 and 11 get silver. The whole cup has then reached bronze
    // and silver but not gold, so two of the three prizes are won.
    for (int m = 8; m < 12; ++m)
        Record().EliteMatchesCompleted[static_cast<std::size_t>(m)] = static_cast<int>(m == 10 ? M::MatchGoldComplete : M::MatchSilverComplete);
    // The same screen is set up a second time, which must pick up the changed medals without a
    // scene change.
    screen->InitialiseCupMatchSelectUI();
    EXPECT_TRUE(darkened(0));
    EXPECT_TRUE(darkened(1));
    EXPECT_FALSE(darkened(2)) << "not every medal is gold";
    EXPECT_TRUE(screen->m_tick_bronze->ActiveSelf());
    EXPECT_TRUE(screen->m_tick_silver->ActiveSelf());

    // Elite match ids are shifted by 125 from the normal ones. Row 2 of cup 2 is match 10, stored
    // as 135.
    screen->PlayMatchOnClick(2);
    EXPECT_EQ(screen->m_selectedMatchID->Value, 125 + 10);
}

TEST_F(CupMatchSelectTest, TheWayBackToTheMapWaitsBeforeLettingItIn)
{
    // With an empty builder under the campaign's name the change can complete without building the
    // map.
    engine::SceneManager::RegisterScene("SinglePlayerCampaign", [](engine::Scene) {});
    auto* screen = Open<CupMatchSelectMenu>(2, 9);
    screen->ChangeToCampaignScreen();
    EXPECT_EQ(screen->m_asyncUploadBufferSize, 32);
    // Twenty frames fall short of the hold and the fourteen after them carry it past its end, so
    // the two checks lie on either side of the wait.
    Frames(20);
    EXPECT_EQ(Active(), "CupMatchSelectMenu") << "held for 0.45 seconds";
    Frames(14);
    EXPECT_EQ(Active(), "SinglePlayerCampaign");
    const auto& history = m_manager->History();
    EXPECT_EQ(std::count(history.begin(), history.end(), "CupMatchSelectMenu"), 0) << "the list leaves the history";
}

}  // namespace
