/*
 * Converts the store's tagged scalar between kinds, compares two values and writes them as text.
 * Each conversion visits the variant payload with a set of lambdas, one per group of kinds, and
 * the integer and floating conversions share one template each. Text goes through the parsers here
 * or those of Decimal and DateTimeConversions, so results don't depend on the user's culture.
 * Failures come out as three exceptions: a pair of kinds that has no conversion, text of the wrong
 * form, and a number out of range. Single and Double targets turn oversized numbers into infinity
 * instead of throwing.
 */
#include "store/Value.h"

#include "engine/AsciiText.h"

#include "core/types/DateTimeConversions.h"
#include "core/util/CultureInfo.h"
#include "core/util/DateTimeFormatting.h"
#include "core/util/NumberFormatting.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace Tarnby::Core::Storage {
namespace {

// Merges several lambdas into one visitor for std::visit. The using line puts all their call
// operators into one overload set, where a lambda with a named type beats a generic one that
// matches equally well. The `auto` lambdas below therefore receive just the kinds that have no
// exact lambda of their own.
template <class... F>
struct Overloaded : F...
{
    using F::operator()...;
};
// Lets `Overloaded{...}` deduce its base classes from the lambdas, whose types can't be written
// out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Tests six ASCII characters without consulting the locale. Bytes of multi-byte UTF-8 sequences
// never match, so a no-break space is not trimmed and makes a number malformed.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Returns a view into the caller's buffer, which must outlive the result. Text of white space
// alone becomes empty, and the parsers then reject it.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Being noreturn lets the visitor lambdas end in this call without a return statement. Those
// lambdas still have to declare their result type, because std::visit needs the same one from
// every alternative.
[[noreturn]] void ThrowInvalidCast(TypeCode from, TypeCode to)
{
    throw InvalidCastException(std::string("Invalid cast from '") + TypeName(from) + "' to '" + TypeName(to) + "'.");
}

[[noreturn]] void ThrowOverflow(TypeCode to)
{
    const char* name = TypeName(to);
    const bool vowel = name[0] == 'I' || name[0] == 'U';
    throw OverflowException(std::string("Value was either too large or too small for ") + (vowel ? "an " : "a ") + name + ".");
}

[[noreturn]] void ThrowFormat()
{
    throw FormatException();
}

// Gives the kind that error messages name for an integer target. uint8_t reports Byte here,
// although a held unsigned 8-bit number carries the code Int16.
template <class T>
constexpr TypeCode TargetCode()
{
    if constexpr (std::same_as<T, std::uint8_t>)
        return TypeCode::Byte;
    else
        return Value::CodeOf<T>();
}

// Whole-number text: white space, an optional sign, digits.
template <class T>
T ParseInteger(std::string_view text)
{
    // Only outer white space is dropped. In "- 5" the space after the sign reaches the digit loop
    // and is a format error.
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        ThrowFormat();
    // 128 bits hold every accepted magnitude with room for one more digit: at most 2^65 goes into
    // the multiplication by ten, which stays far below the type's limit.
    unsigned __int128 magnitude = 0;
    bool tooLarge = false;
    for (char c : text) {
        if (c < '0' || c > '9')
            ThrowFormat();
        // Once the number is too large the sum stops growing, but the loop still checks the
        // remaining characters. A long run of digits ending in "x" is thus a format error and not
        // an overflow.
        if (!tooLarge) {
            magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
            tooLarge = magnitude > (static_cast<unsigned __int128>(1) << 65);
        }
    }
    if (tooLarge)
        ThrowOverflow(TargetCode<T>());
    // The sign is applied in 128 bits, so "-9223372036854775808" is formed without overflow and
    // fits Int64. For an unsigned target "-0" passes as 0, while "-1" falls below the minimum and
    // overflows.
    const __int128 value = negative ? -static_cast<__int128>(magnitude) : static_cast<__int128>(magnitude);
    if (value < static_cast<__int128>(std::numeric_limits<T>::min()) ||
        value > static_cast<__int128>(std::numeric_limits<T>::max()))
        ThrowOverflow(TargetCode<T>());
    return static_cast<T>(value);
}

// Number text: white space, a sign, digits with "," groups, a "." fraction and an exponent.
double ParseDouble(std::string_view text)
{
    text = Trim(text);
    // These names are matched exactly, with case, after trimming. They must be handled first,
    // since the scan below accepts only digits and punctuation.
    if (text == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity" || text == "\u221E" || text == "+\u221E")
        return std::numeric_limits<double>::infinity();
    if (text == "-Infinity" || text == "-\u221E")
        return -std::numeric_limits<double>::infinity();

    // The scan checks the syntax and copies a plain form for std::from_chars, which takes neither
    // group commas nor a leading plus. "+1,234.5e1" becomes "1234.5e1" and yields 12345.
    std::string clean;
    clean.reserve(text.size());
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-')
            clean.push_back('-');
        ++i;
    }
    int intDigits = 0;        // significant digits before the point
    int leadingFraction = 0;  // zeros after the point before the first significant digit
    bool seenNonZero = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            seenNonZero = seenNonZero || c != '0';
            if (seenNonZero)
                ++intDigits;
            clean.push_back(c);
        } else if (c == ',' && anyDigit) {
            // A comma is dropped anywhere after the first digit of the whole part, whatever the
            // group size: "1,2,3" reads as 123. After the point a comma ends the scan and the text
            // is refused.
            continue;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        clean.push_back('.');
        ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            anyDigit = true;
            if (!seenNonZero && text[i] == '0')
                ++leadingFraction;
            seenNonZero = seenNonZero || text[i] != '0';
            clean.push_back(text[i]);
        }
    }
    // A digit on either side of the point is enough, so ".5" and "5." pass while "." or a lone
    // sign fails.
    if (!anyDigit)
        ThrowFormat();
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            if (text[i] == '-')
                clean.push_back('-');
            ++i;
        }
        const std::size_t start = clean.size();
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            clean.push_back(text[i]);
            // The count stops growing at six digits, so an endless exponent can't overflow it. It
            // serves only to tell huge from tiny below; from_chars reads the full digits from the
            // copy.
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
        }
        if (clean.size() == start)
            ThrowFormat();
        // The character before the first exponent digit is either the copied minus or the "e"
        // itself.
        if (clean[start - 1] == '-')
            exponent = -exponent;
    }
    // Anything left over makes the text malformed: in "1.2.3" the scan stops at the second point.
    if (i != text.size())
        ThrowFormat();
    double value = 0;
    const auto result = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // On a range error from_chars leaves the value untouched and doesn't say which end was passed,
    // so the decimal position of the first significant digit decides. "1e400" gives 400 + 1 - 1 =
    // 400, hence infinity; "0.001e-400" gives -400 - (2 + 1) = -403, hence zero.
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond the range: infinity when large, zero when tiny.
        const long long magnitude = exponent + (intDigits > 0 ? intDigits - 1 : -(leadingFraction + 1));
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        // Restores the sign lost with the parsed value: "-1e400" becomes negative infinity and
        // "-1e-400" negative zero.
        if (clean.front() == '-')
            value = -value;
    } else if (result.ec != std::errc() || result.ptr != clean.data() + clean.size()) {
        ThrowFormat();
    }
    return value;
}

