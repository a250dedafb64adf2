#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/Value.h"

namespace Tarnby::Core::Storage {

class Journal;
class KeyValueStorage;

/// An entry of the store under one key. While attached, every change is journaled before memory
/// changes; a change that cannot be journaled throws and leaves memory as it was.
/// Once its key is given a new entry, an old entry must not be changed any more: it is still
/// attached and would journal under the same key.
class KeyValue
{
public:
    virtual ~KeyValue() = default;
    KeyValue(const KeyValue&) = delete;
    KeyValue& operator=(const KeyValue&) = delete;

    const std::string& Key() const { return m_key; }
    /// Removes the key from the store, then detaches: later changes through this entry are not
    /// journaled.
    bool Remove();
    bool IsAttached() const { return m_journal != nullptr; }

protected:
    KeyValue(std::string key, std::weak_ptr<KeyValueStorage> storage, std::shared_ptr<Journal> journal);
    void JournalCommand(std::string_view command, std::span<const Value> values) const;
    void JournalCommand(std::string_view command, std::initializer_list<Value> values) const
    {
        JournalCommand(command, std::span<const Value>(values.begin(), values.size()));
    }

private:
    friend class KeyValueStorage;
    void Detach();

    std::string m_key;
    std::weak_ptr<KeyValueStorage> m_storage;
    // Cleared together with m_storage on detaching; an entry of a disposed store keeps it, so its
    // changes fail on the closed journal instead of passing unrecorded.
    std::shared_ptr<Journal> m_journal;
};

class SingleValue final : public KeyValue
{
public:
    SingleValue(std::string key, std::weak_ptr<KeyValueStorage> storage, std::shared_ptr<Journal> journal, Value value);

    /// The stored value; valid until the entry changes or goes.
    const Value& Get() const { return m_value; }
    /// Journals "SSET" on every call, equal value or not.
    void Set(Value value);

private:
    Value m_value;
};

class ListValue final : public KeyValue
{
public:
    using const_iterator = std::vector<Value>::const_iterator;

    ListValue(std::string key, std::weak_ptr<KeyValueStorage> storage, std::shared_ptr<Journal> journal,
              std::vector<Value> values);

    int Count() const { return static_cast<int>(m_collection.size()); }
    /// Throws ArgumentOutOfRangeException outside the list.
    const Value& operator[](int index) const;
    int IndexOf(const Value& item) const;
    bool Contains(const Value& item) const { return IndexOf(item) >= 0; }
    /// Throws ArgumentException when the list does not fit from `arrayIndex`.
    void CopyTo(std::span<Value> array, int arrayIndex) const;
    const_iterator begin() const { return m_collection.begin(); }
    const_iterator end() const { return m_collection.end(); }
    /// A view of the elements; valid until the list changes.
    std::span<const Value> Values() const { return m_collection; }
    bool IsReadOnly() const { return false; }
    bool IsFixedSize() const { return false; }

    void Add(Value item);
    /// Throws ArgumentOutOfRangeException beyond Count, before anything is journaled.
    void Insert(int index, Value item);
    /// The indexed write: an insert at `index` (the list grows by one); there is no replace.
    void Set(int index, Value item) { Insert(index, std::move(item)); }
    /// Journals "LREM" on every call, present or not; removes the first equal element.
    bool Remove(const Value& item);
    void RemoveAt(int index);
    void Clear();

private:
    std::vector<Value> m_collection;
};

/// Text keys (compared exactly) to values, enumerated in insertion order.
class DictionaryValue final : public KeyValue
{
public:
    using Pair = std::pair<std::string, Value>;
    using const_iterator = std::vector<Pair>::const_iterator;

    DictionaryValue(std::string key, std::weak_ptr<KeyValueStorage> storage, std::shared_ptr<Journal> journal,
                    std::vector<Pair> pairs);

    /// Nothing when the key is missing.
    std::optional<Value> Get(std::string_view key) const;
    /// T's default when missing; InvalidCastException when the payload is of another kind.
    template <class T>
    T Get(std::string_view key) const { return Get<T>(key, T{}); }
    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    std::optional<Value> TryGetValue(std::string_view key) const { return Get(key); }
    /// Nothing when missing; InvalidCastException when the payload is of another kind.
    template <class T>
    std::optional<T> TryGetValue(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    bool Contains(const Pair& pair) const;
    std::vector<std::string> Keys() const;
    std::vector<Value> Values() const;
    int Count() const { return static_cast<int>(m_collection.size()); }
    const_iterator begin() const { return m_collection.begin(); }
    const_iterator end() const { return m_collection.end(); }
    bool IsReadOnly() const { return false; }
    bool IsFixedSize() const { return false; }

    /// The indexed write: journals "DADD" unless the key already holds an equal value, then stores.
    void Set(const std::string& key, Value value);
    /// Silent when the key holds an equal value; ArgumentException when it holds another.
    void Add(const std::string& key, Value value);
    /// Journals "DREM" only when the key was present.
    bool Remove(std::string_view key);
    bool Remove(const Pair& pair);
    void Clear();

private:
    [[noreturn]] static void ThrowWrongKind(std::string_view key, TypeCode held, TypeCode wanted);
    const Value* Find(std::string_view key) const;
    void Store(const std::string& key, Value value);

    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    std::vector<Pair> m_collection;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> m_index;
};

template <class T>
T DictionaryValue::Get(std::string_view key, T defaultValue) const
{
    const Value* value = Find(key);
    if (value == nullptr)
        return defaultValue;
    if (auto payload = value->TryGet<T>())
        return *payload;
    ThrowWrongKind(key, value->GetTypeCode(), Value::CodeOf<T>());
}

template <class T>
std::optional<T> DictionaryValue::TryGetValue(std::string_view key) const
{
    const Value* value = Find(key);
    if (value == nullptr)
        return std::nullopt;
    if (auto payload = value->TryGet<T>())
        return payload;
    ThrowWrongKind(key, value->GetTypeCode(), Value::CodeOf<T>());
}

}  // namespace Tarnby::Core::Storage
