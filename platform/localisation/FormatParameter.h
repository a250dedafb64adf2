#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/util/DateTime.h"
#include "core/util/FormatArg.h"

namespace Tarnby::Localisation {

/// One stored argument of a translated text's composite format. Unlike FormatArg it owns its
/// value, so a key and its arguments can be kept and formatted again after a language change.
/// Numbers keep their type, so a format such as "{0:X}" reads them as FormatArg would.
class FormatParameter
{
public:
    FormatParameter() = default;
    FormatParameter(std::nullptr_t) {}
    FormatParameter(bool value) : m_value(value) {}
    FormatParameter(char value) : m_value(value) {}
    FormatParameter(float value) : m_value(value) {}
    FormatParameter(double value) : m_value(value) {}
    FormatParameter(std::string value) : m_value(std::move(value)) {}
    FormatParameter(std::string_view value) : m_value(std::string(value)) {}
    FormatParameter(const char* value)
    {
        if (value)
            m_value = std::string(value);
    }
    FormatParameter(const DateTime& value) : m_value(value) {}

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
    FormatParameter(T value)
    {
        if constexpr (sizeof(T) == 1)
            m_value = std::is_signed_v<T> ? Value(static_cast<std::int8_t>(value)) : Value(static_cast<std::uint8_t>(value));
        else if constexpr (sizeof(T) == 2)
            m_value = std::is_signed_v<T> ? Value(static_cast<std::int16_t>(value)) : Value(static_cast<std::uint16_t>(value));
        else if constexpr (sizeof(T) == 4)
            m_value = std::is_signed_v<T> ? Value(static_cast<std::int32_t>(value)) : Value(static_cast<std::uint32_t>(value));
        else
            m_value = std::is_signed_v<T> ? Value(static_cast<std::int64_t>(value)) : Value(static_cast<std::uint64_t>(value));
    }

    /// Valid while this parameter lives and is not changed.
    FormatArg AsArg() const
    {
        return std::visit([](const auto& value) { return FormatArg(value); }, m_value);
    }

    friend bool operator==(const FormatParameter&, const FormatParameter&) = default;

private:
    using Value = std::variant<std::nullptr_t, bool, char, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t,
                               std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, double, std::string,
                               DateTime>;
    Value m_value = nullptr;
};

using FormatParameters = std::vector<FormatParameter>;

}  // namespace Tarnby::Localisation
