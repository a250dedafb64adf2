/*
 * Checks the tour team selection from three sides: the reward bar's fraction and the chemistry
 * text as plain functions, the screen over a hand-built node tree, and the registered scene loaded
 * by name. TourSelectTest carries most of it: a test first gives the fakes and the deck their
 * state, then calls Open, and then moves cards with Drop, which plays one whole drag. The results
 * are read back through SlotIds for the model, and through SlotCard and GridCard for the widgets,
 * so that a test can tell when the two drift apart. FakeTours stands in for the tour service and
 * supplies the previous team, the team power and the bands.
 */
#include "progression/tours/TourSelectPlayersLuaFunctions.h"
#include "progression/tours/TourSelectScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/DropHandler.h"
#include "app/cards/GraphicRaycasterCanvas.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "cards/team/TeamCardLinks.h"
#include "cards/testing/TeamScreensFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::SceneObject;
using Screen = TourSelectPlayersLuaFunctions;

// One power and the share of the bar expected for it, against the three bands of the test below.
struct StrengthCase
{
    float m_power;
    float m_expected;
};
class RewardStrengthTest : public ::testing::TestWithParam<StrengthCase>
{
};

TEST_P(RewardStrengthTest, TheBarReachesIntoThePowerBands)
{
    const std::vector<TourPowerBand> bands = {{100, 200}, {200, 300}, {300, 400}};
    EXPECT_FLOAT_EQ(Screen::RewardStrengthFraction(GetParam().m_power, bands), GetParam().m_expected);
}
INSTANTIATE_TEST_SUITE_P(Bands, RewardStrengthTest,
                         ::testing::Values(StrengthCase{250, 2.5f / 3}, StrengthCase{50, 1.0f / 6}, StrengthCase{200, 2.0f / 3},
                                           StrengthCase{400, 4.0f / 3}));

TEST(RewardStrength, NoRowsOrAFirstMinimumOfZeroGiveNoBarRatherThanInfinity)
{
    // The first minimum is the divisor of the lowest segment and the row count that of the whole,
    // so either being 0 has to be caught before dividing. The last case has power 0 as well, which
    // would be 0 / 0.
    EXPECT_EQ(Screen::RewardStrengthFraction(250, {}), 0.0f);
    EXPECT_EQ(Screen::RewardStrengthFraction(250, {{0, 0}, {0, 300}}), 0.0f);
    EXPECT_EQ(Screen::RewardStrengthFraction(0, {{0, 100}}), 0.0f);
}

TEST(TourChemistry, AValueJustBelowOnePointOneFiveReads114)
{
    // One float step below 1.15 is still 114.99... percent, so the text has to cut the fraction
    // off; rounding to the nearest would print 115%.
    EXPECT_EQ(TeamScreenParts::ChemistryText(std::nextafter(1.15f, 0.0f)), "114%");
    EXPECT_EQ(TeamScreenParts::ChemistryText(1.0f), "100%");
}

// A tour service with fixed answers: no card is away on a tour, a team is worth 100 power per
// card, and the two bands run from 100 to 300 and from 300 to 500. Five cards therefore land
// exactly on the top of the second band. StartTour accepts whatever it gets and keeps the cards,
// so a test can look at what was sent and in which order.
class FakeTours : public engine::Behaviour, public ITourTeamSelection
{
public:
    std::vector<int> GetTourCardIds(int) const override { return m_previous; }
    bool IsInstanceOnTour(int) const override { return false; }
    float GetTeamPower(const CardList& cards) const override { return 100.0f * static_cast<float>(cards.size()); }
    std::vector<TourPowerBand> GetTourDataForTourLength(int) const override { return {{100, 300}, {300, 500}}; }
    bool StartTour(std::int64_t, const CardList& cards, int, int, bool) override
    {
        m_started = cards;
        return true;
    }
    // The previous team handed to the screen. It has to be filled before Open, because the screen
    // refills its slots while opening.
    std::vector<int> m_previous;
    CardList m_started;
};

/// The screen over the owned cards, with its slots, targets and bar built by hand.
class TourSelectTest : public TeamScreensFixture
{
protected:
    TourSelectTest() { m_tours = SceneObject::Create("Tours")->AddComponent<FakeTours>(); }

