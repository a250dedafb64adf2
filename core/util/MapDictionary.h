/*
 * Forwards the dictionary interface to a standard map through one pointer, which leads either to a
 * map the object owns or to one supplied by the caller. Writes through a view therefore change the
 * caller's map directly. Keys, values and enumerated pairs are handed out as copies, whereas
 * indexed lookup returns a reference into the map. Iteration order is whatever the map type gives.
 */
#pragma once

#include <memory>
#include <stdexcept>

#include "core/util/CollectionErrors.h"
#include "core/util/CollectionInterfaces.h"

namespace Tarnby::Core::Collections {

/// The dictionary interface over a standard map (std::map, std::unordered_map, ...), either its
/// own empty map or a live view of a map that its owner keeps alive for as long as this is used.
/// The map must not change while one of its enumerators is in use.
template <class Map>
class MapDictionary final : public IDictionary<typename Map::key_type, typename Map::mapped_type>
{
public:
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;
    using Pair = KeyValuePair<Key, Value>;

    MapDictionary() : m_owned(std::make_unique<Map>()), m_map(m_owned.get()) {}
    explicit MapDictionary(Map& map) : m_map(&map) {}

    int Count() const override { return static_cast<int>(m_map->size()); }
    bool IsReadOnly() const override { return false; }

    // Uses find because operator[] would insert a missing key, even from this const method, as the
    // map is reached through a non-const pointer. The reference lasts only as long as the entry.
    const Value& Item(const Key& key) const override
    {
        const auto it = m_map->find(key);
        if (it == m_map->end())
            throw KeyNotFoundException();
        return it->second;
    }

    // Adds the key or overwrites its value; a new key first gets a default-made value, so Value
    // must be default constructible.
    void SetItem(const Key& key, const Value& value) override { (*m_map)[key] = value; }

    void Add(const Key& key, const Value& value) override
    {
        // For a key already present, emplace reports false and leaves the stored value as it was.
        if (!m_map->emplace(key, value).second)
            throw ArgumentException("An item with the same key has already been added.");
    }

    void Add(const Pair& item) override { Add(item.Key(), item.Value()); }

    bool Remove(const Key& key) override { return m_map->erase(key) > 0; }

    // Removes only when the value matches too: with 1 mapped to 5, the pair (1, 6) removes nothing
    // and returns false.
    bool Remove(const Pair& item) override
    {
        if (!Contains(item))
            return false;
        return Remove(item.Key());
    }

    void Clear() override { m_map->clear(); }

    bool ContainsKey(const Key& key) const override { return m_map->find(key) != m_map->end(); }

    bool Contains(const Pair& item) const override
    {
        const auto it = m_map->find(item.Key());
        return it != m_map->end() && it->second == item.Value();
    }

    bool TryGetValue(const Key& key, Value& value) const override
    {
        const auto it = m_map->find(key);
        if (it == m_map->end()) {
            // On a miss the caller's variable is overwritten with the default, not left alone.
            value = Value{};
            return false;
        }
        value = it->second;
        return true;
    }

    // Follows the same iteration order as Values, so the two results match index by index while
    // the map is unchanged.
    std::vector<Key> Keys() const override
    {
        std::vector<Key> keys;
        keys.reserve(m_map->size());
        for (const auto& [key, value] : *m_map)
            keys.push_back(key);
        return keys;
    }

    std::vector<Value> Values() const override
    {
        std::vector<Value> values;
        values.reserve(m_map->size());
        for (const auto& [key, value] : *m_map)
            values.push_back(value);
        return values;
    }

    void CopyTo(std::span<Pair> array, int arrayIndex) const override
    {
        // An index equal to the array size is allowed, so an empty map can be copied to the very
        // end. This check must come first, as it keeps the unsigned subtraction below from
        // wrapping.
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) > array.size())
            throw ArgumentOutOfRangeException("arrayIndex");
        // Five slots from index 3 leave room for two, so a map of three entries throws before
        // anything is written.
        if (array.size() - static_cast<std::size_t>(arrayIndex) < m_map->size())
            throw ArgumentException("Destination array is not long enough to copy all the items in the "
                                    "collection. Check array index and length.");
        auto out = array.begin() + arrayIndex;
        for (const auto& [key, value] : *m_map)
            *out++ = Pair(key, value);
    }

    std::unique_ptr<IEnumerator<Pair>> GetEnumerator() const override
    {
        return std::make_unique<Enumerator>(*m_map);
    }

private:
    class Enumerator final : public IEnumerator<Pair>
    {
    public:
        explicit Enumerator(const Map& map) : m_map(&map), m_it(map.end()) {}

        bool MoveNext() override
        {
            // The flag tells "not started" from "finished", as the iterator sits at the end in
            // both. Once finished, further calls keep returning false without stepping past the
            // end.
            if (!m_started) {
                m_started = true;
                m_it = m_map->begin();
            } else if (m_it != m_map->end()) {
                ++m_it;
            }
            return m_it != m_map->end();
        }

        Pair Current() const override
        {
            if (!m_started || m_it == m_map->end())
                throw std::logic_error("Enumeration has either not started or has already finished.");
            return Pair(m_it->first, m_it->second);
        }

        void Reset() override
        {
            m_started = false;
            m_it = m_map->end();
        }

    private:
        const Map* m_map;
        typename Map::const_iterator m_it;
        bool m_started = false;
    };

    // Null for a view. It must stay declared before m_map, because members are initialized in
    // declaration order and the default constructor reads it to set that pointer.
    std::unique_ptr<Map> m_owned;
    Map* m_map;
};

}  // namespace Tarnby::Core::Collections
