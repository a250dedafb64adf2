/*
 * Tests the feed screen from its XP arithmetic to the records it leaves on disk. The fixture sets
 * up a small game around a TransactionRig, with the project's clip files, empty popup scenes and
 * twelve added cards, five of them in the line-up. Tests open the real scene, pick grid widgets
 * with Next and drag them in; the first athlete dropped becomes the target, later cards its
 * fodder. OnConfirmBtnOnClick then arms the feed and FeedMenuConfirmOnClick performs it. Popups
 * are looked at only after some frames have been stepped.
 */
#include "cards/feed/FeedMenu.h"
#include "cards/feed/FeedMenuScene.h"
#include "cards/feed/CardLimitPopup.h"
#include "cards/feed/CardScreenEntries.h"
#include "app/navigation/UIChangeSceneButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/cards/UIInventoryCard.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "services/DWKServerManager.h"
#include "gamedata/teams/TeamManager.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"
#include "storage/testing/KillHarness.h"
#include "storage/SaveManager.h"

namespace {

using engine::SceneObject;
using Athlete = FeedMenu::UICardAwakeningTarget::UILazyCard;
using Item = FeedMenu::UILazyInventoryCard;

// A file that cannot be opened gives an empty string and no error here; it shows up once its clips
// are looked for.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Card data with a fixed XP curve, so the preview tests do not depend on the game's card tables.
// Only the maximum level varies.
std::shared_ptr<CardData> Curve(int maxLevel)
{
    auto data = std::make_shared<CardData>();
    data->m_cardMetaData.max_level = maxLevel;
    data->m_cardMetaData.xp_needed_to_max_base = 1000;
    data->m_cardMetaData.xp_needed_to_max_scale = 1.0f;
    data->m_cardMetaData.feed_to_max_curve_value = 1.5f;
    return data;
}

// The XP needed to get from `level` to the next one, as the difference of two cumulative totals.
// If level 5 took 400 in all and level 6 took 520, the result would be 120.
int Need(const CardInstance& card, int level)
{
    return TeamManager::GetCumulativeXPToReachLevel(card, level + 1) - TeamManager::GetCumulativeXPToReachLevel(card, level);
}

TEST(FeedPreviewTest, FodderFillsLevelsOneByOneAndStopsAtTheMaximum)
{
    // Starts at level 5 of 20, so there is room for a single level, for part of one and for a jump
    // to the maximum.
    const CardInstance card(1, Curve(20), 5);
    const int need5 = Need(card, 5);
    const int need6 = Need(card, 6);
    // With a need of 0 the first two cases would both feed nothing and could not be told apart.
    ASSERT_GT(need5, 0);

    // Exactly one level: level 6 with nothing into it.
    FeedMenu::Preview one = FeedMenu::PredictFeed(card, need5);
    EXPECT_EQ(one.m_level, 6);
    EXPECT_EQ(one.m_exp, 0);
    // The total shown belongs to the level reached, not to the one the card started from.
    EXPECT_EQ(one.m_shownTotal, need6);
    EXPECT_FLOAT_EQ(one.m_currentBar, 0.0f);
    EXPECT_FALSE(one.m_atMax);

    // Short of a level: the same level, both bars within it.
    FeedMenu::Preview part = FeedMenu::PredictFeed(card, need5 / 2);
    // Half of the need, rounded down, is less than the whole need, so no level is gained and all
    // the XP stays visible.
    EXPECT_EQ(part.m_level, 5);
    EXPECT_EQ(part.m_exp, need5 / 2);
    EXPECT_EQ(part.m_shownTotal, need5);

    // More than every level left: the maximum, a full bar, stored with XP 0.
    FeedMenu::Preview all = FeedMenu::PredictFeed(card, 1000000);
    EXPECT_EQ(all.m_level, 20);
    EXPECT_TRUE(all.m_atMax);
    EXPECT_FLOAT_EQ(all.m_addingBar, 1.0f);
    EXPECT_EQ(all.m_storedExp, 0);

    // A card with a single level has nothing to gain and no curve to divide by.
    const CardInstance single(2, Curve(1), 1);
    FeedMenu::Preview none = FeedMenu::PredictFeed(single, 500);
    EXPECT_EQ(none.m_level, 1);
    EXPECT_TRUE(none.m_atMax);
}

// The rig's items with the variable-XP card 34 added (items are indexed by id).
std::string InventoryTable()
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<inventory_items>\n";
    // Ids run from 0 to 34 without a gap, because an item's place in the table has to equal its
    // id.
    for (int id = 0; id <= 34; ++id) {
        // Item 2 has a fixed xp_value of 50. Item 34 has 1 here, but what a copy yields comes from
        // the player's VariableXpCardValues: the confirmed feed below counts 300 + 500 = 800.
        const bool xp = id == 2 || id == 34;
        xml += "  <inventory_item id=\"" + std::to_string(id) + "\" name=\"item_" + std::to_string(id) + "\" sell_value=\"100\" evo_cost=\"" +
               (id == 3 ? "12" : "0") + "\" xp_value=\"" + (xp ? (id == 34 ? "1" : "50") : "0") + "\" rarity=\"0\" anim_name=\"" +
               (xp ? "xpcard_%s_bronze" : "cashcard_%s_bronze_car") + "\"/>\n";
    }
    return xml + "</inventory_items>\n";
}

