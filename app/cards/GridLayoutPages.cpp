/*
 * Lays out child cards in pages of rows and columns and keeps them sorted. The eager mode gathers
 * every child of the object, sorts the list and activates just the cells of the current page. The
 * lazy mode sorts data records instead and binds one page of them at a time to a small pool of
 * reused widgets. In both, the cell size is measured from the first child, which gives the rows,
 * columns and page count, and SetChildrenPosition runs last. The comparers at the top order
 * athlete cards and item cards together; the sort in force is shared through TeamManager.
 */
#include "app/cards/GridLayoutPages.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardSortScreens.h"
#include "app/cards/UICard.h"
#include "app/cards/UIInventoryCard.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/CompareInfo.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/teams/TeamManager.h"
#include "platform/localisation/TextCase.h"

namespace {

// The two member pointers let SetupSort read the right pair of TeamManager fields without a branch
// per screen. FindCardSortScreen hands out pointers into this table, which stay valid for the
// whole run.
constexpr CardSortScreen CARD_SORT_SCREENS[] = {
    {"FeedMenu", &TeamManager::FeedSort, &TeamManager::FeedSortDirection, "feed_sort", "feed_sort_direction"},
    {"EvolveMenu", &TeamManager::EvoSort, &TeamManager::EvoSortDirection, "evolve_sort", "evolve_sort_direction"},
    {"SellMenu", &TeamManager::SellSort, &TeamManager::SellSortDirection, "sell_sort", "sell_sort_direction"},
    {"TeamSelect", &TeamManager::TeamSort, &TeamManager::TeamSortDirection, "team_sort", "team_sort_direction"},
    {"FuseMenu", &TeamManager::FuseSort, &TeamManager::FuseSortDirection, "merge_menu", "merge_menu_direction"},
};

// Centred on the top-left corner of its parent, where the cell positions count from.
void AnchorAtTopLeft(engine::Transform* transform)
{
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform);
    if (!rect)
        return;
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
}

bool InSortRange(CardSort sort)
{
    return static_cast<int>(sort) >= 0 && sort < CardSort::NumCardSorts;
}

template <class T>
int Cmp(const T& a, const T& b)
{
    // Needs only operator<; neither side being less counts as equal and gives 0.
    return a < b ? -1 : (b < a ? 1 : 0);
}

template <class T>
int Order(const T& a, const T& b, bool descending)
{
    // Descending swaps the operands, so equal values still give 0 and fall through to the next
    // tie-break.
    return descending ? Cmp(b, a) : Cmp(a, b);
}

// What the comparers read of one child: an athlete card's instance, or an item card's row.
struct Side
{
    // A UICard takes precedence: once one is found the item fields stay null, even if the card has
    // no instance. Such a card still counts as an athlete, with id, level and price read as 0.
    explicit Side(engine::SceneObject& node)
    {
        card = node.GetComponent<UICard>();
        if (card) {
            instance = card->GetCardInstance();
            return;
        }
        itemCard = node.GetComponent<UIInventoryCard>();
        item = itemCard ? UIInventoryCard::Item(itemCard->InventoryID) : nullptr;
    }

    bool Athlete() const { return card != nullptr; }
    const CardData* Data() const { return instance ? &instance->GetCardData() : nullptr; }
    int Id() const { return instance ? instance->GetID() : 0; }
    int EvoLevel() const { return Data() ? Data()->GetEvoLevel() : 0; }
    int InventoryId() const { return itemCard ? itemCard->InventoryID : -1; }
    bool VariableXp() const { return InventoryId() == DWKConstants::VARIABLE_XP_CARD_INV_ID; }
    int XpValue() const
    {
        // A variable XP card carries its amount on the widget itself, so the item row is bypassed.
        if (VariableXp())
            return itemCard->VariableXP;
        return item ? item->XpValue : 0;
    }
    int Rarity() const
    {
        if (!Athlete())
            return item ? item->Rarity : 0;
        const int evo = EvoLevel();
        const auto& table = DWKConstants::CARD_EVO_TO_RARITY;
        // The evolution level is clamped into the table, so a level below 0 reads the first entry
        // and one past the end reads the last. The table must hold at least one entry.
        return table[static_cast<std::size_t>(std::clamp(evo, 0, static_cast<int>(table.size()) - 1))];
    }
    int Price() const
    {
        if (Athlete())
            return instance ? instance->GetSellValue() : 0;
        return item ? item->SellValue : 0;
    }
    std::string Name() const
    {
        if (Athlete())
            return Data() ? Tarnby::Localisation::TextCase::ToUpper(Data()->GetLastName()) : std::string();
        return item ? Tarnby::Localisation::TextCase::ToUpper(item->Name) : std::string();
    }
    // Uses the index in the collection as age, so a higher number is a later entry and -1 means
    // not found. Each call scans the collection from the start, and the newest sort calls it for
    // both cards of every comparison.
    int Newest() const
    {
        CardCollection* collection = FindSingleton<CardCollection>();
        if (!collection || !instance)
            return -1;
        const auto& cards = collection->GetCollection();
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (cards[i] == instance)
                return static_cast<int>(i);
        return -1;
    }

