#pragma once

#include <algorithm>
#include <atomic>
#include <vector>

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

/// Keeps the live objects of a component class that holds one as a member (constructed with
/// `this`), in no particular order: a few such components among thousands of others are found by
/// ordering these rather than by walking every object, which matters where the scenes change
/// nearly every frame. Main thread only.
template <class T>
class LiveRegistry
{
public:
    explicit LiveRegistry(T* self) : m_self(self) { s_live.push_back(self); }
    LiveRegistry(const LiveRegistry&) = delete;
    LiveRegistry& operator=(const LiveRegistry&) = delete;
    ~LiveRegistry()
    {
        const auto it = std::find(s_live.begin(), s_live.end(), m_self);
        if (it == s_live.end())
            return;
        *it = s_live.back();
        s_live.pop_back();
    }

    static int Count() { return static_cast<int>(s_live.size()); }
    static const std::vector<T*>& Objects() { return s_live; }

private:
    T* m_self;
    static inline std::vector<T*> s_live;
};

}  // namespace engine
