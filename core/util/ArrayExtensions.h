#pragma once

#include <algorithm>
#include <any>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Random.h"

/// The game's array and list helpers: random picks, weighted choice, shuffles and removals.
/// Random draws come from the engine's shared generator. An absent list or array is a null
/// pointer (or an empty span) where the operation accepts one.
class ArrayExtensions
{
public:
    /// Each element of the untyped array as a T; an element of another type throws
    /// std::bad_any_cast (an invalid cast).
    template <class T>
    static std::vector<T> Cast(std::span<const std::any> array)
    {
        std::vector<T> typed;
        typed.reserve(array.size());
        for (const std::any& item : array)
            typed.push_back(std::any_cast<T>(item));
        return typed;
    }

    /// Absent elements (null pointers, empty handles) never match, not even an absent `element`.
    template <class T, class U>
    static bool Contains(std::span<const T> array, const U& element)
    {
        for (const T& item : array)
            if (IsPresent(item) && item == element)
                return true;
        return false;
    }
    template <class T, class U>
    static bool Contains(const std::vector<T>& array, const U& element)
    {
        return Contains(std::span<const T>(array), element);
    }

    template <class T>
    static void Set(std::span<T> array, const T& value)
    {
        std::fill(array.begin(), array.end(), value);
    }
    template <class T>
    static void Set(std::vector<T>& array, const T& value)
    {
        std::fill(array.begin(), array.end(), value);
    }

    /// Default when the array is empty.
    template <class T>
    static T GetRandom(std::span<const T> array)
    {
        if (array.empty())
            return T{};
        return array[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(array.size())))];
    }
    /// Default when the list is absent or empty.
    template <class T>
    static T GetRandom(const std::vector<T>* list)
    {
        return list ? GetRandom(std::span<const T>(*list)) : T{};
    }
    template <class T>
    static T GetRandom(const std::vector<T>& list)
    {
        return GetRandom(std::span<const T>(list));
    }

    /// Default when the list is absent or empty.
    template <class T>
    static T RemoveRandom(std::vector<T>* list)
    {
        if (!list || list->empty())
            return T{};
        const auto index = static_cast<std::ptrdiff_t>(engine::Random::Range(0, static_cast<int>(list->size())));
        T item = std::move((*list)[static_cast<std::size_t>(index)]);
        list->erase(list->begin() + index);
        return item;
    }
    template <class T>
    static T RemoveRandom(std::vector<T>& list)
    {
        return RemoveRandom(&list);
    }

    /// Nothing when empty.
    template <class T>
    static void RemoveLast(std::vector<T>& list)
    {
        if (!list.empty())
            list.pop_back();
    }

    /// Forward Fisher-Yates.
    template <class T>
    static void Shuffle(std::vector<T>& list)
    {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = engine::Random::Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
    }

    /// Removes the first occurrence of each item, in order.
    template <class T>
    static void RemoveRange(std::vector<T>& list, const std::vector<T>& items)
    {
        for (const T& item : items) {
            const auto found = std::find(list.begin(), list.end(), item);
            if (found != list.end())
                list.erase(found);
        }
    }

    /// The matching elements, in order; each is removed from `list` by first occurrence.
    template <class T, class Predicate>
    static std::vector<T> RemoveIf(std::vector<T>& list, Predicate pred)
    {
        std::vector<T> removed;
        for (const T& item : list)
            if (pred(item))
                removed.push_back(item);
        RemoveRange(list, removed);
        return removed;
    }

    /// An index drawn with probability proportional to its weight; 0 for no weights. A weight of
    /// 0 is never chosen except as the fallback, the last index, when the draw lands exactly on
    /// the total or the weights are not positive.
    static int GetWeightedRandom(std::span<const float> weights)
    {
        if (weights.empty())
            return 0;
        float total = 0.0f;
        for (const float weight : weights)
            total += weight;
        float r = engine::Random::Range(0.0f, total);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            r -= weights[i];
            if (r < 0.0f)
                return static_cast<int>(i);
        }
        return static_cast<int>(weights.size()) - 1;
    }
    static int GetWeightedRandom(const std::vector<float>* weights)
    {
        return weights ? GetWeightedRandom(std::span<const float>(*weights)) : 0;
    }
    static int GetWeightedRandom(const std::vector<float>& weights)
    {
        return GetWeightedRandom(std::span<const float>(weights));
    }

private:
    template <class T>
    static bool IsPresent(const T& item)
    {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
            return item != nullptr;
        else if constexpr (requires { item.has_value(); })
            return item.has_value();
        else if constexpr (std::is_constructible_v<bool, const T&> && !std::is_arithmetic_v<T>)
            return static_cast<bool>(item);
        else
            return true;
    }
};
