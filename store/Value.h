#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "core/types/Decimal.h"
#include "core/util/DateTime.h"
#include "core/util/Exceptions.h"

namespace Tarnby::Core::Storage {

/// Kind codes as written into the journal.
enum class TypeCode : std::uint8_t
{
    Empty = 0,
    Boolean = 3,
    Char = 4,
    SByte = 5,
    Byte = 6,  // never held: an unsigned 8-bit number is kept as Int16
    Int16 = 7,
    UInt16 = 8,
    Int32 = 9,
    UInt32 = 10,
    Int64 = 11,
    UInt64 = 12,
    Single = 13,
    Double = 14,
    Decimal = 15,
    DateTime = 16,
    String = 18,
};

const char* TypeName(TypeCode code);

/// A conversion between kinds that can never succeed (a date to a number, say).
class InvalidCastException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// A number outside the range of the wanted kind.
class OverflowException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace detail {

template <class T>
constexpr bool IS_INTEGER = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                            !std::same_as<T, char16_t> && !std::same_as<T, char8_t> && !std::same_as<T, char32_t> &&
                            !std::same_as<T, wchar_t>;

// The fixed-width type that holds an integer type's values (unsigned 8-bit is widened).
template <class T>
using HeldInteger = std::conditional_t<
    sizeof(T) == 1, std::conditional_t<std::is_signed_v<T>, std::int8_t, std::int16_t>,
    std::conditional_t<sizeof(T) == 2, std::conditional_t<std::is_signed_v<T>, std::int16_t, std::uint16_t>,
                       std::conditional_t<sizeof(T) == 4, std::conditional_t<std::is_signed_v<T>, std::int32_t, std::uint32_t>,
                                          std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>>>>;

}  // namespace detail

/// The store's tagged scalar. Plain data: copies are independent.
class Value
{
public:
    using Payload = std::variant<std::monostate, bool, char16_t, std::int8_t, std::int16_t, std::uint16_t, std::int32_t,
                                 std::uint32_t, std::int64_t, std::uint64_t, float, double, Decimal, DateTime, std::string>;

    /// The empty value: code 0, no payload.
    Value() = default;
    Value(bool payload) : Value(Payload(payload)) {}
    Value(char16_t payload) : Value(Payload(payload)) {}
    template <class T>
        requires detail::IS_INTEGER<T>
    Value(T payload)
        : Value(Payload(static_cast<detail::HeldInteger<T>>(payload)))
    {
    }
    Value(float payload) : Value(Payload(payload)) {}
    Value(double payload) : Value(Payload(payload)) {}
    Value(const Decimal& payload) : Value(Payload(payload)) {}
    Value(const DateTime& payload) : Value(Payload(payload)) {}
    Value(std::string payload) : Value(Payload(std::move(payload))) {}
    Value(std::string_view payload) : Value(Payload(std::string(payload))) {}
    Value(const char* payload) : Value(Payload(std::string(payload))) {}
    // A lone char is neither a UTF-16 unit nor surely a number: say which with char16_t or a cast.
    Value(char) = delete;

    template <class T>
    static Value Create(T payload)
    {
        return Value(std::move(payload));
    }

    /// The kind code of a payload type; Byte for uint8_t (never held), Empty for unknown types.
    template <class T>
    static constexpr TypeCode CodeOf();

    TypeCode GetTypeCode() const { return m_typeCode; }
    const Payload& Data() const { return m_value; }
    bool IsEmpty() const { return m_typeCode == TypeCode::Empty; }

    /// Same kind and equal payloads (floats: NaN equals NaN; dates: ticks only; decimals: numerically).
    bool Equals(const Value& other) const;
    bool operator==(const Value& other) const { return Equals(other); }

    /// The payload if it already is of the kind, else the standard conversion: numbers with range
    /// checks (floating point and decimals rounded half to even to whole numbers), text parsed
    /// culture-invariant. Throw InvalidCastException, FormatException (text that is not of the
    /// kind) or OverflowException when impossible.
    /// The empty value converts to zero, false, the null character or the minimum date.
    bool ToBoolean() const;
    std::uint8_t ToByte() const;
    std::int8_t ToSByte() const;
    char16_t ToChar() const;
    std::int16_t ToInt16() const;
    std::uint16_t ToUInt16() const;
    std::int32_t ToInt32() const;
    std::uint32_t ToUInt32() const;
    std::int64_t ToInt64() const;
    std::uint64_t ToUInt64() const;
    float ToSingle() const;
    double ToDouble() const;
    Decimal ToDecimal() const;
    DateTime ToDateTime() const;
    /// Text directly, any other payload formatted culture-invariant; "" for the empty value.
    std::string ToText() const;

    /// The payload only when it is text.
    std::optional<std::string> ToString() const;

    /// The payload when the kind is T's: for text none otherwise, for the other kinds an
    /// InvalidCastException.
    template <class T>
    auto ToType() const;

    /// The payload when the kind is T's, else none; never converts.
    template <class T>
    std::optional<T> TryGet() const;

private:
    explicit Value(Payload payload);

    TypeCode m_typeCode = TypeCode::Empty;
    Payload m_value;
};

template <class T>
constexpr TypeCode Value::CodeOf()
{
    using U = std::remove_cvref_t<T>;
    if constexpr (std::same_as<U, bool>) return TypeCode::Boolean;
    else if constexpr (std::same_as<U, char16_t>) return TypeCode::Char;
    else if constexpr (std::same_as<U, std::uint8_t>) return TypeCode::Byte;
    else if constexpr (detail::IS_INTEGER<U>) {
        using H = detail::HeldInteger<U>;
        if constexpr (std::same_as<H, std::int8_t>) return TypeCode::SByte;
        else if constexpr (std::same_as<H, std::int16_t>) return TypeCode::Int16;
        else if constexpr (std::same_as<H, std::uint16_t>) return TypeCode::UInt16;
        else if constexpr (std::same_as<H, std::int32_t>) return TypeCode::Int32;
        else if constexpr (std::same_as<H, std::uint32_t>) return TypeCode::UInt32;
        else if constexpr (std::same_as<H, std::int64_t>) return TypeCode::Int64;
        else return TypeCode::UInt64;
    }
    else if constexpr (std::same_as<U, float>) return TypeCode::Single;
    else if constexpr (std::same_as<U, double>) return TypeCode::Double;
    else if constexpr (std::same_as<U, Decimal>) return TypeCode::Decimal;
    else if constexpr (std::same_as<U, DateTime>) return TypeCode::DateTime;
    else if constexpr (std::same_as<U, std::string>) return TypeCode::String;
    else return TypeCode::Empty;
}

template <class T>
std::optional<T> Value::TryGet() const
{
    constexpr TypeCode code = CodeOf<T>();
    if constexpr (code == TypeCode::Empty || code == TypeCode::Byte) {
        return std::nullopt;
    } else {
        if (m_typeCode != code)
            return std::nullopt;
        if constexpr (detail::IS_INTEGER<T>)
            return static_cast<T>(std::get<detail::HeldInteger<T>>(m_value));
        else
            return std::get<T>(m_value);
    }
}

template <class T>
auto Value::ToType() const
{
    if constexpr (std::same_as<T, std::string>) {
        return TryGet<std::string>();
    } else {
        auto payload = TryGet<T>();
        if (!payload)
            throw InvalidCastException(std::string("Specified cast is not valid: the value is ") + TypeName(m_typeCode) + ".");
        return *payload;
    }
}

}  // namespace Tarnby::Core::Storage
