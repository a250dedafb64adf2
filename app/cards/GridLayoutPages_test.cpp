/*
 * Runs a paged card grid through layout, paging, sorting and lazy widget reuse, and checks the
 * outcome by child name, position and active state. One fixture builds the managers, the card
 * model and a 600 by 650 grid; its tests add children, choose a sort on the team manager, call a
 * set-up and read the order back. Set-up has to follow the adding of children, because it measures
 * and shows them. A second fixture derives from the first and uses lazy records instead of plain
 * children, with widgets built per kind and refilled as pages turn.
 */
#include "app/cards/GridLayoutPages.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/animation/testing/UIAnimTestScene.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UICard.h"
#include "app/cards/UIInventoryCard.h"
#include "app/ui/LocaliseText.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/testing/CardModelFixture.h"
#include "platform/audio/NativeAudio.h"
#include "gamedata/cards/CardCollectionSave.h"

using engine::SceneObject;

namespace {

// Gives null when the transform is not a RectTransform. Callers here dereference the result
// directly, so pass only objects created as UI objects.
engine::ui::RectTransform* RectOf(SceneObject* object)
{
    return dynamic_cast<engine::ui::RectTransform*>(object->GetTransform());
}

// Items for the sorts: 0 cash (rarity 0), 1 XP 40 (rarity 1), 2 XP 300, 3 cash without XP (-1),
// 4 named like an athlete, 34 the variable-XP card; the rest are fillers.
std::string ItemsTable(int sharedPrice)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<inventory_items>\n";
    auto row = [&](int id, const std::string& name, int sell, int xp, int rarity) {
        text += "<inventory_item id=\"" + std::to_string(id) + "\" name=\"" + name + "\" sell_value=\"" +
                std::to_string(sell) + "\" evo_cost=\"0\" xp_value=\"" + std::to_string(xp) + "\" rarity=\"" +
                std::to_string(rarity) + "\" anim_name=\"a\"/>\n";
    };
    row(0, "cash_card_bronze", 100, 0, 0);
    row(1, "xp_card_silver", 250, 40, 1);
    // Items 2 and 3 share a sell value so that price sorts meet a tie. The caller picks it;
    // passing an athlete's own sell value ties three cards.
    row(2, "xp_card_gold", sharedPrice, 300, 2);
    row(3, "cash_card_gold", sharedPrice, -1, 2);
    row(4, "Diaz", 0, 0, 0);
    // Ids 5 to 33 keep the table free of gaps up to 34. Their zero values do not affect the sorts,
    // since no test puts these ids on a grid.
    for (int id = 5; id < 34; ++id)
        row(id, "filler", 0, 0, 0);
    // The XP of 1 differs from the VariableXP of 100 set on the card, so a level sort that read
    // the table would put this card before XP 40 instead of between 40 and 300.
    row(34, "xp_card_variable", 1, 1, 2);
    return text + "</inventory_items>\n";
}

}  // namespace

class GridLayoutPagesTest : public ::testing::Test
{
protected:
    // Member initialisers run before this body, so the audio recorder, the card model and the team
    // manager already exist here. The templates are registered before Athlete loads one.
    GridLayoutPagesTest()
    {
        engine::Time::SetFixedDeltaTime(1000.0f);
        SceneObject* managers = SceneObject::Create("UIManagers");
        managers->AddComponent<UIAnimationManager>();
        managers->AddComponent<UIAnimSequenceManager>();
        NativeAudio::SetSystem(m_audio);
        managers->AddComponent<AudioManager>();
        CardTemplates::Register();
        m_model.Database().Load();
        m_grid = MakeGrid(600, 650);
    }
    // The audio system is set through a static call and outlasts the fixture, so it is detached
    // here; otherwise sounds from a later test could still reach this recorder.
    ~GridLayoutPagesTest() override { NativeAudio::SetSystem(nullptr); }

