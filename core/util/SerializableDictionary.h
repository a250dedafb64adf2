#pragma once

#include <vector>

#include "core/util/CollectionErrors.h"
#include "core/util/CollectionInterfaces.h"

namespace Tarnby::Core::Collections {

/// A dictionary kept as two parallel lists, which are also its stored form. Every keyed
/// operation is a linear search of the keys; pairs stay in insertion order; adding a present
/// key replaces its value. Code that edits `m_keys` or `m_values` directly must keep the two
/// the same length and the keys unique.
template <class TKey, class TValue>
class SerializableDictionary final : public IDictionary<TKey, TValue>
{
public:
    using Pair = KeyValuePair<TKey, TValue>;

    /// Walks positions 0 to Count - 1, reading Count afresh on every step; changes made during
    /// the walk are not detected. Must not outlive its dictionary.
    class Enumerator final : public IEnumerator<Pair>
    {
    public:
        explicit Enumerator(const SerializableDictionary& dictionary) : m_dictionary(&dictionary) {}

        bool MoveNext() override { return ++m_index < m_dictionary->Count(); }
        Pair Current() const override { return m_dictionary->At(m_index); }
        void Reset() override { m_index = -1; }

    private:
        int m_index = -1;
        const SerializableDictionary* m_dictionary;
    };

    std::vector<TKey> m_keys;
    std::vector<TValue> m_values;

    Pair At(int index) const
    {
        if (index < 0 || index >= Count())
            throw ArgumentOutOfRangeException(
                "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
        return Pair(m_keys[static_cast<std::size_t>(index)], m_values[static_cast<std::size_t>(index)]);
    }

    const TValue& Item(const TKey& key) const override
    {
        const int index = IndexOf(key);
        if (index < 0)
            throw KeyNotFoundException();
        return m_values[static_cast<std::size_t>(index)];
    }

    void SetItem(const TKey& key, const TValue& value) override
    {
        const int index = IndexOf(key);
        if (index < 0) {
            m_keys.push_back(key);
            try {
                m_values.push_back(value);
            } catch (...) {
                m_keys.pop_back();  // the two lists never differ in length
                throw;
            }
        } else {
            m_values[static_cast<std::size_t>(index)] = value;
        }
    }

    void Add(const TKey& key, const TValue& value) override { SetItem(key, value); }
    void Add(const Pair& item) override { Add(item.Key(), item.Value()); }

    bool Remove(const TKey& key) override
    {
        const int index = IndexOf(key);
        if (index < 0)
            return false;
        m_keys.erase(m_keys.begin() + index);
        m_values.erase(m_values.begin() + index);
        return true;
    }

    bool Remove(const Pair& item) override
    {
        if (!Contains(item))
            return false;
        return Remove(item.Key());
    }

    bool ContainsKey(const TKey& key) const override { return IndexOf(key) >= 0; }

    bool TryGetValue(const TKey& key, TValue& value) const override
    {
        const int index = IndexOf(key);
        if (index < 0) {
            value = TValue{};
            return false;
        }
        value = m_values[static_cast<std::size_t>(index)];
        return true;
    }

    std::vector<TKey> Keys() const override { return m_keys; }
    std::vector<TValue> Values() const override { return m_values; }

    void Clear() override
    {
        m_keys.clear();
        m_values.clear();
    }

    bool Contains(const Pair& item) const override
    {
        const int index = IndexOf(item.Key());
        return index >= 0 && item.Value() == m_values[static_cast<std::size_t>(index)];
    }

    void CopyTo(std::span<Pair>, int) const override { throw NotImplementedException(); }

    int Count() const override { return static_cast<int>(m_keys.size()); }
    bool IsReadOnly() const override { return false; }

    std::unique_ptr<IEnumerator<Pair>> GetEnumerator() const override { return std::make_unique<Enumerator>(*this); }

private:
    int IndexOf(const TKey& key) const
    {
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            if (m_keys[i] == key)
                return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace Tarnby::Core::Collections