    UICard* card = nullptr;
    // Shares ownership, so the card data read through Data stays alive as long as this side; the
    // other pointers are only borrowed.
    std::shared_ptr<CardInstance> instance;
    UIInventoryCard* itemCard = nullptr;
    const InventoryItemsDataResource::InventoryItem* item = nullptr;
};

// Two athletes are settled by evolution level and then id. Any other pair goes by rarity first,
// and only that step follows the direction; the ties after it always resolve the same way.
int CompareRank(bool descending, const Side& a, const Side& b)
{
    if (a.Athlete() && b.Athlete()) {
        if (const int evo = Order(a.EvoLevel(), b.EvoLevel(), descending))
            return evo;
        return Cmp(a.Id(), b.Id());
    }
    if (const int rarity = Order(a.Rarity(), b.Rarity(), descending))
        return rarity;
    // At equal rarity an athlete goes ahead of an item, and below that a variable XP card goes
    // ahead of other items.
    if (a.Athlete() != b.Athlete())
        return a.Athlete() ? -1 : 1;
    if (a.VariableXp() != b.VariableXp())
        return a.VariableXp() ? -1 : 1;
    // Both are variable XP cards by now, because the test above returned if only one was. The
    // smaller amount comes first.
    if (a.VariableXp())
        return Cmp(a.XpValue(), b.XpValue());
    // An item whose XP value is -1 goes after one with a positive value. Against 0 or another -1
    // this decides nothing, and the inventory id does.
    if (a.XpValue() == -1 && b.XpValue() > 0)
        return 1;
    if (b.XpValue() == -1 && a.XpValue() > 0)
        return -1;
    return Cmp(a.InventoryId(), b.InventoryId());
}

// The athlete values of the sorts that order athlete cards by one figure.
std::optional<int> AthleteFigure(CardSort sort, const Side& side)
{
    const CardInstance* instance = side.instance.get();
    switch (sort) {
    case CardSort::SortAttack: return instance ? instance->GetStat(CardStat::StatAttack) : 0;
    case CardSort::SortDefense: return instance ? instance->GetStat(CardStat::StatDefense) : 0;
    case CardSort::SortNewest: return side.Newest();
    case CardSort::SortValue: return side.Data() ? side.Data()->GetTeamValue() : 0;
    // These sorts have no single figure. CompareSides dereferences the result, so it must have
    // settled them before it gets to its last step.
    default: return std::nullopt;
    }
}

// Rank, name and price rank athletes and items against each other and return inside the switch.
// The remaining sorts put athletes ahead of items, then order items by their own rules, and only
// pairs of athletes reach the code below that.
int CompareSides(CardSort sort, bool descending, const Side& a, const Side& b)
{
    const bool athletes = a.Athlete() && b.Athlete();
    const int idOrder = Cmp(a.Id(), b.Id());
    switch (sort) {
    case CardSort::SortRank:
        return CompareRank(descending, a, b);
    case CardSort::SortName: {
        // Ascending is the negated comparison: Z to A.
        const int byName = CompareInfo::Compare(a.Name(), b.Name()) * (descending ? 1 : -1);
        if (byName)
            return byName;
        if (athletes)
            return idOrder;
        // With equal names the item goes first, the reverse of the price, rank and default
        // branches.
        if (a.Athlete() != b.Athlete())
            return a.Athlete() ? 1 : -1;
        return CompareRank(false, a, b);
    }
    case CardSort::SortPrice: {
        if (const int byPrice = Order(a.Price(), b.Price(), descending))
            return byPrice;
        if (athletes)
            return idOrder;
        if (a.Athlete() != b.Athlete())
            return a.Athlete() ? -1 : 1;
        if (const int byId = Cmp(a.InventoryId(), b.InventoryId()))
            return byId;
        // Reached only with equal inventory ids, for example two variable XP cards of the same
        // price, which are then ordered by their amounts.
        return CompareRank(false, a, b);
    }
    default:
        break;
    }
    if (a.Athlete() != b.Athlete())
        return a.Athlete() ? -1 : 1;
    if (!athletes) {
        if (sort != CardSort::SortLevel)
            return CompareRank(false, a, b);
        // Items under the level sort: those that give XP come first, smallest amount first,
        // whatever the direction. Values 500, -1 and 100 end up as 100, 500, -1.
        const bool xpA = a.XpValue() > 0;
        const bool xpB = b.XpValue() > 0;
        if (xpA != xpB)
            return xpA ? -1 : 1;
        return xpA ? Cmp(a.XpValue(), b.XpValue()) : CompareRank(false, a, b);
    }
    if (sort == CardSort::SortLevel) {
        const CardData* da = a.Data();
        const CardData* db = b.Data();
        const int levelA = a.instance ? a.instance->GetLevel() : 0;
        const int levelB = b.instance ? b.instance->GetLevel() : 0;
        if (const int byLevel = Order(levelA, levelB, descending))
            return byLevel;
        if (const int byMax = Order(da ? da->GetMaxLevel() : 0, db ? db->GetMaxLevel() : 0, descending))
            return byMax;
        // No id tie-break follows, so cards equal in level, maximum level and evolution compare as
        // 0 and the stable sort leaves them in their earlier order.
        return Order(a.EvoLevel(), b.EvoLevel(), descending);
    }
    if (sort == CardSort::SortPosition) {
        const CardData* da = a.Data();
        const CardData* db = b.Data();
        // A card without data gets -1, which places it before position 0 when ascending and after
        // every real position when descending.
        const int posA = da ? static_cast<int>(da->GetAthletePosition()) : -1;
        const int posB = db ? static_cast<int>(db->GetAthletePosition()) : -1;
        if (const int byPosition = Order(posA, posB, descending))
            return byPosition;
        const int subA = da ? static_cast<int>(da->GetAthleteSubPosition()) : -1;
        const int subB = db ? static_cast<int>(db->GetAthleteSubPosition()) : -1;
        if (const int bySub = Order(subA, subB, descending))
            return bySub;
        return idOrder;
    }
    // Both dereferences rely on the sort being attack, defence, newest or value. A new sort needs
    // either a case in AthleteFigure or a branch above this line.
    if (const int byFigure = Order(*AthleteFigure(sort, a), *AthleteFigure(sort, b), descending))
        return byFigure;
    return idOrder;
}

}  // namespace