    // Touches no fixture member, so a test can build further grids of other sizes beside m_grid.
    static GridLayoutPages* MakeGrid(float width, float height)
    {
        SceneObject* object = engine::ui::CreateUIObject("Grid");
        RectOf(object)->SetSizeDelta({width, height});
        return object->AddComponent<GridLayoutPages>();
    }
    // The size matters as much as the name, because set-up derives columns and rows from it. The
    // default size gives 3 columns and 2 rows in m_grid, six children a page.
    SceneObject* Box(const std::string& name, float width = 180, float height = 240)
    {
        SceneObject* box = engine::ui::CreateUIObject(name, m_grid->GetTransform());
        RectOf(box)->SetSizeDelta({width, height});
        return box;
    }
    engine::Vector2 At(SceneObject* child) const { return RectOf(child)->AnchoredPosition(); }
    // On a plain grid ChildrenInPage lists the children of all pages in sorted order, in spite of
    // its name, so the page on show has to be found by active state.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        for (const auto& child : m_grid->ChildrenInPage())
            if (child && child->ActiveSelf())
                names.push_back(child->Name());
        return names;
    }
    // Ignores the active state and so gives the complete order across pages. References are
    // dereferenced unchecked, so no listed child may have been destroyed.
    std::vector<std::string> Order() const
    {
        std::vector<std::string> names;
        for (const auto& child : m_grid->ChildrenInPage())
            names.push_back(child->Name());
        return names;
    }

    std::shared_ptr<CardInstance> Instance(int cardId, int level)
    {
        auto instance = std::shared_ptr<CardInstance>(m_model.Database().InstantiateCard(cardId, level));
        instance->SetLevel(level);
        return instance;
    }
    // The object name is only a label for the results. Name sorts use the card data: Carter5 comes
    // before Carter17 when running A to Z, which the object names alone would not give.
    SceneObject* Athlete(const std::string& name, int cardId, int level)
    {
        auto layout = engine::Resources::Load<engine::Template>(CardTemplates::CARD_MED);
        auto* card = engine::Object::Instantiate(layout)->GetComponent<UICard>();
        card->GetSceneObject()->SetName(name);
        card->GetTransform()->SetParent(m_grid->GetTransform(), false);
        card->Load(Instance(cardId, level));
        return card->GetSceneObject();
    }
    // A box with a UIInventoryCard is enough, because the sorts look up name, XP, rarity and price
    // by InventoryID. InstallItems therefore has to run before such a grid is sorted.
    SceneObject* Item(const std::string& name, int inventoryId, int variableXp = -1)
    {
        auto* item = Box(name)->AddComponent<UIInventoryCard>();
        item->InventoryID = inventoryId;
        item->VariableXP = variableXp;
        return item->GetSceneObject();
    }
    // The new table goes in before Allocate, which reads it. A failed ASSERT_TRUE leaves only this
    // helper, not the test that called it.
    void InstallItems(int sharedPrice)
    {
        m_model.m_tables.InstallBundle({{std::string(InventoryItemsDataResource::TABLE_NAME), ItemsTable(sharedPrice)}});
        ASSERT_TRUE(m_model.m_items->Allocate());
    }
    /// Sorts the grid's children through a plain set-up with the team manager's current pair.
    std::vector<std::string> SortedBy(CardSort sort, int direction)
    {
        // The pair stays on the team manager after this call, so a later SetSort in the same test
        // uses it. The plain re-sort test relies on that when it changes the direction alone.
        m_teams->CurrentSort(sort);
        m_teams->CurrentDirection(direction);
        m_grid->SetupGrid();
        return Order();
    }
    // Valid only for objects built by Athlete: an item has no UICard, and nothing in the chain is
    // checked for null. The reference does not keep the instance alive.
    CardInstance& InstanceOf(SceneObject* athlete) { return *athlete->GetComponent<UICard>()->GetCardInstance(); }
    std::vector<std::string> Played() const { return m_audio->m_played; }

    engine::testing::ConsoleCapture m_console;
    CardModelFixture m_model;
    std::shared_ptr<RecordingAudioSystem> m_audio = std::make_shared<RecordingAudioSystem>();
    GridLayoutPages* m_grid = nullptr;
    TeamManager* m_teams = SceneObject::Create("Teams")->AddComponent<TeamManager>();
};

TEST_F(GridLayoutPagesTest, LayoutMatchesTheWorkedExamples)
{
    m_grid->m_top = 10;
    m_grid->m_spacing = 10;
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 7; ++i)
        boxes.push_back(Box("c" + std::to_string(i)));
    m_grid->SetupGrid();
    EXPECT_EQ(m_grid->HorizontalCapacity(), 3);  // 600 / 180
    EXPECT_EQ(m_grid->VerticalCapacity(), 2);    // 650 / 250
    // What the columns and gaps leave over is halved: (600 - 2 * 10 - 3 * 180) / 2 = 20.
    EXPECT_EQ(m_grid->Left(), 20);
    EXPECT_EQ(m_grid->TotalPages(), 2);
    // The first centre is 20 + 90 + 1 = 111, and each further column adds 180 + 10 + 1 = 191.
    // Downwards, the first row sits at -(10 + 120 - 1) = -129 and the second 249 lower, one less
    // than height plus spacing.
    const float xs[] = {111, 302, 493};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(At(boxes[i]).x, xs[i % 3]);
        EXPECT_FLOAT_EQ(At(boxes[i]).y, i < 3 ? -129.0f : -378.0f);
        EXPECT_TRUE(boxes[i]->ActiveSelf());
    }
    // Six cells fill page one, so the seventh child belongs to page two and must be inactive.
    EXPECT_FALSE(boxes[6]->ActiveSelf());

    GridLayoutPages* low = MakeGrid(600, 400);
    low->m_top = 10;
    engine::ui::CreateUIObject("only", low->GetTransform());
    RectOf(low->GetTransform()->GetChild(0)->GetSceneObject())->SetSizeDelta({180, 240});
    low->SetupGrid();
    EXPECT_EQ(low->HorizontalCapacity(), 3);
    EXPECT_EQ(low->VerticalCapacity(), 1);  // 400 / 250

    // A negative margin halves toward zero: (601 - 2 - 600) / 2 is 0.
    GridLayoutPages* tight = MakeGrid(601, 300);
    tight->m_spacing = 1;
    tight->m_fixedColumns = true;
    tight->m_columns = 3;
    for (int i = 0; i < 3; ++i)
        RectOf(engine::ui::CreateUIObject("w", tight->GetTransform()))->SetSizeDelta({200, 100});
    tight->SetupGrid();
    // Rounding down would give -1 and shift the whole row to the left.
    EXPECT_EQ(tight->Left(), 0);

    struct Fixed
    {
        int columns, expected;
    };
    // A fixed count is capped by what fits: 5 becomes 3 and 2 is kept, while 0 falls back to the
    // capacity of 3.
    for (const Fixed f : {Fixed{5, 3}, Fixed{2, 2}, Fixed{0, 3}}) {
        SCOPED_TRACE(f.columns);
        m_grid->m_fixedColumns = true;
        m_grid->m_columns = f.columns;
        m_grid->SetupGrid();
        EXPECT_EQ(m_grid->Columns(), f.expected);
    }
}

