#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/util/Exceptions.h"
#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

/// Small operations on lists (std::vector) for hot code and random picks. Random draws come from
/// the engine's shared generator, so a seeded run replays. "Default" is the element type's empty
/// value (none for a pointer, zero for a number).
class ListUtils
{
public:
    template <class C>
    static bool Empty(const C& list)
    {
        return list.size() == 0;
    }
    /// An absent list counts as empty.
    template <class C>
    static bool EmptyOrNull(const C* list)
    {
        return list == nullptr || list->size() == 0;
    }

    /// Nothing when `count` is 0 or less.
    template <class T>
    static void Add(std::vector<T>& list, const T& item, int count)
    {
        for (int i = 0; i < count; ++i)
            list.push_back(item);
    }

    template <class T>
    static void AddIfNotExist(std::vector<T>& list, const T& item)
    {
        if (std::find(list.begin(), list.end(), item) == list.end())
            list.push_back(item);
    }

    template <class T>
    static T First(const std::vector<T>& list)
    {
        return list.empty() ? T{} : list.front();
    }

    /// The element `countBack` places before the last; default when there is none.
    template <class T>
    static T Last(const std::vector<T>& list, int countBack = 0)
    {
        const long long index = static_cast<long long>(list.size()) - 1 - countBack;
        if (countBack < 0 || index < 0)
            return T{};
        return list[static_cast<std::size_t>(index)];
    }