// Decimal::Parse reports failure without a cause, so after a refusal the text is scanned again to
// choose between the two exceptions. An "e" is not among the accepted characters, which makes
// "1e3" a format error, while a run of nines too long for a Decimal is an overflow.
Decimal ParseDecimal(std::string_view text)
{
    if (auto value = Decimal::Parse(text))
        return *value;
    // Well-formed but refused means too large.
    const std::string_view trimmed = Trim(text);
    bool digit = false;
    for (char c : trimmed) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '-' && c != '+' && c != '.' && c != ',')
            ThrowFormat();
    }
    if (!digit)
        ThrowFormat();
    ThrowOverflow(TypeCode::Decimal);
}

// One unit is at most 0xFFFF, so three bytes suffice. U+00E9 takes the middle branch: 0xC0 | 3 =
// 0xC3, then 0x80 | 0x29 = 0xA9. A surrogate is written as U+FFFD and can't be recovered from the
// text.
std::string EncodeUtf16Unit(char16_t unit)
{
    // A lone surrogate has no UTF-8 form.
    const std::uint32_t c = unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit;
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

// The text's only UTF-16 code unit, or none.
std::optional<char16_t> SingleUtf16Unit(std::string_view text)
{
    // Plain char may be signed; without the cast, bytes from 0x80 up would turn negative and spoil
    // the comparisons.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    if (text.size() == 1 && byte(0) < 0x80)
        return static_cast<char16_t>(byte(0));
    // The exact size checks mean nothing may follow the character. C3 A9 gives (3 << 6) | 0x29 =
    // 0xE9. A result below 0x80 would be an overlong form of an ASCII character and is refused.
    if (text.size() == 2 && (byte(0) & 0xE0) == 0xC0 && (byte(1) & 0xC0) == 0x80) {
        const unsigned c = ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
        return c >= 0x80 ? std::optional<char16_t>(static_cast<char16_t>(c)) : std::nullopt;
    }
    if (text.size() == 3 && (byte(0) & 0xF0) == 0xE0 && (byte(1) & 0xC0) == 0x80 && (byte(2) & 0xC0) == 0x80) {
        const unsigned c = ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
        // Refuses overlong forms and encoded surrogates. Four-byte sequences fall through to none,
        // since their characters need two UTF-16 units.
        if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))
            return std::nullopt;
        return static_cast<char16_t>(c);
    }
    return std::nullopt;
}

