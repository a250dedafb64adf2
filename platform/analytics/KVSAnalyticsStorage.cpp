/*
 * Connects the cached analytics storage to the key-value store: the Load functions fetch a value
 * or its default, and Flush hands over the cached values and then has the store save them. Doubles
 * travel as text in both directions, while the other kinds keep their own type.
 */
#include "platform/analytics/KVSAnalyticsStorage.h"

#include <cstdint>
#include <exception>
#include <string>

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "store/KeyValueStorage.h"

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::TypeCode;

AAnalyticsStorage::Value KVSAnalyticsStorage::LoadInt(std::string_view key, int defaultValue)
{
    return KeyValueStorage::GetValue(key, Value(defaultValue));
}

AAnalyticsStorage::Value KVSAnalyticsStorage::LoadFloat(std::string_view key, float defaultValue)
{
    return KeyValueStorage::GetValue(key, Value(defaultValue));
}

AAnalyticsStorage::Value KVSAnalyticsStorage::LoadDouble(std::string_view key, double defaultValue)
{
    const Value stored = KeyValueStorage::GetValue(key, Value(RoundTripText(defaultValue)));
    return Value(ParseStoredDouble(stored.ToText()));
}

AAnalyticsStorage::Value KVSAnalyticsStorage::LoadString(std::string_view key, std::string_view defaultValue)
{
    // An empty default becomes a Value without content, which matches no case in Flush and so is
    // never written.
    return KeyValueStorage::GetValue(key, defaultValue.empty() ? Value() : Value(defaultValue));
}

void KVSAnalyticsStorage::Flush()
{
    ForEachCachedValue([](const std::string& key, const Value& value) {
        switch (value.GetTypeCode()) {
        case TypeCode::Int32: KeyValueStorage::SetValue(key, std::get<std::int32_t>(value.Data())); break;
        case TypeCode::Single: KeyValueStorage::SetValue(key, std::get<float>(value.Data())); break;
        case TypeCode::Double: KeyValueStorage::SetValue(key, RoundTripText(std::get<double>(value.Data()))); break;
        case TypeCode::String: KeyValueStorage::SetValue(key, std::get<std::string>(value.Data())); break;
        default: break;
        }
    });
    // A failed save is logged and goes no further. The cached values stay, so the next Flush hands
    // them over again.
    try {
        KeyValueStorage::Flush();
    } catch (const std::exception& e) {
        Log::Error(LogID::ANALYTICS, "Analytics storage: the key-value store did not take the flush: {0}", e.what());
    }
}
