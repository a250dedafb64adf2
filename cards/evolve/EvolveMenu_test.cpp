/*
 * Tests the grid's sort comparers on bare items and the evolve menu inside a stepped engine. The
 * first fixture makes athletes and inventory items by hand and calls the comparers in both
 * directions. The second owns cards in a test collection, builds a menu or loads the real scene,
 * and steps frames so that layout, animations and popup changes take effect. Both clear the static
 * widget-to-child map at the end, as it would otherwise carry over into the next test.
 */
#include "cards/evolve/EvolveMenu.h"
#include "cards/evolve/EvolveMenuScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/UICard.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "core/singletons/SingletonsManager.h"
#include "storage/playerstate/PlayerStateServices.h"

namespace {

using engine::SceneObject;
using Athlete = EvolveMenu::UICardAwakeningTarget::UILazyCard;
using Item = EvolveMenu::UILazyInventoryCard;
using XpItem = EvolveMenu::UIXpCardAwakeningTarget::UILazyXpCard;
using CashItem = EvolveMenu::UICashCardAwakeningTarget::UILazyCashCard;
using Comparer = LazyChildrenComparers::LazyChildComparer;

// A file that cannot be opened gives an empty string, not an error, so the failure shows up later,
// in the check of the content.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PickerComparersTest : public ::testing::Test
{
protected:
    // Index 0 holds 500 and index 1 holds 200, so the order by index is the opposite of the order
    // by value. A comparer that used the index by mistake would fail.
    PickerComparersTest()
    {
        UserState* user = PlayerStateServices::FindLiveUserState();
        // The values live in the save object, so one has to exist before they can be written.
        if (!user->GetUserStateSave())
            user->SetUserStateSave(std::make_shared<UserStateSave>());
        user->GetUserStateSave()->VariableXpCardValues = {500, 200};
    }
    ~PickerComparersTest() override { LazyChild::ChildrenPerAwakeningTarget().clear(); }

    /// An athlete of its own definition, a copy of card 2728's with these values.
    std::shared_ptr<Athlete> Card(int cardId, int level, const std::string& lastName = "Carter", int evo = 0)
    {
        // Works on a copy, so the changes below do not reach the database's own card and cards
        // made here differ only in what the test passes in.
        auto data = std::make_shared<CardData>(*m_fixture.m_model.Database().GetCardDataByCardID(2728));
        data->m_cardId = cardId;
        data->m_lastName = lastName;
        data->m_evo_level = evo;
        // The null menu is enough because these tests compare items and never put one on a widget.
        return std::make_shared<Athlete>(std::make_shared<CardInstance>(cardId, data, level), nullptr);
    }
    static std::shared_ptr<Item> WithItem(std::shared_ptr<Item> item, InventoryItemsDataResource::InventoryItem& data)
    {
        // Stores only the address, so the caller's data has to outlive the item.
        item->ItemData = &data;
        return item;
    }
    int Compare(Comparer* comparer, bool descending, const LazyChild& x, const LazyChild& y) const
    {
        // The direction is a field of the comparer and stays set after the call, which is why it
        // is written before each comparison.
        comparer->Descending = descending;
        return comparer->Compare(x, y);
    }

    // Declared before the model fixture, so the capture is running while that is built and is
    // destroyed after it.
    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    EvolveMenu::LazyCardComparers m_comparers;
};

TEST_F(PickerComparersTest, TheRankSortOrdersVariableXpCardsByValueAndLeavesOtherItemsEqual)
{
    // The second argument is the index into the values: high stands for 500 and low for 200, while
    // the -1 of fixed points at no value.
    const auto high = std::make_shared<XpItem>(34, 0);
    const auto low = std::make_shared<XpItem>(34, 1);
    const auto fixed = std::make_shared<XpItem>(2, -1);
    Comparer* rank = m_comparers.CompareCardByRank.get();
    // A positive result puts the first argument later, so without the flag 500 comes after 200.
    EXPECT_GT(Compare(rank, false, *high, *low), 0) << "200 before 500";
    EXPECT_LT(Compare(rank, true, *high, *low), 0);
    // One side without a variable value is enough for a tie, whichever side it is on and whichever
    // way the sort runs.
    EXPECT_EQ(Compare(rank, false, *fixed, *low), 0);
    EXPECT_EQ(Compare(rank, true, *low, *fixed), 0);
    // By value both directions run from the highest value down.
    for (const bool descending : {false, true})
        EXPECT_LT(Compare(m_comparers.CompareCardByValue.get(), descending, *high, *low), 0);
}

TEST_F(PickerComparersTest, TheAttackSortAscendsWithoutTheFlagAndPutsAthletesFirstEitherWay)
{
    const auto weak = Card(10, 1);
    const auto strong = Card(11, 20);
    // Checks the premise first: if level 20 did not raise the attack, the comparisons below would
    // prove nothing.
    ASSERT_LT(weak->m_cardInstance->GetStat(CardStat::StatAttack), strong->m_cardInstance->GetStat(CardStat::StatAttack));
    const auto item = std::make_shared<CashItem>(0);
    Comparer* attack = m_comparers.CompareCardByAttack.get();
    EXPECT_LT(Compare(attack, false, *weak, *strong), 0);
    EXPECT_GT(Compare(attack, true, *weak, *strong), 0);
    // The flag turns the order among athletes but not the place of items. The cash card follows
    // both the stronger and the weaker athlete in each direction.
    for (const bool descending : {false, true}) {
        EXPECT_LT(Compare(attack, descending, *strong, *item), 0);
        EXPECT_GT(Compare(attack, descending, *item, *weak), 0);
    }
}

TEST_F(PickerComparersTest, TheNameSortRunsFromZToAWithoutTheFlagIgnoringCase)
{
    const auto young = Card(10, 1, "Young");
    const auto baker = Card(11, 1, "Baker");
    const auto shouting = Card(12, 1, "BAKER");
    Comparer* name = m_comparers.CompareCardByName.get();
    // Young comes before Baker without the flag, the reverse of the usual alphabet.
    EXPECT_LT(Compare(name, false, *young, *baker), 0);
    EXPECT_GT(Compare(name, true, *young, *baker), 0);
    // The ids 11 and 12 differ, yet the result is 0, so this sort does not fall back to the card
    // id.
    EXPECT_EQ(Compare(name, false, *baker, *shouting), 0);
    EXPECT_EQ(Compare(name, true, *shouting, *baker), 0);
}

TEST_F(PickerComparersTest, TiesFallBackToTheCardIdOrAthleteFirstInBothDirections)
{
    const auto athlete = Card(20, 3);
    InventoryItemsDataResource::InventoryItem cash;
    // Gives the cash card the athlete's own sell value, which forces the price comparison into its
    // tie.
    cash.SellValue = athlete->m_cardInstance->GetSellValue();
    const auto item = WithItem(std::make_shared<CashItem>(0), cash);
    const auto first = Card(7, 3);
    const auto second = Card(9, 3);
    for (const bool descending : {false, true}) {
        EXPECT_LT(Compare(m_comparers.CompareCardByPrice.get(), descending, *athlete, *item), 0);
        EXPECT_GT(Compare(m_comparers.CompareCardByPrice.get(), descending, *item, *athlete), 0);
        // Both athletes have the same position and level, so only the ids 7 and 9 are left to
        // decide, and the flag must not turn that round.
        for (Comparer* comparer : {m_comparers.CompareCardByPosition.get(), m_comparers.CompareCardByValue.get()}) {
            EXPECT_LT(Compare(comparer, descending, *first, *second), 0);
            EXPECT_GT(Compare(comparer, descending, *second, *first), 0);
        }
    }
}

TEST_F(PickerComparersTest, TheGridSortsWithTheComparerOfItsSort)
{
    // The starting order is deliberately unlike the expected one: the cash card is first and the
    // 200 item stands before the 500 item only by chance of entry, after the athletes.
    std::vector<std::shared_ptr<LazyChild>> items = {std::make_shared<CashItem>(0), Card(1, 1, "Adams"), Card(2, 1, "Zane"),
                                                     std::make_shared<XpItem>(34, 1), std::make_shared<XpItem>(34, 0)};
    Comparer* level = m_comparers.CompareCardByLevel.get();
    level->Descending = false;
    // Compare gives a signed number, and a result below zero serves as the less-than that the sort
    // needs. Being stable, it keeps tied items in their starting order.
    std::stable_sort(items.begin(), items.end(), [level](const auto& a, const auto& b) { return level->Compare(*a, *b) < 0; });
    // Athletes first, then the XP items (200 before 500), then the cash card.
    ASSERT_NE(dynamic_cast<const Athlete*>(items[0].get()), nullptr);
    // Only the type is checked for the first two places; both athletes are level 1, so their order
    // between themselves is left open.
    ASSERT_NE(dynamic_cast<const Athlete*>(items[1].get()), nullptr);
    // Index 1 is the value 200 and index 0 the value 500, so the lower value has to come first.
    EXPECT_EQ(dynamic_cast<const Item*>(items[2].get())->VariableXpIndex, 1);
    EXPECT_EQ(dynamic_cast<const Item*>(items[3].get())->VariableXpIndex, 0);
    EXPECT_NE(dynamic_cast<const CashItem*>(items[4].get()), nullptr);
}

class EvolveMenuTest : public ::testing::Test
{
protected:
    EvolveMenuTest()
    {
        m_fixture.ReadRecords("", "", "");
        // The menu plays its sequences through these managers. Without the sequence manager it
        // would open the popup directly, and the tests would miss the animated path.
        SceneObject* managers = SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        CardTemplates::Register();
        // An empty builder is enough, since the tests ask only whether the popup is on the stack,
        // not what it shows.
        engine::SceneManager::RegisterScene(EvolveMenu::EVOLVE_POPUP, [](engine::Scene) {});
        m_transitions = SceneObject::Create("Transitions")->AddComponent<UITransitionManager>();
        m_teams = SceneObject::Create("Teams")->AddComponent<TeamManager>();
    }
    ~EvolveMenuTest() override { LazyChild::ChildrenPerAwakeningTarget().clear(); }

