#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "app/cards/LazyChild.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/teams/TeamTypes.h"

/// The paged grid of card widgets every card screen uses: rows and columns inside a rectangle,
/// one page at a time, ordered by one of the nine sorts. In plain mode the children are the grid
/// object's own children; in lazy mode they are records shown on a small pool of reusable
/// widgets, at most one page's worth per widget kind. Main thread only.
class GridLayoutPages : public engine::Behaviour
{
public:
    using LazyChild = ::LazyChild;
    using AwakeningTarget = ::AwakeningTarget;
    using LazyChildrenComparers = ::LazyChildrenComparers;
    using Node = engine::Ref<engine::SceneObject>;

    /// An ordering of two plain children: negative puts `one` first, positive `two`.
    class ChildComparer
    {
    public:
        virtual ~ChildComparer() = default;
        virtual int Compare(engine::SceneObject& one, engine::SceneObject& two) const = 0;
    };
    template <CardSort Sort, bool Descending>
    class CardComparer final : public ChildComparer
    {
    public:
        int Compare(engine::SceneObject& one, engine::SceneObject& two) const override
        {
            return CompareChildren(Sort, Descending, one, two);
        }
    };
    using CompareCardByAttackAscending = CardComparer<CardSort::SortAttack, false>;
    using CompareCardByAttackDescending = CardComparer<CardSort::SortAttack, true>;
    using CompareCardByDefenseAscending = CardComparer<CardSort::SortDefense, false>;
    using CompareCardByDefenseDescending = CardComparer<CardSort::SortDefense, true>;
    using CompareCardByLevelAscending = CardComparer<CardSort::SortLevel, false>;
    using CompareCardByLevelDescending = CardComparer<CardSort::SortLevel, true>;
    using CompareCardByNameAscending = CardComparer<CardSort::SortName, false>;
    using CompareCardByNameDescending = CardComparer<CardSort::SortName, true>;
    using CompareCardByNewestAscending = CardComparer<CardSort::SortNewest, false>;
    using CompareCardByNewestDescending = CardComparer<CardSort::SortNewest, true>;
    using CompareCardByPositionAscending = CardComparer<CardSort::SortPosition, false>;
    using CompareCardByPositionDescending = CardComparer<CardSort::SortPosition, true>;
    using CompareCardByPriceAscending = CardComparer<CardSort::SortPrice, false>;
    using CompareCardByPriceDescending = CardComparer<CardSort::SortPrice, true>;
    using CompareCardByRankAscending = CardComparer<CardSort::SortRank, false>;
    using CompareCardByRankDescending = CardComparer<CardSort::SortRank, true>;
    using CompareCardByValueAscending = CardComparer<CardSort::SortValue, false>;
    using CompareCardByValueDescending = CardComparer<CardSort::SortValue, true>;

    /// The order of a sort and direction. Athlete cards carry a UICard, item cards a
    /// UIInventoryCard. The name sort's ascending direction runs from Z to A.
    static int CompareChildren(CardSort sort, bool descending, engine::SceneObject& one, engine::SceneObject& two);
    /// The label key of a sort kind ("team_sort_attack" …); empty outside 0-8.
    static std::string_view SortKey(CardSort sort);

    /// Raised after a lazy grid was re-sorted by SetSort.
    static inline engine::Event<> ChildrenSorted;

    // Set-up.
    void SetupGrid();
    /// Layout for a known item count, without sorting, showing page 1 of the grid's current children.
    void SetupGrid(int capacity);
    void SetupLazyGrid();
    void AddLazyChild(std::shared_ptr<LazyChild> child) { m_lazyChildren.push_back(std::move(child)); }
    /// Empties the records and the class-wide per-kind counts; the widget pool stays.
    void ClearLazyChild();
    void SetLazyChildrenComparers(std::shared_ptr<LazyChildrenComparers> comparers)
    {
        m_lazyChildrenComparers = std::move(comparers);
    }
    /// Destroys every child object of the grid at once.
    void ClearChildrens();

    // Paging; each wraps and plays its page sound.
    void OnNextPage();
    void OnPrevPage();
    void OnFirstPage();
    void OnLastPage();
    /// Next page, filled from the first child on.
    void OnNextPage(int ignored);
    void OnNextPageLazy();
    void OnPrevPageLazy();
    void OnFirstPageLazy();
    void OnLastPageLazy();
    /// After records were added or removed: recounts the pages and shows the current one again.
    void ReloadCurrentPage();

