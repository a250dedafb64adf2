/*
 * Works the trade-up and feed screens with queued mouse and touch input and checks what a player
 * sees and what the menus then hold. The fixture boots the offline game to the main menu; a test
 * gives itself cards, opens a screen, asks the grid which cards a finger can reach and drags them
 * onto the menu's nodes. Input is only queued, so it is followed by engine steps before results
 * are read. Cards are added before the screen opens, so its grid starts out with them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/ScreenLayout.h"
#include "cards/feed/FeedMenu.h"
#include "cards/tradeup/MergeUI.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "devtools/PlayerPath.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "root/testing/OfflineGameRig.h"
#include "services/DWKServerManager.h"

namespace {

using engine::SceneObject;

const std::filesystem::path CONTENT = std::filesystem::path(DWK_SOURCE_DIR) / "content";

// The game as it starts on a portrait screen, its card screens worked by a finger: pressed on a
// card where it is drawn, dragged over a few frames, released over where it goes.
class CardScreensByPointerTest : public ::testing::Test
{
protected:
    // The body runs after m_game has been built. It uses EXPECT because gtest's fatal assertions
    // cannot be used in a constructor, so the tests check m_collection and the opened menu
    // themselves.
    CardScreensByPointerTest()
    {
        engine::Screen::SetResolution(static_cast<int>(ScreenLayout::DESIGN_WIDTH), static_cast<int>(ScreenLayout::DESIGN_HEIGHT),
                                      false);
        EXPECT_GT(m_game.StepToMainMenu(), 0);
        m_collection = FindSingleton<CardCollection>();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_game.Engine().Step(OfflineGameRig::FRAME);
    }
    static bool Loaded(std::string_view scene) { return engine::SceneManager::GetSceneByName(scene).IsLoaded(); }
    template <class Screen>
    Screen* Open(const char* scene)
    {
        UITransitionManager* transitions = FindSingleton<UITransitionManager>();
        if (!transitions)
            return nullptr;
        transitions->ChangeToScreen(scene, false, false);
        // Waits at most 300 frames for the scene. A timeout is not reported here; it shows up in
        // the caller's null check on the returned screen.
        for (int frame = 0; frame < 300 && !Loaded(scene); ++frame)
            Frames(1);
        Frames(30);
        return engine::Object::FindObjectOfType<Screen>();
    }
    /// Owns `count` more cards of the first card id of that rarity.
    void Own(int rarity, int count)
    {
        // A failed ASSERT in this helper ends only the helper, not the test that called it.
        const CardDatabase* database = FindSingleton<CardDatabase>();
        ASSERT_NE(database, nullptr);
        int cardId = -1;
        // The evolution level indexes the rarity table, so its range is checked first and cards
        // outside the table are skipped. The search stops at the first match, so all the added
        // copies share one card id and differ only in their inventory id.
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
    /// Drawn on screen and the first thing a press at its middle reaches.
    static bool OnTop(SceneObject& object)
    {
        const std::optional<engine::Vector2> point = PlayerPath::ScreenPoint(object);
        const SceneObject* hit = point ? PlayerPath::TopHit(*point) : nullptr;
        // The hit may be a child of the card, such as its picture, so the walk goes up the parents
        // until it meets the object. If something else covers the card, the walk ends at the root
        // and the answer is false.
        for (const engine::Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->Parent())
            if (t->GetSceneObject() == &object)
                return true;
        return false;
    }
    /// The grid's card widgets a finger can reach, and of those the ones it can pick up.
    static std::vector<SceneObject*> Reachable(const GridLayoutPages& grid, bool draggableOnly)
    {
        std::vector<SceneObject*> found;
        for (const auto& target : grid.AwakeningTargets()) {
            SceneObject* widget = target->Widget.Get();
            // Inactive widgets, widgets without a card and those covered or not drawn drop out
            // here, before dragging is considered.
            if (!widget || !widget->ActiveInHierarchy() || !widget->GetComponent<UICard>() || !OnTop(*widget))
                continue;
            const ItemDragHandler* drag = widget->GetComponent<ItemDragHandler>();
            if (!draggableOnly || (drag && drag->ActiveDrag()))
                found.push_back(widget);
        }
        return found;
    }
    // Each gesture is queued both as the mouse and as touch 0 at the same point. Press, Move and
    // Release must use the same button and touch id to count as one gesture.
    static void Press(engine::Vector2 at)
    {
        engine::Input::QueueMousePosition(at);
        engine::Input::QueueMouseButtonDown(0);
        engine::Input::QueueTouch(0, at, engine::TouchPhase::Began);
    }
    static void Move(engine::Vector2 at)
    {
        engine::Input::QueueMousePosition(at);
        engine::Input::QueueTouch(0, at, engine::TouchPhase::Moved);
    }
    static void Release(engine::Vector2 at)
    {
        engine::Input::QueueMousePosition(at);
        engine::Input::QueueMouseButtonUp(0);
        engine::Input::QueueTouch(0, at, engine::TouchPhase::Ended);
    }
    /// Picks the card up, then heads for where `destination` is drawn once the card is lifted
    /// (drop areas show only then). False when the destination never showed.
    bool DragOnto(SceneObject& card, const std::function<SceneObject*()>& destination)
    {
        // The card must be drawn, since its screen point is dereferenced. Cards from Reachable
        // meet this because OnTop needed such a point.
        const engine::Vector2 start = *PlayerPath::ScreenPoint(card);
        Press(start);
        Frames(1);
        engine::Vector2 at = start;
        // Three small moves of 10, 20 and 30 units along y, one per frame, lift the card before
        // the target is asked for.
        for (int step = 1; step <= 3; ++step) {
            at = start + engine::Vector2{0.0f, 10.0f * static_cast<float>(step)};
            Move(at);
            Frames(1);
        }
        // Called only now, because a node looked up before the lift could still be hidden.
        SceneObject* to = destination();
        const std::optional<engine::Vector2> end = to ? PlayerPath::ScreenPoint(*to) : std::nullopt;
        if (!end) {
            // Lets go where the finger is, so that no press is left held for the next drag.
            Release(at);
            Frames(2);
            return false;
        }
        // Both ends stay fixed while the fraction grows: step 3 is a quarter of the way and step
        // 12 lands exactly on the destination.
        for (int step = 1; step <= 12; ++step) {
            Move(at + (*end - at) * (static_cast<float>(step) / 12.0f));
            Frames(1);
        }
        Release(*end);
        Frames(3);
        return true;
    }

    OfflineGameRig m_game{CONTENT};
    // Borrowed from the running game, not owned; null if the lookup found no collection.
    CardCollection* m_collection = nullptr;
};

TEST_F(CardScreensByPointerTest, TheTradeUpScreenShowsTheCollectionAndTakesEightSilverCardsDraggedIntoItsSlots)
{
    ASSERT_NE(m_collection, nullptr);
    Own(1, 8);
    const int owned = m_collection->GetCollectionSize();
    MergeUI* menu = Open<MergeUI>(MergeUI::SCENE_NAME);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Grid(), nullptr);

    // At least a full row of the collection is drawn where a finger can reach it.
    const std::vector<SceneObject*> shown = Reachable(*menu->Grid(), false);
    // The starting cards count as owned too. With eight or more owned the bound is six; a smaller
    // collection would have to be shown whole.
    EXPECT_GE(static_cast<int>(shown.size()), std::min(owned, 6));
    EXPECT_GE(menu->Grid()->TotalPages(), 1);
    EXPECT_NE(PlayerPath::ShownText("FuseMenu/Pages/PageNumber").value_or(""), "1 / 0");

    // The reachable cards are collected again for each slot, because every drop changes what the
    // grid offers.
    for (int placed = 0; placed < MergeUI::SLOTS; ++placed) {
        SCOPED_TRACE(placed);
        std::vector<SceneObject*> draggable = Reachable(*menu->Grid(), true);
        // Starts at 1 because the current page has just been searched; with three pages it turns
        // at most twice.
        for (int page = 1; draggable.empty() && page < menu->Grid()->TotalPages(); ++page) {
            menu->NextPageOnClick();
            Frames(2);
            draggable = Reachable(*menu->Grid(), true);
        }
        ASSERT_FALSE(draggable.empty()) << "no card on screen can be picked up";
        const int slot = placed;
        ASSERT_TRUE(DragOnto(*draggable.front(), [&] { return menu->m_sellCardNodes[static_cast<std::size_t>(slot)].Get(); }));
        ASSERT_EQ(static_cast<int>(menu->SellCards().size()), placed + 1) << "the drop over slot " << slot << " placed nothing";
    }
    // Matches the rarity passed to Own, so the menu took its rarity from the cards dropped in.
    EXPECT_EQ(menu->MergingRarity(), 1);
    EXPECT_TRUE(Reachable(*menu->Grid(), true).empty()) << "with every slot filled nothing more can be picked up";
    EXPECT_EQ(PlayerPath::ShownText("FuseMenu/ConfirmButton/LayoutText").value_or("<hidden>"), "Trade up");

    // A placed card dragged back over the grid leaves its slot.
    SceneObject* last = menu->SellCards().back().Get();
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(DragOnto(*last, [&] { return menu->m_CardsNode.Get(); }));
    EXPECT_EQ(static_cast<int>(menu->SellCards().size()), MergeUI::SLOTS - 1);
}

TEST_F(CardScreensByPointerTest, TheLevelUpScreensFeedButtonIsLabelledOnceACardIsToBeFedIntoAnother)
{
    ASSERT_NE(m_collection, nullptr);
    // One card to be levelled up and one to be fed to it.
    Own(1, 2);
    FeedMenu* menu = Open<FeedMenu>(FeedMenu::SCENE_NAME);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->Grid(), nullptr);
    // No label may show while nothing is chosen; otherwise the final check would prove nothing.
    EXPECT_FALSE(PlayerPath::ShownText("FeedMenu/Upper/Preview/FeedButton/LayoutText"));

    // The first card dragged up becomes the one fed, the next goes into the top row of slots.
    std::vector<SceneObject*> draggable = Reachable(*menu->Grid(), true);
    ASSERT_FALSE(draggable.empty());
    ASSERT_TRUE(DragOnto(*draggable.front(), [&] { return menu->m_levelUpCardNode.Get(); }));
    ASSERT_NE(menu->GetBaseCard(), nullptr);
    // Read again, since choosing the base card changes what the grid still lets the player pick
    // up.
    draggable = Reachable(*menu->Grid(), true);
    ASSERT_FALSE(draggable.empty());
    ASSERT_TRUE(DragOnto(*draggable.front(), [&] { return menu->m_feedCardNodes.front().Get(); }));
    ASSERT_EQ(menu->GetFeedCards().size(), 1u);
    Frames(30);
    // The fallback text makes a missing label fail with a readable message.
    EXPECT_EQ(PlayerPath::ShownText("FeedMenu/Upper/Preview/FeedButton/LayoutText").value_or("<hidden>"), "Level up");
}

}  // namespace