    // Builds the node tree the screen expects and returns the running screen. The root is inactive
    // while the fields are assigned, so the screen's start-up work runs at SetActive(true) with
    // its references in place. Cards, decks and fakes have to be ready before the call, since the
    // two frames at the end already bind the grid and refill the slots.
    Screen* Open()
    {
        SceneObject* root = engine::ui::CreateUIObject("SelectPlayer");
        root->SetActive(false);
        auto* screen = root->AddComponent<Screen>();
        screen->m_currentlySelectedTour = std::make_shared<CurrentlySelectedTour>();
        screen->m_currentlySelectedTour->m_selectedTourSlot = 0;
        screen->m_currentlySelectedTour->m_selectedTourLength = 0;
        screen->m_currentlySelectedTour->m_isSilver = true;
        screen->m_currentlySelectedTour->m_showPrevious = true;
        screen->m_animComp = root->AddComponent<UIAnimationComp>();
        screen->m_graphicRaycaster = root->AddComponent<GraphicRaycasterCanvasTour>();
        for (int i = 0; i < Screen::SLOTS; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            SceneObject* node = engine::ui::CreateUIObject("Slot", root->GetTransform());
            screen->m_selectedCardNodes[slot] = node;
            screen->m_emptyCardSlots[slot] = engine::ui::CreateUIObject("Empty", node->GetTransform());
            SceneObject* target = engine::ui::CreateUIObject(ItemDragHandler::TOP_DRAG_TARGET, root->GetTransform());
            // The drop id is the slot's index, the same number that Drop passes to OnDrop.
            target->AddComponent<DropHandlerTour>()->m_dropId = i;
            screen->m_topTargets[slot] = target;
            screen->m_teamCardNodes[slot] = node->AddComponent<UIAnimationComp>();
        }
        screen->m_bottomTarget = engine::ui::CreateUIObject(ItemDragHandler::BOTTOM_DRAG_TARGET, root->GetTransform());
        SceneObject* cards = engine::ui::CreateUIObject("Cards", root->GetTransform());
        // The grid needs a real size before it starts, as the cards that fit on a page depend on
        // it.
        static_cast<engine::ui::RectTransform*>(cards->GetTransform())->SetSizeDelta({900, 600});
        cards->AddComponent<GridLayoutPages>();
        screen->m_CardsNode = cards;
        screen->m_CardMed = engine::Resources::Load<engine::Template>(std::string(TeamScenes::CARD_TEMPLATE));
        screen->m_CardSml = engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_SML));
        SceneObject* bar = engine::ui::CreateUIObject("Bar", root->GetTransform());
        m_bar = static_cast<engine::ui::RectTransform*>(bar->GetTransform());
        // The width at the time the screen starts counts as the designed one; the bar's later
        // width is this 300 times the fraction.
        m_bar->SetSizeDelta({300, 20});
        screen->m_rewardStrengthBarRT = m_bar;
        screen->m_startTourBtn = engine::ui::CreateUIObject("Start", root->GetTransform())->AddComponent<engine::ui::Button>();
        screen->m_select5PlayerTxt = engine::ui::CreateUIObject("Hint", root->GetTransform());
        root->SetActive(true);
        Frames(2);
        m_screen = screen;
        return screen;
    }
    // The picked cards by slot, with -1 for an empty one, so a gap in the middle keeps its place
    // in the comparison.
    std::vector<int> SlotIds() const
    {
        std::vector<int> ids;
        for (const auto& card : m_screen->SlotCards())
            ids.push_back(card ? card->GetInstanceID() : -1);
        return ids;
    }
    // Finds the active grid widget bound to exactly this instance. The comparison is by address
    // because cards made with the same Own argument can only be told apart as instances. Lazy
    // children of another kind fail the cast and are skipped, and a card that is not on the
    // current page gives null.
    UICard* GridCard(const CardInstance& card) const
    {
        for (const auto& node : m_screen->Grid()->ChildrenInPage())
            if (UICard* shown = node ? node->GetComponent<UICard>() : nullptr)
                if (const auto* item = dynamic_cast<Screen::UILazyCard*>(shown->AssociatedLazyChild);
                    item && item->m_cardInstance.get() == &card && node->ActiveSelf())
                    return shown;
        return nullptr;
    }
    // The first child of the slot's node that carries a UICard. The placeholder is a child of the
    // same node and is passed over, so an empty slot gives null even though it has children.
    UICard* SlotCard(int slot) const
    {
        engine::Transform* node = m_screen->m_selectedCardNodes[static_cast<std::size_t>(slot)]->GetTransform();
        for (int i = 0; i < node->ChildCount(); ++i)
            if (UICard* card = node->GetChild(i)->GetSceneObject()->GetComponent<UICard>())
                return card;
        return nullptr;
    }
    // Plays a drag onto a slot in the order the screen expects: start, drop, end. The static
    // dropped flag is raised around the last two calls and lowered again, or it would leak into
    // the next drag. The frame afterwards lets work left for the next update finish before the
    // test looks at the widgets.
    void Drop(UICard* dragged, int slot)
    {
        // A failed assertion here leaves only this helper; the calling test goes on, and its slot
        // comparison then fails too.
        ASSERT_NE(dragged, nullptr);
        SceneObject* obj = dragged->GetSceneObject();
        SceneObject* target = m_screen->m_topTargets[static_cast<std::size_t>(slot)].Get();
        m_screen->DragStart(obj);
        DropHandlerTour::m_dropped = true;
        m_screen->OnDrop(obj, target, slot);
        m_screen->DragEnd(obj, target);
        DropHandlerTour::m_dropped = false;
        Frames(1);
    }

    /// The screen's clips are not loaded here: each play of the entrance logs its name once.
    int ButtonInPlays() const
    {
        // Counts over the whole captured console, so a test that wants the plays of one action has
        // to know the count before it.
        int plays = 0;
        for (const auto& line : m_console.Lines())
            plays += line.m_message.find(Screen::BUTTON_IN) != std::string::npos ? 1 : 0;
        return plays;
    }

    FakeTours* m_tours = nullptr;
    Screen* m_screen = nullptr;
    engine::ui::RectTransform* m_bar = nullptr;
};

