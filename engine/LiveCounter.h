#pragma once

#include <atomic>

namespace engine {

/// Counts the live objects of a class that holds one as a member, so that a search for them
/// (FindObjectsOfType, run by several engine passes every frame) is skipped while there are none.
template <class T>
class LiveCounter
{
public:
    LiveCounter() noexcept { ++s_count; }
    LiveCounter(const LiveCounter&) noexcept { ++s_count; }
    LiveCounter& operator=(const LiveCounter&) noexcept = default;
    ~LiveCounter() { --s_count; }

    static int Count() { return s_count.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<int> s_count{0};
};

}  // namespace engine
