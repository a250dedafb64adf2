/*
 * Looks up, adds, removes and copies out entries of an ordered map whose entries are shared
 * pointers. Lookups go through the map's transparent comparison, so a string_view key needs no
 * temporary string. Lists and copies come out in key order and share the entries rather than
 * cloning them.
 */
#include "store/KeyValueStorageCollection.h"

#include <algorithm>

#include "core/util/CollectionErrors.h"

#include "core/util/Exceptions.h"

namespace Tarnby::Core::Storage {

const std::shared_ptr<KeyValue>& KeyValueStorageCollection::operator[](std::string_view key) const
{
    const auto it = m_collection.find(key);
    if (it == m_collection.end())
        throw Tarnby::Core::Collections::KeyNotFoundException();
    // The reference points into the map's own slot: a later Set on this key shows through it, and
    // removing the key leaves it dangling.
    return it->second;
}

void KeyValueStorageCollection::Add(const std::string& key, std::shared_ptr<KeyValue> entry)
{
    // emplace leaves an existing entry untouched, so a duplicate key changes nothing in the map
    // before the throw.
    if (!m_collection.emplace(key, std::move(entry)).second)
        throw ArgumentException("An item with the same key has already been added. Key: " + key);
}

bool KeyValueStorageCollection::Remove(std::string_view key)
{
    const auto it = m_collection.find(key);
    if (it == m_collection.end())
        return false;
    // Drops only the map's share; an entry held elsewhere lives on.
    m_collection.erase(it);
    return true;
}

std::shared_ptr<KeyValue> KeyValueStorageCollection::TryGetValue(std::string_view key) const
{
    const auto it = m_collection.find(key);
    return it == m_collection.end() ? nullptr : it->second;
}

std::vector<std::string> KeyValueStorageCollection::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_collection.size());
    for (const auto& [key, entry] : m_collection)
        keys.push_back(key);
    return keys;
}

std::vector<std::shared_ptr<KeyValue>> KeyValueStorageCollection::Values() const
{
    std::vector<std::shared_ptr<KeyValue>> values;
    values.reserve(m_collection.size());
    for (const auto& [key, entry] : m_collection)
        values.push_back(entry);
    return values;
}

void KeyValueStorageCollection::CopyTo(std::span<std::pair<std::string, std::shared_ptr<KeyValue>>> array,
                                       int arrayIndex) const
{
    // The order matters: a negative index would wrap in the cast, and an index past the end would
    // wrap in the subtraction. With 5 slots and index 3, two entries fit and three throw before
    // anything is written.
    if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) > array.size() ||
        array.size() - static_cast<std::size_t>(arrayIndex) < m_collection.size())
        throw ArgumentException("Destination array was not long enough.");
    std::size_t i = static_cast<std::size_t>(arrayIndex);
    for (const auto& pair : m_collection)
        array[i++] = {pair.first, pair.second};
}

}  // namespace Tarnby::Core::Storage