// The previous ids are deliberately out of the order of ownership (cards 3, 1, 0, 4, 2), so a
// refill that followed the collection instead of the stored team would fail.
TEST_F(TourSelectTest, AFreePreviousTeamRefillsTheSlotsInOrderAndShowsTheStartButton)
{
    std::vector<std::shared_ptr<CardInstance>> cards;
    for (int i = 0; i < 5; ++i)
        cards.push_back(Own(10));
    m_tours->m_previous = {cards[3]->GetInstanceID(), cards[1]->GetInstanceID(), cards[0]->GetInstanceID(),
                           cards[4]->GetInstanceID(), cards[2]->GetInstanceID()};
    Open();
    EXPECT_EQ(SlotIds(), m_tours->m_previous);
    EXPECT_TRUE(m_screen->m_startTourBtn->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(m_screen->m_select5PlayerTxt->ActiveSelf());
    // The part below 100, the band 100 to 300 and the band 300 to 500 are full: three segments
    // over two bands give 1.5, so the 300 wide bar becomes 450.
    EXPECT_FLOAT_EQ(m_bar->SizeDelta().x, 300.0f * (1.0f + 0.5f)) << "power 500 at the top of the second band";
    m_screen->GAStartTour();
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(m_tours->m_started.size(), 5u);
    EXPECT_EQ(m_tours->m_started[0]->GetInstanceID(), m_tours->m_previous[0]);
}

// Card 2 sits in the line-up and so cannot go on tour. Its slot stays empty while the other four
// cards keep their own slots instead of moving up, and with four of five filled the hint stays and
// the start button does not appear.
TEST_F(TourSelectTest, APreviousCardNowInTheTeamLeavesTheStartButtonHidden)
{
    std::vector<std::shared_ptr<CardInstance>> cards;
    for (int i = 0; i < 5; ++i)
        cards.push_back(Own(10));
    Deck().SetCardSlot(cards[2].get(), 0);
    m_teams->ReloadTeams(true);
    for (const auto& card : cards)
        m_tours->m_previous.push_back(card->GetInstanceID());
    Open();
    EXPECT_EQ(SlotIds(), (std::vector<int>{cards[0]->GetInstanceID(), cards[1]->GetInstanceID(), -1, cards[3]->GetInstanceID(),
                                           cards[4]->GetInstanceID()}));
    EXPECT_FALSE(m_screen->m_startTourBtn->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(m_screen->m_select5PlayerTxt->ActiveSelf());
}

// Goes through the drops that involve a slot, one after the other on the same screen, so each step
// starts from the result of the one before. After each move both the stored cards and the widgets
// or placeholders are checked, as a drop has to change them together.
TEST_F(TourSelectTest, PlacingMovingSwappingAndTheOwnSlotKeepTheSlotsInStep)
{
    std::vector<std::shared_ptr<CardInstance>> cards;
    for (int i = 0; i < 5; ++i)
        cards.push_back(Own(10));
    Open();
    EXPECT_TRUE(m_screen->m_select5PlayerTxt->ActiveSelf());
    Drop(GridCard(*cards[0]), 0);
    Drop(GridCard(*cards[1]), 1);
    EXPECT_EQ(SlotIds(), (std::vector<int>{cards[0]->GetInstanceID(), cards[1]->GetInstanceID(), -1, -1, -1}));
    EXPECT_TRUE(GridCard(*cards[0])->GetDarkenatorStatus()) << "a picked card cannot be picked again";
    // Move slot 1 to the empty slot 3: the old slot's placeholder comes back.
    Drop(SlotCard(1), 3);
    EXPECT_EQ(SlotIds(), (std::vector<int>{cards[0]->GetInstanceID(), -1, -1, cards[1]->GetInstanceID(), -1}));
    EXPECT_TRUE(m_screen->m_emptyCardSlots[1]->ActiveSelf());
    EXPECT_FALSE(m_screen->m_emptyCardSlots[3]->ActiveSelf());
    // The widget must have left the old slot, not merely been hidden by the placeholder.
    EXPECT_EQ(SlotCard(1), nullptr);
    // Swap slots 0 and 3.
    Drop(SlotCard(0), 3);
    EXPECT_EQ(SlotIds(), (std::vector<int>{cards[1]->GetInstanceID(), -1, -1, cards[0]->GetInstanceID(), -1}));
    EXPECT_EQ(SlotCard(0)->GetCardInstance()->GetInstanceID(), cards[1]->GetInstanceID());
    // The own slot only pulses.
    Drop(SlotCard(3), 3);
    EXPECT_EQ(SlotIds(), (std::vector<int>{cards[1]->GetInstanceID(), -1, -1, cards[0]->GetInstanceID(), -1}));
    // A drop on the own slot must not be handled as a replacement, which could remove the very
    // widget that was dragged.
    EXPECT_NE(SlotCard(3), nullptr);
    // The fifth card plays the start button's entrance once.
    Drop(GridCard(*cards[2]), 1);
    Drop(GridCard(*cards[3]), 2);
    EXPECT_EQ(ButtonInPlays(), 0);
    Drop(GridCard(*cards[4]), 4);
    EXPECT_EQ(ButtonInPlays(), 1);
}

// Lists the instances that are away on live tours. The screen has no field for it, so it is enough
// that the component exists in the scene before the grid binds its cards.
class LiveTours : public engine::Behaviour, public ICardScreenTours
{
public:
    std::vector<int> InstanceIdsOnLiveTours() const override { return m_ids; }
    std::vector<int> m_ids;
};

// The three reasons a grid card is blocked, next to one free card. A blocked card is both darkened
// and not draggable; the tag tells the reason, and a card picked here carries the same tour tag as
// one that is already away.
TEST_F(TourSelectTest, LineUpAwayAndPickedCardsAreGreyedAndFixedWhileTheRestCanBeDragged)
{
    const auto inTeam = Own(10);
    const auto away = Own(10);
    const auto picked = Own(10);
    const auto free = Own(10);
    Deck().SetCardSlot(inTeam.get(), 0);
    SceneObject::Create("LiveTours")->AddComponent<LiveTours>()->m_ids = {away->GetInstanceID()};
    Open();
    Drop(GridCard(*picked), 0);
    // The rows hold references to the cards, which the shared pointers above keep alive for the
    // whole test.
    struct Row
    {
        const char* m_name;
        const CardInstance& m_card;
        bool m_fixed;
        bool m_teamTag;
        bool m_tourTag;
    };
    const Row rows[] = {{"in the line-up", *inTeam, true, true, false},
                        {"on a live tour", *away, true, false, true},
                        {"picked for this tour", *picked, true, false, true},
                        {"free", *free, false, false, false}};
    // As bound, and again after the page is redrawn by a page move.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Row& row : rows) {
            UICard* card = GridCard(row.m_card);
            ASSERT_NE(card, nullptr) << row.m_name;
            SCOPED_TRACE(std::string(row.m_name) + (pass ? " after the redraw" : ""));
            EXPECT_EQ(card->GetDarkenatorStatus(), row.m_fixed);
            EXPECT_EQ(card->GetSceneObject()->GetComponent<ItemDragHandler>()->ActiveDrag(), !row.m_fixed);
            EXPECT_EQ(card->GetTeamStatus(), row.m_teamTag);
            EXPECT_EQ(card->GetTourStatus(), row.m_tourTag);
        }
        m_screen->RefreshPage();
    }
}

