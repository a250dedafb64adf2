#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/util/CollectionErrors.h"

template <class K, class V>
class GenericPair
{
public:
    GenericPair(K key, V value) : m_key(std::move(key)), m_value(std::move(value)) {}

    const K& Key() const { return m_key; }
    const V& Value() const { return m_value; }

private:
    K m_key;
    V m_value;
};

/// A dictionary stored as an ordered list of pairs, with a lookup map rebuilt from the list
/// when the two differ in size. Setting a key that is present replaces its value, so the list
/// holds each key once and the lookups stay valid.
template <class K, class V, class TPair>
class PairListDictionary
{
public:
    std::string dictionaryName = "Dictionary";

    void Add(const K& key, const V& value)
    {
        for (auto& pair : m_pairs) {
            if (pair.Key() == key) {
                pair = TPair(key, value);
                if (auto it = m_dictionary.find(key); it != m_dictionary.end())
                    it->second = value;
                return;
            }
        }
        m_pairs.emplace_back(key, value);
    }

    /// The indexer's set: the same as Add.
    void SetItem(const K& key, const V& value) { Add(key, value); }

    /// The indexer's get; an absent key fails with KeyNotFoundException.
    const V& Item(const K& key)
    {
        SyncDictionary();
        const auto it = m_dictionary.find(key);
        if (it == m_dictionary.end())
            throw Tarnby::Core::Collections::KeyNotFoundException();
        return it->second;
    }

    bool TryGetValue(const K& key, V& value)
    {
        SyncDictionary();
        const auto it = m_dictionary.find(key);
        if (it == m_dictionary.end()) {
            value = V{};
            return false;
        }
        value = it->second;
        return true;
    }

    /// The number of pairs.
    int Count() const { return static_cast<int>(m_pairs.size()); }

    /// The lookup map, brought up to date first; valid until the next change.
    const std::unordered_map<K, V>& GetDictionary()
    {
        SyncDictionary();
        return m_dictionary;
    }

    void Clear()
    {
        m_dictionary.clear();
        m_pairs.clear();
    }

    void SyncDictionary()
    {
        if (m_dictionary.size() == m_pairs.size())
            return;
        m_dictionary.clear();
        for (const auto& pair : m_pairs)
            m_dictionary[pair.Key()] = pair.Value();
    }

private:
    std::vector<TPair> m_pairs;
    std::unordered_map<K, V> m_dictionary;
};

template <class K, class V>
class GenericSerializableDictionary : public PairListDictionary<K, V, GenericPair<K, V>>
{
};
