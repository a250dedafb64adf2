/*
 * Replays drags on the team selection scene by calling DragStart, OnDrop and DragEnd directly,
 * with the card under the finger set by hand on the raycaster. A test first fills the collection
 * and deck with LineUp, then loads the scene with Open, then checks the deck, the save and change
 * counters and the widgets. That order matters: m_screen is null until Open has run, and Open
 * resets the save counter so that set-up work is not counted. Widgets are looked up again after a
 * drop or page turn, because the grid reuses them for other cards.
 */
#include "cards/team/TeamSelect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/CardSortManager.h"
#include "app/cards/GraphicRaycasterCanvas.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "cards/testing/TeamScreensFixture.h"
#include "engine/SceneManager.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/TeamManager.h"

namespace {

using engine::SceneObject;

/// The "TeamSelect" scene over a collection of cards whose team values the test chooses.
class TeamSelectTest : public TeamScreensFixture
{
protected:
    // The event belongs to the class and not to a screen, so it outlives this fixture. Passing
    // `this` as owner lets the destructor find the listener again.
    TeamSelectTest() { TeamSelect::TeamAthleteChanged.Add([this] { ++m_changes; }, this); }
    // Without this the lambda would keep a pointer to a destroyed fixture and the next test's
    // event would write through it.
    ~TeamSelectTest() override { TeamSelect::TeamAthleteChanged.RemoveAllOf(this); }