// Here the drag goes from a slot down to the grid, so Drop cannot be used: the drop index is -1
// and the card under the pointer comes from the raycaster. The slot takes over the grid card while
// the card it held becomes free.
TEST_F(TourSelectTest, ASlotCardDroppedOnAFreeGridCardTakesThatCard)
{
    const auto picked = Own(10);
    const auto other = Own(10);
    Open();
    Drop(GridCard(*picked), 0);
    UICard* slot = SlotCard(0);
    ASSERT_NE(slot, nullptr);
    UICard* under = GridCard(*other);
    ASSERT_NE(under, nullptr);
    SceneObject* obj = slot->GetSceneObject();
    m_screen->DragStart(obj);
    // Names the grid card under the pointer for the drop. It is cleared after the drag, so the
    // frame that follows does not see a card under the pointer any more.
    m_screen->m_graphicRaycaster->m_card = under;
    m_screen->OnDrop(obj, under->GetSceneObject(), -1);
    m_screen->DragEnd(obj, under->GetSceneObject());
    m_screen->m_graphicRaycaster->m_card = nullptr;
    Frames(1);
    // The same slot widget now shows the grid card; the card it showed is free in the grid again.
    EXPECT_EQ(SlotIds(), (std::vector<int>{other->GetInstanceID(), -1, -1, -1, -1}));
    // The same widget is expected, so the change has to load the new card into it and clear any
    // darkening, not build a second widget.
    EXPECT_EQ(SlotCard(0), slot);
    EXPECT_EQ(slot->GetCardInstance()->GetInstanceID(), other->GetInstanceID());
    EXPECT_FALSE(slot->GetDarkenatorStatus());
    EXPECT_FALSE(GridCard(*picked)->GetDarkenatorStatus());
    EXPECT_TRUE(GridCard(*picked)->GetSceneObject()->GetComponent<ItemDragHandler>()->ActiveDrag());
    EXPECT_TRUE(GridCard(*other)->GetDarkenatorStatus());
}

