#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/util/DateTime.h"

class CultureInfo;

/// One argument of composite formatting. Text and objects are held by reference, so an argument
/// lives only as long as the full expression that made it (the formatting call).
/// Numbers keep their width (so "X" writes a negative 16-bit value as four digits), a char is a
/// character, a signed or unsigned char is a number (a byte), a bool is "True"/"False", null text
/// and nullptr are empty. A class with a `ToString()` member is formatted through it. Enumerations
/// are not accepted: pass the name the game shows, or the number, explicitly.
class FormatArg
{
public:
    enum class Kind { Null, Bool, Char, Signed, Unsigned, Float, Double, Text, Date, Custom };

    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : m_kind(Kind::Bool) { m_value.m_bool = value; }
    FormatArg(char value) : m_kind(Kind::Char) { m_value.m_char = static_cast<unsigned char>(value); }
    FormatArg(char16_t value) : m_kind(Kind::Char) { m_value.m_char = value; }
    FormatArg(char32_t value) : m_kind(Kind::Char) { m_value.m_char = value; }
    FormatArg(float value) : m_kind(Kind::Float) { m_value.m_double = value; }
    FormatArg(double value) : m_kind(Kind::Double) { m_value.m_double = value; }
    FormatArg(const char* value) : m_kind(value ? Kind::Text : Kind::Null) { m_value.m_text = value ? std::string_view(value) : std::string_view(); }
    FormatArg(std::string_view value) : m_kind(Kind::Text) { m_value.m_text = value; }
    FormatArg(const std::string& value) : m_kind(Kind::Text) { m_value.m_text = value; }
    FormatArg(const DateTime& value) : m_kind(Kind::Date) { m_value.m_date = value; }

    template <class T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                 !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>)
    FormatArg(T value) : m_bits(static_cast<int>(sizeof(T) * 8))
    {
        if constexpr (std::is_signed_v<T>) {
            m_kind = Kind::Signed;
            m_value.m_signed = value;
        } else {
            m_kind = Kind::Unsigned;
            m_value.m_unsigned = value;
        }
    }

    template <class T>
        requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T> && requires(const T& t) {
            { t.ToString() } -> std::convertible_to<std::string>;
        })
    FormatArg(const T& value) : m_kind(Kind::Custom)
    {
        m_value.m_custom.m_object = &value;
        m_value.m_custom.m_toString = [](const void* object) -> std::string { return static_cast<const T*>(object)->ToString(); };
    }

    template <class T>
        requires std::is_enum_v<T>
    FormatArg(T) = delete;

    Kind GetKind() const { return m_kind; }

    /// Appends the value formatted with `format` (empty for the default form) in `culture`.
    /// Throws FormatException for a format specifier the value's kind does not accept.
    void AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const;

private:
    struct Custom
    {
        const void* m_object;
        std::string (*m_toString)(const void*);
    };
    union Value
    {
        bool m_bool;
        char32_t m_char;
        std::int64_t m_signed;
        std::uint64_t m_unsigned;
        double m_double;
        std::string_view m_text;
        DateTime m_date;
        Custom m_custom;
        Value() : m_unsigned(0) {}
    };

    Kind m_kind = Kind::Null;
    int m_bits = 64;
    Value m_value;
};
