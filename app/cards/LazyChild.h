#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "gamedata/teams/TeamTypes.h"

class AwakeningTarget;

/// A card or item a lazy grid shows without a widget of its own: it fills the widget of the
/// grid's pool it is given and releases it again. A screen derives one record per widget kind;
/// its constructor stores the card or item and calls SetAwakeningTargetType<Kind>().
class LazyChild
{
public:
    struct ChildrenPerAwakeningTargetInfo
    {
        unsigned int TotalChildrenUsingAwakeningTarget = 1;
        /// The record that registered the kind first; cleared when that record goes.
        LazyChild* ALazyChild = nullptr;
        void IncrementCount() { ++TotalChildrenUsingAwakeningTarget; }
    };
    /// Kinds in the order they were first registered.
    using KindCounts = std::vector<std::pair<int, ChildrenPerAwakeningTargetInfo>>;

    LazyChild() = default;
    LazyChild(const LazyChild&) = delete;
    LazyChild& operator=(const LazyChild&) = delete;
    virtual ~LazyChild();

    /// Records constructed per widget kind since the map was last emptied (by ClearLazyChild or a
    /// grid's destruction), whether added to a grid or not. Main thread only.
    static KindCounts& ChildrenPerAwakeningTarget() { return s_childrenPerAwakeningTarget; }

    /// The stable id of widget kind T, the same for the whole run.
    template <class T>
    static int KindId()
    {
        static const int id = NextKindId();
        return id;
    }

    /// Records widget kind T and counts this record under it.
    template <class T>
    void SetAwakeningTargetType()
    {
        m_awakeningTargetId = KindId<T>();
        m_awakeningTargetType = [] { return std::unique_ptr<AwakeningTarget>(std::make_unique<T>()); };
        Register();
    }

    /// 0 until a kind was recorded.
    int AwakeningTargetId() const { return m_awakeningTargetId; }
    /// A new widget of the record's kind; none when no kind was recorded.
    std::unique_ptr<AwakeningTarget> InstanceAwakeningTarget() const;

    /// Fills the target's widget from this record.
    virtual void UpdateAwakeningTarget(AwakeningTarget& target) = 0;
    /// This record is losing the target: undo what it set there.
    virtual void OnDisable(AwakeningTarget& /*target*/) {}
    /// Whether this record can be shown on the target.
    virtual bool CanWakeUpOnTarget(const AwakeningTarget& /*target*/) const { return true; }
    virtual void WarmUp() { m_isWarmed = true; }
    virtual void ColdDown() { m_isWarmed = false; }

    CardSort CurrentCardSort() const { return m_currentCardSort; }
    void CurrentCardSort(CardSort sort) { m_currentCardSort = sort; }
    bool IsWarmed() const { return m_isWarmed; }
    void IsWarmed(bool value) { m_isWarmed = value; }

private:
    static int NextKindId();
    void Register();

    static inline KindCounts s_childrenPerAwakeningTarget;

    CardSort m_currentCardSort = CardSort::SortAttack;
    bool m_isWarmed = false;
    int m_awakeningTargetId = 0;
    std::unique_ptr<AwakeningTarget> (*m_awakeningTargetType)() = nullptr;
};

/// One reusable widget of a lazy grid's pool. A kind's parameterless constructor builds the
/// widget and stores it in Widget.
class AwakeningTarget
{
public:
    virtual ~AwakeningTarget() = default;

    /// Hands the widget to `child`, or empties it for none: the record shown before is released
    /// first, and the widget stays hidden while it shows none.
    virtual void ShowLazyChild(std::shared_ptr<LazyChild> child);

    /// The widget kind's id, set when the grid builds it.
    int KindId() const { return m_kindId; }

    engine::Ref<engine::SceneObject> Widget;
    /// Kept alive while shown, so a record taken out of the grid can still be released.
    std::shared_ptr<LazyChild> ActiveLazyChild;

private:
    friend class LazyChild;
    int m_kindId = 0;
};

/// A screen's nine record orderings, one per sort kind; a missing one leaves that order alone.
class LazyChildrenComparers
{
public:
    /// An ordering of two records: negative puts `x` first, positive `y`.
    class LazyChildComparer
    {
    public:
        virtual ~LazyChildComparer() = default;
        virtual int Compare(const LazyChild& /*x*/, const LazyChild& /*y*/) const { return 0; }
        /// Called by the grid once before each sort, after Descending is set.
        virtual void BeginSort() {}
        bool Descending = true;
    };

    virtual ~LazyChildrenComparers() = default;

    /// The comparer of a sort kind; none outside 0-8 or when the screen gave none.
    LazyChildComparer* ForSort(CardSort sort) const;

    std::unique_ptr<LazyChildComparer> CompareCardByAttack;
    std::unique_ptr<LazyChildComparer> CompareCardByDefense;
    std::unique_ptr<LazyChildComparer> CompareCardByLevel;
    std::unique_ptr<LazyChildComparer> CompareCardByName;
    std::unique_ptr<LazyChildComparer> CompareCardByNewest;
    std::unique_ptr<LazyChildComparer> CompareCardByPosition;
    std::unique_ptr<LazyChildComparer> CompareCardByPrice;
    std::unique_ptr<LazyChildComparer> CompareCardByRank;
    std::unique_ptr<LazyChildComparer> CompareCardByValue;
};