// Returns the first table row whose name equals either of the two names navigation reports. If one
// name is SellMenu and the other FeedMenu, the FeedMenu row is returned because it stands earlier.
// Null means that no row applies, and SetupSort then uses the general sort.
const CardSortScreen* FindCardSortScreen()
{
    UITransitionManager* navigation = FindSingleton<UITransitionManager>();
    if (!navigation)
        return nullptr;
    const std::string& current = navigation->CurrentScreenName();
    const std::string& loading = navigation->LoadTimeToMeasure();
    for (const CardSortScreen& screen : CARD_SORT_SCREENS)
        if (current == screen.m_screen || loading == screen.m_screen)
            return &screen;
    return nullptr;
}

// A negative result puts the first object ahead. Both sides are read afresh on every call, so the
// component lookups are repeated for each comparison.
int GridLayoutPages::CompareChildren(CardSort sort, bool descending, engine::SceneObject& one, engine::SceneObject& two)
{
    return CompareSides(sort, descending, Side(one), Side(two));
}

// The view points at a string literal, so it never dangles. A value without a key gives an empty
// view.
std::string_view GridLayoutPages::SortKey(CardSort sort)
{
    switch (sort) {
    case CardSort::SortAttack: return "team_sort_attack";
    case CardSort::SortDefense: return "team_sort_defense";
    case CardSort::SortLevel: return "team_sort_level";
    case CardSort::SortName: return "team_sort_name";
    case CardSort::SortNewest: return "team_sort_newest";
    case CardSort::SortPrice: return "team_sort_price";
    case CardSort::SortRank: return "team_sort_rank";
    case CardSort::SortValue: return "team_sort_value";
    case CardSort::SortPosition: return "team_sort_position";
    default: return {};
    }
}

engine::ui::RectTransform* GridLayoutPages::OwnRect() const
{
    return dynamic_cast<engine::ui::RectTransform*>(GetSceneObject()->GetTransform());
}

engine::ui::RectTransform* GridLayoutPages::Container() const
{
    // Falls back to the object's own rectangle, so measuring and positioning also work before a
    // set-up has filled in the container.
    return m_container ? m_container.Get() : OwnRect();
}

int GridLayoutPages::PagesFor(int count) const
{
    // A layout with no cell has no page to show anything on.
    if (PageSize() <= 0 || count <= 0)
        return 0;
    // A partly filled last page counts as a page: 10 entries at 4 per page give 2.5, rounded up to
    // 3.
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(PageSize())));
}

void GridLayoutPages::PlayPageSound(bool forward) const
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEvent(forward ? AudioConstants::SFX_MENU_CARD_PAGE_FORWARD : AudioConstants::SFX_MENU_CARD_PAGE_BACK);
}

// ---- Set-up ----

void GridLayoutPages::SetupGrid()
{
    // The order matters. The sort must be known before the arrow and the list are updated, the
    // children must be gathered and anchored before the first is measured, and the page count
    // needs the rows and columns.
    SetupSort();
    m_children.clear();
    m_currentPage = 1;
    if (!m_container)
        m_container = OwnRect();
    GetAndHideContainerChildren();
    HideAllChildren();
    AdjustSortImage();
    ApplyCurrentSortType();
    ResetChildrenAnchorPos();
    CalculateContainerCapacity();
    CalculateFinalRowsAndColumns();
    // Has to be 0 before the positioning call, which starts at this index and moves it forward as
    // it fills cells.
    m_indexOfFirstItemOnPage = 0;
    m_totalPages = PagesFor(static_cast<int>(m_children.size()));
    SetChildrenPosition();
}