TEST_F(GridLayoutPagesTest, ALayoutForAKnownCountMeasuresWithoutSortingAndClearingDestroysTheChildren)
{
    Box("b");
    Box("a");
    // The page count comes from the argument, not from the two boxes present. This route leaves b
    // before a, so a caller that wants an order must arrange it beforehand.
    m_grid->SetupGrid(20);
    EXPECT_EQ(m_grid->Rows() * m_grid->Columns(), 6);
    EXPECT_EQ(m_grid->TotalPages(), 4);  // 20 / 6, rounded up
    EXPECT_EQ(Order(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(m_grid->CalculateContainerCapacity(*Box("probe", 300, 300)), 4);  // 600 / 300 by 650 / 300

    // The probe above became a grid child too, so clearing has to remove three objects. The grid's
    // own list must be emptied with them, or it would keep references to destroyed children.
    m_grid->ClearChildrens();
    EXPECT_EQ(m_grid->GetTransform()->ChildCount(), 0);
    EXPECT_TRUE(m_grid->ChildrenInPage().empty());
}

TEST_F(GridLayoutPagesTest, ALayoutForAKnownCountAgainHoldsEachChildOnceFromPageOne)
{
    for (int i = 0; i < 8; ++i)
        Box("c" + std::to_string(i));
    m_grid->SetupGrid(8);
    ASSERT_EQ(m_grid->Rows() * m_grid->Columns(), 6);
    m_grid->OnNextPage();
    ASSERT_EQ(m_grid->CurrentPage(), 2);

    // As a screen does on switching tabs: the same children, laid out again.
    m_grid->SetupGrid(8);
    // A second set-up has to start over. Appending to the old list would hold the eight children
    // twice, and keeping page 2 would show c6 and c7 first.
    EXPECT_EQ(m_grid->CurrentPage(), 1);
    EXPECT_EQ(m_grid->TotalPages(), 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"c0", "c1", "c2", "c3", "c4", "c5"}));
    EXPECT_EQ(m_grid->GetActiveChildrens().size(), 6u);
    m_grid->OnNextPage();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"c6", "c7"}));
}

TEST_F(GridLayoutPagesTest, PagingWrapsBothWaysWithItsSounds)
{
    // Rows are pinned to two while the width still gives three columns, so seven boxes make one
    // full page and a second page with just c6.
    m_grid->m_fixedRows = true;
    m_grid->m_rows = 2;
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 7; ++i)
        boxes.push_back(Box("c" + std::to_string(i)));
    m_grid->SetupGrid();
    ASSERT_EQ(m_grid->Rows() * m_grid->Columns(), 6);
    ASSERT_EQ(m_grid->TotalPages(), 2);
    const engine::Vector2 firstCell = At(boxes[0]);
    const std::string forward(AudioConstants::SFX_MENU_CARD_PAGE_FORWARD);
    const std::string back(AudioConstants::SFX_MENU_CARD_PAGE_BACK);

    m_grid->OnNextPage();
    EXPECT_EQ(m_grid->CurrentPage(), 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"c6"}));
    // A cell depends on the index within the page: child 6 on pages of 6 gets index 0, the place
    // where c0 was.
    EXPECT_EQ(At(boxes[6]), firstCell);
    m_grid->OnNextPage();
    EXPECT_EQ(m_grid->CurrentPage(), 1);
    EXPECT_EQ(Shown().size(), 6u);
    m_grid->OnPrevPage();
    EXPECT_EQ(m_grid->CurrentPage(), 2);
    m_grid->OnFirstPage();
    EXPECT_EQ(m_grid->CurrentPage(), 1);
    m_grid->OnLastPage();
    EXPECT_EQ(m_grid->CurrentPage(), 2);
    // Sounds follow the button, not the page number. The wrap from 2 to 1 through next still plays
    // forward, and the wrap from 1 to 2 through previous plays back. First plays back, last plays
    // forward.
    EXPECT_EQ(Played(), (std::vector<std::string>{forward, forward, back, back, forward}));

    // The counted variant turns the page but fills it from the first child.
    m_grid->OnFirstPage();
    m_grid->OnNextPage(7);
    EXPECT_EQ(m_grid->CurrentPage(), 2);
    EXPECT_TRUE(boxes[0]->ActiveSelf());
    EXPECT_FALSE(boxes[6]->ActiveSelf());
}