    std::shared_ptr<CardInstance> Own(int cardId)
    {
        // The counter is raised before use, so the first card gets inventory id 501 and no two
        // calls in a test share one.
        auto card = m_fixture.m_collection->AddCardInstance(std::to_string(++m_nextInventoryId), cardId);
        return card;
    }
    EvolveMenu* Menu()
    {
        SceneObject* root = engine::ui::CreateUIObject("EvolveMenuRoot");
        // Inactive while it is put together, so that the menu does not start before its node,
        // text, template and variable are set.
        root->SetActive(false);
        auto* menu = root->AddComponent<EvolveMenu>();
        SceneObject* cards = engine::ui::CreateUIObject("Cards", root->GetTransform());
        static_cast<engine::ui::RectTransform*>(cards->GetTransform())->SetSizeDelta({600, 650});
        cards->AddComponent<GridLayoutPages>();
        menu->m_CardsNode = cards;
        SceneObject* text = engine::ui::CreateUIObject("NoEvoText", root->GetTransform());
        text->SetActive(false);
        menu->m_noEvoText = text;
        // The menu's card: the medium card at a size the grid lays out.
        menu->m_CardMed = std::make_shared<engine::Template>("EvolveCardMed", [](SceneObject& card) {
            auto* rect = card.AddComponent<engine::ui::RectTransform>();
            engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_MED))->Build(card);
            rect->SetSizeDelta({180, 240});
        });
        menu->m_evoCardID = std::make_shared<IntVariable>("EvoCardId");
        root->SetActive(true);
        // Gives the menu and its grid time to start and lay out before a test looks at them.
        Frames(2);
        return menu;
    }
    void Frames(int count)
    {
        // Steps at a fixed 60 frames a second: 30 frames are half a second and 60 a full one.
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(1.0f / 60.0f);
    }
    bool PopupOpen() const { return m_transitions->PopupStackContains(EvolveMenu::EVOLVE_POPUP); }
    static std::vector<const Athlete*> Items(const EvolveMenu& menu)
    {
        std::vector<const Athlete*> items;
        // An item that is not an athlete would come back as null, so callers rely on the menu
        // adding athletes only.
        for (const auto& child : menu.Grid()->LazyChildren())
            items.push_back(dynamic_cast<const Athlete*>(child.get()));
        return items;
    }

    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    UITransitionManager* m_transitions = nullptr;
    TeamManager* m_teams = nullptr;
    int m_nextInventoryId = 500;
};

