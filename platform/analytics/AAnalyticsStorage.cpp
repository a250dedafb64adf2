/*
 * Answers typed analytics reads and writes from one insertion-ordered cache. A getter goes through
 * GetValue, which on a miss calls the subclass's Load function and caches the result; the getter
 * then converts the value to the requested type. Setters touch the cache alone, and increments are
 * a get followed by a set, so incrementing an unseen key loads it first. Subclasses walk the
 * entries with ForEachCachedValue.
 */
#include "platform/analytics/AAnalyticsStorage.h"

#include <exception>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "core/util/CultureInfo.h"
#include "core/util/StringUtils.h"
#include "platform/device/HeldForRun.h"

namespace {

using Tarnby::Core::Storage::Value;

// With is_transparent here and std::equal_to<> in the map, a lookup takes a string_view without
// building a std::string.
struct StringHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

// Insertion-ordered: a flush writes keys in the order they first entered the cache.
struct ValueCache
{
    // m_index maps a key to its position in this vector. Entries are not erased or reordered,
    // which keeps those positions valid; code that removes one would have to renumber the index.
    std::vector<std::pair<std::string, Value>> m_entries;
    std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> m_index;

    // The pointer leads into m_entries and is good only until a Set adds a new key, since the
    // vector may then reallocate.
    Value* Find(std::string_view key)
    {
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &m_entries[found->second].second;
    }

    void Set(std::string_view key, Value value)
    {
        // Overwriting leaves the key at its old position, so the flush order does not change.
        if (Value* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        // The size is read before the append, so it equals the new entry's position: with two
        // entries stored, the third gets index 2.
        m_index.emplace(std::string(key), m_entries.size());
        m_entries.emplace_back(std::string(key), std::move(value));
    }
};

ValueCache& Cache()
{
    static HeldForRun<ValueCache> s_cache;
    return *s_cache.Get([] { return std::make_shared<ValueCache>(); });
}

// A failed conversion leaves the cached value as it was, so the next read of the same kind fails
// and logs again.
template <class T, class Convert>
T Converted(std::string_view key, const Value& value, T defaultValue, const char* kind, Convert&& convert)
{
    try {
        return convert(value);
    } catch (const std::exception& e) {
        Log::Error(LogID::ANALYTICS, "Analytics storage: the value under {0} does not read as {1}: {2}", key, kind,
                   e.what());
        return defaultValue;
    }
}

}  // namespace

// Whatever load returns is cached, a default included. If the store has no value and the first
// read is GetInt(key, 5), a later GetInt(key, 9) also gives 5. The result is a copy, so later
// cache changes do not reach the caller.
template <class Load>
Value AAnalyticsStorage::GetValue(std::string_view key, Load&& load)
{
    if (const Value* cached = Cache().Find(key))
        return *cached;
    Value loaded = std::forward<Load>(load)();
    Cache().Set(key, loaded);
    return loaded;
}

void AAnalyticsStorage::SetCached(std::string_view key, Value value) { Cache().Set(key, std::move(value)); }

// Values a visitor sets go into the cache but are not seen by the walk in progress.
void AAnalyticsStorage::ForEachCachedValue(const std::function<void(const std::string&, const Value&)>& visit)
{
    // A copy, so a visitor that reads the storage cannot disturb the walk.
    const std::vector<std::pair<std::string, Value>> entries = Cache().m_entries;
    for (const auto& [key, value] : entries)
        visit(key, value);
}

int AAnalyticsStorage::GetInt(std::string_view key, int defaultValue)
{
    const Value value = GetValue(key, [&] { return LoadInt(key, defaultValue); });
    return Converted(key, value, defaultValue, "an int", [](const Value& v) { return v.ToInt32(); });
}

float AAnalyticsStorage::GetFloat(std::string_view key, float defaultValue)
{
    const Value value = GetValue(key, [&] { return LoadFloat(key, defaultValue); });
    return Converted(key, value, defaultValue, "a float", [](const Value& v) { return v.ToSingle(); });
}

double AAnalyticsStorage::GetDouble(std::string_view key, double defaultValue)
{
    const Value value = GetValue(key, [&] { return LoadDouble(key, defaultValue); });
    return Converted(key, value, defaultValue, "a double", [](const Value& v) { return v.ToDouble(); });
}

std::string AAnalyticsStorage::GetString(std::string_view key, std::string_view defaultValue)
{
    return GetValue(key, [&] { return LoadString(key, defaultValue); }).ToText();
}

void AAnalyticsStorage::SetInt(std::string_view key, int value) { SetCached(key, Value(value)); }
void AAnalyticsStorage::SetFloat(std::string_view key, float value) { SetCached(key, Value(value)); }
void AAnalyticsStorage::SetDouble(std::string_view key, double value) { SetCached(key, Value(value)); }
void AAnalyticsStorage::SetString(std::string_view key, std::string_view value) { SetCached(key, Value(value)); }

// A key with no stored value counts from 0. The sum is made in unsigned arithmetic, where overflow
// is defined: 2147483647 plus 1 gives -2147483648.
void AAnalyticsStorage::IncrementInt(std::string_view key, int value)
{
    // Wraps at the top of the range instead of overflowing.
    SetInt(key, static_cast<int>(static_cast<unsigned>(GetInt(key, 0)) + static_cast<unsigned>(value)));
}

void AAnalyticsStorage::IncrementFloat(std::string_view key, float value) { SetFloat(key, GetFloat(key, 0.0f) + value); }

void AAnalyticsStorage::IncrementDouble(std::string_view key, double value)
{
    SetDouble(key, GetDouble(key, 0.0) + value);
}

// The invariant culture keeps the decimal separator the same on every device, so stored text can
// be read back under another locale.
std::string AAnalyticsStorage::RoundTripText(double value)
{
    return StringUtils::ToString(FormatArg(value), "R", CultureInfo::InvariantCulture());
}

// Parsing is left to the store value's own conversion, so this text follows the same rules as
// cached text read through GetDouble.
double AAnalyticsStorage::ParseStoredDouble(std::string_view text)
{
    try {
        return Value(text).ToDouble();
    } catch (const std::exception&) {
        return 0.0;
    }
}