TEST_F(GridLayoutPagesTest, AnEmptyGridAndChildrenOfNoSizePageSafely)
{
    m_grid->SetupGrid();
    m_grid->OnNextPage();
    m_grid->OnPrevPage();
    m_grid->OnLastPage();
    // With no pages the current page still reads 1. Wrapping to the last page would give page 0,
    // so the paging calls have to leave the number alone.
    EXPECT_EQ(m_grid->TotalPages(), 0);
    EXPECT_EQ(m_grid->CurrentPage(), 1);
    EXPECT_TRUE(m_grid->GetActiveChildrens().empty());

    SceneObject* flat = Box("flat", 0, 240);
    Box("room", 180, 240);
    m_grid->SetupGrid();
    // A zero width cannot be divided into the container, so the capacity is reported as 0. No
    // columns means no pages, even though the second child has a usable size.
    EXPECT_EQ(m_grid->HorizontalCapacity(), 0);
    EXPECT_EQ(m_grid->TotalPages(), 0);
    m_grid->OnNextPage();
    m_grid->OnPrevPage();
    EXPECT_EQ(m_grid->CurrentPage(), 1);
    EXPECT_FALSE(flat->ActiveSelf());

    // A container smaller than one child holds no cell either.
    GridLayoutPages* small = MakeGrid(100, 100);
    // In whole numbers 100 / 180 and 100 / 240 are both 0, which leads to the same state as a
    // child of no size.
    RectOf(engine::ui::CreateUIObject("big", small->GetTransform()))->SetSizeDelta({180, 240});
    small->SetupGrid();
    EXPECT_EQ(small->TotalPages(), 0);
    small->OnNextPage();
    EXPECT_EQ(small->CurrentPage(), 1);
}

TEST_F(GridLayoutPagesTest, NameLevelAndRankOrderAthleteAndItemCardsBothWays)
{
    InstallItems(500);
    auto* label = engine::ui::CreateUIObject("SortLabel");
    label->AddComponent<engine::ui::Text>();
    auto* localised = label->AddComponent<LocaliseText>();
    m_grid->sortText = engine::Ref<engine::ui::Text>(label->GetComponent<engine::ui::Text>());
    Athlete("Carter1", 16, 1);   // evolution level 3, rarity 2
    Athlete("Carter5", 16, 5);
    Athlete("Carter17", 17, 2);  // evolution level 4, rarity 2
    Athlete("Diaz", 24, 1);      // evolution level 0, rarity 0
    Item("cash0", 0);
    Item("xp40", 1);
    Item("xp300", 2);
    Item("cashNoXp", 3);
    Item("diazItem", 4);
    Item("variable", 34, 100);

    struct Case
    {
        CardSort sort;
        int direction;
        std::vector<std::string> expected;
    };
    // Letter case does not decide the name order: Diaz follows cash_card_gold, although a byte
    // comparison would put the capital first. Items go by their table names, so xp300
    // (xp_card_gold) precedes xp40 (xp_card_silver). In the level sort Carter1 and Diaz are both
    // level 1, so the later keys part them, and they swap with the direction while the XP run 40,
    // 100, 300 stays as it is.
    const std::vector<Case> cases = {
        // Descending runs A to Z, ascending Z to A; a tie puts the item card first, then id order.
        {CardSort::SortName, 1, {"Carter1", "Carter5", "Carter17", "cash0", "cashNoXp", "diazItem", "Diaz", "xp300", "xp40", "variable"}},
        {CardSort::SortName, 0, {"variable", "xp40", "xp300", "diazItem", "Diaz", "cashNoXp", "cash0", "Carter1", "Carter5", "Carter17"}},
        // Athletes by level, maximum level, evolution; then XP cards by XP (the variable card by
        // its own value) from low to high in both directions; then the rest by rank.
        {CardSort::SortLevel, 1, {"Carter5", "Carter17", "Carter1", "Diaz", "xp40", "variable", "xp300", "cash0", "diazItem", "cashNoXp"}},
        {CardSort::SortLevel, 0, {"Diaz", "Carter1", "Carter17", "Carter5", "xp40", "variable", "xp300", "cash0", "diazItem", "cashNoXp"}},
        // By rarity across kinds, athletes first at equal rarity; among equal items the variable
        // card, then an XP card before one without, then the id.
        {CardSort::SortRank, 0, {"Diaz", "cash0", "diazItem", "xp40", "Carter1", "Carter5", "Carter17", "variable", "xp300", "cashNoXp"}},
        {CardSort::SortRank, 1, {"Carter17", "Carter1", "Carter5", "variable", "xp300", "cashNoXp", "xp40", "Diaz", "cash0", "diazItem"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GridLayoutPages::SortKey(c.sort)) + " " + std::to_string(c.direction));
        EXPECT_EQ(SortedBy(c.sort, c.direction), c.expected);
        EXPECT_EQ(localised->Key(), GridLayoutPages::SortKey(c.sort));
    }

    // No sort: the children stay in their own order and the label keeps its text.
    EXPECT_EQ(SortedBy(CardSort::NumCardSorts, 1),
              (std::vector<std::string>{"Carter1", "Carter5", "Carter17", "Diaz", "cash0", "xp40", "xp300", "cashNoXp", "diazItem", "variable"}));
    // This key is left over from the last case above. The order, by contrast, is back to creation
    // order: sorting rearranges the grid's list but not the transform's children, from which
    // set-up starts again.
    EXPECT_EQ(localised->Key(), "team_sort_rank");
}

