/*
 * Checks the rules by which a picker grid marks cards as unavailable. The first two tests ask a
 * Marks object card by card and compare its answers, with line-up and tour entries present and
 * with none. The last one fills a real grid, dirties its widgets, and has RefreshPageMarks redraw
 * them from flags that the test chooses itself. The fixture supplies the owned cards and the deck
 * that the tests build on.
 */
#include "cards/picker/CardPickerGrid.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/cards/CardTemplates.h"
#include "app/cards/GridLayoutPages.h"
#include "app/cards/ItemDragHandler.h"
#include "app/cards/UICard.h"
#include "cards/team/TeamCardLinks.h"
#include "cards/team/TeamSelect.h"
#include "cards/testing/TeamScreensFixture.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::SceneObject;
using Set = LazyCardSet<TeamSelect, TeamSelectLazyPolicy>;

// Stands in for the tours of a screen: it reports just the ids a test gives it, repeats included.
class LiveTours : public engine::Behaviour, public ICardScreenTours
{
public:
    std::vector<int> InstanceIdsOnLiveTours() const override { return m_ids; }
    std::vector<int> m_ids;
};

class CardPickerTest : public TeamScreensFixture
{
protected:
    /// Five owned cards in the line-up, then `others` more off it.
    std::vector<std::shared_ptr<CardInstance>> Cards(int others)
    {
        // Indexes 0 to 4 are the line-up and 5 upwards are the spare cards; the case tables rely
        // on this order.
        std::vector<std::shared_ptr<CardInstance>> cards;
        for (int i = 0; i < 5 + others; ++i) {
            cards.push_back(Own(100 + i));
            if (i < 5)
                Deck().SetCardSlot(cards.back().get(), i);
        }
        return cards;
    }
    void SendOnTours(std::vector<int> ids)
    {
        SceneObject::Create("Tours")->AddComponent<LiveTours>()->m_ids = std::move(ids);
    }
};

struct MarksCase
{
    const char* m_name;
    int m_lineUpLimit;
    /// Indexes into the cards (five in the line-up, three off it) asked in turn.
    std::vector<int> m_asked;
    // The expected answers, parallel to m_asked: entry i belongs to the i-th card asked.
    std::vector<bool> m_lineUp;
    std::vector<bool> m_tour;
};

TEST_F(CardPickerTest, EachLineUpAndTourEntryMarksOneCardAndTheLineUpNoMoreThanItsLimit)
{
    const auto cards = Cards(3);
    // Card 6 went on two tours, card 1 (in the line-up) on one.
    SendOnTours({cards[6]->GetInstanceID(), cards[1]->GetInstanceID(), cards[6]->GetInstanceID()});
    // In the last case, cards 4, 3 and 2 use up the limit of 3, so card 1 is refused as line-up
    // although it stands there, yet still takes its tour mark: the two counts do not affect each
    // other.
    const std::vector<MarksCase> cases = {
        {"every slot once", 5, {0, 1, 2, 3, 4, 5}, {true, true, true, true, true, false}, {false, true, false, false, false, false}},
        {"a card asked again", 5, {0, 0, 1, 1}, {true, false, true, false}, {false, false, true, false}},
        {"a tour entry per mark", 5, {6, 6, 6, 7}, {false, false, false, false}, {true, true, false, false}},
        {"the limit caps the line-up", 3, {4, 3, 2, 1, 0}, {true, true, true, false, false}, {false, false, false, true, false}},
    };
    for (const MarksCase& c : cases) {
        // Each answer of true uses up an entry, so every case starts from fresh counts.
        CardPickerWidgets::Marks marks(c.m_lineUpLimit);
        for (std::size_t i = 0; i < c.m_asked.size(); ++i) {
            const int id = cards[static_cast<std::size_t>(c.m_asked[i])]->GetInstanceID();
            EXPECT_EQ(marks.TakeLineUp(id), c.m_lineUp[i]) << c.m_name << " line-up #" << i;
            EXPECT_EQ(marks.TakeTour(id), c.m_tour[i]) << c.m_name << " tour #" << i;
        }
    }
}