TEST_F(EvolveMenuTest, ACollectionWithoutANextEvolutionShowsTheTextAndAnEmptyGrid)
{
    // Starts from an empty collection, so the cards owned below are the only ones that can reach
    // the grid.
    m_fixture.m_collection->GetCollection().clear();
    Own(2737);
    Own(2656);
    EvolveMenu* menu = Menu();
    EXPECT_TRUE(menu->m_noEvoText->ActiveSelf());
    // Both cards lack a next evolution, so neither becomes an item and the text appears in place
    // of the grid's cards.
    EXPECT_TRUE(menu->Grid()->LazyChildren().empty());
}

TEST_F(EvolveMenuTest, TheLineUpFlagsExactlyItsFiveCardsAlsoWhenOthersShareTheirCardId)
{
    m_fixture.m_collection->GetCollection().clear();
    DeckData* deck = FindSingleton<DeckManager>()->GetDeck(DeckManager::DEFAULT_DECK);
    ASSERT_NE(deck, nullptr);
    std::vector<int> lineUp;
    // Each turn owns one card off the line-up and one on it. Slots 0, 2 and 4 take card 2734,
    // slots 1 and 3 take 2735, which makes three of the first and seven of the second, ten items
    // in all. Matching by card id instead of instance id would flag the wrong ones.
    for (int slot = 0; slot < 5; ++slot) {
        Own(2735);  // the same card id, off the line-up
        const auto card = Own(slot % 2 == 0 ? 2734 : 2735);
        deck->SetCardSlot(card.get(), slot);
        lineUp.push_back(card->GetInstanceID());
    }
    EvolveMenu* menu = Menu();
    const std::vector<const Athlete*> items = Items(*menu);
    ASSERT_EQ(items.size(), 10u);
    std::vector<int> flagged;
    for (const Athlete* item : items)
        if (item->IsInLineup)
            flagged.push_back(item->m_cardInstance->GetInstanceID());
    // The grid's order need not follow the slots, so both lists are sorted and compared as sets.
    std::sort(flagged.begin(), flagged.end());
    std::sort(lineUp.begin(), lineUp.end());
    EXPECT_EQ(flagged, lineUp);
    EXPECT_FALSE(menu->m_noEvoText->ActiveSelf());
}