TEST_F(GridLayoutPagesTest, FigureSortsPutAthletesInOrderAndItemsByRankBothWays)
{
    InstallItems(500);
    auto* collection = SceneObject::Create("Collection")->AddComponent<CardCollection>();
    // The collection gets its save before any card is added. Its list order then stands for age in
    // the newest sort, with index 0 the first card added.
    collection->SetCardCollectionSave(std::make_shared<CardCollectionSave>());
    std::vector<SceneObject*> athletes = {Athlete("Carter5", 16, 5), Athlete("Diaz", 24, 1), Athlete("Carter1", 16, 1),
                                          Athlete("Joanne", 40, 3), Athlete("After", 51, 2)};
    for (SceneObject* athlete : athletes)
        collection->AddCardInstance(athlete->GetComponent<UICard>()->GetCardInstance());
    Item("cashNoXp", 3);
    Item("xp40", 1);
    Item("cash0", 0);
    const std::vector<std::string> items = {"cash0", "xp40", "cashNoXp"};

    struct Case
    {
        CardSort sort;
        // A list of figures lets a sort with two keys be checked in one comparison. Vectors
        // compare element by element, so the sub-position counts only when the positions are
        // equal.
        std::function<std::vector<int>(CardInstance&)> figure;
    };
    const std::vector<Case> cases = {
        {CardSort::SortAttack, [](CardInstance& c) { return std::vector<int>{c.GetStat(CardStat::StatAttack)}; }},
        {CardSort::SortDefense, [](CardInstance& c) { return std::vector<int>{c.GetStat(CardStat::StatDefense)}; }},
        {CardSort::SortValue, [](CardInstance& c) { return std::vector<int>{c.GetCardData().GetTeamValue()}; }},
        {CardSort::SortPosition, [](CardInstance& c) {
             return std::vector<int>{static_cast<int>(c.GetCardData().GetAthletePosition()),
                                     static_cast<int>(c.GetCardData().GetAthleteSubPosition())};
         }},
        {CardSort::SortNewest, [&](CardInstance& c) {
             const auto& cards = collection->GetCollection();
             return std::vector<int>{static_cast<int>(std::find_if(cards.begin(), cards.end(), [&](const auto& p) {
                                                          // Matching is by address, because two of the entries
                                                          // are copies of card 16. It works since the
                                                          // collection holds the same instance as the UICard.
                                                          return p.get() == &c;
                                                      }) - cards.begin())};
         }},
    };
    for (const Case& c : cases) {
        for (const int direction : {0, 1}) {
            SCOPED_TRACE(std::string(GridLayoutPages::SortKey(c.sort)) + " " + std::to_string(direction));
            const std::vector<std::string> order = SortedBy(c.sort, direction);
            ASSERT_EQ(order.size(), athletes.size() + items.size());
            // Five athletes come first, so the items start at index 5. They stand by rarity 0, 1,
            // 2 whichever the direction.
            EXPECT_EQ(std::vector<std::string>(order.begin() + 5, order.end()), items);
            // Checking neighbours is enough: if each adjacent pair is in order, so are all five.
            for (std::size_t i = 0; i + 1 < athletes.size(); ++i) {
                CardInstance& a = InstanceOf(m_grid->ChildrenInPage()[i].Get());
                CardInstance& b = InstanceOf(m_grid->ChildrenInPage()[i + 1].Get());
                const auto fa = c.figure(a);
                const auto fb = c.figure(b);
                EXPECT_TRUE(direction ? fa >= fb : fa <= fb) << order[i] << " before " << order[i + 1];
                // Ties keep ascending ids in both directions. A comparer that merely swapped its
                // arguments for descending would fail here.
                if (fa == fb) {
                    EXPECT_LE(a.GetID(), b.GetID());
                }
            }
        }
    }
    // Direction 0 lists the cards as they were added to the collection, the oldest first.
    EXPECT_EQ(SortedBy(CardSort::SortNewest, 0), (std::vector<std::string>{"Carter5", "Diaz", "Carter1", "Joanne", "After", "cash0", "xp40", "cashNoXp"}));
}