// Lays out without sorting and always uses the object's own rectangle as container. The page count
// comes from the capacity passed in, not from the number of children found.
void GridLayoutPages::SetupGrid(int capacity)
{
    m_currentPage = 1;
    m_container = OwnRect();
    // A screen lays the grid out again for each tab: gathering onto the last call's list would
    // hold every child twice, and a first index left on a later page would not match page 1.
    m_children.clear();
    m_indexOfFirstItemOnPage = 0;
    GetAndHideContainerChildren();
    HideAllChildren();
    ResetChildrenAnchorPos();
    CalculateContainerCapacity();
    CalculateFinalRowsAndColumns();
    m_totalPages = PagesFor(capacity);
    SetChildrenPosition();
}

void GridLayoutPages::SetupLazyGrid()
{
    if (m_lazyChildren.empty())
        return;
    m_useLazyMode = true;
    // The kinds of this grid's own records, in list order: the class-wide counts may also hold
    // another grid's records.
    std::vector<std::pair<int, unsigned int>> kinds;
    for (const auto& record : m_lazyChildren) {
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == record->AwakeningTargetId(); });
        if (kind == kinds.end())
            kinds.emplace_back(record->AwakeningTargetId(), 1u);
        else
            ++kind->second;
    }
    // These point at the records themselves. The sort further down only reorders the shared
    // pointers that own them, so the builders remain valid.
    std::vector<const LazyChild*> builders;
    for (const auto& [id, count] : kinds)
        builders.push_back(std::find_if(m_lazyChildren.begin(), m_lazyChildren.end(),
                                        [id = id](const auto& r) { return r->AwakeningTargetId() == id; })->get());

    // One widget is built ahead of the others because the page size, which limits the pool, cannot
    // be worked out until a child has been measured.
    m_children.clear();
    if (AwakeningTarget* first = InstanceAwakeningTarget(*m_lazyChildren.front()))
        m_children.emplace_back(first->Widget);
    if (!m_container)
        m_container = OwnRect();
    CalculateContainerCapacity();
    CalculateFinalRowsAndColumns();
    SetupSort();
    AdjustSortImage();
    ApplyCurrentSortTypeLazy();
    m_currentPage = 1;
    m_indexOfFirstItemOnPage = 0;
    m_totalPages = PagesFor(static_cast<int>(m_lazyChildren.size()));

    const unsigned int pageSize = static_cast<unsigned int>(std::max(PageSize(), 0));
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        // A page can never show more widgets of one kind than it has cells. With 8 cells, a kind
        // with 30 records needs 8 widgets and a kind with 3 records needs 3.
        const unsigned int need = std::min(kinds[k].second, pageSize);
        while (true) {
            auto built = std::find_if(m_totalAwakeningTargetsInstanced.begin(), m_totalAwakeningTargetsInstanced.end(),
                                      [&](const auto& row) { return row.first == kinds[k].first; });
            // The count is read again on each pass and includes the widget built for measuring and
            // any from an earlier set-up, so a repeated set-up only tops the pool up.
            const unsigned int have = built == m_totalAwakeningTargetsInstanced.end() ? 0u : built->second;
            if (have >= need)
                break;
            AwakeningTarget* target = InstanceAwakeningTarget(*builders[k]);
            // A failed build leaves the count unchanged, so without this exit the loop would never
            // end.
            if (!target)
                break;
            m_children.emplace_back(target->Widget);
        }
    }
    // Replaces the list collected above with just the widgets bound to the first page, in cell
    // order. Only then can they be anchored and placed.
    UpdateTargetsBasedOnLazyChildren();
    ResetChildrenAnchorPos();
    SetChildrenPosition();
}

void GridLayoutPages::ClearLazyChild()
{
    m_lazyChildren.clear();
    // The counts belong to the class, so this clears them for every grid. The widgets already
    // pooled here are kept.
    LazyChild::ChildrenPerAwakeningTarget().clear();
}

void GridLayoutPages::ClearChildrens()
{
    m_children.clear();
    engine::Transform* own = GetSceneObject()->GetTransform();
    while (own->ChildCount() > 0) {
        const int before = own->ChildCount();
        engine::Object::DestroyImmediate(own->GetChild(0)->GetSceneObject());
        // Stops if destroying the child did not shorten the list, since the loop would otherwise
        // spin on the same child.
        if (own->ChildCount() >= before)
            break;
    }
}

void GridLayoutPages::OnDestroy()
{
    LazyChild::ChildrenPerAwakeningTarget().clear();
}

// ---- Pool ----