// How full the team is before a replacement, and which occupied slot receives the new card. The
// target must be below the filled count, or there would be nothing to replace.
struct ReplaceCase
{
    int m_filled;  // slots filled before the drop, from the first
    int m_target;
};
class TourSelectReplaceTest : public TourSelectTest, public ::testing::WithParamInterface<ReplaceCase>
{
};

// Six cards are owned: up to five fill the slots and the sixth, at index 5, is the one dropped.
// For the case 2, 1 the slots go from cards 0, 1 to cards 0, 5 with three gaps; for 5, 2 they end
// as 0, 1, 5, 3, 4.
TEST_P(TourSelectReplaceTest, AGridCardDroppedOnAnOccupiedSlotReplacesItsCard)
{
    std::vector<std::shared_ptr<CardInstance>> cards;
    for (int i = 0; i < 6; ++i)
        cards.push_back(Own(10));
    Open();
    for (int i = 0; i < GetParam().m_filled; ++i)
        Drop(GridCard(*cards[static_cast<std::size_t>(i)]), i);
    const int target = GetParam().m_target;
    UICard* slot = SlotCard(target);
    ASSERT_NE(slot, nullptr);
    const auto replaced = cards[static_cast<std::size_t>(target)];
    Drop(GridCard(*cards[5]), target);
    std::vector<int> expected(5, -1);
    for (int i = 0; i < GetParam().m_filled; ++i)
        expected[static_cast<std::size_t>(i)] = cards[static_cast<std::size_t>(i)]->GetInstanceID();
    expected[static_cast<std::size_t>(target)] = cards[5]->GetInstanceID();
    EXPECT_EQ(SlotIds(), expected);
    // The slot keeps its widget, which shows the new card; the replaced card is free again.
    EXPECT_EQ(SlotCard(target), slot);
    EXPECT_EQ(slot->GetCardInstance()->GetInstanceID(), cards[5]->GetInstanceID());
    EXPECT_FALSE(GridCard(*replaced)->GetDarkenatorStatus());
    EXPECT_TRUE(GridCard(*cards[5])->GetDarkenatorStatus());
}
// One case with free slots left, where the card must not slide into an empty one, and one with a
// full team, where replacing has to work although nothing is free.
INSTANTIATE_TEST_SUITE_P(NotFullAndFull, TourSelectReplaceTest, ::testing::Values(ReplaceCase{2, 1}, ReplaceCase{5, 2}));