TEST_F(GridLayoutPagesTest, PriceComparesAcrossKindsWithAthletesFirstOnATie)
{
    SceneObject* carter = Athlete("Carter1", 16, 1);
    // The price has to be read before the table is built, because items 2 and 3 take it as their
    // own. Being above 250, it keeps cash0 at 100 and diazItem at 0 out of the tie.
    const int price = InstanceOf(carter).GetSellValue();
    ASSERT_GT(price, 250);
    InstallItems(price);
    Item("cashNoXp", 3);
    Item("xp300", 2);
    Item("cash0", 0);
    Item("diazItem", 4);
    EXPECT_EQ(SortedBy(CardSort::SortPrice, 1), (std::vector<std::string>{"Carter1", "xp300", "cashNoXp", "cash0", "diazItem"}));
    // The tied group keeps its inner order, athlete, item with XP, item without, when the
    // direction turns; only groups of different price change places.
    EXPECT_EQ(SortedBy(CardSort::SortPrice, 0), (std::vector<std::string>{"diazItem", "cash0", "Carter1", "xp300", "cashNoXp"}));
}

TEST_F(GridLayoutPagesTest, APlainReSortStaysOnItsPage)
{
    InstallItems(500);
    for (const auto& [name, id] : std::vector<std::pair<std::string, int>>{{"xp300", 2}, {"cash0", 0}, {"diazItem", 4}, {"xp40", 1}})
        Item(name, id);
    m_grid->m_fixedRows = true;
    m_grid->m_rows = 1;
    m_grid->m_fixedColumns = true;
    m_grid->m_columns = 2;
    // Ascending prices are 0, 100, 250 and 500, so with two cells a page the second page holds the
    // last two.
    SortedBy(CardSort::SortPrice, 0);
    m_grid->OnNextPage();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"xp40", "xp300"}));

    m_teams->CurrentDirection(1);
    m_grid->SetSort();
    EXPECT_EQ(m_grid->CurrentPage(), 2);
    EXPECT_EQ(Order(), (std::vector<std::string>{"xp300", "xp40", "cash0", "diazItem"}));
    // Page 2 still means entries three and four, so the cards on show change although the page
    // does not.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"cash0", "diazItem"}));
}

namespace {

// Two widget kinds of 100 × 100 under the grid, and records that name the widget they fill and
// log each fill and release.
struct WidgetKind : AwakeningTarget
{
    // Widgets are built without arguments, so their parent reaches them through this static. It
    // must be set before a set-up builds widgets, and moved when a test turns to another grid.
    static inline engine::Transform* s_parent = nullptr;
    explicit WidgetKind(const char* name)
    {
        SceneObject* object = engine::ui::CreateUIObject(name, s_parent);
        RectOf(object)->SetSizeDelta({100, 100});
        Widget = engine::Ref<SceneObject>(object);
    }
};
// A separate type per kind is needed because the kind id is taken from the type.
struct AthleteWidget : WidgetKind
{
    AthleteWidget() : WidgetKind("athlete") {}
};
struct XpWidget : WidgetKind
{
    XpWidget() : WidgetKind("xp") {}
};

// Renaming the widget on each fill lets Shown tell which record a widget holds. The log lets a
// test count fills and releases, so a double fill or a lost release is noticed.
class Record : public LazyChild
{
public:
    Record(std::string name, int value, std::vector<std::string>& log) : m_name(std::move(name)), m_value(value), m_log(log) {}
    void UpdateAwakeningTarget(AwakeningTarget& target) override
    {
        target.Widget->SetName(m_name);
        m_log.push_back("fill " + m_name);
    }
    void OnDisable(AwakeningTarget& /*target*/) override { m_log.push_back("release " + m_name); }
    bool CanWakeUpOnTarget(const AwakeningTarget& target) const override { return target.KindId() == AwakeningTargetId(); }

    std::string m_name;
    int m_value;
    std::vector<std::string>& m_log;
};

template <class Kind>
std::shared_ptr<Record> MakeRecord(std::string name, int value, std::vector<std::string>& log)
{
    auto record = std::make_shared<Record>(std::move(name), value, log);
    // The kind has to be set before the record goes to a grid, since widgets are built and matched
    // by it.
    record->SetAwakeningTargetType<Kind>();
    return record;
}

class ByValue : public LazyChildrenComparers::LazyChildComparer
{
public:
    int Compare(const LazyChild& x, const LazyChild& y) const override
    {
        // The casts are unchecked, so the list may hold nothing but Record objects. Values 10 and
        // 12 give -2 ascending and 2 descending.
        const int a = static_cast<const Record&>(x).m_value;
        const int b = static_cast<const Record&>(y).m_value;
        return Descending ? b - a : a - b;
    }
};

struct Comparers : LazyChildrenComparers
{
    // Only the level comparer is set here, which is why the lazy fixture selects SortLevel.
    Comparers() { CompareCardByLevel = std::make_unique<ByValue>(); }
};

}  // namespace

class LazyGridTest : public GridLayoutPagesTest
{
protected:
    // The base constructor has already made m_grid. At 400 by 200, widgets of 100 by 100 give 4
    // columns and 2 rows, so a page has eight cells.
    LazyGridTest()
    {
        WidgetKind::s_parent = m_grid->GetTransform();
        RectOf(m_grid->GetSceneObject())->SetSizeDelta({400, 200});
        m_teams->CurrentSort(CardSort::SortLevel);
        m_teams->CurrentDirection(0);
        m_grid->SetLazyChildrenComparers(m_comparers);
    }
    // The counts are class-wide and would carry over into the next test, where exact numbers are
    // expected.
    ~LazyGridTest() override { LazyChild::ChildrenPerAwakeningTarget().clear(); }

