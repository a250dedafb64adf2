#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/json/JsonValue.h"
#include "core/util/DateTime.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane {

/// Typed readers of reply members. They never throw for a missing member or a value of the wrong
/// kind: they answer false and leave the default in the output.
class Helpers
{
public:
    /// The numeric types read with conversion from any JSON number.
    template <class T>
    static constexpr bool IsNumericOutputType =
        std::same_as<T, double> || std::same_as<T, std::int64_t> || std::same_as<T, float> ||
        std::same_as<T, std::int32_t> || std::same_as<T, std::int16_t> || std::same_as<T, std::uint8_t>;

    static DateTime EpochTimeStamp() { return DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc); }

    /// Any JSON number, converted to T: integer targets round fractions half to even; a number
    /// outside T's range is refused like a value of the wrong kind. A bool target is true for any
    /// non-zero number.
    template <class T>
    static bool TryGetNumericValue(const JsonDictionary& dictionary, std::string_view keyValue, const T& defaultValue,
                                   T& outValue)
    {
        outValue = defaultValue;
        const JsonValue* value = dictionary.Find(keyValue);
        if (value == nullptr || !value->IsNumber())
            return false;
        std::optional<T> converted = ConvertNumber<T>(*value);
        if (!converted)
            return false;
        outValue = *converted;
        return true;
    }

    template <class T>
    static bool TryGetTypedValue(const JsonDictionary& dictionary, std::string_view keyValue, const T& defaultValue,
                                 T& outValue)
    {
        if constexpr (IsNumericOutputType<T>)
            return TryGetNumericValue<T>(dictionary, keyValue, defaultValue, outValue);
        else
        {
            outValue = defaultValue;
            const JsonValue* value = dictionary.Find(keyValue);
            if (value == nullptr)
                return false;
            if constexpr (std::same_as<T, bool>)
            {
                if (!value->IsBool())
                    return false;
                outValue = value->AsBool();
            }
            else if constexpr (std::same_as<T, std::string>)
            {
                if (!value->IsString())
                    return false;
                outValue = value->AsString();
            }
            else if constexpr (std::same_as<T, JsonList>)
            {
                if (!value->IsList())
                    return false;
                outValue = value->AsList();
            }
            else if constexpr (std::same_as<T, JsonDictionary>)
            {
                if (!value->IsDictionary())
                    return false;
                outValue = value->AsDictionary();
            }
            else if constexpr (std::same_as<T, std::optional<std::int64_t>>)
            {
                // A nullable integer takes integers only, never fractions.
                if (!value->IsInteger() || (value->IsUnsigned() && value->AsUInt64() > INT64_MAX_AS_UNSIGNED))
                    return false;
                outValue = value->AsInt64();
            }
            else
            {
                // The codec produces no other kinds, so nothing else is ever of type T.
                return false;
            }
            return true;
        }
    }

    template <class T>
    static bool TryGetTypedValue(const JsonDictionary& dictionary, std::string_view keyValue, T& outValue)
    {
        return TryGetTypedValue<T>(dictionary, keyValue, T{}, outValue);
    }

    /// "[0: a, 1: b, ]"; none gives the empty text.
    template <class T>
    static std::string ListToString(const std::vector<T>* list)
    {
        if (list == nullptr)
            return {};
        std::string text = "[";
        for (std::size_t i = 0; i < list->size(); ++i)
            text += StringUtils::Format("{0}: {1}, ", static_cast<std::int32_t>(i), (*list)[i]);
        text += "]";
        return text;
    }
    template <class T>
    static std::string ListToString(const std::vector<T>& list)
    {
        return ListToString(&list);
    }

    /// An indented dump of a reply. Without a builder the dump is logged at Info in the backend's
    /// category. Credential members (CREDENTIAL_KEYS, any letter case) are masked.
    static void LogResponse(const JsonDictionary* responseData, int indentLevel = 0, std::string* builder = nullptr);
    static void LogValue(const JsonValue& value, int indentLevel, std::string& builder, bool injectNewLine);
    static void LogResponseList(const JsonList& data, int indentLevel, std::string& builder);

    /// UTC. Seconds outside the calendar's range give its first or last instant.
    static DateTime EpochTimeToUTCTime(std::int64_t epochTime);

private:
    static constexpr std::uint64_t INT64_MAX_AS_UNSIGNED = static_cast<std::uint64_t>(INT64_MAX);

    template <class T>
    static std::optional<T> ConvertNumber(const JsonValue& value)
    {
        if constexpr (std::same_as<T, bool>)
            return value.IsDouble() ? value.AsDouble() != 0.0 : value.AsUInt64() != 0;
        else if constexpr (std::is_floating_point_v<T>)
        {
            if (value.IsDouble())
                return static_cast<T>(value.AsDouble());
            if (value.IsUnsigned())
                return static_cast<T>(value.AsUInt64());
            return static_cast<T>(value.AsInt64());
        }
        else
        {
            using Limits = std::numeric_limits<T>;
            if (value.IsDouble())
            {
                const double rounded = std::nearbyint(value.AsDouble());  // half to even
                if (!(rounded >= static_cast<double>(Limits::min())) ||
                    !(rounded < static_cast<double>(Limits::max()) + 1.0))
                    return std::nullopt;
                return static_cast<T>(rounded);
            }
            if (value.IsUnsigned())
            {
                const std::uint64_t number = value.AsUInt64();
                if (number > static_cast<std::uint64_t>(Limits::max()))
                    return std::nullopt;
                return static_cast<T>(number);
            }
            const std::int64_t number = value.AsInt64();
            if (number < static_cast<std::int64_t>(Limits::min()) ||
                (number > 0 && static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(Limits::max())))
                return std::nullopt;
            return static_cast<T>(number);
        }
    }
};

}  // namespace Tarnby::Orvane