// Shared by all integer conversions: T sets the range, and `from` serves only the message of a
// failed cast. Text must be a whole number, so "1.5" is a format error, whereas a Double or
// Decimal of 1.5 is rounded to 2.
template <class T>
T ToInteger(const Value::Payload& payload, TypeCode from)
{
    constexpr TypeCode to = TargetCode<T>();
    return std::visit(
        Overloaded{
            [](std::monostate) -> T { return 0; },
            [](bool b) -> T { return b ? 1 : 0; },
            [from](const DateTime&) -> T { ThrowInvalidCast(from, to); },
            [](const std::string& s) -> T { return ParseInteger<T>(s); },
            [](char16_t c) -> T {
                // std::in_range doesn't accept character types, hence the cast to the 16-bit
                // integer first. The result is the code unit: 'A' gives 65, not a parsed digit.
                if (!std::in_range<T>(static_cast<std::uint16_t>(c)))
                    ThrowOverflow(to);
                return static_cast<T>(c);
            },
            [](const Decimal& d) -> T {
                const Decimal whole = d.Round();
                // Unsigned targets go through ToUInt64 because values above the Int64 maximum
                // would be lost on the signed path. The second check narrows to T, so 256 passes
                // the 64-bit step but overflows Byte.
                if constexpr (std::is_signed_v<T>) {
                    const auto v = whole.ToInt64();
                    if (!v || !std::in_range<T>(*v))
                        ThrowOverflow(to);
                    return static_cast<T>(*v);
                } else {
                    const auto v = whole.ToUInt64();
                    if (!v || !std::in_range<T>(*v))
                        ThrowOverflow(to);
                    return static_cast<T>(*v);
                }
            },
            [](auto number) -> T {
                using N = decltype(number);
                if constexpr (std::is_floating_point_v<N>) {
                    // Halves go to the even neighbour, as in the default rounding mode.
                    const double rounded = std::nearbyint(static_cast<double>(number));
                    // The upper bound is the power of two just past T's maximum, 2^31 for Int32,
                    // and is exclusive. The Int64 maximum itself has no exact double, so comparing
                    // with it would let 2^63 through to an undefined cast.
                    const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
                    const double lower = std::is_signed_v<T> ? -upper : 0.0;
                    // Written as a negated range test so that NaN, which fails every comparison,
                    // also overflows.
                    if (!(rounded >= lower && rounded < upper))
                        ThrowOverflow(to);
                    return static_cast<T>(rounded);
                } else {
                    if (!std::in_range<T>(number))
                        ThrowOverflow(to);
                    return static_cast<T>(number);
                }
            },
        },
        payload);
}

// Unlike the integer conversions this refuses a Char, so u'1' gives neither 1 nor its code unit
// 49.
template <class F>
F ToFloating(const Value::Payload& payload, TypeCode from)
{
    constexpr TypeCode to = Value::CodeOf<F>();
    return std::visit(
        Overloaded{
            [](std::monostate) -> F { return 0; },
            [](bool b) -> F { return b ? 1 : 0; },
            [from](char16_t) -> F { ThrowInvalidCast(from, to); },
            [from](const DateTime&) -> F { ThrowInvalidCast(from, to); },
            [](const Decimal& d) -> F {
                if constexpr (std::same_as<F, float>)
                    return d.ToSingle();
                else
                    return d.ToDouble();
            },
            [](const std::string& s) -> F {
                const double value = ParseDouble(s);
                // Casting a finite double beyond float's range is undefined, so such values are
                // mapped to infinity by hand: "1e39" gives infinity as a Single. NaN and
                // infinities skip the test and survive the cast.
                if constexpr (std::same_as<F, float>) {
                    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
                        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
                }
                return static_cast<F>(value);
            },
            [](auto number) -> F {
                if constexpr (std::same_as<F, float> && std::same_as<decltype(number), double>) {
                    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max())
                        return number > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
                }
                return static_cast<F>(number);
            },
        },
        payload);
}

}  // namespace