class FeedMenuTest : public ::testing::Test
{
protected:
    FeedMenuTest()
    {
        m_rig.m_decks.ReadRecords("", "", "");
        // The table with item 34 goes in before Allocate, so the items are allocated with it in
        // place.
        m_rig.m_decks.m_model.m_tables.InstallBundle({{"inventory_items_data", InventoryTable()}});
        m_rig.m_decks.m_model.m_items->Allocate();
        SceneObject* managers = SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        CardTemplates::Register();
        // The real clip files are registered under the names the scene asks for, such as
        // "UIAnim/FeedMenu/Card". CheckContent therefore tests the project's own content.
        for (const char* node : {"FeedButton", "CardLimit", "Pulse", "Card"})
            engine::Resources::AddText(std::string(FeedMenuScene::CLIPS) + node,
                                       ReadFile(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "UIAnim" / "FeedMenu" /
                                                (std::string(node) + ".json")));
        // The popups get empty builders: the tests only ask whether a popup is on the stack, not
        // what it shows.
        for (const char* popup : {FeedMenu::FULL_SCREEN, FeedMenu::ERROR_POPUP, FeedMenu::NOT_ENOUGH_SILVER_POPUP})
            engine::SceneManager::RegisterScene(popup, [](engine::Scene) {});
        FeedMenuScene::Register();
        m_transitions = SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
        m_teams = SceneObject::Create("Teams")->AddComponent<TeamManager>();
        // A high team value and plenty of cash let a feed pass both checks by default; the test of
        // refused feeds lowers one at a time.
        m_rig.User().SetMaxTeamValue(1000000);
        m_rig.User().GetUserStateSave()->Cash = 100000;
        // Twelve owned cards below their maximum level, the first five in the line-up.
        DeckData* team = m_rig.m_decks.m_deckManager->GetDeck(DeckManager::DEFAULT_DECK);
        for (int i = 0; i < 12; ++i) {
            // The ids repeat after ten cards: cards 10 and 11 get 110 and 111 again, the ids of
            // line-up cards 0 and 1, but instance ids of their own.
            const auto card = m_rig.Collection().AddCardInstance(m_rig.Manager().GetNextInventoryID(), 110 + i % 10);
            card->SetLevel(2);
            // An EXPECT together with the null test below, because the ASSERT macros return from
            // the function and cannot be used in a constructor.
            EXPECT_NE(team, nullptr);
            if (i < 5 && team)
                team->SetCardSlot(card.get(), i);
        }
    }
    // This map is static and outlives the fixture; uncleared, it would carry one test's children
    // into the next.
    ~FeedMenuTest() override { LazyChild::ChildrenPerAwakeningTarget().clear(); }