GridLayoutPages::AwakeningTarget* GridLayoutPages::InstanceAwakeningTarget(const LazyChild& childInstancer)
{
    std::unique_ptr<AwakeningTarget> target = childInstancer.InstanceAwakeningTarget();
    if (!target)
        return nullptr;
    // Inventory widgets are made under the screen's card holder and stretch over it; the page lays
    // out only its own children, each a cell in size.
    if (engine::SceneObject* widget = target->Widget.Get(); widget && widget->GetTransform()->Parent() != GetSceneObject()->GetTransform()) {
        auto* rect = dynamic_cast<engine::ui::RectTransform*>(widget->GetTransform());
        const bool stretches = rect && rect->AnchorMin() != rect->AnchorMax();
        // Read before the widget changes parent, because a stretched rectangle takes its size from
        // its parent.
        const engine::Rect shown = rect ? rect->GetRect() : engine::Rect{};
        widget->GetTransform()->SetParent(GetSceneObject()->GetTransform(), false);
        if (stretches) {
            const engine::Vector3 scale = rect->LocalScale();
            const bool cell = m_childSize.x > 0.0f && m_childSize.y > 0.0f && scale.x > 0.0f && scale.y > 0.0f;
            AnchorAtTopLeft(rect);
            // The size is divided by the scale because the scale is applied again on display: a
            // 200 by 300 cell at scale 0.5 needs 400 by 600. While no cell has been measured, the
            // widget keeps the size it had under its old parent.
            rect->SetSizeDelta(cell ? engine::Vector2{m_childSize.x / scale.x, m_childSize.y / scale.y}
                                    : engine::Vector2{shown.width, shown.height});
        }
    }
    m_awakeningTargets.push_back(std::move(target));
    IncrementTotalAwakeningTargetInstances(childInstancer.AwakeningTargetId());
    // The pool owns the target through a unique_ptr, so this pointer survives later growth of the
    // vector. Callers must not delete it.
    return m_awakeningTargets.back().get();
}

void GridLayoutPages::IncrementTotalAwakeningTargetInstances(int awakeningTargetId)
{
    for (auto& [id, count] : m_totalAwakeningTargetsInstanced)
        if (id == awakeningTargetId) {
            ++count;
            return;
        }
    m_totalAwakeningTargetsInstanced.emplace_back(awakeningTargetId, 1u);
}

// Looks for a free widget that fits the record, first the one at the same position as the cell,
// then any in the pool. If none fits, it builds a new one within the limit for that kind. Null
// means that the record cannot be shown on this page.
GridLayoutPages::AwakeningTarget* GridLayoutPages::TargetFor(const std::shared_ptr<LazyChild>& record, std::size_t cell)
{
    if (cell < m_awakeningTargets.size()) {
        AwakeningTarget* own = m_awakeningTargets[cell].get();
        if (!own->ActiveLazyChild && record->CanWakeUpOnTarget(*own))
            return own;
    }
    for (const auto& target : m_awakeningTargets)
        if (!target->ActiveLazyChild && record->CanWakeUpOnTarget(*target))
            return target.get();
    // A record of a kind that came after the set-up: its kind gets widgets up to a page's worth.
    unsigned int built = 0;
    for (const auto& [id, count] : m_totalAwakeningTargetsInstanced)
        if (id == record->AwakeningTargetId())
            built = count;
    // The same limit as in the set-up, one page of widgets per kind, keeps the pool from growing
    // as the user pages.
    if (built >= static_cast<unsigned int>(std::max(PageSize(), 0)))
        return nullptr;
    AwakeningTarget* target = InstanceAwakeningTarget(*record);
    if (!target || !record->CanWakeUpOnTarget(*target))
        return nullptr;
    // A widget built this late has missed the anchoring pass of the set-up, so it is prepared here
    // before it is bound.
    if (engine::SceneObject* widget = target->Widget.Get()) {
        widget->SetActive(false);
        AnchorAtTopLeft(widget->GetTransform());
    }
    return target;
}

void GridLayoutPages::UpdateTargetsBasedOnLazyChildren()
{
    m_children.clear();
    // TargetFor hands out only targets with no active record, so the whole pool is released before
    // the new page is bound.
    for (const auto& target : m_awakeningTargets)
        target->ShowLazyChild(nullptr);
    const std::size_t cells = static_cast<std::size_t>(std::max(PageSize(), 0));
    const std::size_t first = static_cast<std::size_t>(std::max(m_indexOfFirstItemOnPage, 0));
    // Covers one page of records and stops early at the end of the list. With 8 cells, a first
    // index of 16 and 20 records, it binds records 16 to 19.
    for (std::size_t i = 0; i < cells && first + i < m_lazyChildren.size(); ++i) {
        const std::shared_ptr<LazyChild>& record = m_lazyChildren[first + i];
        AwakeningTarget* target = TargetFor(record, i);
        // A record without a widget leaves no gap: the next one that is bound takes the next place
        // in the list and so the next cell.
        if (!target)
            continue;
        target->ShowLazyChild(record);
        m_children.push_back(target->Widget);
    }
}

// ---- Paging ----

void GridLayoutPages::ShowPage(int page, int firstIndex, bool forward, bool lazy)
{
    // The lazy binding hides the whole pool itself.
    if (!lazy)
        HideAllChildren();
    // Both fields must be set before the calls below, as the lazy binding and the eager
    // positioning start from the first index.
    m_currentPage = page;
    m_indexOfFirstItemOnPage = firstIndex;
    if (lazy)
        UpdateTargetsBasedOnLazyChildren();
    SetChildrenPosition();
    PlayPageSound(forward);
}