    /// Five line-up cards of these values, then the grid's other cards.
    void LineUp(const std::vector<int>& team, const std::vector<int>& others)
    {
        // The position in the list is the slot number, so {10, 20, 30} puts the card of value 30
        // in slot 2. These cards are owned first and therefore lead the collection: index 1 of the
        // collection is the card in slot 1.
        for (std::size_t slot = 0; slot < team.size(); ++slot)
            Deck().SetCardSlot(Own(team[slot]).get(), static_cast<int>(slot));
        // With a line-up of five, m_others[0] is index 5 of the collection.
        for (const int value : others)
            m_others.push_back(Own(value));
    }
    // Call it after the cards and the record's limits are in place. The returned pointer is null
    // if the scene has no TeamSelect.
    TeamSelect* Open()
    {
        engine::SceneManager::LoadScene(TeamSelect::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(3);
        // An EXPECT is needed here because a gtest ASSERT returns without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_EQ(Errors(), "");
        m_screen = engine::Object::FindObjectOfType<TeamSelect>();
        // Saves made while the scene was opening are dropped, so a later count of 1 means one save
        // by the test's own action.
        m_saveCount = 0;
        return m_screen;
    }
    /// The grid widget showing this card, turning pages until one does.
    UICard* GridCard(const CardInstance& card) const
    {
        // The search begins at the page now on show and presses next after a miss, so it can leave
        // the screen on another page. A test that wants to look from page one must go there first.
        for (int page = 0; page < m_screen->Grid()->TotalPages(); ++page) {
            if (UICard* shown = ShownCard(card))
                return shown;
            m_screen->NextPageOnClick();
        }
        // The loop's last press is followed by no look of its own, so this one covers it. It also
        // gives the answer when there are no pages and the loop is skipped.
        return ShownCard(card);
    }
    UICard* ShownCard(const CardInstance& card) const
    {
        // Cards are matched by the address of the instance, so two cards of equal value are not
        // confused. The active check leaves out hidden widgets that still carry a binding. The
        // result is null when the card is not on the current page.
        for (const auto& node : m_screen->Grid()->ChildrenInPage())
            if (UICard* shown = node ? node->GetComponent<UICard>() : nullptr)
                if (const auto* item = dynamic_cast<TeamSelect::UILazyCard*>(shown->AssociatedLazyChild);
                    item && item->m_cardInstance.get() == &card && node->ActiveSelf())
                    return shown;
        return nullptr;
    }
    // The index is not checked, so it must be 0 to 4. A drop can put another widget in the slot,
    // so ask again afterwards and do not keep the old pointer.
    UICard* Slot(int slot) const { return m_screen->GetTeamCardObjects()[static_cast<std::size_t>(slot)].Get(); }
    std::vector<int> DeckIds() const
    {
        std::vector<int> ids;
        // An empty slot gives -1, which keeps the list at five entries with index equal to slot.
        for (int slot = 0; slot < 5; ++slot)
            ids.push_back(Deck().GetCardSlot(slot) ? Deck().GetCardSlot(slot)->GetInstanceID() : -1);
        return ids;
    }
    /// Drags `dragged` and drops it on its own target with `covered` under the finger.
    void DropOn(UICard* dragged, UICard* covered)
    {
        // A failed ASSERT leaves this helper but not the calling test, which goes on without the
        // drop.
        ASSERT_NE(dragged, nullptr);
        SceneObject* obj = dragged->GetSceneObject();
        m_screen->DragStart(obj);
        // This has to be in place before OnDrop, which picks the card to replace from what is
        // covered.
        m_screen->m_graphicRaycaster->CoveredCard = covered;
        m_screen->OnDrop(obj);
        // The release area is taken from the handler's own target name, so the drag ends where the
        // widget is meant to go. Releasing a widget over the other area needs the calls written
        // out, as the slot swap test does.
        const std::string& target = obj->GetComponent<ItemDragHandler>()->Target();
        SceneObject* under = target == ItemDragHandler::TOP_DRAG_TARGET ? m_screen->m_topTarget.Get() : m_screen->m_bottomTarget.Get();
        m_screen->DragEnd(obj, under);
        // Cleared so that the next drag does not inherit this card.
        m_screen->m_graphicRaycaster->CoveredCard = nullptr;
        Frames(2);
    }

    TeamSelect* m_screen = nullptr;
    std::vector<std::shared_ptr<CardInstance>> m_others;
    int m_changes = 0;
};

TEST_F(TeamSelectTest, AGridCardOntoSlotThreeWritesOnlyThatSlotPulsesItAndRaisesAndSavesOnce)
{
    LineUp({10, 20, 30, 40, 50}, {60, 70});
    ASSERT_NE(Open(), nullptr);
    const std::vector<int> before = DeckIds();
    UICard* grid = GridCard(*m_others[0]);
    ASSERT_NE(grid, nullptr);
    DropOn(grid, Slot(3));

    // Starting from the old ids makes the comparison fail if a slot other than 3 was touched.
    std::vector<int> expected = before;
    expected[3] = m_others[0]->GetInstanceID();
    EXPECT_EQ(DeckIds(), expected);
    EXPECT_EQ(m_changes, 1);
    EXPECT_EQ(m_saveCount, 1);
    EXPECT_TRUE(m_screen->m_teamCardPulseAnimations[3]->IsAnimationPlaying(TeamSelect::PULSE_CLIP));
    for (const int other : {0, 1, 2, 4})
        EXPECT_FALSE(m_screen->m_teamCardPulseAnimations[static_cast<std::size_t>(other)]->IsAnimationPlaying(TeamSelect::PULSE_CLIP));
    EXPECT_EQ(Slot(3)->GetCardInstance()->GetInstanceID(), m_others[0]->GetInstanceID());
    EXPECT_TRUE(grid->GetDarkenatorStatus()) << "the placed card is in the team now";
    Frames(2);
    int cards = 0;
    engine::Transform* slot = m_screen->m_teamCardNodesParent[3]->GetTransform();
    // Children without a UICard are left out of the count, since a slot node may hold other things
    // than its card.
    for (int i = 0; i < slot->ChildCount(); ++i)
        cards += slot->GetChild(i)->GetSceneObject()->GetComponent<UICard>() ? 1 : 0;
    EXPECT_EQ(cards, 1) << "the displaced widget is gone once the drag ended";
}

TEST_F(TeamSelectTest, DropsOnNothingOrOnAGridCardInTheTeamChangeAndSaveNothing)
{
    LineUp({10, 20, 30, 40, 50}, {60});
    Open();
    const std::vector<int> before = DeckIds();
    // A grid card released over no card, and a line-up card over a line-up card in the grid.
    DropOn(GridCard(*m_others[0]), nullptr);
    // Index 1 is the line-up card of value 20, which also sits in slot 1. Dropping slot 0's card
    // on it must do nothing, because the covered card is already in the team.
    UICard* inTeamInGrid = GridCard(*m_fixture.m_collection->GetCollection()[1]);
    ASSERT_NE(inTeamInGrid, nullptr);
    ASSERT_TRUE(inTeamInGrid->GetDarkenatorStatus());
    DropOn(Slot(0), inTeamInGrid);
    EXPECT_EQ(DeckIds(), before);
    EXPECT_EQ(m_saveCount, 0);
    EXPECT_EQ(m_changes, 0);
    EXPECT_FALSE(GridCard(*m_others[0])->GetDarkenatorStatus());
}

TEST_F(TeamSelectTest, ALineUpCardOntoAFreeGridCardIsReplacedByIt)
{
    LineUp({10, 20, 30, 40, 50}, {60});
    Open();
    // Read before the drop, since afterwards slot 1 holds the other card.
    const int leaving = Deck().GetCardSlot(1)->GetInstanceID();
    // Here the slot's card is the one dragged and the grid card is the one covered, yet the
    // outcome is the same as the opposite drag: the grid card takes slot 1.
    DropOn(Slot(1), GridCard(*m_others[0]));
    EXPECT_EQ(Deck().GetCardSlot(1)->GetInstanceID(), m_others[0]->GetInstanceID());
    EXPECT_EQ(m_changes, 1);
    EXPECT_EQ(m_saveCount, 1);
    // The card that left is free in the grid again.
    UICard* left = GridCard(*m_fixture.m_collection->GetCollection()[1]);
    ASSERT_EQ(left->GetCardInstance()->GetInstanceID(), leaving);
    EXPECT_FALSE(left->GetDarkenatorStatus());
}

TEST_F(TeamSelectTest, SwappingSlotsZeroAndFourKeepsChemistryAndValueAndSwapsTheDeck)
{
    LineUp({10, 20, 30, 40, 50}, {});
    Open();
    const std::vector<int> before = DeckIds();
    const std::string chemistry = Text(m_screen->m_chemistryTxtLocalise);
    const std::string value = Text(m_screen->m_teamValueLocalise);
    SceneObject* first = Slot(0)->GetSceneObject();
    m_screen->DragStart(first);
    m_screen->m_graphicRaycaster->CoveredCard = Slot(4);
    // DropOn would use the widget's own target, so the steps are written out to release a slot
    // card over the top area, where the other slots are.
    m_screen->OnDropDifferentTarget(first, m_screen->m_topTarget.Get());
    m_screen->DragEnd(first, m_screen->m_topTarget.Get());
    std::vector<int> expected = before;
    std::swap(expected[0], expected[4]);
    EXPECT_EQ(DeckIds(), expected);
    // Nobody joined or left the team, so the change event stays silent, while the new order still
    // has to be saved once.
    EXPECT_EQ(m_changes, 0);
    EXPECT_EQ(m_saveCount, 1);
    EXPECT_EQ(Text(m_screen->m_chemistryTxtLocalise), chemistry);
    EXPECT_EQ(Text(m_screen->m_teamValueLocalise), value);
    EXPECT_EQ(Slot(0)->GetCardInstance()->GetInstanceID(), before[4]);
    // The widget itself must have moved under slot 0's node; a swap of list entries alone would
    // not pass.
    EXPECT_EQ(Slot(0)->GetTransform()->Parent(), m_screen->m_teamCardNodesParent[0]->GetTransform());
}

TEST_F(TeamSelectTest, TheCapWarningShowsOnlyOnTheChangeThatCrossesIt)
{
    // The line-up adds up to 190 + 4 * 200 = 990, just under the cap of 1000. Replacing 190 by 210
    // gives 1010 and crosses it; replacing 210 by 230 gives 1030, which was over already.
    LineUp({190, 200, 200, 200, 200}, {210, 230});
    m_record->MaxTeamValue = 1000;
    Open();
    DropOn(GridCard(*m_others[0]), Slot(0));  // 990 -> 1010
    EXPECT_TRUE(m_transitions->PopupStackContains(TeamSelect::ERROR_POPUP));
    EXPECT_EQ(m_screen->m_errorKey->sVal, TeamSelect::TEAM_LIMIT_WARNING);
    // Closed in between so that the second check can only see a popup raised by the second drop.
    m_transitions->ClosePopup(TeamSelect::ERROR_POPUP);
    Frames(2);
    DropOn(GridCard(*m_others[1]), Slot(0));  // 1010 -> 1030
    EXPECT_FALSE(m_transitions->PopupStackContains(TeamSelect::ERROR_POPUP));
    EXPECT_EQ(m_saveCount, 2) << "going over the cap is allowed and saved";
    EXPECT_EQ(Deck().GetCardSlot(0)->GetInstanceID(), m_others[1]->GetInstanceID());
}

TEST_F(TeamSelectTest, OnePageDisablesAllFourPageButtonsAndTheyDoNothing)
{
    LineUp({10, 20, 30, 40, 50}, {60});
    Open();
    ASSERT_EQ(m_screen->Grid()->TotalPages(), 1);
    for (const auto* button : {&m_screen->m_firstPageBtn, &m_screen->m_previousPageBtn, &m_screen->m_nextPageBtn, &m_screen->m_lastPageBtn})
        EXPECT_FALSE((*button)->IsInteractable());
    // The handlers are called directly, past the disabled buttons, to show that they hold the page
    // at 1 by themselves.
    m_screen->NextPageOnClick();
    m_screen->LastPage();
    EXPECT_EQ(m_screen->Grid()->CurrentPage(), 1);
    EXPECT_EQ(m_screen->m_pageNum->GetText(), "1 / 1");
}

TEST_F(TeamSelectTest, PagingRebindsAndMarksTheNewPageAndSetsTheButtons)
{
    // With the five line-up cards this makes 45, and the assertion below confirms that they need
    // more than one page.
    std::vector<int> many(40, 5);
    LineUp({10, 20, 30, 40, 50}, many);
    Open();
    GridLayoutPages* grid = m_screen->Grid();
    ASSERT_GT(grid->TotalPages(), 1);
    EXPECT_TRUE(m_screen->m_nextPageBtn->IsInteractable());
    m_screen->LastPage();
    EXPECT_EQ(grid->CurrentPage(), grid->TotalPages());
    EXPECT_FALSE(m_screen->m_nextPageBtn->IsInteractable());
    EXPECT_TRUE(m_screen->m_firstPageBtn->IsInteractable());
    m_screen->FirstPage();
    EXPECT_EQ(m_screen->m_pageNum->GetText(), "1 / " + std::to_string(grid->TotalPages()));
    // The line-up's cards lead the collection, so page one shows them marked again.
    for (int slot = 0; slot < 5; ++slot) {
        UICard* shown = GridCard(*m_fixture.m_collection->GetCollection()[static_cast<std::size_t>(slot)]);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->GetTeamStatus());
        EXPECT_FALSE(shown->GetSceneObject()->GetComponent<ItemDragHandler>()->ActiveDrag());
    }
}

TEST_F(TeamSelectTest, AfterASortACardThatJustJoinedIsMarkedAndCannotBeDragged)
{
    LineUp({10, 20, 30, 40, 50}, {60});
    Open();
    DropOn(GridCard(*m_others[0]), Slot(2));
    // The two events are raised by hand around the re-sort, in the order before, sort, after. The
    // card is then looked up afresh, as another widget may show it now.
    CardSortManager::BeforeSortChanged.Raise();
    m_screen->Grid()->SetSort();
    CardSortManager::OnSortChanged.Raise();
    UICard* joined = GridCard(*m_others[0]);
    ASSERT_NE(joined, nullptr);
    EXPECT_TRUE(joined->GetTeamStatus());
    EXPECT_TRUE(joined->GetDarkenatorStatus());
    EXPECT_FALSE(joined->GetSceneObject()->GetComponent<ItemDragHandler>()->ActiveDrag());
}

TEST_F(TeamSelectTest, TheCountersShowChemistryValueAndARedCardLimitOverTheMaximum)
{
    LineUp({10, 20, 30, 40, 50}, {60});
    // Six cards are owned, so a maximum of five makes the limit text read 6/5 and turn red.
    m_record->MaxDeckSize = 5;
    Open();
    // 10 + 20 + 30 + 40 + 50 = 150, and 100000 is the cap the base fixture sets.
    EXPECT_EQ(Text(m_screen->m_teamValueLocalise), "TEAM_VALUE_FORMAT:150/100000");
    // The expected text comes from the same team manager and formatter, so this checks that the
    // label is fed correctly and not the chemistry rule itself.
    const float chemistry = m_teams->GetTeamChemistry(m_teams->GetAllCardInstancesInTeam(true), true);
    EXPECT_EQ(Text(m_screen->m_chemistryTxtLocalise), "CHEMISTRY_BONUS_TEXT:" + TeamScreenParts::ChemistryText(chemistry));
    EXPECT_EQ(m_screen->m_cardLimitText->GetText(), "6/5");
    EXPECT_EQ(m_screen->m_cardLimitText->GetColor(), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(m_screen->m_cardLimitText->GetSceneObject()->GetComponent<UIAnimationComp>()->IsAnimationPlaying(
        TeamScreenParts::CARD_LIMIT_BLINK));
}

}  // namespace
