/*
 * Implements the entries the store keeps under its keys: a single value, a list and a dictionary.
 * A change to an entry's content is handed to JournalCommand first and applied to memory second,
 * so a journal that throws leaves the entry as it was. Constructors fill memory without
 * journaling, which is left to the code that builds the entry. An entry points to its store weakly
 * and shares the store's journal; whether it still holds that journal decides if its changes are
 * recorded.
 */
#include "store/KeyValue.h"

#include <algorithm>
#include <stdexcept>

#include "core/util/Exceptions.h"
#include "store/Journal.h"
#include "store/KeyValueStorage.h"

namespace Tarnby::Core::Storage {
namespace {

[[noreturn]] void ThrowIndex(int index, std::size_t count)
{
    throw ArgumentOutOfRangeException("index", "Index " + std::to_string(index) +
                                                   " was out of range. Must be non-negative and less than the size of the collection (" +
                                                   std::to_string(count) + ").");
}

}  // namespace

KeyValue::KeyValue(std::string key, std::weak_ptr<KeyValueStorage> storage, std::shared_ptr<Journal> journal)
    : m_key(std::move(key))
    , m_storage(std::move(storage))
    , m_journal(std::move(journal))
{
}

void KeyValue::JournalCommand(std::string_view command, std::span<const Value> values) const
{
    // A detached entry has no journal, so its changes go on in memory without a record and without
    // an error.
    if (m_journal)
        m_journal->AddCommand(command, m_key, values);
}

bool KeyValue::Remove()
{
    // A second Remove ends here with false, because the first one dropped the journal.
    if (!IsAttached())
        return false;
    bool removed = false;
    // The store removes by key and writes the record itself, so nothing is journaled here while
    // the store lives.
    if (auto storage = m_storage.lock())
        removed = storage->RemoveKey(m_key);
    else
        // The store was disposed: its closed journal refuses the change, as for any other entry.
        m_journal->AddCommand(Command::Generic::REMOVE, m_key, {});
    Detach();
    return removed;
}

void KeyValue::Detach()
{
    m_storage.reset();
    m_journal.reset();
}

SingleValue::SingleValue(std::string key, std::weak_ptr<KeyValueStorage> storage, std::shared_ptr<Journal> journal, Value value)
    : KeyValue(std::move(key), std::move(storage), std::move(journal))
    , m_value(std::move(value))
{
}

void SingleValue::Set(Value value)
{
    // The journal borrows the value through a one-element span, so this must come before the move
    // below empties it.
    JournalCommand(Command::Single::SET, std::span<const Value>(&value, 1));
    m_value = std::move(value);
}

ListValue::ListValue(std::string key, std::weak_ptr<KeyValueStorage> storage, std::shared_ptr<Journal> journal,
                     std::vector<Value> values)
    : KeyValue(std::move(key), std::move(storage), std::move(journal))
    , m_collection(std::move(values))
{
}

const Value& ListValue::operator[](int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_collection.size())
        ThrowIndex(index, m_collection.size());
    return m_collection[static_cast<std::size_t>(index)];
}

// Gives the position of the first equal element, or -1 when there is none; Contains relies on that
// sign.
int ListValue::IndexOf(const Value& item) const
{
    const auto it = std::find(m_collection.begin(), m_collection.end(), item);
    return it == m_collection.end() ? -1 : static_cast<int>(it - m_collection.begin());
}

void ListValue::CopyTo(std::span<Value> array, int arrayIndex) const
{
    // The second test keeps the subtraction in the third from wrapping below zero. With 5 slots,
    // index 3 and 3 elements, 5 - 3 = 2 is less than 3 and it throws. An empty list may be copied
    // at an index equal to the array's size.
    if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) > array.size() ||
        array.size() - static_cast<std::size_t>(arrayIndex) < m_collection.size())
        throw ArgumentException("Destination array was not long enough.");
    std::copy(m_collection.begin(), m_collection.end(), array.begin() + arrayIndex);
}

void ListValue::Add(Value item)
{
    JournalCommand(Command::List::ADD, std::span<const Value>(&item, 1));
    m_collection.push_back(std::move(item));
}

void ListValue::Insert(int index, Value item)
{
    // Unlike the other index checks, this one accepts index == size, which appends.
    if (index < 0 || static_cast<std::size_t>(index) > m_collection.size())
        throw ArgumentOutOfRangeException("index", "Index " + std::to_string(index) + " must be within the bounds of the list (" +
                                                       std::to_string(m_collection.size()) + ").");
    // The braced list takes a copy of the item, so the original can still be moved into the list
    // afterwards.
    JournalCommand(Command::List::INSERT, {Value(static_cast<std::int32_t>(index)), item});
    m_collection.insert(m_collection.begin() + index, std::move(item));
}