int GridLayoutPages::NextPageNumber() const
{
    // Wraps round: on page 3 of 3 the next page is 1, just as the page before 1 is the last one.
    return m_currentPage + 1 > m_totalPages ? 1 : m_currentPage + 1;
}

int GridLayoutPages::PrevPageNumber() const
{
    return m_currentPage - 1 <= 0 ? m_totalPages : m_currentPage - 1;
}

void GridLayoutPages::OnNextPage()
{
    if (m_useLazyMode)
        return OnNextPageLazy();
    // Both arguments are worked out before ShowPage changes the current page, so they agree. From
    // page 2 of 4 with 6 cells this shows page 3, starting at index 12.
    if (m_totalPages > 0)
        ShowPage(NextPageNumber(), PageSize() * (NextPageNumber() - 1), true, false);
}

void GridLayoutPages::OnPrevPage()
{
    if (m_useLazyMode)
        return OnPrevPageLazy();
    if (m_totalPages > 0)
        ShowPage(PrevPageNumber(), PageSize() * (PrevPageNumber() - 1), false, false);
}

void GridLayoutPages::OnFirstPage()
{
    if (m_useLazyMode)
        return OnFirstPageLazy();
    ShowPage(1, 0, false, false);
}

void GridLayoutPages::OnLastPage()
{
    if (m_useLazyMode)
        return OnLastPageLazy();
    if (m_totalPages > 0)
        ShowPage(m_totalPages, PageSize() * (m_totalPages - 1), true, false);
}

void GridLayoutPages::OnNextPage(int /*ignored*/)
{
    if (m_totalPages > 0)
        ShowPage(NextPageNumber(), 0, true, false);
}

void GridLayoutPages::OnNextPageLazy()
{
    if (m_totalPages > 0)
        ShowPage(NextPageNumber(), PageSize() * (NextPageNumber() - 1), true, true);
}

void GridLayoutPages::OnPrevPageLazy()
{
    if (m_totalPages > 0)
        ShowPage(PrevPageNumber(), PageSize() * (PrevPageNumber() - 1), false, true);
}

void GridLayoutPages::OnFirstPageLazy()
{
    ShowPage(1, 0, false, true);
}

void GridLayoutPages::OnLastPageLazy()
{
    if (m_totalPages > 0)
        ShowPage(m_totalPages, PageSize() * (m_totalPages - 1), true, true);
}

void GridLayoutPages::ReloadCurrentPage()
{
    m_totalPages = PagesFor(static_cast<int>(m_lazyChildren.size()));
    // Removing records can make the current page vanish. On page 3 with 9 records and 4 cells,
    // losing one record leaves 2 pages, so page 2 is shown from index 4.
    if (m_currentPage > m_totalPages)
        m_currentPage = m_totalPages;
    // With every record gone the grid stays on page 1, empty.
    if (m_currentPage < 1)
        m_currentPage = 1;
    m_indexOfFirstItemOnPage = PageSize() * (m_currentPage - 1);
    UpdateTargetsBasedOnLazyChildren();
    SetChildrenPosition();
}

// ---- Sorting ----

void GridLayoutPages::SetSort()
{
    if (m_useLazyMode)
        return SetSortLazy();
    // Saved because SetupGrid and OnFirstPage both go back to page 1; the page is restored once
    // the list has been sorted again.
    const int page = m_currentPage;
    if (const TeamManager* teams = FindSingleton<TeamManager>())
        m_currentSort = teams->CurrentSort();
    SetupGrid();
    OnFirstPage();
    // OnFirstPage has just activated the cells of page 1, which would otherwise remain visible on
    // top of the restored page.
    HideAllChildren();
    m_currentPage = page;
    // Worked out anew because the layout passes above have moved the index. With 2 rows, 4 columns
    // and page 3 it is 16.
    m_indexOfFirstItemOnPage = m_rows * (page - 1) * m_columns;
    SetChildrenPosition();
    UpdateCardsForSort();
}

void GridLayoutPages::SetSortLazy()
{
    // Without comparers nothing at all happens here: no new sort is taken over and the event is
    // not raised.
    if (!m_lazyChildrenComparers)
        return;
    if (const TeamManager* teams = FindSingleton<TeamManager>())
        m_currentSort = teams->CurrentSort();
    SetupSort();
    AdjustSortImage();
    ApplyCurrentSortTypeLazy();
    // The page and first index are left alone, so the user stays on the same page and sees the
    // records that now fall there.
    UpdateTargetsBasedOnLazyChildren();
    ResetChildrenAnchorPos();
    SetChildrenPosition();
    // Raised last, so that listeners find the new order already bound and positioned.
    ChildrenSorted.Raise();
}