    /// 3 athlete records (values 0-2) and `xp` XP records (10 …), added out of order.
    void Fill(int xp, GridLayoutPages* grid = nullptr)
    {
        grid = grid ? grid : m_grid;
        // Both loops run downwards, so 20 XP records start as x19 to x0, followed by a2 to a0.
        // Seeing a0 to a2 and then x0 onwards proves that the list was sorted.
        for (int i = xp - 1; i >= 0; --i)
            grid->AddLazyChild(MakeRecord<XpWidget>("x" + std::to_string(i), 10 + i, m_log));
        for (int i = 2; i >= 0; --i)
            grid->AddLazyChild(MakeRecord<AthleteWidget>("a" + std::to_string(i), i, m_log));
    }
    std::size_t PoolOf(const char* kind) const
    {
        std::size_t count = 0;
        // Two yes-or-no answers are compared, so any word other than "athlete" counts the
        // remaining widgets. This holds only while there are two kinds.
        for (const auto& target : m_grid->AwakeningTargets())
            count += (target->KindId() == LazyChild::KindId<AthleteWidget>()) == (std::string(kind) == "athlete") ? 1 : 0;
        return count;
    }
    // Both ends are included: 5 to 12 gives eight names, a full lazy page.
    static std::vector<std::string> Names(const std::string& prefix, int from, int to)
    {
        std::vector<std::string> names;
        for (int i = from; i <= to; ++i)
            names.push_back(prefix + std::to_string(i));
        return names;
    }
    static std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    std::vector<std::string> m_log;
    std::shared_ptr<Comparers> m_comparers = std::make_shared<Comparers>();
};

TEST_F(LazyGridTest, APageOfWidgetsPerKindShowsTheRecordsInListOrder)
{
    Fill(20);
    m_grid->SetupLazyGrid();
    ASSERT_TRUE(m_grid->UseLazyMode());
    ASSERT_EQ(m_grid->Rows(), 2);
    ASSERT_EQ(m_grid->Columns(), 4);
    // 23 records over 8 cells make pages of 8, 8 and 7. Each kind gets the smaller of its record
    // count and 8 as widgets, so 3 and 8, which is 11 in total.
    EXPECT_EQ(m_grid->TotalPages(), 3);
    EXPECT_EQ(PoolOf("athlete"), 3u);
    EXPECT_EQ(PoolOf("xp"), 8u);
    EXPECT_EQ(Shown(), Join(Names("a", 0, 2), Names("x", 0, 4)));
    // Cells in order: the fifth record starts the second row.
    EXPECT_FLOAT_EQ(At(m_grid->ChildrenInPage()[4].Get()).y, -148.0f);
    EXPECT_FLOAT_EQ(At(m_grid->ChildrenInPage()[4].Get()).x, At(m_grid->ChildrenInPage()[0].Get()).x);

    // Turning the page releases each shown record once and fills each new one once.
    m_log.clear();
    m_grid->OnNextPage();
    EXPECT_EQ(m_grid->CurrentPage(), 2);
    EXPECT_EQ(Shown(), Names("x", 5, 12));
    EXPECT_EQ(std::count_if(m_log.begin(), m_log.end(), [](const std::string& s) { return s.rfind("release", 0) == 0; }), 8);
    EXPECT_EQ(std::count_if(m_log.begin(), m_log.end(), [](const std::string& s) { return s.rfind("fill", 0) == 0; }), 8);
    // Widgets filled by lazy records are not reported as active children, even with eight of them
    // on show.
    EXPECT_TRUE(m_grid->GetActiveChildrens().empty());

    m_grid->OnLastPage();
    EXPECT_EQ(Shown(), Names("x", 13, 19));
    m_grid->OnNextPage();
    EXPECT_EQ(m_grid->CurrentPage(), 1);
    m_grid->OnPrevPage();
    EXPECT_EQ(m_grid->CurrentPage(), 3);
    const std::string forward(AudioConstants::SFX_MENU_CARD_PAGE_FORWARD);
    const std::string back(AudioConstants::SFX_MENU_CARD_PAGE_BACK);
    EXPECT_EQ(Played(), (std::vector<std::string>{forward, forward, forward, back}));
    EXPECT_EQ(m_grid->AwakeningTargets().size(), 11u);  // paging builds nothing
}