// Returns string literals, so the pointer stays valid for the whole run. The codes have gaps, such
// as 1, 2 and 17; a number cast to one of those yields "Unknown" and never null.
const char* TypeName(TypeCode code)
{
    switch (code) {
    case TypeCode::Empty: return "Empty";
    case TypeCode::Boolean: return "Boolean";
    case TypeCode::Char: return "Char";
    case TypeCode::SByte: return "SByte";
    case TypeCode::Byte: return "Byte";
    case TypeCode::Int16: return "Int16";
    case TypeCode::UInt16: return "UInt16";
    case TypeCode::Int32: return "Int32";
    case TypeCode::UInt32: return "UInt32";
    case TypeCode::Int64: return "Int64";
    case TypeCode::UInt64: return "UInt64";
    case TypeCode::Single: return "Single";
    case TypeCode::Double: return "Double";
    case TypeCode::Decimal: return "Decimal";
    case TypeCode::DateTime: return "DateTime";
    case TypeCode::String: return "String";
    }
    return "Unknown";
}

// The non-default constructors all end here, which keeps the kind code in step with the payload.
Value::Value(Payload payload)
    : m_value(std::move(payload))
{
    // Indexed by the variant's alternative, so the order must match Payload exactly: int32_t is
    // alternative 6 and CODES[6] is Int32. The assertion compares only the lengths; two swapped
    // entries would compile and mislabel values. Byte has no entry because no alternative holds
    // it.
    static constexpr TypeCode CODES[] = {TypeCode::Empty,  TypeCode::Boolean, TypeCode::Char,    TypeCode::SByte,
                                         TypeCode::Int16,  TypeCode::UInt16,  TypeCode::Int32,   TypeCode::UInt32,
                                         TypeCode::Int64,  TypeCode::UInt64,  TypeCode::Single,  TypeCode::Double,
                                         TypeCode::Decimal, TypeCode::DateTime, TypeCode::String};
    static_assert(std::size(CODES) == std::variant_size_v<Payload>);
    m_typeCode = CODES[m_value.index()];
}

bool Value::Equals(const Value& other) const
{
    if (m_typeCode != other.m_typeCode)
        return false;
    return std::visit(
        [&other](const auto& mine) -> bool {
            using T = std::decay_t<decltype(mine)>;
            // Equal kind codes imply the same alternative, so this get can't throw.
            const T& theirs = std::get<T>(other.m_value);
            // NaN is made equal to itself, unlike with the plain operator, so a value always
            // equals its own copy. Zero and negative zero are equal too.
            if constexpr (std::is_floating_point_v<T>)
                return mine == theirs || (std::isnan(mine) && std::isnan(theirs));
            else
                return mine == theirs;
        },
        m_value);
}

// Numbers are true unless zero, which includes NaN. Text must be one of the two words, in any case
// and with outer white space allowed; "1" and "yes" are format errors.
bool Value::ToBoolean() const
{
    return std::visit(
        Overloaded{
            [](std::monostate) { return false; },
            [](bool b) { return b; },
            [this](char16_t) -> bool { ThrowInvalidCast(m_typeCode, TypeCode::Boolean); },
            [this](const DateTime&) -> bool { ThrowInvalidCast(m_typeCode, TypeCode::Boolean); },
            [](const Decimal& d) { return !d.IsZero(); },
            [](const std::string& s) {
                const std::string_view text = Trim(s);
                if (engine::EqualsIgnoringAsciiCase(text, "True"))
                    return true;
                if (engine::EqualsIgnoringAsciiCase(text, "False"))
                    return false;
                throw FormatException("String '" + s + "' was not recognized as a valid Boolean.");
            },
            [](auto number) { return number != 0; },
        },
        m_value);
}

// The kind code is passed along only for error messages; the visit itself goes by the variant's
// alternative.
std::uint8_t Value::ToByte() const { return ToInteger<std::uint8_t>(m_value, m_typeCode); }
std::int8_t Value::ToSByte() const { return ToInteger<std::int8_t>(m_value, m_typeCode); }
std::int16_t Value::ToInt16() const { return ToInteger<std::int16_t>(m_value, m_typeCode); }
std::uint16_t Value::ToUInt16() const { return ToInteger<std::uint16_t>(m_value, m_typeCode); }
std::int32_t Value::ToInt32() const { return ToInteger<std::int32_t>(m_value, m_typeCode); }
std::uint32_t Value::ToUInt32() const { return ToInteger<std::uint32_t>(m_value, m_typeCode); }
std::int64_t Value::ToInt64() const { return ToInteger<std::int64_t>(m_value, m_typeCode); }
std::uint64_t Value::ToUInt64() const { return ToInteger<std::uint64_t>(m_value, m_typeCode); }
float Value::ToSingle() const { return ToFloating<float>(m_value, m_typeCode); }
double Value::ToDouble() const { return ToFloating<double>(m_value, m_typeCode); }