    /// An empty list is an out-of-range error.
    template <class T>
    static T PopLast(std::vector<T>& list)
    {
        if (list.empty())
            throw ArgumentOutOfRangeException("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        T item = std::move(list.back());
        list.pop_back();
        return item;
    }

    template <class T>
    static T RandomItem(const std::vector<T>& list)
    {
        if (list.empty())
            return T{};
        return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    /// From `startIndex` to the end of the array; none when `startIndex` is at or past the end.
    /// A negative `startIndex` can draw an index before the array, which is an out-of-range error.
    template <class T>
    static T RandomItem(std::span<const T> array, int startIndex)
    {
        const int length = static_cast<int>(array.size());
        if (startIndex >= length)
            return T{};
        const int index = engine::Random::Range(startIndex, length);
        if (index < 0)
            throw ArgumentOutOfRangeException("index", "Index was outside the bounds of the array.");
        return array[static_cast<std::size_t>(index)];
    }

    /// Fisher-Yates from the end.
    template <class T>
    static void Shuffle(std::vector<T>& list)
    {
        for (int n = static_cast<int>(list.size()); n > 1; --n) {
            const int k = engine::Random::Range(0, n);
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
        }
    }

    /// Stable: an element moves left only past elements that compare greater (comparison > 0).
    template <class T, class Comparison>
    static void InsertionSort(std::vector<T>& list, Comparison comparison)
    {
        for (std::size_t i = 1; i < list.size(); ++i) {
            T item = std::move(list[i]);
            std::size_t j = i;
            while (j > 0 && comparison(list[j - 1], item) > 0) {
                list[j] = std::move(list[j - 1]);
                --j;
            }
            list[j] = std::move(item);
        }
    }

    /// Moves the last element into the hole: constant time, order of the rest not kept.
    template <class T>
    static void FastErase(std::vector<T>& list, int index)
    {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            throw ArgumentOutOfRangeException("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        const std::size_t last = list.size() - 1;
        if (static_cast<std::size_t>(index) != last)
            list[static_cast<std::size_t>(index)] = std::move(list[last]);
        list.pop_back();
    }
    /// The first equal element, if any. An `int` argument always means an index (the overload
    /// above), as it does for a list of integers in the original API.
    template <class T, class U>
        requires(!std::same_as<std::remove_cvref_t<U>, int>) && std::equality_comparable_with<const T&, const U&>
    static void FastErase(std::vector<T>& list, const U& item)
    {
        const auto found = std::find(list.begin(), list.end(), item);
        if (found != list.end())
            FastErase(list, static_cast<int>(found - list.begin()));
    }

    /// Asks `match` once per element, from the last to the first; the kept elements end up first,
    /// in no particular order, and the tail is cut once.
    template <class T, class Match>
    static void FastRemoveAll(std::vector<T>& list, Match match)
    {
        std::size_t kept = list.size();
        for (std::size_t i = list.size(); i-- > 0;) {
            if (match(list[i])) {
                --kept;
                if (i != kept)
                    list[i] = std::move(list[kept]);
            }
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
    }

    /// Keeps order.
    template <class T>
    static void Exclude(std::vector<T>& list, const std::vector<T>& exclusionList)
    {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const T& item) {
                                      return std::find(exclusionList.begin(), exclusionList.end(), item) !=
                                             exclusionList.end();
                                  }),
                   list.end());
    }

    /// Order not kept; the element moved into a freed slot is tested too.
    template <class T>
    static void FastExclude(std::vector<T>& list, const std::vector<T>& exclusionList)
    {
        std::size_t i = 0;
        while (i < list.size()) {
            if (std::find(exclusionList.begin(), exclusionList.end(), list[i]) != exclusionList.end())
                FastErase(list, static_cast<int>(i));
            else
                ++i;
        }
    }

    /// Cuts from the end, or appends default-made elements.
    template <class T>
    static void Resize(std::vector<T>& list, int targetSize)
    {
        while (static_cast<long long>(list.size()) > targetSize)
            list.pop_back();
        while (static_cast<long long>(list.size()) < targetSize)
            list.push_back(T{});
    }

    template <class T>
    static void EnsureCapacity(std::vector<T>& list, int minCapacity)
    {
        if (minCapacity < 0 || list.capacity() >= static_cast<std::size_t>(minCapacity))
            return;
        list.reserve(std::max({list.capacity() * 2, std::size_t{4}, static_cast<std::size_t>(minCapacity)}));
    }

    /// Grows or cuts the count with one capacity check. A std::vector cannot expose slots it has
    /// not constructed, so slots added here hold default values.
    template <class T>
    static void FastResize(std::vector<T>& list, int size)
    {
        if (size < 0)
            throw ArgumentOutOfRangeException("size", "Non-negative number required.");
        EnsureCapacity(list, size);
        list.resize(static_cast<std::size_t>(size));
    }

    /// The list's own storage, without copying; valid until the list is changed in size.
    template <class T>
    static std::span<T> GetBackingArray(std::vector<T>& list)
    {
        return std::span<T>(list.data(), list.size());
    }

    /// Each element cast down to T*; an element that is not a T is an invalid-cast error
    /// (std::bad_cast). Absent elements stay absent.
    template <class T, class U>
        requires std::is_polymorphic_v<U>
    static std::vector<T*> CastDownToArray(const std::vector<U*>& list)
    {
        std::vector<T*> array;
        array.reserve(list.size());
        for (U* item : list) {
            if (!item) {
                array.push_back(nullptr);
                continue;
            }
            T* typed = dynamic_cast<T*>(item);
            if (!typed)
                throw std::bad_cast();
            array.push_back(typed);
        }
        return array;
    }

    /// Scene objects, components (their scene objects) or Refs to either; absent or destroyed
    /// entries are skipped.
    template <class E>
    static void SetActive(const std::vector<E>& list, bool active)
    {
        for (const E& entry : list)
            if (engine::SceneObject* object = SceneObjectOf(entry))
                object->SetActive(active);
    }

    /// Removal while walking a list from the last element to the first: removing the current
    /// element moves the last kept one (already visited) into its slot, so every element is
    /// visited once. Removed elements are cut off in one step when the scope ends.
    template <class T>
    class FastRemoveScope
    {
    public:
        explicit FastRemoveScope(std::vector<T>& list)
            : m_list(&list), m_index(static_cast<int>(list.size())), m_finalCount(static_cast<int>(list.size()))
        {
        }
        ~FastRemoveScope() { Dispose(); }
        FastRemoveScope(const FastRemoveScope&) = delete;
        FastRemoveScope& operator=(const FastRemoveScope&) = delete;

        /// Steps to the previous element; false (and `item` default) once the first was visited.
        bool GetNext(T& item)
        {
            if (m_index == 0) {
                item = T{};
                return false;
            }
            --m_index;
            item = (*m_list)[static_cast<std::size_t>(m_index)];
            return true;
        }

        void RemoveCurrent()
        {
            --m_finalCount;
            if (m_index != m_finalCount)
                (*m_list)[static_cast<std::size_t>(m_index)] = std::move((*m_list)[static_cast<std::size_t>(m_finalCount)]);
        }

        /// Cuts the removed elements off; later calls do nothing.
        void Dispose()
        {
            if (!m_list)
                return;
            m_list->erase(m_list->begin() + m_finalCount, m_list->end());
            m_list = nullptr;
        }

    private:
        std::vector<T>* m_list;
        int m_index;
        int m_finalCount;
    };

private:
    static engine::SceneObject* SceneObjectOf(engine::SceneObject* object) { return object; }
    template <class C>
        requires std::derived_from<C, engine::Component>
    static engine::SceneObject* SceneObjectOf(C* component)
    {
        return component ? component->GetSceneObject() : nullptr;
    }
    template <class U>
    static engine::SceneObject* SceneObjectOf(const engine::Ref<U>& ref)
    {
        return SceneObjectOf(ref.Get());
    }
};
