/*
 * Runs both cup popups on a small match table built in code and checks what the player would see:
 * the clips playing, label texts, sprites and active nodes. The fixture installs the tables and
 * card templates, and its helpers open a popup scene, set the state a finished match would leave
 * and call the announcement by hand. A test that opens a second popup first unloads the one before
 * it. The last test follows the inbox button as far as the office screen.
 */
#include "menus/results/UICupCompletePopup.h"

#include <gtest/gtest.h>

#include <string>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICard.h"
#include "app/cards/UIInventoryCard.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/tables/DraftTokensDataResource.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/testing/DataTableFixture.h"
#include "match/MatchSetupManager.h"
#include "menus/testing/ResultsTestScene.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using Complete = MatchComplete;

// Three cups: cup 0 in zone 0 ends on a card and currency, cup 1 ends zone 0 on a draft token,
// cup 2 in zone 1 ends on currency only. Every first match carries the elite items 6, 7, 8 (rows after the fixture's).
std::string Matches()
{
    // The prize columns of a cup's last match. A value of -1 means no prize of that kind, while
    // currency uses 0 for none.
    struct Last
    {
        int m_card, m_inventory, m_token, m_currency;
    };
    // Indexed by cup. The two prizes in the first row let a test see which of them wins.
    const Last lasts[] = {{341, -1, -1, 20}, {-1, -1, 1, 0}, {-1, -1, -1, 25}};
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<single_player_matches>\n";
    for (int i = 0; i < 12; ++i) {
        // Four matches make a cup and two cups a zone. Match 7 gets cup 7 / 4 = 1, map block 1 / 2
        // = 0 and locator 3; match 8 opens cup 2 in map block 1.
        const int cup = i / 4;
        const Last none{-1, -1, -1, 0};
        // Only matches 3, 7 and 11, the last of each cup, carry a campaign prize.
        const Last& prize = i % 4 == 3 ? lasts[cup] : none;
        text += "  <single_player_match id=\"" + std::to_string(i) + "\" map_block=\"" + std::to_string(cup / 2) +
                "\" locator_index=\"" + std::to_string(i % 4) + "\" cup_id=\"" + std::to_string(cup) +
                "\" checkpoint_icon=\"0\" fame_required=\"0\" card_reward=\"" + std::to_string(prize.m_card) +
                "\" inventory_reward=\"" + std::to_string(prize.m_inventory) + "\" draft_token_reward=\"" +
                std::to_string(prize.m_token) + "\" premium_currency_reward=\"" + std::to_string(prize.m_currency) +
                "\" opponent_id=\"0\" clutch_rewards_draft_list=\"\" victory_draft_list=\"\" elite_opponent_id=\"0\" "
                "elite_bronze_inventory_reward=\"6\" elite_silver_inventory_reward=\"7\" elite_gold_inventory_reward=\"8\"/>\n";
    }
    return text + "</single_player_matches>\n";
}

class CupCompletePopupTest : public menus::testing::ResultsScreenTest
{
protected:
    CupCompletePopupTest()
    {
        std::string items = DataTableFixture::ReadFixture("card_inventory_items_data.xml");
        std::string rows;
        for (int id = 6; id <= 8; ++id)
            rows += "  <inventory_item id=\"" + std::to_string(id) + "\" name=\"elite_" + std::to_string(id) +
                    "\" sell_value=\"100\" evo_cost=\"0\" xp_value=\"50\" rarity=\"0\" anim_name=\"xp_a\"/>\n";
        // The rows go in front of the closing tag so that the text stays well formed. If the tag
        // were not found, insert would throw and the test would fail here.
        items.insert(items.find("</inventory_items>"), rows);
        m_fixture.m_model.m_tables.InstallBundle({{"inventory_items_data", items},
                                                  {std::string(SinglePlayerMatchesDataResource::TABLE_NAME), Matches()},
                                                  {std::string(DraftTokensDataResource::TABLE_NAME),
                                                   DataTableFixture::ReadFixture("draft_tokens_data.xml")}});
        // The bundle has to be installed before these calls, as the tables are filled from it.
        EXPECT_TRUE(m_fixture.m_model.m_items->Allocate());
        EXPECT_TRUE(m_matches.Allocate());
        EXPECT_TRUE(m_tokens.Allocate());
        CardTemplates::Register();
        CardTemplates::AssignInventoryTemplates(*engine::SceneObject::Create("CardUITools")->AddComponent<CardUITools>());
        // The office is an empty scene, since the tests look only at the name of the screen they
        // reach.
        engine::SceneManager::RegisterScene(std::string(UICupCompletePopup::OFFICE_MENU), [](engine::Scene) {});
    }

