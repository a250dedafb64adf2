/*
 * Drives a whole offline game, frame by frame, to check that a charge the player can't pay opens
 * the silver popup and takes nothing. The fixture brings a fresh game to the main menu for each
 * test and looks up the live player state and card collection. The feed and refresh tests set the
 * cash to 0, trigger the paid action and hand over to ExpectThePopupThenClose; another opens the
 * popup by each caller's name. That helper leaves the popup closed again, so one test can check
 * several callers in a row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/navigation/UITransitionManager.h"
#include "cards/feed/FeedMenu.h"
#include "cards/tradeup/MergeUI.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/currency/NotEnoughSilverPopup.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "multiplayer/MatchFinder.h"
#include "multiplayer/screens/MatchupsListPopulator.h"
#include "root/testing/OfflineGameRig.h"
#include "services/DWKServerManager.h"
#include "services/transactions/CardTransactions.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

using engine::SceneObject;

const std::filesystem::path CONTENT = std::filesystem::path(DWK_SOURCE_DIR) / "content";

// The game as it starts, with a player who has no silver: each screen that charges silver opens
// the popup, and the popup says why.
class NotEnoughSilverPopupTest : public ::testing::Test
{
protected:
    NotEnoughSilverPopupTest()
    {
        // Googletest allows no fatal ASSERT in a constructor, so a failed start is only recorded
        // here, and the tests assert m_user before they set its cash.
        EXPECT_GT(m_game.StepToMainMenu(), 0);
        m_user = PlayerStateServices::FindLiveUserState();
        m_collection = FindSingleton<CardCollection>();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_game.Engine().Step(OfflineGameRig::FRAME);
    }
    static bool Loaded(std::string_view scene) { return engine::SceneManager::GetSceneByName(scene).IsLoaded(); }
    // Asks done before each step and once more at the end, so it must have no side effects. A
    // condition that already holds costs no frame, and one that stays false gives up after 300
    // frames and returns false.
    bool StepUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < 300 && !done(); ++frame)
            Frames(1);
        return done();
    }
    /// Changes to the screen as its button in the game does.
    template <class Screen>
    Screen* Open(const char* scene)
    {
        UITransitionManager* transitions = FindSingleton<UITransitionManager>();
        if (!transitions)
            return nullptr;
        transitions->ChangeToScreen(scene, false, false);
        // The result is not checked here: if the scene does not load, the lookup below finds no
        // screen object and the test's own ASSERT_NE on the returned pointer stops it.
        StepUntil([scene] { return Loaded(scene); });
        Frames(30);
        return engine::Object::FindObjectOfType<Screen>();
    }
    /// Owns `count` more cards of the first card id of that rarity.
    void Own(int rarity, int count)
    {
        const CardDatabase* database = FindSingleton<CardDatabase>();
        ASSERT_NE(database, nullptr);
        // -1 stands for no match; the search stops at the first card whose evo level maps to the
        // rarity. The level is range-checked before the cast, since a negative one would turn into
        // a huge index.
        int cardId = -1;
        for (const auto& card : database->Card_list())
            if (card && card->GetEvoLevel() >= 0 &&
                card->GetEvoLevel() < static_cast<int>(DWKConstants::CARD_EVO_TO_RARITY.size()) &&
                DWKConstants::CARD_EVO_TO_RARITY[static_cast<std::size_t>(card->GetEvoLevel())] == rarity) {
                cardId = card->GetID();
                break;
            }
        ASSERT_NE(cardId, -1);
        const DWKServerManager* server = FindSingleton<DWKServerManager>();
        ASSERT_NE(server, nullptr);
        for (int i = 0; i < count; ++i)
            ASSERT_NE(m_collection->AddCardInstance(server->GetNextInventoryID(), cardId), nullptr);
    }
    /// The draggable card widgets of a grid's page.
    static std::vector<SceneObject*> Draggable(const GridLayoutPages& grid)
    {
        std::vector<SceneObject*> widgets;
        for (const auto& target : grid.AwakeningTargets()) {
            // A widget counts when it is active, is a UICard and has a drag handler whose
            // ActiveDrag holds; a target without a widget is skipped.
            SceneObject* widget = target->Widget.Get();
            const ItemDragHandler* drag = widget && widget->ActiveSelf() && widget->GetComponent<UICard>()
                                              ? widget->GetComponent<ItemDragHandler>()
                                              : nullptr;
            if (drag && drag->ActiveDrag())
                widgets.push_back(widget);
        }
        return widgets;
    }
    /// The popup is up and shows its title, message and OK, which closes it.
    void ExpectThePopupThenClose(const std::string& caller)
    {
        SCOPED_TRACE(caller);
        ASSERT_TRUE(StepUntil([] { return Loaded(NotEnoughSilverPopup::SCENE_NAME); })) << "the popup did not open";
        Frames(3);
        const auto text = [](const char* path) {
            const SceneObject* node = SceneObject::Find(path);
            const engine::ui::Text* label = node ? node->GetComponent<engine::ui::Text>() : nullptr;
            return label ? label->GetText() : std::string("<none>");
        };
        EXPECT_EQ(text("NotEnoughSilverPopup/Title"), "Not enough silver");
        EXPECT_EQ(text("NotEnoughSilverPopup/Message"),
                  "You don't have enough silver for that yet. Win matches, bring tours home and sell cards to earn more.");
        EXPECT_EQ(text("NotEnoughSilverPopup/OkButton/Label"), "OK");
        // A pointer press and release at the middle of OK, where it is drawn.
        const SceneObject* ok = SceneObject::Find("NotEnoughSilverPopup/OkButton");
        const auto* rect = ok ? dynamic_cast<const engine::ui::RectTransform*>(ok->GetTransform()) : nullptr;
        ASSERT_NE(rect, nullptr);
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 are opposite, so their average is the centre: x at 100 and 300 gives
        // 200. The position is queued ahead of the press, and press and release get a frame each
        // so the UI sees both.
        engine::Input::QueueMousePosition({(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f});
        engine::Input::QueueMouseButtonDown(0);
        Frames(1);
        engine::Input::QueueMouseButtonUp(0);
        Frames(1);
        EXPECT_TRUE(StepUntil([] { return !Loaded(NotEnoughSilverPopup::SCENE_NAME); })) << "OK did not close it";
    }

    // Built before the constructor body runs, which steps this game and then looks up the two
    // pointers below. Both are good only while this game lives.
    OfflineGameRig m_game{CONTENT};
    UserState* m_user = nullptr;
    CardCollection* m_collection = nullptr;
};

TEST_F(NotEnoughSilverPopupTest, AFeedTheSilverDoesNotCoverOpensThePopupAndFeedsNothing)
{
    ASSERT_NE(m_user, nullptr);
    // Two cards are needed, one as the base and one as fodder, and they are added before the menu
    // opens so its grid can list them.
    Own(1, 2);
    m_user->SetCash(0);
    FeedMenu* menu = Open<FeedMenu>(FeedMenu::SCENE_NAME);
    ASSERT_NE(menu, nullptr);
    // The first card dragged in is the one fed, the next its fodder.
    for (int placed = 0; placed < 2; ++placed) {
        // Fetched anew for each drop, as placing a card can change what the grid offers.
        const std::vector<SceneObject*> widgets = Draggable(*menu->Grid());
        ASSERT_FALSE(widgets.empty()) << placed;
        menu->DragStart(widgets.front());
        menu->OnDrop(widgets.front());
        menu->DragEnd(widgets.front(), menu->m_topTarget.Get());
    }
    ASSERT_NE(menu->GetBaseCard(), nullptr);
    // A cost of 0 would be covered by 0 silver, and the popup would have no reason to open.
    ASSERT_GT(menu->GetCurrentfeedCost(), 0);
    const int owned = m_collection->GetCollectionSize();
    menu->OnConfirmBtnOnClick();
    menu->FeedMenuConfirmOnClick(false);
    ExpectThePopupThenClose("feed");
    EXPECT_EQ(m_collection->GetCollectionSize(), owned);
    EXPECT_EQ(m_user->GetCash(), 0);
}

// The trade-up screen's own test shows that its confirm asks for this name when the silver is short.
TEST_F(NotEnoughSilverPopupTest, EveryCallersNameOpensThePopupThroughTheNavigation)
{
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    ASSERT_NE(transitions, nullptr);
    for (const std::string_view name : {std::string_view(FeedMenu::NOT_ENOUGH_SILVER_POPUP), std::string_view(MergeUI::NOT_ENOUGH_SILVER_POPUP),
                                        std::string_view(MatchFinder::NOT_ENOUGH_SILVER_POPUP),
                                        std::string_view(MatchupsListPopulator::NOT_ENOUGH_SILVER_POPUP)}) {
        // The four callers each keep their own constant for the popup; this ties them to the
        // popup's own scene name.
        EXPECT_EQ(name, NotEnoughSilverPopup::SCENE_NAME);
        transitions->ShowPopup(name);
        ExpectThePopupThenClose(std::string(name));
    }
}

TEST_F(NotEnoughSilverPopupTest, TheMatchFindersAndTheMatchupListsRefreshesTheSilverDoesNotCoverOpenThePopup)
{
    ASSERT_NE(m_user, nullptr);
    m_user->SetCash(0);
    MatchFinder* finder = engine::Object::FindObjectOfType<MatchFinder>();
    ASSERT_NE(finder, nullptr);
    finder->GARefreshMatchUps();
    ExpectThePopupThenClose("match finder");

    MatchupsListPopulator* list = Open<MatchupsListPopulator>(MatchupsListPopulator::SCENE_NAME);
    ASSERT_NE(list, nullptr);
    list->RefreshMatchups();
    ExpectThePopupThenClose("matchup list");
    EXPECT_EQ(m_user->GetCash(), 0);
}

}  // namespace