// Only integers convert by value: 66 gives 'B' and 70000 overflows. Booleans, floating point,
// decimals and dates fail as casts. Text isn't trimmed, so " a" is refused as more than one
// character.
char16_t Value::ToChar() const
{
    return std::visit(
        Overloaded{
            [](std::monostate) -> char16_t { return 0; },
            [](char16_t c) { return c; },
            [](const std::string& s) -> char16_t {
                if (auto unit = SingleUtf16Unit(s))
                    return *unit;
                throw FormatException("String must be exactly one character long.");
            },
            [this](auto other) -> char16_t {
                using T = decltype(other);
                if constexpr (detail::IS_INTEGER<T>) {
                    if (!std::in_range<std::uint16_t>(other))
                        throw OverflowException("Value was either too large or too small for a character.");
                    return static_cast<char16_t>(other);
                } else {
                    ThrowInvalidCast(m_typeCode, TypeCode::Char);
                }
            },
        },
        m_value);
}

// Single and Double have separate lambdas because Decimal converts each with its own function. An
// empty result, as for 1e30, is reported as overflow. Integers are widened to 64 bits first,
// keeping their signedness, so one of two Decimal constructors is chosen without ambiguity.
Decimal Value::ToDecimal() const
{
    return std::visit(
        Overloaded{
            [](std::monostate) { return Decimal(); },
            [](bool b) { return Decimal(b ? 1 : 0); },
            [this](char16_t) -> Decimal { ThrowInvalidCast(m_typeCode, TypeCode::Decimal); },
            [this](const DateTime&) -> Decimal { ThrowInvalidCast(m_typeCode, TypeCode::Decimal); },
            [](const Decimal& d) { return d; },
            [](const std::string& s) { return ParseDecimal(s); },
            [](float f) {
                if (auto d = Decimal::FromSingle(f))
                    return *d;
                ThrowOverflow(TypeCode::Decimal);
            },
            [](double f) {
                if (auto d = Decimal::FromDouble(f))
                    return *d;
                ThrowOverflow(TypeCode::Decimal);
            },
            [](auto number) {
                if constexpr (std::is_signed_v<decltype(number)>)
                    return Decimal(static_cast<std::int64_t>(number));
                else
                    return Decimal(static_cast<std::uint64_t>(number));
            },
        },
        m_value);
}

// Only the empty value, dates and text convert; the generic lambda turns every other kind into a
// failed cast.
DateTime Value::ToDateTime() const
{
    return std::visit(
        Overloaded{
            [](std::monostate) { return DateTime(); },
            [](const DateTime& d) { return d; },
            [](const std::string& s) {
                if (auto d = DateTimeConversions::ParseInvariant(s))
                    return *d;
                throw FormatException("String '" + s + "' was not recognized as a valid DateTime.");
            },
            [this](const auto&) -> DateTime { ThrowInvalidCast(m_typeCode, TypeCode::DateTime); },
        },
        m_value);
}

// Total over all kinds: nothing here reports a failed conversion. 8-bit integers reach
// std::to_string promoted to int, so -8 is written as "-8" and not as a character.
std::string Value::ToText() const
{
    return std::visit(
        Overloaded{
            [](std::monostate) { return std::string(); },
            [](bool b) { return std::string(b ? "True" : "False"); },
            [](char16_t c) { return EncodeUtf16Unit(c); },
            [](float f) {
                std::string out;
                NumberFormatting::AppendFloat(out, f, "", CultureInfo::InvariantCulture().NumberFormat());
                return out;
            },
            [](double d) {
                std::string out;
                NumberFormatting::AppendDouble(out, d, "", CultureInfo::InvariantCulture().NumberFormat());
                return out;
            },
            [](const Decimal& d) { return d.ToString(); },
            [](const DateTime& d) {
                std::string out;
                DateTimeFormatting::Append(out, d, "", CultureInfo::InvariantCulture());
                return out;
            },
            [](const std::string& s) { return s; },
            [](auto number) { return std::to_string(number); },
        },
        m_value);
}

// Unlike ToText this never formats: a number gives none, and so does the empty value.
std::optional<std::string> Value::ToString() const
{
    return TryGet<std::string>();
}

}  // namespace Tarnby::Core::Storage
