#pragma once

#include <stack>
#include <vector>

#include "core/pools/ObjectPool.h"

/// A shared pool of empty lists for scratch work. Lists come back cleared (capacity kept) and
/// stay in the pool for the whole run. Main thread only.
template <class T>
class ListPool
{
public:
    /// An idle list, or a new empty one. It stays valid for the whole run; give it back with Release.
    static std::vector<T>* Get() { return s_ListPool().Get(); }
    /// Clears the list and returns it to the pool.
    static void Release(std::vector<T>* list) { s_ListPool().Release(list); }

    static ObjectPool<std::vector<T>>& s_ListPool()
    {
        // Never destroyed, so a list given back during static destruction still has a pool.
        static auto* pool = new ObjectPool<std::vector<T>>({}, [](std::vector<T>& list) { list.clear(); });
        return *pool;
    }
};

/// The same over stacks.
template <class T>
class StackPool
{
public:
    static std::stack<T>* Get() { return s_StackPool().Get(); }
    static void Release(std::stack<T>* stack) { s_StackPool().Release(stack); }

    static ObjectPool<std::stack<T>>& s_StackPool()
    {
        static auto* pool = new ObjectPool<std::stack<T>>({}, [](std::stack<T>& stack) { stack = std::stack<T>(); });
        return *pool;
    }
};

/// Borrows a list from ListPool<T> on first use and gives it back when the scope ends, on every
/// path out of it.
template <class T>
class ListPoolScope
{
public:
    ListPoolScope() = default;
    ~ListPoolScope() { Dispose(); }
    ListPoolScope(const ListPoolScope&) = delete;
    ListPoolScope& operator=(const ListPoolScope&) = delete;

    /// Valid until the scope is disposed.
    std::vector<T>& List()
    {
        if (!m_list)
            m_list = ListPool<T>::Get();
        return *m_list;
    }

    /// Gives the list back, if one was taken.
    void Dispose()
    {
        if (!m_list)
            return;
        ListPool<T>::Release(m_list);
        m_list = nullptr;
    }

private:
    std::vector<T>* m_list = nullptr;
};