void GridLayoutPages::SetupSort()
{
    TeamManager* teams = FindSingleton<TeamManager>();
    if (!teams)
        return;
    if (const CardSortScreen* screen = FindCardSortScreen()) {
        m_currentSort = teams->*screen->m_sort;
        m_currentDirection = teams->*screen->m_direction;
    } else {
        m_currentSort = teams->CurrentSort();
        m_currentDirection = teams->CurrentDirection();
    }
    // Writes the chosen pair back as the current one, so that other readers of TeamManager see the
    // sort this grid uses. If no screen matched, the values are simply the ones just read.
    teams->CurrentSort(m_currentSort);
    teams->CurrentDirection(m_currentDirection);
}

void GridLayoutPages::ApplyCurrentSortType()
{
    if (InSortRange(m_currentSort)) {
        if (engine::ui::Text* text = sortText.Get())
            if (auto* label = text->GetSceneObject()->GetComponent<LocaliseText>())
                label->SetText(std::string(SortKey(m_currentSort)), std::nullopt);
        // The direction is stored as a number, and any value other than 0 means descending.
        const bool descending = m_currentDirection != 0;
        const CardSort sort = m_currentSort;
        // Stable, so a comparer that does not order every pair strictly cannot upset the sort.
        std::stable_sort(m_children.begin(), m_children.end(), [&](const Node& a, const Node& b) {
            return a && b && CompareChildren(sort, descending, *a.Get(), *b.Get()) < 0;
        });
    }
    // Runs even when the sort is out of range; in that case the order and the label are left
    // untouched.
    UpdateCardsForSort();
}

void GridLayoutPages::UpdateCardsForSort()
{
    for (const Node& child : m_children)
        if (engine::SceneObject* node = child.Get())
            if (UICard* card = node->GetComponent<UICard>())
                card->UpdateUIForSort(m_currentSort);
}

void GridLayoutPages::ApplyCurrentSortTypeLazy()
{
    if (!m_lazyChildrenComparers)
        return;
    if (InSortRange(m_currentSort)) {
        if (engine::ui::Text* text = sortText.Get())
            if (auto* label = text->GetSceneObject()->GetComponent<LocaliseText>())
                label->SetText(std::string(SortKey(m_currentSort)), std::nullopt);
        // A sort without a comparer keeps the records in their present order, although the label
        // has already changed.
        if (LazyChildrenComparers::LazyChildComparer* comparer = m_lazyChildrenComparers->ForSort(m_currentSort)) {
            // The direction is state held on the comparer, so it is set for every sort, before
            // BeginSort and the first comparison.
            comparer->Descending = m_currentDirection != 0;
            comparer->BeginSort();
            std::stable_sort(m_lazyChildren.begin(), m_lazyChildren.end(),
                             [comparer](const auto& a, const auto& b) { return comparer->Compare(*a, *b) < 0; });
        }
    }
    // Every record is told the sort, not just those on the page, because any of them may be bound
    // to a widget later.
    for (const auto& record : m_lazyChildren)
        record->CurrentCardSort(m_currentSort);
}

void GridLayoutPages::AdjustSortImage()
{
    // A negative x scale mirrors the image sideways for descending; the other two factors stay the
    // same.
    if (engine::ui::Image* arrow = sortImage.Get())
        arrow->GetSceneObject()->GetTransform()->SetLocalScale({m_currentDirection != 0 ? -1.0f : 1.0f, 1.2f, 1.0f});
}

// ---- Layout ----

std::vector<engine::SceneObject*> GridLayoutPages::GetActiveChildrens() const
{
    std::vector<engine::SceneObject*> active;
    // Counted from the page number and not from the first index, which the eager positioning has
    // already moved on. Page 2 with 4 cells and 7 children gives indices 4 to 6.
    const int first = PageSize() * (m_currentPage - 1);
    for (int i = std::max(first, 0); i < first + PageSize() && i < static_cast<int>(m_children.size()); ++i)
        if (engine::SceneObject* child = m_children[static_cast<std::size_t>(i)].Get())
            active.push_back(child);
    return active;
}

void GridLayoutPages::CalculateContainerCapacity()
{
    // With nothing to measure, the previous cell size and capacities are kept.
    if (m_children.empty() || !m_children.front())
        return;
    engine::SceneObject& child = *m_children.front().Get();
    const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(child.GetTransform());
    const engine::ui::RectTransform* container = Container();
    if (!rect || !container)
        return;
    const engine::Vector3 scale = rect->LocalScale();
    // The local scale is included, so this is the size the child takes up in the container and not
    // its raw rectangle.
    m_childSize = {rect->GetRect().width * scale.x, rect->GetRect().height * scale.y};
    const engine::Rect area = container->GetRect();
    // A child of no size, or no room, leaves no cell rather than a meaningless count.
    const float cellHeight = m_childSize.y + static_cast<float>(m_top);
    const auto fit = [](float room, float size) {
        // Written as negated tests so that a NaN size or room also ends up as 0.
        if (!(size > 0.0f) || !(room >= size))
            return 0;
        const float count = room / size;
        // The cap keeps the conversion to int in range when the size is tiny. Otherwise the
        // fraction is cut off: a room of 1000 and a size of 240 give 4.
        return count >= 1e9f ? 1'000'000'000 : static_cast<int>(count);
    };
    m_horizontalCapacity = fit(area.width, m_childSize.x);
    // The top margin is counted once per row, so a height of 700 with children of 300 and a margin
    // of 20 fits 2 rows.
    m_verticalCapacity = fit(area.height, cellHeight);
}

