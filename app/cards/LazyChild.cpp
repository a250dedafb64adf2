/*
 * Keeps the class-wide count of records per widget kind, builds widgets for a grid's pool, and
 * swaps which record a pooled widget shows. SetAwakeningTargetType stores a kind's id and factory
 * and then calls Register, which counts the record; InstanceAwakeningTarget later runs that
 * factory. When the record changes, ShowLazyChild hides the widget, releases the old record and
 * fills the widget from the new one.
 */
#include "app/cards/LazyChild.h"

#include <algorithm>

LazyChild::~LazyChild()
{
    // Only the pointer is cleared; the count stays, since it tallies records constructed and not
    // records alive.
    for (auto& [id, info] : s_childrenPerAwakeningTarget)
        if (info.ALazyChild == this)
            info.ALazyChild = nullptr;
}

int LazyChild::NextKindId()
{
    // Ids start at 1, because 0 means that no kind was recorded.
    static int s_next = 0;
    return ++s_next;
}

void LazyChild::Register()
{
    auto entry = std::find_if(s_childrenPerAwakeningTarget.begin(), s_childrenPerAwakeningTarget.end(),
                              [this](const auto& row) { return row.first == m_awakeningTargetId; });
    if (entry != s_childrenPerAwakeningTarget.end()) {
        entry->second.IncrementCount();
        return;
    }
    // The count starts at 1 by default, so it already includes this record: three records of one
    // kind give 1, 2, 3.
    ChildrenPerAwakeningTargetInfo info;
    info.ALazyChild = this;
    s_childrenPerAwakeningTarget.emplace_back(m_awakeningTargetId, info);
}

std::unique_ptr<AwakeningTarget> LazyChild::InstanceAwakeningTarget() const
{
    if (!m_awakeningTargetType)
        return nullptr;
    std::unique_ptr<AwakeningTarget> target = m_awakeningTargetType();
    target->m_kindId = m_awakeningTargetId;
    return target;
}

void AwakeningTarget::ShowLazyChild(std::shared_ptr<LazyChild> child)
{
    engine::SceneObject* widget = Widget.Get();
    if (widget)
        widget->SetActive(false);
    if (child == ActiveLazyChild)
        return;
    // Moved out first: the record's release may hand the widget on.
    if (std::shared_ptr<LazyChild> previous = std::move(ActiveLazyChild))
        previous->OnDisable(*this);
    ActiveLazyChild = std::move(child);
    if (!ActiveLazyChild)
        return;
    if (widget)
        widget->SetActive(true);
    ActiveLazyChild->UpdateAwakeningTarget(*this);
}

LazyChildrenComparers::LazyChildComparer* LazyChildrenComparers::ForSort(CardSort sort) const
{
    switch (sort) {
    case CardSort::SortAttack: return CompareCardByAttack.get();
    case CardSort::SortDefense: return CompareCardByDefense.get();
    case CardSort::SortLevel: return CompareCardByLevel.get();
    case CardSort::SortName: return CompareCardByName.get();
    case CardSort::SortNewest: return CompareCardByNewest.get();
    case CardSort::SortPrice: return CompareCardByPrice.get();
    case CardSort::SortRank: return CompareCardByRank.get();
    case CardSort::SortValue: return CompareCardByValue.get();
    case CardSort::SortPosition: return CompareCardByPosition.get();
    default: return nullptr;
    }
}