    /// Opens the scene (which finds no flags yet), then announces as when created after the match.
    template <class Popup>
    Popup& Open()
    {
        engine::SceneManager::LoadScene(Popup::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(1);
        Popup* popup = engine::Object::FindObjectOfType<Popup>();
        EXPECT_NE(popup, nullptr);
        // From here on the announcement reads the test's matches and not those of a data
        // controller.
        popup->m_matchesTable = &m_matches;
        return *popup;
    }

    // Sets up the state after the selected campaign match was won, then announces it.
    UICupCompletePopup& Campaign(int selected, bool cup, bool zone)
    {
        UICupCompletePopup& popup = Open<UICupCompletePopup>();
        popup.m_draftTokensTable = &m_tokens;
        // The popup subtracts 1 from the next index to find the prize, so one is added here: for
        // match 3 the user state holds 4 and the popup reads match 3 again.
        SingletonsManager::p_instance()->GetSingleton<UserState>().Get()->SetSinglePlayerNextMatchIndex(selected + 1);
        m_setup->m_currentMatchIndex = selected;
        m_setup->SetCupCompleteFlags(cup, zone, false, Complete::MatchNotComplete, Complete::MatchNotComplete);
        popup.GADoCupCompletePopup();
        return popup;
    }

    // Prizes come from the steps between the level held before and the level reached. None to gold
    // gives three, silver to gold gives one, and silver to silver gives none.
    UICupCompletePopupElite& Elite(int selected, Complete reached, Complete before)
    {
        UICupCompletePopupElite& popup = Open<UICupCompletePopupElite>();
        m_setup->m_currentMatchIndex = selected;
        m_setup->SetCupCompleteFlags(false, false, true, reached, before);
        popup.GADoCupCompletePopupElite();
        return popup;
    }

    static bool Playing(const engine::Ref<UIAnimationComp>& anim, const std::string& clip)
    {
        return anim.Get()->IsAnimationPlaying(clip);
    }
    // Reads all three flags whichever popup ran, so one left over from the other kind fails too.
    bool FlagsCleared() const { return !m_setup->GetShowCupComplete() && !m_setup->GetZoneComplete() && !m_setup->GetEliteShowCupComplete(); }

    // The popups hold plain pointers to these tables, so they are members and last for the whole
    // test body.
    SinglePlayerMatchesDataResource m_matches;
    DraftTokensDataResource m_tokens;
};

TEST_F(CupCompletePopupTest, ACardBeatsCurrencyAndTheFlagsAreClearedOnce)
{
    // Match 3 ends cup 0, whose row holds both athlete 341 and 20 currency.
    UICupCompletePopup& popup = Campaign(3, true, false);
    // The three window clips start within one call and must all be playing afterwards: a later
    // clip must not end an earlier one.
    EXPECT_TRUE(Playing(popup.m_windowAnim, "cup_complete_setpos_cup"));
    EXPECT_TRUE(Playing(popup.m_windowAnim, "cup_complete_setpos_card"));
    EXPECT_TRUE(Playing(popup.m_windowAnim, "popup_in"));
    EXPECT_TRUE(Playing(popup.m_shareAnim, "cup_complete_popup_share_off"));
    EXPECT_EQ(popup.m_cupNumber.Get()->GetText(), "1");
    EXPECT_EQ(popup.m_athleteCard.Get()->PlayerID(), 341 * 8) << "the table names the athlete, whose first card is eight times its id";
    EXPECT_EQ(popup.m_athleteCard.Get()->PlayerLevel(), 1);
    EXPECT_EQ(popup.m_currencyLabel.Get()->GetText(), "") << "the currency comes as its own inbox message";
    EXPECT_TRUE(FlagsCleared());
}

TEST_F(CupCompletePopupTest, EachPrizeKindShowsItsOwnNodes)
{
    // A completed zone shows the artwork of the selected match's map block.
    UICupCompletePopup& token = Campaign(7, true, true);
    EXPECT_TRUE(Playing(token.m_windowAnim, "cup_complete_setpos_zone"));
    // Match 7 lies in cup 1, and 1 / 2 = 0 makes that map block 0.
    EXPECT_EQ(token.m_zoneImage.Get()->GetSprite(), token.m_zoneImages.at(0));
    EXPECT_TRUE(Playing(token.m_windowAnim, "cup_complete_setpos_card"));
    // The label, the athlete card and the item holder must all be off, which leaves the token as
    // the only prize on view.
    EXPECT_FALSE(token.m_currencyLabel.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(token.m_athleteCard.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(token.m_inventoryCardHolder.Get()->ActiveSelf());
    // Goes through all the nodes, so a second visible token fails as well as a missing one.
    for (std::size_t type = 0; type < token.m_draftTokenNodes.size(); ++type)
        EXPECT_EQ(Shown(token.m_draftTokenNodes[type]), type == static_cast<std::size_t>(DraftType::DraftTypePremium)) << type;
    // With the old popup still loaded, the lookup by type in Open could return it instead of the
    // new one.
    engine::SceneManager::UnloadScene(UICupCompletePopup::SCENE_NAME);
    Frames(1);

    // Match 11 ends cup 2 in map block 2 / 2 = 1, hence image 1, the label "3" and the 25 currency
    // of the last row.
    UICupCompletePopup& currency = Campaign(11, true, true);
    EXPECT_EQ(currency.m_zoneImage.Get()->GetSprite(), currency.m_zoneImages.at(1));
    EXPECT_TRUE(Playing(currency.m_windowAnim, "cup_complete_setpos_currency"));
    EXPECT_EQ(currency.m_cupNumber.Get()->GetText(), "3");
    EXPECT_EQ(currency.m_currencyLabel.Get()->GetText(), "25");
}

TEST_F(CupCompletePopupTest, WithoutTheCupFlagOnlyTheShareLookIsReset)
{
    // The zone flag alone is not enough: the popup tests the cup flag first, so no window clip
    // plays and the cup label stays empty.
    UICupCompletePopup& popup = Campaign(3, false, true);
    EXPECT_FALSE(Playing(popup.m_windowAnim, "popup_in"));
    EXPECT_TRUE(Playing(popup.m_shareAnim, "cup_complete_popup_share_off"));
    EXPECT_EQ(popup.m_cupNumber.Get()->GetText(), "");
    EXPECT_TRUE(FlagsCleared());
}

TEST_F(CupCompletePopupTest, EliteStarsAndPrizesFollowTheNewlyReachedLevels)
{
    // Straight to gold in elite cup 2 (matches 133-136): three prizes, three gold stars.
    UICupCompletePopupElite& gold = Elite(125 + 8 + 3, Complete::MatchGoldComplete, Complete::MatchNotComplete);
    // The selected match is 136. Elite matches start at 125 with four to a cup, so (136 - 125) / 4
    // = 2, which the label shows as 3.
    EXPECT_EQ(gold.m_cupNumber.Get()->GetText(), "3");
    EXPECT_EQ(gold.m_clearedLabel.Get()->Key(), "ELITE_GOLD_CUP_CLEARED");
    for (const auto& star : gold.m_starImages)
        EXPECT_EQ(star.Get()->GetSprite(), gold.m_starSprites[2]);
    EXPECT_FALSE(Shown(gold.m_prizeNodes[0]));
    EXPECT_FALSE(Shown(gold.m_prizeNodes[1]));
    // An assertion that stops the test, because the loop below reads the nodes under this layout.
    ASSERT_TRUE(Shown(gold.m_prizeNodes[2]));
    for (int i = 0; i < 3; ++i) {
        engine::Transform* prize = gold.m_prizeNodes[2].Get()->GetTransform()->Find("prize_" + std::to_string(i));
        // Here the stars differ: slot 0 is bronze, slot 1 silver and slot 2 gold.
        EXPECT_EQ(prize->Find("star")->GetSceneObject()->GetComponent<engine::ui::Image>()->GetSprite(), gold.m_starSprites[i]);
        // It is enough that each holder received an item card; which item it shows is not checked.
        const auto* card = prize->Find("card_sml_base_0/empty")->GetSceneObject()->GetComponentInChildren<UIInventoryCard>(true);
        EXPECT_NE(card, nullptr) << i;
    }
    EXPECT_TRUE(Playing(gold.m_windowAnim, "popup_in"));
    EXPECT_TRUE(Playing(gold.m_shareAnim, "cup_complete_popup_elite_share_off"));
    EXPECT_TRUE(FlagsCleared());
    engine::SceneManager::UnloadScene(UICupCompletePopupElite::SCENE_NAME);
    Frames(1);

    // Silver was already held, so only the gold step is new: a single prize in the first layout,
    // while the cleared text still names gold.
    UICupCompletePopupElite& upgrade = Elite(125, Complete::MatchGoldComplete, Complete::MatchSilverComplete);
    EXPECT_TRUE(Shown(upgrade.m_prizeNodes[0]));
    EXPECT_FALSE(Shown(upgrade.m_prizeNodes[2]));
    EXPECT_EQ(upgrade.m_clearedLabel.Get()->Key(), "ELITE_GOLD_CUP_CLEARED");
    engine::SceneManager::UnloadScene(UICupCompletePopupElite::SCENE_NAME);
    Frames(1);

    // The same level before and after leaves no new step, so every layout and star is hidden and
    // an error is logged.
    UICupCompletePopupElite& none = Elite(125, Complete::MatchSilverComplete, Complete::MatchSilverComplete);
    for (const auto& node : none.m_prizeNodes)
        EXPECT_FALSE(Shown(node));
    for (const auto& star : none.m_starImages)
        EXPECT_FALSE(star.Get()->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "without a new star level"));
}

TEST_F(CupCompletePopupTest, TheInboxButtonGivesTheTrayBackAndGoesToTheOffice)
{
    auto* hud = engine::SceneObject::Create("HUD")->AddComponent<UIHUDManager>();
    auto* tray = engine::SceneObject::Create("Tray")->AddComponent<BottomMenuTray>();
    hud->m_bottomMenuTray = engine::Ref<BottomMenuTray>(tray);
    std::vector<engine::ui::Button*> buttons;
    for (BottomMenuTray::HUDTabConfig* tab : {&tray->Office, &tray->Team, &tray->Draft, &tray->Play}) {
        auto* button = engine::SceneObject::Create("Tab")->AddComponent<engine::ui::Button>();
        // The tabs start switched off, so the check after the button press cannot pass by default.
        button->SetInteractable(false);
        tab->Button = engine::Ref<engine::ui::Button>(button);
        buttons.push_back(button);
    }
    KeepManagers();
    // The HUD object has to last through the change of screen that the button starts.
    engine::Object::DontDestroyOnLoad(hud->GetSceneObject());

    Campaign(3, true, false).GAGoToInboxFromCupComplete();
    // Checked before another frame runs, because the tray is given back at once and does not wait
    // for the closing clip.
    for (const engine::ui::Button* button : buttons)
        EXPECT_TRUE(button->Interactable());
    Frames(3);
    EXPECT_NE(m_navigation->CurrentScreenName(), UICupCompletePopup::OFFICE_MENU) << "the popup plays out first";
    // Enough frames for the closing clip to end, its callback to run and the change of screen to
    // finish.
    Frames(120);
    EXPECT_EQ(m_navigation->CurrentScreenName(), UICupCompletePopup::OFFICE_MENU);
}

}  // namespace
