#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/util/Exceptions.h"

/// One run of consecutive indices of a StaticCompactGapArray.
struct StaticCompactArraySpan
{
    int Start = 0;
    int Count = 0;
    /// Where the run's first value sits in the packed values.
    int BufferIndex = 0;

    friend bool operator==(const StaticCompactArraySpan&, const StaticCompactArraySpan&) = default;
};

/// A read-only sparse array: runs of consecutive indices share one span, and the values of all
/// runs are packed in order. It is empty until a populator scope is disposed; populating again
/// replaces the whole content.
template <class T>
class StaticCompactGapArray
{
public:
    /// Fills the array once: indices go in strictly increasing order.
    class PopulatorScope
    {
    public:
        explicit PopulatorScope(StaticCompactGapArray& array) : m_staticCompactGapArray(&array) {}
        ~PopulatorScope() { Dispose(); }
        PopulatorScope(const PopulatorScope&) = delete;
        PopulatorScope& operator=(const PopulatorScope&) = delete;
        PopulatorScope(PopulatorScope&& other) noexcept
            : m_staticCompactGapArray(other.m_staticCompactGapArray)
            , m_tmpCompactArraySpans(std::move(other.m_tmpCompactArraySpans))
            , m_tmpItemList(std::move(other.m_tmpItemList))
            , m_validIndexStart(other.m_validIndexStart)
        {
            other.m_staticCompactGapArray = nullptr;
        }

        void AddItem(int index, const T& item)
        {
            m_tmpItemList.push_back(item);
            if (m_tmpItemList.size() > 1 && index == m_validIndexStart)
                ++m_tmpCompactArraySpans.back().Count;
            else
                m_tmpCompactArraySpans.push_back({index, 1, static_cast<int>(m_tmpItemList.size()) - 1});
            // Wraps like the original's integer arithmetic at the top of the range.
            m_validIndexStart = static_cast<int>(static_cast<unsigned>(index) + 1u);
        }

        /// Hands the spans and values to the array; later calls do nothing.
        void Dispose()
        {
            if (!m_staticCompactGapArray)
                return;
            m_staticCompactGapArray->m_arraySpans = std::move(m_tmpCompactArraySpans);
            m_staticCompactGapArray->m_array = std::move(m_tmpItemList);
            m_staticCompactGapArray = nullptr;
        }

    private:
        StaticCompactGapArray* m_staticCompactGapArray;
        std::vector<StaticCompactArraySpan> m_tmpCompactArraySpans;
        std::vector<T> m_tmpItemList;
        int m_validIndexStart = 0;
    };

    /// The populator must end before the array does.
    PopulatorScope GetPopulatorScope() { return PopulatorScope(*this); }

    /// An index in no run (or an array never populated) is an out-of-range error.
    const T& operator[](int index) const
    {
        const T* found = Find(index);
        if (!found)
            throw ArgumentOutOfRangeException("index");
        return *found;
    }

    /// False (and `item` default) when the index is in no run.
    bool TryGetValue(int index, T& item) const
    {
        const T* found = Find(index);
        item = found ? *found : T{};
        return found != nullptr;
    }

    /// Empty until populated.
    const std::vector<StaticCompactArraySpan>& Spans() const
    {
        static const std::vector<StaticCompactArraySpan> none;
        return m_arraySpans ? *m_arraySpans : none;
    }

private:
    const T* Find(int index) const
    {
        if (!m_arraySpans || m_arraySpans->empty())
            return nullptr;
        const std::vector<StaticCompactArraySpan>& spans = *m_arraySpans;
        // The last span whose start is not after the index.
        int lo = 0;
        int hi = static_cast<int>(spans.size()) - 1;
        while (lo != hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (index < spans[static_cast<std::size_t>(mid)].Start)
                hi = mid - 1;
            else
                lo = mid;
        }
        const StaticCompactArraySpan& span = spans[static_cast<std::size_t>(lo)];
        if (index < span.Start || static_cast<long long>(index) >= static_cast<long long>(span.Start) + span.Count)
            return nullptr;
        const long long slot = static_cast<long long>(span.BufferIndex) + index - span.Start;
        return slot >= 0 && slot < static_cast<long long>(m_array.size()) ? &m_array[static_cast<std::size_t>(slot)] : nullptr;
    }

    std::optional<std::vector<StaticCompactArraySpan>> m_arraySpans;
    std::vector<T> m_array;
};
