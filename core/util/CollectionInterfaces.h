#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Tarnby::Core::Collections {

template <class TKey, class TValue>
class KeyValuePair
{
public:
    KeyValuePair(TKey key, TValue value) : m_key(std::move(key)), m_value(std::move(value)) {}

    const TKey& Key() const { return m_key; }
    const TValue& Value() const { return m_value; }

    friend bool operator==(const KeyValuePair&, const KeyValuePair&) = default;

private:
    TKey m_key;
    TValue m_value;
};

/// Walks a collection: MoveNext before the first Current; Reset goes back before the first item.
template <class T>
class IEnumerator
{
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual T Current() const = 0;
    virtual void Reset() = 0;
};

template <class T>
class ICollection
{
public:
    virtual ~ICollection() = default;

    virtual int Count() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual void Add(const T& item) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const T& item) const = 0;
    /// Copies every item into `array` from `arrayIndex` on.
    virtual void CopyTo(std::span<T> array, int arrayIndex) const = 0;
    virtual bool Remove(const T& item) = 0;
    /// The enumerator refers to this collection and must not outlive it.
    virtual std::unique_ptr<IEnumerator<T>> GetEnumerator() const = 0;
};

/// The typed dictionary interface. `Item` of an absent key fails with KeyNotFoundException.
template <class TKey, class TValue>
class IDictionary : public ICollection<KeyValuePair<TKey, TValue>>
{
public:
    using Pair = KeyValuePair<TKey, TValue>;
    using ICollection<Pair>::Add;
    using ICollection<Pair>::Remove;

    virtual const TValue& Item(const TKey& key) const = 0;
    virtual void SetItem(const TKey& key, const TValue& value) = 0;
    virtual void Add(const TKey& key, const TValue& value) = 0;
    virtual bool Remove(const TKey& key) = 0;
    virtual bool ContainsKey(const TKey& key) const = 0;
    /// Absent: `value` becomes the value type's empty value and the result is false.
    virtual bool TryGetValue(const TKey& key, TValue& value) const = 0;
    /// The keys and the values in enumeration order, as they stand at the call.
    virtual std::vector<TKey> Keys() const = 0;
    virtual std::vector<TValue> Values() const = 0;
};

}  // namespace Tarnby::Core::Collections