    // Loads additively, so the managers made by the constructor stay alive beside the screen. The
    // result is null if no menu came up, which is why the callers assert on it.
    FeedMenu* Open()
    {
        engine::SceneManager::LoadScene(FeedMenu::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(3);
        return engine::Object::FindObjectOfType<FeedMenu>();
    }
    // Runs the engine at 60 steps a second, without waiting in real time: 120 frames are two
    // seconds of game time.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }
    // The widgets that really show something on the current page: the target has an active child
    // and its widget exists and is active. The list is a snapshot, so the tests take a new one
    // after a page turn or a drop.
    static std::vector<SceneObject*> PageWidgets(const FeedMenu& menu)
    {
        std::vector<SceneObject*> widgets;
        for (const auto& target : menu.Grid()->AwakeningTargets())
            if (SceneObject* widget = target->Widget.Get(); widget && target->ActiveLazyChild && widget->ActiveSelf())
                widgets.push_back(widget);
        return widgets;
    }
    // A widget without a drag handler counts as not draggable.
    static bool Draggable(SceneObject& widget)
    {
        const ItemDragHandler* drag = widget.GetComponent<ItemDragHandler>();
        return drag && drag->ActiveDrag();
    }
    // The grid mixes athletes (UICard) and items (UIInventoryCard), each with its own darkening
    // flag. A widget with neither component counts as not darkened.
    static bool Darkened(SceneObject& widget)
    {
        if (const UICard* card = widget.GetComponent<UICard>())
            return card->GetDarkenatorStatus();
        const UIInventoryCard* item = widget.GetComponent<UIInventoryCard>();
        return item && item->GetDarkenatorStatus();
    }
    /// Drags the widget onto the slots, as the drag handler and the drop area report it.
    static void DragIn(FeedMenu& menu, SceneObject& widget)
    {
        menu.DragStart(&widget);
        menu.OnDrop(&widget);
        // The area given here is what sets this apart from DragBack: the top one adds a card, the
        // bottom one takes it back.
        menu.DragEnd(&widget, menu.m_topTarget.Get());
    }
    // Expects a widget from the slots, as GetFeedCards returns it, not one from the grid.
    static void DragBack(FeedMenu& menu, SceneObject& widget)
    {
        menu.DragStart(&widget);
        menu.OnDrop(&widget);
        menu.DragEnd(&widget, menu.m_bottomTarget.Get());
    }
    /// The first draggable widget of the grid that satisfies `accept`, turning pages as needed.
    SceneObject* Next(FeedMenu& menu, bool (*accept)(SceneObject&))
    {
        // The search starts on the page now shown, not on the first. With <= it looks once more
        // than there are pages: two pages give three looks with a turn after each. Null means that
        // nothing suitable was found.
        for (int page = 0; page <= menu.Grid()->TotalPages(); ++page) {
            for (SceneObject* widget : PageWidgets(menu))
                if (Draggable(*widget) && accept(*widget))
                    return widget;
            menu.NextPageOnClick();
        }
        return nullptr;
    }
    static bool IsAthlete(SceneObject& widget) { return widget.GetComponent<UICard>() != nullptr; }
    static bool IsVariableXp(SceneObject& widget)
    {
        const UIInventoryCard* item = widget.GetComponent<UIInventoryCard>();
        // The id of the variable-XP item in InventoryTable.
        return item && item->InventoryID == 34;
    }
    static bool IsAny(SceneObject&) { return true; }

    engine::testing::ConsoleCapture m_console;
    services::testing::TransactionRig m_rig;
    // Has to be declared after m_rig, whose user it is given: members are constructed in this
    // order and destroyed in reverse, so the locator is gone before the rig.
    storage::testing::UserStateLocatorScope m_locator{m_rig.User()};
    // Both components belong to scene objects made in the constructor; the fixture only points to
    // them.
    UITransitionManager* m_transitions = nullptr;
    TeamManager* m_teams = nullptr;
};

// Filling all eight slots must lock the whole page, and a single card taken back must unlock it.
TEST_F(FeedMenuTest, EightFodderDarkenTheGridAndOneTakenBackFreesItAgain)
{
    EXPECT_TRUE(FeedMenuScene::CheckContent());
    // Of the twelve added cards, five are in the line-up and barred as fodder, which leaves at
    // most seven. The three copies of item 2 help to reach eight.
    m_rig.User().GetUserStateSave()->InventoryItems[2] = 3;
    FeedMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    SceneObject* target = Next(*menu, &IsAthlete);
    ASSERT_NE(target, nullptr);
    DragIn(*menu, *target);
    ASSERT_NE(menu->GetBaseCard(), nullptr);
    EXPECT_EQ(menu->m_feedXpText->GetText(), "XP");
    // Next is asked anew in each round, because a drop changes what the grid shows and what may be
    // dragged.
    for (int i = 0; i < FeedMenu::MAX_FEED_CARDS; ++i) {
        SceneObject* fodder = Next(*menu, &IsAny);
        ASSERT_NE(fodder, nullptr) << i;
        DragIn(*menu, *fodder);
    }
    ASSERT_EQ(menu->GetFeedCards().size(), 8u);
    EXPECT_GT(menu->GetCurrentfeedCost(), 0);
    for (SceneObject* widget : PageWidgets(*menu)) {
        EXPECT_TRUE(Darkened(*widget)) << widget->Name();
        EXPECT_FALSE(Draggable(*widget)) << widget->Name();
    }
    // Kept to show that the preview's XP is worked out again when a card leaves the slots.
    const int xpWithEight = menu->CurrentFeedXpValue();
    DragBack(*menu, *menu->GetFeedCards().front().Get());
    // Gives the grid a frame to refresh before its widgets are read again.
    Frames(1);
    EXPECT_EQ(menu->GetFeedCards().size(), 7u);
    EXPECT_LT(menu->CurrentFeedXpValue(), xpWithEight);
    EXPECT_GE(menu->CurrentFeedXpValue(), 0);
    const auto widgets = PageWidgets(*menu);
    // One draggable widget is enough: line-up cards stay locked while a target is chosen.
    EXPECT_TRUE(std::any_of(widgets.begin(), widgets.end(), [](SceneObject* widget) { return Draggable(*widget); }));
}

TEST_F(FeedMenuTest, ALineUpCardCanBeTheTargetButNotFodder)
{
    FeedMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    // Looks at the grid entry behind the widget, since the line-up flag is kept there. Items have
    // no UICard and so give false.
    auto inLineUp = [](SceneObject& widget) {
        const UICard* card = widget.GetComponent<UICard>();
        const auto* athlete = card ? dynamic_cast<const Athlete*>(card->AssociatedLazyChild) : nullptr;
        return athlete && athlete->IsInLineup;
    };
    // The unary plus turns the lambda into the plain function pointer that Next takes. Next
    // returns only draggable widgets, so a hit already proves that a line-up card can be picked up
    // while there is no target.
    SceneObject* lineUpCard = Next(*menu, +[](SceneObject& widget) {
        const UICard* card = widget.GetComponent<UICard>();
        const auto* athlete = card ? dynamic_cast<const Athlete*>(card->AssociatedLazyChild) : nullptr;
        return athlete && athlete->IsInLineup;
    });
    ASSERT_NE(lineUpCard, nullptr);
    DragIn(*menu, *lineUpCard);
    ASSERT_NE(menu->GetBaseCard(), nullptr);
    // With the target set, the next card dragged in would be fodder, so line-up cards must now
    // refuse the drag.
    for (SceneObject* widget : PageWidgets(*menu))
        if (inLineUp(*widget)) {
            EXPECT_FALSE(Draggable(*widget));
        }
}

// Cards 10 and 11 are further copies of the athletes of line-up cards 0 and 1: cards of their own,
// shown once each and without the line-up's mark, also once a line-up card is the one fed.
TEST_F(FeedMenuTest, ACopyOfALineUpAthleteIsACardOfItsOwnAndEachCardIsShownOnce)
{
    // Instance ids and not card ids: copies share the card id, so only the instance tells a
    // line-up card from its copy.
    std::set<int> lineUp;
    if (const DeckData* team = m_rig.m_decks.m_deckManager->GetDeck(DeckManager::DEFAULT_DECK)) {
        std::vector<std::shared_ptr<CardInstance>> cards;
        team->GetAllCardInstancesInTeam(cards);
        for (const auto& card : cards)
            lineUp.insert(card->GetInstanceID());
    }
    ASSERT_EQ(lineUp.size(), 5u);
    FeedMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    const auto lookAtEveryPage = [&](const char* when) {
        SCOPED_TRACE(when);
        std::map<int, int> shown;
        std::map<int, int> copiesOfCardId;
        // Exactly one turn for each page, from whichever page is shown. One look more, as in Next,
        // would count a page twice and break the once-each check.
        for (int page = 0; page < menu->Grid()->TotalPages(); ++page) {
            for (SceneObject* widget : PageWidgets(*menu)) {
                UICard* card = widget->GetComponent<UICard>();
                const std::shared_ptr<CardInstance> held = card ? card->GetCardInstance() : nullptr;
                // Widgets that hold no card instance, such as items, are not counted.
                if (!held)
                    continue;
                const int instance = held->GetInstanceID();
                ++shown[instance];
                ++copiesOfCardId[held->GetID()];
                // A copy of a line-up athlete has the same card id but is not in the set, so it
                // must not carry the mark.
                EXPECT_EQ(card->GetTeamStatus(), lineUp.count(instance) == 1) << "card " << instance;
            }
            menu->NextPageOnClick();
        }
        // Together with the counts of 1 below, this shows that no card is lost and none is
        // repeated.
        EXPECT_EQ(static_cast<int>(shown.size()), m_rig.Collection().GetCollectionSize());
        for (const auto& [instance, times] : shown)
            EXPECT_EQ(times, 1) << "card " << instance;
        // Ids 110 and 111 were each added twice, so at least two ids must have exactly two cards
        // on show.
        EXPECT_GE(std::count_if(copiesOfCardId.begin(), copiesOfCardId.end(), [](const auto& id) { return id.second == 2; }), 2);
    };
    lookAtEveryPage("nothing chosen");
    SceneObject* lineUpCard = Next(*menu, +[](SceneObject& widget) {
        const UICard* card = widget.GetComponent<UICard>();
        const auto* athlete = card ? dynamic_cast<const Athlete*>(card->AssociatedLazyChild) : nullptr;
        return athlete && athlete->IsInLineup;
    });
    ASSERT_NE(lineUpCard, nullptr);
    DragIn(*menu, *lineUpCard);
    ASSERT_NE(menu->GetBaseCard(), nullptr);
    // The same round again, now starting on the page where the search for a line-up card stopped.
    lookAtEveryPage("a line-up card chosen to be fed");
}

TEST_F(FeedMenuTest, AConfirmedFeedAppliesOnceAndOpensTheFullScreenCard)
{
    UserStateSave& record = *m_rig.User().GetUserStateSave();
    // One value for each copy of item 34, so the list's length and the item count below have to
    // agree. The repeated 300 shows whether just one of the two equal values is removed.
    record.VariableXpCardValues = {300, 500, 300};
    record.InventoryItems[34] = 3;
    FeedMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    SceneObject* target = Next(*menu, &IsAthlete);
    ASSERT_NE(target, nullptr);
    // A shared pointer keeps the card at hand, so its level can be read after the feed without
    // going through the widget.
    const auto card = dynamic_cast<const Athlete*>(target->GetComponent<UICard>()->AssociatedLazyChild)->m_cardInstance;
    DragIn(*menu, *target);
    // A 300 and the 500.
    for (bool (*accept)(SceneObject&) : {+[](SceneObject& w) { return IsVariableXp(w) && w.GetComponent<UIInventoryCard>()->VariableXP == 300; },
                                         +[](SceneObject& w) { return IsVariableXp(w) && w.GetComponent<UIInventoryCard>()->VariableXP == 500; }}) {
        SceneObject* fodder = Next(*menu, accept);
        ASSERT_NE(fodder, nullptr);
        DragIn(*menu, *fodder);
    }
    EXPECT_EQ(menu->CurrentFeedXpValue(), 800);
    // Cost, cash and level are read before the feed, because closing the full-screen card empties
    // the slots.
    const int cost = menu->GetCurrentfeedCost();
    const int cash = record.Cash;
    const int level = menu->NewLevel();
    const std::size_t owned = m_rig.Collection().GetCollectionSize();

    // Nothing has armed the feed yet, so this confirm must be ignored.
    menu->FeedMenuConfirmOnClick(false);
    EXPECT_FALSE(m_transitions->PopupStackContains(FeedMenu::FULL_SCREEN)) << "not armed";
    menu->OnConfirmBtnOnClick();
    menu->FeedMenuConfirmOnClick(false);
    // The second confirm follows a single arming. If it went through, the cost would be taken
    // twice and the cash check below would fail.
    menu->FeedMenuConfirmOnClick(false);
    Frames(2);
    EXPECT_TRUE(m_transitions->PopupStackContains(FeedMenu::FULL_SCREEN));
    // From 300, 500, 300 the feed took the 500 and one 300, so one 300 stays, and the item count
    // drops from 3 to 1 with it.
    EXPECT_EQ(record.VariableXpCardValues, (std::vector<int>{300}));
    EXPECT_EQ(record.InventoryItems[34], 1);
    EXPECT_EQ(record.Cash, cash - cost);
    EXPECT_EQ(card->GetLevel(), level);
    // Both fodder were items, so no card leaves the collection.
    EXPECT_EQ(m_rig.Collection().GetCollectionSize(), owned);
    // The two fodder are handed to the TeamManager.
    EXPECT_EQ(m_teams->FeedCardNodes.size(), 2u);
    EXPECT_TRUE(m_teams->IsFeedMode());
    int variableItems = 0;
    for (const auto& item : menu->Grid()->LazyChildren())
        if (const auto* inventory = dynamic_cast<const Item*>(item.get()); inventory && inventory->CardId == 34) {
            ++variableItems;
            // The copy left over must point into the shortened list. Had copies 0 and 1 been fed,
            // the third would have to move from index 2 to 0.
            EXPECT_EQ(inventory->VariableXpIndex, 0);
        }
    EXPECT_EQ(variableItems, 1);

    // Closing the popup ends the feed: target and slots are emptied and the feed screen is active.
    m_transitions->ClosePopup(FeedMenu::FULL_SCREEN);
    Frames(2);
    EXPECT_EQ(menu->GetBaseCard(), nullptr);
    EXPECT_TRUE(menu->GetFeedCards().empty());
    EXPECT_TRUE(menu->GetSceneObject()->ActiveSelf());
}

// A feed raises the target's level but leaves its name alone, so the order may change under
// SortLevel and has to hold under SortName.
TEST_F(FeedMenuTest, ClosingTheFullScreenCardSortsAgainOnlyUnderTheSortsAFeedChanges)
{
    for (const CardSort sort : {CardSort::SortName, CardSort::SortLevel}) {
        SCOPED_TRACE(static_cast<int>(sort));
        m_teams->CurrentSort(sort);
        // In this direction the lowest level comes first, as the check for the highest level at
        // the end relies on.
        m_teams->CurrentDirection(0);
        // Without copies of item 2 it cannot be picked or get between the athletes.
        m_rig.User().GetUserStateSave()->InventoryItems[2] = 0;
        FeedMenu* menu = Open();
        ASSERT_NE(menu, nullptr);
        menu->Grid()->SetSort();
        // Reads the grid's whole list of entries, not just the page on show, and leaves out what
        // is not an athlete.
        auto order = [menu] {
            std::vector<const CardInstance*> cards;
            for (const auto& item : menu->Grid()->LazyChildren())
                if (const auto* athlete = dynamic_cast<const Athlete*>(item.get()))
                    cards.push_back(athlete->m_cardInstance.get());
            return cards;
        };
        // The first card of the order is fed with enough fodder for a few levels.
        const std::vector<const CardInstance*> before = order();
        // The target and four fodder take five cards, so at least three others are left to compare
        // the order with.
        ASSERT_GE(before.size(), 8u);
        SceneObject* target = Next(*menu, &IsAthlete);
        ASSERT_NE(target, nullptr);
        const CardInstance* fed = dynamic_cast<const Athlete*>(target->GetComponent<UICard>()->AssociatedLazyChild)->m_cardInstance.get();
        // If the fed card were last already, gaining levels would not move it and the SortLevel
        // half would prove nothing.
        ASSERT_NE(fed, before.back());
        DragIn(*menu, *target);
        for (int i = 0; i < 4; ++i) {
            SceneObject* fodder = Next(*menu, &IsAthlete);
            ASSERT_NE(fodder, nullptr);
            DragIn(*menu, *fodder);
        }
        // Noted before the feed, while the slots still hold the widgets. Afterwards these pointers
        // are only compared, not followed.
        std::vector<const CardInstance*> eaten;
        for (const auto& fodder : menu->GetFeedCards())
            eaten.push_back(dynamic_cast<const Athlete*>(fodder->GetComponent<UICard>()->AssociatedLazyChild)->m_cardInstance.get());
        // The fodder has to be worth at least one level; otherwise sorting by level would have no
        // reason to change the order.
        ASSERT_GT(menu->NewLevel(), fed->GetLevel());
        menu->OnConfirmBtnOnClick();
        menu->FeedMenuConfirmOnClick(false);
        Frames(2);
        m_transitions->ClosePopup(FeedMenu::FULL_SCREEN);
        Frames(2);
        std::vector<const CardInstance*> kept;
        // The old order without the fodder, which is what the grid shows if it was not sorted
        // again.
        for (const CardInstance* card : before)
            if (std::find(eaten.begin(), eaten.end(), card) == eaten.end())
                kept.push_back(card);
        if (sort == CardSort::SortName) {
            EXPECT_EQ(order(), kept);
        } else {
            EXPECT_NE(order(), kept);
            EXPECT_EQ(order().back(), fed) << "the highest level last";
        }
        // The next round needs a screen of its own under the other sort, so this one is unloaded
        // and given frames to go.
        engine::SceneManager::UnloadScene(FeedMenu::SCENE_NAME);
        Frames(3);
    }
}

// Either refusal must open its own popup and leave level, collection, cash and slots as they were.
TEST_F(FeedMenuTest, AnInvalidTeamOrTooLittleCashChangesNothing)
{
    struct Case
    {
        const char* m_popup;
        bool m_poorTeam;
    };
    for (const Case c : {Case{FeedMenu::ERROR_POPUP, true}, Case{FeedMenu::NOT_ENOUGH_SILVER_POPUP, false}}) {
        UserStateSave& record = *m_rig.User().GetUserStateSave();
        // Each case breaks one limit only: a team value of 1 with 100000 cash, or a high team
        // value with no cash. The popup therefore tells which check refused the feed.
        m_rig.User().SetMaxTeamValue(c.m_poorTeam ? 1 : 1000000);
        record.Cash = c.m_poorTeam ? 100000 : 0;
        record.InventoryItems[2] = 1;
        FeedMenu* menu = Open();
        ASSERT_NE(menu, nullptr);
        SceneObject* target = Next(*menu, &IsAthlete);
        ASSERT_NE(target, nullptr);
        const auto card = dynamic_cast<const Athlete*>(target->GetComponent<UICard>()->AssociatedLazyChild)->m_cardInstance;
        const int level = card->GetLevel();
        DragIn(*menu, *target);
        SceneObject* fodder = Next(*menu, &IsAthlete);
        ASSERT_NE(fodder, nullptr);
        DragIn(*menu, *fodder);
        const std::size_t owned = m_rig.Collection().GetCollectionSize();
        const int cash = record.Cash;
        menu->OnConfirmBtnOnClick();
        menu->FeedMenuConfirmOnClick(false);
        Frames(2);
        EXPECT_TRUE(m_transitions->PopupStackContains(c.m_popup)) << c.m_popup;
        EXPECT_FALSE(m_transitions->PopupStackContains(FeedMenu::FULL_SCREEN));
        if (c.m_poorTeam) {
            // Only the team case is checked for its text key, since its popup is the general error
            // popup.
            EXPECT_EQ(m_transitions->m_errorKey->sVal, FeedMenu::TEAM_ERROR_KEY);
        }
        EXPECT_EQ(card->GetLevel(), level);
        EXPECT_EQ(m_rig.Collection().GetCollectionSize(), owned);
        EXPECT_EQ(record.Cash, cash);
        // The fodder stays in its slot, so the player can try again without dragging it in once
        // more.
        EXPECT_EQ(menu->GetFeedCards().size(), 1u);
        m_transitions->ClosePopup(c.m_popup);
        engine::SceneManager::UnloadScene(FeedMenu::SCENE_NAME);
        Frames(3);
    }
}

}  // namespace

