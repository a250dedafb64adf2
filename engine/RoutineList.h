#pragma once

namespace engine {

namespace detail {
struct RoutineEntry;
}

class RoutineRunner;

/// The routines started on one owner (a scene object or a behaviour), in start order, linked
/// through the runner's entries. The owner keeps it, so stopping its routines needs no look-up;
/// it must not go while it holds routines (owners stop theirs before they go).
class RoutineList
{
public:
    RoutineList() = default;
    RoutineList(const RoutineList&) = delete;
    RoutineList& operator=(const RoutineList&) = delete;

    bool Empty() const { return m_first == nullptr; }

private:
    friend class RoutineRunner;

    detail::RoutineEntry* m_first = nullptr;
    detail::RoutineEntry* m_last = nullptr;
    // Which of an entry's two links this list runs through: the object's or the behaviour's.
    int m_slot = 0;
};

}  // namespace engine