TEST_F(CardPickerTest, WithoutToursOrALineUpNothingIsMarked)
{
    const auto card = Own(100);
    CardPickerWidgets::Marks marks(5);
    EXPECT_FALSE(marks.TakeLineUp(card->GetInstanceID()));
    EXPECT_FALSE(marks.TakeTour(card->GetInstanceID()));
}

struct PageCase
{
    bool m_inTeam;
    bool m_onTour;
};

TEST_F(CardPickerTest, ThePageIsClearedThenEachUnavailableCardFixedWithItsOwnMark)
{
    const std::vector<PageCase> cases = {{false, false}, {true, false}, {false, true}, {true, true}};
    SceneObject* object = engine::ui::CreateUIObject("Grid");
    // The page has to hold all four cards at once, since the test goes on only if each of them is
    // shown.
    static_cast<engine::ui::RectTransform*>(object->GetTransform())->SetSizeDelta({900, 600});
    Set::SetAthleteSettings(engine::Resources::Load<engine::Template>(std::string(TeamScenes::CARD_TEMPLATE)),
                            engine::Resources::Load<engine::Template>(std::string(CardTemplates::CARD_SML)), object,
                            ItemDragHandler::TOP_DRAG_TARGET);
    auto* grid = object->AddComponent<GridLayoutPages>();
    std::map<const LazyChild*, PageCase> marksOf;
    for (const PageCase& c : cases) {
        // All four records are made from card id 100, so the flags are looked up by the record's
        // address and not by the card.
        auto item = std::make_shared<Set::UILazyCard>(nullptr, Own(100));
        marksOf[item.get()] = c;
        grid->AddLazyChild(std::move(item));
    }
    grid->SetLazyChildrenComparers(std::make_shared<Set::LazyCardComparers>());
    grid->SetupLazyGrid();
    Frames(1);

    std::vector<UICard*> shown;
    for (const auto& node : grid->ChildrenInPage())
        if (UICard* card = node ? node->GetComponent<UICard>() : nullptr; card && marksOf.count(card->AssociatedLazyChild)) {
            // Marks left from before must go.
            CardPickerWidgets::ShowUnavailable(*card, true, 0);
            // The widget now carries leftovers of both kinds, the in-team mark and a tour tag, so
            // a refresh that only adds marks would fail the {false, false} case.
            CardPickerWidgets::ShowUnavailable(*card, false, 7);
            shown.push_back(card);
        }
    ASSERT_EQ(shown.size(), cases.size());

    CardPickerWidgets::RefreshPageMarks(grid, [&](const LazyChild* record) {
        const auto* item = dynamic_cast<const Set::UILazyCard*>(record);
        const PageCase c = marksOf.at(record);
        return CardPickerWidgets::PageCardMarks{item->m_cardInstance.get(), c.m_inTeam, c.m_onTour};
    });
    for (UICard* card : shown) {
        const PageCase c = marksOf.at(card->AssociatedLazyChild);
        const ItemDragHandler* drag = card->GetSceneObject()->GetComponent<ItemDragHandler>();
        ASSERT_NE(drag, nullptr);
        // One reason is enough to fix a card: it is darkened exactly when it cannot be dragged.
        const bool unavailable = c.m_inTeam || c.m_onTour;
        SCOPED_TRACE(std::to_string(c.m_inTeam) + "/" + std::to_string(c.m_onTour));
        EXPECT_EQ(card->GetDarkenatorStatus(), unavailable);
        EXPECT_EQ(drag->ActiveDrag(), !unavailable);
        EXPECT_EQ(card->GetTourStatus(), c.m_onTour);
        if (c.m_inTeam) {
            EXPECT_TRUE(card->GetTeamStatus());
        }
        EXPECT_FALSE(drag->TurnOnOutlineOfCardAtSameHome);
    }
    engine::Object::DestroyImmediate(object);
}

}  // namespace
