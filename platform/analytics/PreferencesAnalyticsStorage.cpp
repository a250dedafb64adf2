/*
 * Moves analytics values between the base class's cache and the engine's preferences. The Load
 * methods read one key each and wrap the result in a typed Value, and Flush walks the cached
 * values and picks the setter by type code. Doubles travel as text in both directions, so
 * LoadDouble and Flush must keep using the same format.
 */
#include "platform/analytics/PreferencesAnalyticsStorage.h"

#include <cstdint>
#include <string>

#include "engine/Preferences.h"

using engine::Preferences;
using Tarnby::Core::Storage::TypeCode;

AAnalyticsStorage::Value PreferencesAnalyticsStorage::LoadInt(std::string_view key, int defaultValue)
{
    return Value(Preferences::GetInt(key, defaultValue));
}

AAnalyticsStorage::Value PreferencesAnalyticsStorage::LoadFloat(std::string_view key, float defaultValue)
{
    return Value(Preferences::GetFloat(key, defaultValue));
}

// The default is turned into text as well, so a missing key goes through the same parsing as a
// stored one.
AAnalyticsStorage::Value PreferencesAnalyticsStorage::LoadDouble(std::string_view key, double defaultValue)
{
    return Value(ParseStoredDouble(Preferences::GetString(key, RoundTripText(defaultValue))));
}

AAnalyticsStorage::Value PreferencesAnalyticsStorage::LoadString(std::string_view key, std::string_view defaultValue)
{
    // No default and no key: none, which a flush does not write back.
    if (defaultValue.empty() && !Preferences::HasKey(key))
        return Value();
    return Value(Preferences::GetString(key, defaultValue));
}

void PreferencesAnalyticsStorage::Flush()
{
    ForEachCachedValue([](const std::string& key, const Value& value) {
        switch (value.GetTypeCode()) {
        case TypeCode::Int32: Preferences::SetInt(key, std::get<std::int32_t>(value.Data())); break;
        case TypeCode::Single: Preferences::SetFloat(key, std::get<float>(value.Data())); break;
        case TypeCode::Double: Preferences::SetString(key, RoundTripText(std::get<double>(value.Data()))); break;
        case TypeCode::String: Preferences::SetString(key, std::get<std::string>(value.Data())); break;
        // A value of another kind, including none, is skipped and leaves its key in the
        // preferences untouched.
        default: break;
        }
    });
}