// The counterpart of the drop on a grid card: the raycaster's card stays null and the pointer is
// over the bottom target. The slot must keep both its card and its widget.
TEST_F(TourSelectTest, ASlotCardReleasedOverTheGridAwayFromACardChangesNothing)
{
    const auto card = Own(10);
    // A second, free card in the grid, so that there is something the drop could wrongly take.
    Own(10);
    Open();
    Drop(GridCard(*card), 2);
    UICard* slot = SlotCard(2);
    ASSERT_NE(slot, nullptr);
    SceneObject* obj = slot->GetSceneObject();
    m_screen->DragStart(obj);
    m_screen->OnDrop(obj, m_screen->m_bottomTarget.Get(), -1);
    m_screen->DragEnd(obj, m_screen->m_bottomTarget.Get());
    Frames(1);
    EXPECT_EQ(SlotIds(), (std::vector<int>{-1, -1, card->GetInstanceID(), -1, -1}));
    EXPECT_EQ(SlotCard(2), slot);
    EXPECT_FALSE(slot->GetDarkenatorStatus());
}

}  // namespace

namespace {

// Runs the registered scene with the real clip files instead of the hand-built tree. The clips are
// added under the names that the scene loads, and this has to happen before the check and the
// load. Two cards fit on one page, hence "1 / 1" and a dead next button, and without a previous
// team the start button is hidden. The empty error text also covers clips that could not be
// loaded.
TEST_F(TourSelectTest, TheSceneBuildsTheScreenOverTheCollectionWithoutErrors)
{
    for (const char* asset : {"Window", "Pulse"})
        engine::Resources::AddText(std::string("UIAnim/SelectPlayer/") + asset,
                                   ReadFile(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "UIAnim" / "SelectPlayer" /
                                            (std::string(asset) + ".json")));
    EXPECT_TRUE(TourSelectScene::CheckContent());
    TourSelectScene::Register();
    Own(10);
    Own(10);
    engine::SceneManager::LoadScene(Screen::SCENE_NAME, engine::LoadSceneMode::Additive);
    Frames(3);
    Screen* screen = engine::Object::FindObjectOfType<Screen>();
    // The lines below go through this pointer, so the test has to stop here if the scene did not
    // build a screen.
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Grid()->LazyChildren().size(), 2u);
    EXPECT_EQ(screen->m_pageNum->GetText(), "1 / 1");
    EXPECT_FALSE(screen->m_nextPageBtn->IsInteractable());
    EXPECT_FALSE(screen->m_startTourBtn->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Errors(), "");
}

}  // namespace
