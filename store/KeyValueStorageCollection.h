#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/KeyValue.h"

namespace Tarnby::Core::Storage {

/// The store's entries by key, kept in ordinal key order.
class KeyValueStorageCollection
{
public:
    using Map = std::map<std::string, std::shared_ptr<KeyValue>, std::less<>>;
    using Pair = Map::value_type;
    using const_iterator = Map::const_iterator;

    void Initialise() { m_collection.clear(); }
    /// Throws KeyNotFoundException for a missing key.
    const std::shared_ptr<KeyValue>& operator[](std::string_view key) const;
    /// The indexed write: replaces the key's entry.
    void Set(const std::string& key, std::shared_ptr<KeyValue> entry) { m_collection[key] = std::move(entry); }
    /// Throws ArgumentException for an existing key.
    void Add(const std::string& key, std::shared_ptr<KeyValue> entry);
    bool Remove(std::string_view key);
    /// Looks at the key only.
    bool Remove(const Pair& pair) { return Remove(pair.first); }
    bool ContainsKey(std::string_view key) const { return m_collection.find(key) != m_collection.end(); }
    /// Looks at the key only.
    bool Contains(const Pair& pair) const { return ContainsKey(pair.first); }
    /// Null when missing.
    std::shared_ptr<KeyValue> TryGetValue(std::string_view key) const;
    std::vector<std::string> Keys() const;
    std::vector<std::shared_ptr<KeyValue>> Values() const;
    int Count() const { return static_cast<int>(m_collection.size()); }
    /// Throws ArgumentException when the entries do not fit from `arrayIndex`.
    void CopyTo(std::span<std::pair<std::string, std::shared_ptr<KeyValue>>> array, int arrayIndex) const;
    const_iterator begin() const { return m_collection.begin(); }
    const_iterator end() const { return m_collection.end(); }
    void Clear() { m_collection.clear(); }
    void Flush() {}

private:
    Map m_collection;
};

}  // namespace Tarnby::Core::Storage