namespace {

TEST_F(FeedMenuTest, TheHubEntriesOpenTheFeedMenuAndTheCardLimitPopup)
{
    // The fixture does not register this popup, and the first button has to open it.
    CardLimitPopup::Register();
    SceneObject* hub = engine::ui::CreateUIObject("Hub");
    CardScreenEntries::AddTeamHubEntries(*hub);
    // Fires the button's listeners directly, without a pointer event, then steps four frames for
    // the popup to arrive.
    auto press = [&](const char* name) {
        hub->GetTransform()->Find(name)->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
        Frames(4);
    };
    press(CardScreenEntries::CARD_LIMIT_BUTTON);
    EXPECT_TRUE(m_transitions->PopupStackContains(CardLimitPopup::SCENE_NAME));
    m_transitions->ClosePopup(CardLimitPopup::SCENE_NAME);
    Frames(2);
    // The two screens are changed to by name; a real change would take the test's managers away.
    for (const auto& [button, scene] : {std::pair{CardScreenEntries::EVOLVE_BUTTON, "EvolveMenu"}, std::pair{CardScreenEntries::FEED_BUTTON, "FeedMenu"}})
        EXPECT_EQ(hub->GetTransform()->Find(button)->GetSceneObject()->GetComponent<UIChangeSceneButton>()->TargetScene, scene);
}

// The feed's store in a folder of its own, with the player's records bound into the save tree.
class FeedMenuKillTest : public FeedMenuTest
{
protected:
    // A member of the derived class is constructed after the base fixture and destroyed before it,
    // so the store comes up when the rig is ready and goes while the rig still exists.
    storage::testing::ScopedTempStore m_tempStore;
};

// Stops the feed at many points and reads the records back each time: cards, cash and items must
// all be from before the feed or all from after it.
TEST_F(FeedMenuKillTest, AFeedKilledAtAnyWriteOrDuringItsAnimationIsOnDiskWholeOrNotAtAll)
{
    // Bound first: binding reads the collection back, which makes its card objects anew, and the
    // item counts as far as the rig's player services know items (none).
    m_rig.BindSaveTree();
    UserStateSave& record = *m_rig.User().GetUserStateSave();
    // Binding left no item counts, so the list is made long enough for index 34 to exist.
    record.InventoryItems.resize(35);
    record.VariableXpCardValues = {300, 500};
    record.InventoryItems[34] = 2;
    record.MarkChanged();
    // Puts the starting state on disk first, so a feed that is stopped early has a complete
    // earlier state to be compared with.
    m_rig.Saves().SaveDataTree();
    FeedMenu* menu = Open();
    ASSERT_NE(menu, nullptr);
    // An athlete fed an athlete and a variable-XP card: the fodder leaves the collection and the items.
    for (bool (*accept)(SceneObject&) : {&IsAthlete, &IsAthlete, &IsVariableXp}) {
        SceneObject* widget = Next(*menu, accept);
        ASSERT_NE(widget, nullptr);
        DragIn(*menu, *widget);
    }
    // Armed outside the operation, so that what is stopped holds only the confirm and the frames
    // after it.
    menu->OnConfirmBtnOnClick();

    const storage::testing::KillOutcome outcome = storage::testing::KillOperation(
        [this, menu] {
            menu->FeedMenuConfirmOnClick(false);
            // Two seconds of game time, to let the feed's animation run inside the operation.
            Frames(120);
        },
        12, 47, storage::testing::ReadRecords({"DWK:us", "DWK:cc", "DWK:nii", "DWK:dm"}));
    // Without a write there would be no point to stop at, and the checks below would pass for
    // nothing.
    EXPECT_GT(outcome.m_writes, 0);
    // A superset, as other records may change too; these two must.
    EXPECT_THAT(outcome.m_changedKeys, ::testing::IsSupersetOf({"DWK:cc", "DWK:us"}));
    EXPECT_THAT(outcome.m_mixed, ::testing::IsEmpty());
    // At least one stop has to leave the old state, or the early ones were not exercised.
    EXPECT_GT(outcome.m_before, 0);
    // The 12 is the one passed to KillOperation. With 5 writes there must be 17 results, each
    // wholly before or wholly after, and none unaccounted for.
    EXPECT_EQ(outcome.m_before + outcome.m_after, outcome.m_writes + 12);
}

}  // namespace