TEST_F(LazyGridTest, ReSortingKeepsThePageAndSetsEveryRecordsSort)
{
    Fill(20);
    m_grid->SetupLazyGrid();
    m_grid->OnNextPage();
    int sorted = 0;
    // The event is static and the handler refers to a local counter, so it must be removed before
    // the test returns. Passing this as the owner is what lets RemoveAllOf find it.
    GridLayoutPages::ChildrenSorted.Add([&] { ++sorted; }, this);

    m_teams->CurrentDirection(1);
    m_grid->SetSort();
    EXPECT_TRUE(m_comparers->CompareCardByLevel->Descending);
    EXPECT_EQ(m_grid->CurrentPage(), 2);
    // Descending starts at x19 and ends with the athletes. Page 2 covers indexes 8 to 15, which
    // are x11 down to x4.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"x11", "x10", "x9", "x8", "x7", "x6", "x5", "x4"}));
    EXPECT_EQ(sorted, 1);

    m_teams->CurrentDirection(0);
    m_grid->SetSort();
    EXPECT_FALSE(m_comparers->CompareCardByLevel->Descending);
    EXPECT_EQ(Shown(), Names("x", 5, 12));

    // A kind without a comparer keeps the order; no sort at all still sets the records' sort.
    m_teams->CurrentSort(CardSort::NumCardSorts);
    m_grid->SetSort();
    EXPECT_EQ(Shown(), Names("x", 5, 12));
    for (const auto& record : m_grid->LazyChildren())
        EXPECT_EQ(record->CurrentCardSort(), CardSort::NumCardSorts);
    // Each of the three SetSort calls raised the event, including the last one, which left the
    // order alone.
    EXPECT_EQ(sorted, 3);
    GridLayoutPages::ChildrenSorted.RemoveAllOf(this);

    // Without comparers a lazy grid is never re-sorted.
    GridLayoutPages* bare = MakeGrid(400, 200);
    WidgetKind::s_parent = bare->GetTransform();
    Fill(2, bare);
    bare->SetupLazyGrid();
    GridLayoutPages::ChildrenSorted.Add([&] { ++sorted; }, this);
    bare->SetSort();
    GridLayoutPages::ChildrenSorted.RemoveAllOf(this);
    EXPECT_EQ(sorted, 3);
    // Fill adds x1 first, so neither the set-up nor SetSort has moved anything.
    EXPECT_EQ(static_cast<Record&>(*bare->LazyChildren().front()).m_name, "x1");
}

TEST_F(LazyGridTest, LateRecordsGetWidgetsAndReloadingClampsThePage)
{
    Fill(20);
    m_grid->SetupLazyGrid();
    m_grid->OnLastPage();
    // The records of page 3 go: page 2 of 2 is shown.
    auto& records = m_grid->LazyChildren();
    // Set-up sorted this list in place, so the last seven are x13 to x19, all of page 3. The 16
    // that remain make two full pages.
    records.erase(records.end() - 7, records.end());
    m_grid->ReloadCurrentPage();
    EXPECT_EQ(m_grid->TotalPages(), 2);
    EXPECT_EQ(m_grid->CurrentPage(), 2);
    EXPECT_EQ(Shown(), Names("x", 5, 12));

    // Records added after the set-up, more athletes than the pool holds: their kind gets widgets
    // up to a page's worth.
    m_grid->OnFirstPage();
    // Each record goes in at its sorted place, so the expected order needs no further sort.
    // begin() is taken anew each round because an insert can invalidate iterators.
    for (int i = 3; i < 8; ++i)
        records.insert(records.begin() + i, MakeRecord<AthleteWidget>("a" + std::to_string(i), i, m_log));
    m_grid->ReloadCurrentPage();
    EXPECT_EQ(Shown(), Names("a", 0, 7));
    EXPECT_EQ(PoolOf("athlete"), 8u);
    for (const auto& target : m_grid->AwakeningTargets()) {
        // An idle widget may still carry the name of its last record, so only widgets in use are
        // compared.
        if (target->ActiveLazyChild) {
            EXPECT_EQ(target->Widget->Name(), static_cast<Record&>(*target->ActiveLazyChild).m_name);
        }
    }
}

TEST_F(LazyGridTest, TwoLazyGridsDoNotShareTheirCounts)
{
    // Another screen's records exist already; this grid builds widgets for its own kinds only.
    std::vector<std::shared_ptr<Record>> others;
    for (int i = 0; i < 5; ++i)
        others.push_back(MakeRecord<XpWidget>("other" + std::to_string(i), i, m_log));
    for (int i = 0; i < 3; ++i)
        m_grid->AddLazyChild(MakeRecord<AthleteWidget>("a" + std::to_string(i), i, m_log));
    m_grid->SetupLazyGrid();
    EXPECT_EQ(m_grid->AwakeningTargets().size(), 3u);
    EXPECT_EQ(PoolOf("xp"), 0u);
    EXPECT_EQ(Shown(), Names("a", 0, 2));

    // The class-wide counts still follow every record made, until emptied.
    ASSERT_EQ(LazyChild::ChildrenPerAwakeningTarget().size(), 2u);
    // The XP kind is entry 0 because its records were made first. Its count is 5 although none of
    // them belongs to this grid.
    EXPECT_EQ(LazyChild::ChildrenPerAwakeningTarget()[0].second.TotalChildrenUsingAwakeningTarget, 5u);
    // Clearing this grid also empties the shared table, including the counts of the five records
    // that others still holds.
    m_grid->ClearLazyChild();
    EXPECT_TRUE(LazyChild::ChildrenPerAwakeningTarget().empty());
    EXPECT_TRUE(m_grid->LazyChildren().empty());
}