// Works out how many cells a page would have for a given child, without placing anything. The cell
// size, rows and columns it finds stay stored for later calls.
int GridLayoutPages::CalculateContainerCapacity(engine::SceneObject& child)
{
    if (!m_container)
        m_container = OwnRect();
    AnchorAtTopLeft(child.GetTransform());
    // The measuring code looks at the first entry of the list, so the real list is set aside, the
    // child stands in for it, and the list is put back afterwards.
    std::vector<Node> kept = std::move(m_children);
    m_children = {Node(&child)};
    CalculateContainerCapacity();
    m_children = std::move(kept);
    CalculateFinalRowsAndColumns();
    return m_columns * m_rows;
}

void GridLayoutPages::CalculateFinalRowsAndColumns()
{
    // A fixed count is used only if it is set and fits: 3 columns with room for 5 stay 3, while 6
    // become 5. The result replaces the configured count.
    m_columns = m_fixedColumns && m_columns != 0 && m_columns <= m_horizontalCapacity ? m_columns : m_horizontalCapacity;
    m_rows = m_fixedRows && m_rows != 0 && m_rows <= m_verticalCapacity ? m_rows : m_verticalCapacity;
}

void GridLayoutPages::SetChildrenPosition()
{
    const engine::ui::RectTransform* container = Container();
    const float width = container ? container->GetRect().width : 0.0f;
    // Centres the columns by halving the leftover width. A width of 1000 with 4 columns of 200 and
    // a spacing of 10 leaves 170, so the margin is 85.
    m_left = (static_cast<int>(width) - m_spacing * (m_columns - 1) - m_columns * static_cast<int>(m_childSize.x)) / 2;
    std::size_t lazyIndex = 0;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_columns; ++c) {
            engine::SceneObject* child = nullptr;
            if (m_useLazyMode) {
                // The lazy list holds only the current page, so running out of it means that the
                // remaining cells are empty.
                if (lazyIndex >= m_children.size())
                    return;
                child = m_children[lazyIndex++].Get();
            } else {
                if (m_indexOfFirstItemOnPage < 0 || m_indexOfFirstItemOnPage >= static_cast<int>(m_children.size()))
                    continue;
                // Moves the first index past each child placed, so after a full page it points at
                // the start of the next one. Whoever calls this again must set it first.
                child = m_children[static_cast<std::size_t>(m_indexOfFirstItemOnPage++)].Get();
                if (child)
                    child->SetActive(true);
            }
            auto* rect = child ? dynamic_cast<engine::ui::RectTransform*>(child->GetTransform()) : nullptr;
            if (!rect)
                continue;
            // Gives the centre of the cell. With a margin of 85, cells 200 wide and a spacing of
            // 10, column 0 is at 186 and column 1 at 397, as one extra unit is added per column.
            const float x = m_childSize.x * static_cast<float>(c) + static_cast<float>(c + 1 + m_left) +
                            static_cast<float>(m_spacing * c) + m_childSize.x / 2.0f;
            // Counts downwards from the top edge, hence the negative values. With cells 300 high,
            // a spacing of 10 and no top margin, row 0 is at -149 and row 1 at -458.
            const float y = static_cast<float>(r + 1 - m_top) - m_childSize.y * static_cast<float>(r) -
                            static_cast<float>(m_spacing * r) - m_childSize.y / 2.0f;
            rect->SetAnchoredPosition({x, y});
        }
    }
}

void GridLayoutPages::ResetChildrenAnchorPos()
{
    engine::Transform* own = GetSceneObject()->GetTransform();
    // Goes through the transform's children and not m_children, so pooled widgets that are not on
    // the current page are anchored too.
    for (int i = 0; i < own->ChildCount(); ++i)
        AnchorAtTopLeft(own->GetChild(i));
}

void GridLayoutPages::GetAndHideContainerChildren()
{
    engine::Transform* own = GetSceneObject()->GetTransform();
    for (int i = 0; i < own->ChildCount(); ++i) {
        engine::SceneObject* child = own->GetChild(i)->GetSceneObject();
        child->SetActive(false);
        // Appends without clearing, so callers empty the list first. The children stay hidden
        // until the positioning step activates those on the page.
        m_children.emplace_back(child);
    }
}

void GridLayoutPages::HideAllChildren()
{
    for (const Node& child : m_children)
        if (engine::SceneObject* node = child.Get())
            node->SetActive(false);
}

void GridLayoutPages::UpdateyTotalPages()
{
    // In lazy mode m_children covers a single page, so the records have to be counted instead.
    m_totalPages = PagesFor(m_useLazyMode ? static_cast<int>(m_lazyChildren.size()) : static_cast<int>(m_children.size()));
}
