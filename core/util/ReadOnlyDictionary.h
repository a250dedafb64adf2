#pragma once

#include <map>
#include <memory>

#include "core/util/CollectionErrors.h"
#include "core/util/CollectionInterfaces.h"
#include "core/util/MapDictionary.h"

namespace Tarnby::Core::Collections {

/// A live read-only view: reads and enumeration go straight to the wrapped dictionary, so its
/// owner's changes show at once; every change made through the view fails. The wrapped
/// dictionary must outlive the view unless the view made it.
template <class TKey, class TValue>
class ReadOnlyDictionary final : public IDictionary<TKey, TValue>
{
public:
    using Pair = KeyValuePair<TKey, TValue>;

    /// Wraps an empty dictionary of its own: the view stays empty.
    ReadOnlyDictionary()
        : m_owned(std::make_unique<MapDictionary<std::map<TKey, TValue>>>()), m_dictionary(m_owned.get())
    {
    }

    explicit ReadOnlyDictionary(IDictionary<TKey, TValue>& dictionary) : m_dictionary(&dictionary) {}

    ReadOnlyDictionary(const ReadOnlyDictionary&) = delete;
    ReadOnlyDictionary& operator=(const ReadOnlyDictionary&) = delete;

    bool ContainsKey(const TKey& key) const override { return m_dictionary->ContainsKey(key); }
    bool TryGetValue(const TKey& key, TValue& value) const override { return m_dictionary->TryGetValue(key, value); }
    const TValue& Item(const TKey& key) const override { return m_dictionary->Item(key); }
    int Count() const override { return m_dictionary->Count(); }
    std::vector<TKey> Keys() const override { return m_dictionary->Keys(); }
    std::vector<TValue> Values() const override { return m_dictionary->Values(); }
    bool Contains(const Pair& item) const override { return m_dictionary->Contains(item); }
    void CopyTo(std::span<Pair> array, int arrayIndex) const override { m_dictionary->CopyTo(array, arrayIndex); }
    std::unique_ptr<IEnumerator<Pair>> GetEnumerator() const override { return m_dictionary->GetEnumerator(); }
    bool IsReadOnly() const override { return true; }

private:
    // The changes exist only through the interfaces, and each one fails.
    void Add(const TKey&, const TValue&) override { throw ReadOnlyException(); }
    bool Remove(const TKey&) override { throw ReadOnlyException(); }
    void SetItem(const TKey&, const TValue&) override { throw ReadOnlyException(); }
    void Add(const Pair&) override { throw ReadOnlyException(); }
    void Clear() override { throw ReadOnlyException(); }
    bool Remove(const Pair&) override { throw ReadOnlyException(); }

    static NotSupportedException ReadOnlyException() { return NotSupportedException("This dictionary is read-only"); }

    std::unique_ptr<IDictionary<TKey, TValue>> m_owned;
    IDictionary<TKey, TValue>* m_dictionary;
};

}  // namespace Tarnby::Core::Collections