bool ListValue::Remove(const Value& item)
{
    // The record is written before the search, so it exists even when false is returned.
    JournalCommand(Command::List::REMOVE, std::span<const Value>(&item, 1));
    const auto it = std::find(m_collection.begin(), m_collection.end(), item);
    if (it == m_collection.end())
        return false;
    m_collection.erase(it);
    return true;
}

void ListValue::RemoveAt(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_collection.size())
        ThrowIndex(index, m_collection.size());
    JournalCommand(Command::List::REMOVE_AT, {Value(static_cast<std::int32_t>(index))});
    m_collection.erase(m_collection.begin() + index);
}

void ListValue::Clear()
{
    JournalCommand(Command::List::CLEAR, {});
    m_collection.clear();
}

DictionaryValue::DictionaryValue(std::string key, std::weak_ptr<KeyValueStorage> storage, std::shared_ptr<Journal> journal,
                                 std::vector<Pair> pairs)
    : KeyValue(std::move(key), std::move(storage), std::move(journal))
{
    // Pairs pass through Store, so a repeated key keeps its first position and takes its last
    // value: a=1, b=2, a=3 becomes a=3, b=2.
    m_collection.reserve(pairs.size());
    for (Pair& pair : pairs)
        Store(pair.first, std::move(pair.second));
}

// Reached from the typed Get and TryGetValue when the key exists but its payload is of another
// kind. It never returns, which is why those templates can end with this call.
void DictionaryValue::ThrowWrongKind(std::string_view key, TypeCode held, TypeCode wanted)
{
    throw InvalidCastException("Unable to cast the " + std::string(TypeName(held)) + " under '" + std::string(key) +
                           "' to " + TypeName(wanted) + ".");
}

// The pointer leads into m_collection, so it holds only until the next change to the dictionary.
const Value* DictionaryValue::Find(std::string_view key) const
{
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_collection[it->second].second;
}

void DictionaryValue::Store(const std::string& key, Value value)
{
    const auto it = m_index.find(key);
    if (it != m_index.end()) {
        m_collection[it->second].second = std::move(value);
        return;
    }
    // The size before the append is the position the new pair will get, so the index is filled
    // first. m_index must map each key to its place in m_collection.
    m_index.emplace(key, m_collection.size());
    m_collection.emplace_back(key, std::move(value));
}

std::optional<Value> DictionaryValue::Get(std::string_view key) const
{
    const Value* value = Find(key);
    return value ? std::optional<Value>(*value) : std::nullopt;
}

bool DictionaryValue::Contains(const Pair& pair) const
{
    const Value* value = Find(pair.first);
    return value != nullptr && *value == pair.second;
}

std::vector<std::string> DictionaryValue::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_collection.size());
    for (const Pair& pair : m_collection)
        keys.push_back(pair.first);
    return keys;
}

std::vector<Value> DictionaryValue::Values() const
{
    std::vector<Value> values;
    values.reserve(m_collection.size());
    for (const Pair& pair : m_collection)
        values.push_back(pair.second);
    return values;
}

// Compares with the held value first, so writing an equal value again adds no record to the
// journal.
void DictionaryValue::Set(const std::string& key, Value value)
{
    const Value* held = Find(key);
    if (held == nullptr || !(*held == value))
        JournalCommand(Command::Dictionary::ADD, {Value(key), value});
    Store(key, std::move(value));
}

void DictionaryValue::Add(const std::string& key, Value value)
{
    // Both outcomes for an existing key are settled before journaling, so a refused Add leaves no
    // record.
    if (const Value* held = Find(key)) {
        if (*held == value)
            return;
        throw ArgumentException("An item with the same key has already been added. Key: " + key);
    }
    JournalCommand(Command::Dictionary::ADD, {Value(key), value});
    Store(key, std::move(value));
}

bool DictionaryValue::Remove(std::string_view key)
{
    const auto it = m_index.find(key);
    if (it == m_index.end())
        return false;
    // The key is last read here, before anything is erased, so it may be a view of text held by
    // this dictionary.
    JournalCommand(Command::Dictionary::REMOVE, {Value(key)});
    const std::size_t at = it->second;
    m_index.erase(it);
    m_collection.erase(m_collection.begin() + static_cast<std::ptrdiff_t>(at));
    // Pairs behind the gap moved down by one and need new positions. Removing b from a, b, c, d
    // gives at = 1, then c becomes 1 and d becomes 2. The cost grows with the number of pairs
    // behind the removed one.
    for (std::size_t i = at; i < m_collection.size(); ++i)
        m_index[m_collection[i].first] = i;
    return true;
}

bool DictionaryValue::Remove(const Pair& pair)
{
    // Removes only when both key and value match; a key holding another value stays and nothing is
    // journaled.
    return Contains(pair) && Remove(pair.first);
}

void DictionaryValue::Clear()
{
    JournalCommand(Command::Dictionary::CLEAR, {});
    m_collection.clear();
    m_index.clear();
}

}  // namespace Tarnby::Core::Storage