TEST_F(EvolveMenuTest, TwoQuickTapsOpenThePopupOnceForTheFirstAndATapAfterItClosesOpensItAgain)
{
    m_fixture.m_collection->GetCollection().clear();
    const auto first = Own(2734);
    const auto second = Own(2735);
    EvolveMenu* menu = Menu();
    // The grid's widgets call the menu with their card.
    std::vector<UICard*> widgets;
    // The pool can hold widgets that are not in use; only active ones show a card.
    for (const auto& target : menu->Grid()->AwakeningTargets())
        if (SceneObject* widget = target->Widget.Get(); widget && widget->ActiveSelf())
            widgets.push_back(widget->GetComponent<UICard>());
    ASSERT_EQ(widgets.size(), 2u);
    widgets[0]->Button->OnClick().Invoke();
    // No frame passes between the taps, so the second arrives while the first one's animations are
    // still to play and must be ignored.
    widgets[1]->Button->OnClick().Invoke();
    Frames(30);
    ASSERT_TRUE(PopupOpen());
    const int chosen = menu->m_evoCardID->Value;
    EXPECT_TRUE(chosen == first->GetInstanceID() || chosen == second->GetInstanceID());
    // Compared with the tapped widget, since the grid's sort decides which of the two cards it
    // shows.
    EXPECT_EQ(chosen, widgets[0]->GetCardInstance()->GetInstanceID());
    EXPECT_FALSE(menu->GetSceneObject()->ActiveSelf()) << "the menu hides behind the popup";

    // Closing runs the menu's hook, which lifts the block on taps; the tap below depends on it.
    m_transitions->ClosePopup(EvolveMenu::EVOLVE_POPUP);
    Frames(2);
    EXPECT_TRUE(menu->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(PopupOpen());
    widgets[1]->Button->OnClick().Invoke();
    Frames(30);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(menu->m_evoCardID->Value, widgets[1]->GetCardInstance()->GetInstanceID());
}

TEST_F(EvolveMenuTest, TheSceneBuildsTheGridFromTheCollectionAndACardsTapPlaysItsPressBeforeThePopup)
{
    // Loads the clip files under the same names as MENU_CLIPS and CARD_CLIPS, which both
    // CheckContent and the scene's builder look up, so this has to come first.
    for (const char* asset : {"Menu", "Card"})
        engine::Resources::AddText("UIAnim/EvolveMenu/" + std::string(asset),
                                   ReadFile(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "UIAnim" / "EvolveMenu" /
                                            (std::string(asset) + ".json")));
    EXPECT_TRUE(EvolveMenuScene::CheckContent());
    EvolveMenuScene::Register();
    m_fixture.m_collection->GetCollection().clear();
    const auto card = Own(2734);
    // Has no next evolution, so the grid below holds one item although two cards are owned.
    Own(2737);
    engine::SceneManager::LoadScene(EvolveMenu::SCENE_NAME, engine::LoadSceneMode::Additive);
    Frames(3);
    EvolveMenu* menu = engine::Object::FindObjectOfType<EvolveMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Grid()->LazyChildren().size(), 1u);
    EXPECT_EQ(menu->m_pageNum->GetText(), "1 / 1");
    // On page 1 of 1 the test 1 < 1 is false, so forward is disabled from the start.
    EXPECT_FALSE(menu->m_nextPageBtn->IsInteractable());
    SceneObject* widget = menu->Grid()->AwakeningTargets().at(0)->Widget.Get();
    UICard* shown = widget->GetComponent<UICard>();
    shown->Button->OnClick().Invoke();
    // The press starts within the click itself, with no frame stepped, while the popup has to wait
    // for both sequences.
    EXPECT_TRUE(shown->Animations->IsAnimationPlaying(EvolveMenu::BUTTON_PRESSED));
    EXPECT_FALSE(PopupOpen()) << "after the press and the menu's outro";
    // One second has to cover the press and the menu's outro together; longer clips would need
    // more frames here.
    Frames(60);
    EXPECT_TRUE(PopupOpen());
    EXPECT_EQ(menu->m_evoCardID->Value, card->GetInstanceID());
}

}  // namespace