    // Sorting.
    void SetSort();
    void SetupSort();
    void ApplyCurrentSortType();
    void ApplyCurrentSortTypeLazy();
    void AdjustSortImage();

    // Queries and layout steps.
    std::vector<engine::SceneObject*> GetActiveChildrens() const;
    void CalculateContainerCapacity();
    int CalculateContainerCapacity(engine::SceneObject& child);
    void CalculateFinalRowsAndColumns();
    void SetChildrenPosition();
    void ResetChildrenAnchorPos();
    void GetAndHideContainerChildren();
    void HideAllChildren();
    void UpdateyTotalPages();
    int ReturnHackCapacity() const { return m_rows * m_columns; }
    /// Shows the current page's records on the pool.
    void UpdateTargetsBasedOnLazyChildren();
    AwakeningTarget* InstanceAwakeningTarget(const LazyChild& childInstancer);
    void IncrementTotalAwakeningTargetInstances(int awakeningTargetId);

    bool UseLazyMode() const { return m_useLazyMode; }
    void UseLazyMode(bool value) { m_useLazyMode = value; }
    const std::vector<Node>& ChildrenInPage() const { return m_children; }
    const std::vector<std::shared_ptr<LazyChild>>& LazyChildren() const { return m_lazyChildren; }
    std::vector<std::shared_ptr<LazyChild>>& LazyChildren() { return m_lazyChildren; }
    const std::vector<std::unique_ptr<AwakeningTarget>>& AwakeningTargets() const { return m_awakeningTargets; }
    int TotalPages() const { return m_totalPages; }
    void TotalPages(int value) { m_totalPages = value; }
    int CurrentPage() const { return m_currentPage; }
    void CurrentPage(int value) { m_currentPage = value; }
    CardSort CurrentSort() const { return m_currentSort; }
    int CurrentDirection() const { return m_currentDirection; }
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    int HorizontalCapacity() const { return m_horizontalCapacity; }
    int VerticalCapacity() const { return m_verticalCapacity; }
    int Left() const { return m_left; }
    engine::Vector2 ChildSize() const { return m_childSize; }

    // Set up with the screen's layout.
    engine::Ref<engine::ui::RectTransform> m_container;
    bool m_fixedColumns = false;
    int m_columns = 1;
    bool m_fixedRows = false;
    int m_rows = 1;
    int m_top = 0;
    int m_spacing = 0;
    /// Carries the localised label that names the sort.
    engine::Ref<engine::ui::Text> sortText;
    /// The direction arrow.
    engine::Ref<engine::ui::Image> sortImage;

protected:
    void OnDestroy() override;

private:
    engine::ui::RectTransform* OwnRect() const;
    engine::ui::RectTransform* Container() const;
    int PageSize() const { return m_rows * m_columns; }
    /// Pages of `count` items; none while a page holds nothing.
    int PagesFor(int count) const;
    void PlayPageSound(bool forward) const;
    /// Page operations in the grid's mode: plain hides and places, lazy binds the pool and places.
    void ShowPage(int page, int firstIndex, bool forward, bool lazy);
    /// The page after and before the current one, wrapping round.
    int NextPageNumber() const;
    int PrevPageNumber() const;
    /// A free pool widget the record accepts, built when its kind has fewer than a page's worth.
    AwakeningTarget* TargetFor(const std::shared_ptr<LazyChild>& record, std::size_t cell);
    void UpdateCardsForSort();
    void SetSortLazy();

    bool m_useLazyMode = false;
    std::vector<Node> m_children;
    std::vector<std::shared_ptr<LazyChild>> m_lazyChildren;
    std::vector<std::unique_ptr<AwakeningTarget>> m_awakeningTargets;
    std::shared_ptr<LazyChildrenComparers> m_lazyChildrenComparers;
    /// Widgets built per kind, in the order the kinds were first built.
    std::vector<std::pair<int, unsigned int>> m_totalAwakeningTargetsInstanced;
    int m_horizontalCapacity = 0;
    int m_verticalCapacity = 0;
    int m_left = 0;
    int m_totalPages = 0;
    int m_currentPage = 0;
    int m_indexOfFirstItemOnPage = 0;
    engine::Vector2 m_childSize;
    CardSort m_currentSort = CardSort::SortAttack;
    int m_currentDirection = 0;
};
