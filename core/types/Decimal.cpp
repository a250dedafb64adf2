/*
 * Converts a 96-bit decimal to and from text, floating point, 64-bit integers and raw words, and
 * also rounds and compares it. Text and floating-point input are both reduced to a digit string
 * with a count of fraction digits, and FromDigits then applies the rounding and the range limit.
 * Going the other way, the three stored words are joined into one 128-bit integer, which powers of
 * ten split into whole part and fraction. Unusable input gives an empty optional, while the
 * five-part constructor throws on a bad scale.
 */
#include "core/types/Decimal.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace {

using U128 = unsigned __int128;

// The limit is 79228162514264337593543950335, so some 29-digit numbers fit and others do not.
constexpr U128 MAX_MAGNITUDE = (static_cast<U128>(1) << 96) - 1;

constexpr U128 Pow10(int n)
{
    U128 value = 1;
    for (int i = 0; i < n; ++i)
        value *= 10;
    return value;
}

// Digits come off from the right, so 120 fills the buffer as 0, 2, 1 and is copied out backwards.
// Zero returns early because the loop would leave it empty.
std::string Digits(U128 value)
{
    if (value == 0)
        return "0";
    char buffer[40];
    int n = 0;
    while (value != 0) {
        buffer[n++] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    }
    std::string digits;
    digits.reserve(static_cast<std::size_t>(n));
    while (n > 0)
        digits.push_back(buffer[--n]);
    return digits;
}

// Rounds a digit string (most significant first) to `keep` digits, half to even; the result may
// carry into one more digit ("999" kept to 2 gives 100).
U128 RoundDigits(std::string_view digits, std::size_t keep)
{
    // The loop indexes without a check, so keep must not exceed the digit count. Callers pass at
    // most 29, and 10^29 is below 2^128, so neither the sum nor the carry overflows.
    U128 value = 0;
    for (std::size_t i = 0; i < keep; ++i)
        value = value * 10 + static_cast<unsigned>(digits[i] - '0');
    if (keep >= digits.size())
        return value;
    const int first = digits[keep] - '0';
    // Tells an exact half from more than half. Kept to two digits, 125 is a tie and stays at the
    // even 12, 1251 goes up to 13, and 135 ties up to 14.
    bool sticky = false;
    for (std::size_t i = keep + 1; i < digits.size() && !sticky; ++i)
        sticky = digits[i] != '0';
    if (first > 5 || (first == 5 && (sticky || (value & 1) != 0)))
        ++value;
    return value;
}

// Builds a decimal from significant digits and the number of them behind the point, dropping
// fraction digits (with rounding) until it fits.
std::optional<Decimal> FromDigits(std::string_view digits, int fractionDigits, bool negative, bool trimZeros)
{
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    std::size_t keep = digits.size();
    int scale = fractionDigits;
    if (scale > Decimal::MAX_SCALE) {
        const std::size_t drop = static_cast<std::size_t>(scale - Decimal::MAX_SCALE);
        keep = drop >= keep ? 0 : keep - drop;
        scale = Decimal::MAX_SCALE;
    }
    // 29 digits is the most 96 bits can hold.
    while (keep > 29 && scale > 0) {
        // Each dropped digit lowers the scale by one, so 31 digits with 5 behind the point become
        // 29 with 3.
        --keep;
        --scale;
    }
    if (keep > 29)
        return std::nullopt;
    U128 magnitude = RoundDigits(digits, keep);
    // Even 29 digits can exceed the limit. 7.9228162514264337593543950336 at scale 28 is one too
    // large, so it becomes 7.922816251426433759354395034 at scale 27.
    while (magnitude > MAX_MAGNITUDE && scale > 0) {
        --keep;
        --scale;
        // Starts again from the original digits, because rounding an already rounded value could
        // create a false tie.
        magnitude = RoundDigits(digits, keep);
    }
    if (magnitude > MAX_MAGNITUDE)
        return std::nullopt;
    if (trimZeros) {
        // Magnitude and scale fall together, so 1500 at scale 3 becomes 15 at scale 1 with the
        // same value.
        while (scale > 0 && magnitude % 10 == 0 && magnitude != 0) {
            magnitude /= 10;
            --scale;
        }
        if (magnitude == 0)
            scale = 0;
    }
    const auto low = static_cast<std::uint32_t>(magnitude);
    const auto mid = static_cast<std::uint32_t>(magnitude >> 32);
    const auto high = static_cast<std::uint32_t>(magnitude >> 64);
    return Decimal(low, mid, high, negative, scale);
}

// Lets to_chars round to the wanted digits, then places the point from the exponent. With 15
// digits, 0.1 is written as 1.00000000000000e-01, which makes 15 digits all behind the point, and
// FromDigits trims them to 1 at scale 1.
std::optional<Decimal> FromBinaryFloat(double value, int significantDigits)
{
    if (!std::isfinite(value))
        return std::nullopt;
    if (value == 0)
        return Decimal();
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                      significantDigits - 1);
    if (result.ec != std::errc())
        return std::nullopt;
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool negative = text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    const std::size_t e = text.find('e');
    int exponent = 0;
    // from_chars accepts a minus but not a plus, so a plus has to be stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits.push_back(c);
    // digits d0.d1d2... times 10^exponent.
    const int fraction = static_cast<int>(digits.size()) - 1 - exponent;
    // The exponent reaches past the digits at hand, so zeros fill the gap: 1e20 has 15 digits and
    // gets 6 more. The length is tested before the string grows.
    if (fraction < 0) {
        if (digits.size() + static_cast<std::size_t>(-fraction) > 29)
            return std::nullopt;
        digits.append(static_cast<std::size_t>(-fraction), '0');
        return FromDigits(digits, 0, negative, true);
    }
    return FromDigits(digits, fraction, negative, true);
}

}  // namespace

Decimal::Decimal(std::int32_t value)
    : Decimal(static_cast<std::int64_t>(value))
{
}

Decimal::Decimal(std::int64_t value)
{
    // Unsigned subtraction also works for INT64_MIN, giving 2^63, where negating the signed value
    // would overflow.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    m_low = static_cast<std::uint32_t>(magnitude);
    m_mid = static_cast<std::uint32_t>(magnitude >> 32);
    m_negative = value < 0;
}

Decimal::Decimal(std::uint64_t value)
    : m_low(static_cast<std::uint32_t>(value))
    , m_mid(static_cast<std::uint32_t>(value >> 32))
{
}

Decimal::Decimal(std::uint32_t low, std::uint32_t mid, std::uint32_t high, bool negative, int scale)
    : m_low(low)
    , m_mid(mid)
    , m_high(high)
    , m_scale(static_cast<std::uint8_t>(scale))
    , m_negative(negative)
{
    // Tests the argument, not m_scale, which is already narrowed to eight bits and would turn 256
    // into 0.
    if (scale < 0 || scale > MAX_SCALE)
        throw std::out_of_range("Decimal's scale value must be between 0 and 28, inclusive.");
}

Decimal Decimal::MaxValue() { return Decimal(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, false, 0); }
Decimal Decimal::MinValue() { return Decimal(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, true, 0); }

std::optional<Decimal> Decimal::FromBits(const std::array<std::uint32_t, 4>& bits)
{
    const std::uint32_t flags = bits[3];
    const std::uint32_t scale = (flags >> 16) & 0xFF;
    // The mask covers the bits outside the scale byte and the sign. Checking the scale here keeps
    // the constructor from throwing.
    if ((flags & 0x7F00FFFFu) != 0 || scale > MAX_SCALE)
        return std::nullopt;
    return Decimal(bits[0], bits[1], bits[2], (flags & 0x80000000u) != 0, static_cast<int>(scale));
}

unsigned __int128 Decimal::Magnitude() const
{
    return static_cast<U128>(m_low) | (static_cast<U128>(m_mid) << 32) | (static_cast<U128>(m_high) << 64);
}

std::uint32_t Decimal::Flags() const
{
    return (static_cast<std::uint32_t>(m_scale) << 16) | (m_negative ? 0x80000000u : 0u);
}

Decimal Decimal::FromMagnitude(unsigned __int128 magnitude, bool negative, int scale)
{
    // Bits above 96 are dropped silently, so callers must pass a magnitude that fits.
    return Decimal(static_cast<std::uint32_t>(magnitude), static_cast<std::uint32_t>(magnitude >> 32),
                   static_cast<std::uint32_t>(magnitude >> 64), negative, scale);
}

std::optional<Decimal> Decimal::FromDouble(double value) { return FromBinaryFloat(value, 15); }
std::optional<Decimal> Decimal::FromSingle(float value) { return FromBinaryFloat(value, 7); }

double Decimal::ToDouble() const
{
    // Decimal digits with an exponent parse to the correctly rounded double.
    std::string text = (m_negative ? "-" : "") + Digits(Magnitude()) + "e-" + std::to_string(m_scale);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

float Decimal::ToSingle() const
{
    // Parsed straight to float, since going through a double would round twice.
    std::string text = (m_negative ? "-" : "") + Digits(Magnitude()) + "e-" + std::to_string(m_scale);
    float value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Decimal Decimal::Truncate() const
{
    return FromMagnitude(Magnitude() / Pow10(m_scale), m_negative, 0);
}

Decimal Decimal::Round() const
{
    const U128 divisor = Pow10(m_scale);
    U128 whole = Magnitude() / divisor;
    const U128 rest = Magnitude() % divisor;
    // Doubling the remainder compares it with one half in integers. For 2.5 the rest 5 doubles to
    // the divisor 10 and whole 2 is even, so it stays; 3.5 goes to 4. At scale 0 the remainder is
    // zero, so the largest value never carries past 96 bits.
    const U128 twice = rest * 2;
    if (twice > divisor || (twice == divisor && (whole & 1) != 0))
        ++whole;
    return FromMagnitude(whole, m_negative, 0);
}

std::optional<std::int64_t> Decimal::ToInt64() const
{
    const U128 whole = Magnitude() / Pow10(m_scale);
    if (m_negative) {
        // The negative side reaches one further, to 2^63, which the unsigned subtraction turns
        // into INT64_MIN.
        if (whole > static_cast<U128>(INT64_MAX) + 1)
            return std::nullopt;
        return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(whole));
    }
    if (whole > static_cast<U128>(INT64_MAX))
        return std::nullopt;
    return static_cast<std::int64_t>(whole);
}

std::optional<std::uint64_t> Decimal::ToUInt64() const
{
    const U128 whole = Magnitude() / Pow10(m_scale);
    // The sign counts only after the fraction is cut, so -0.5 gives 0 while -1 is refused.
    if (whole > UINT64_MAX || (m_negative && whole != 0))
        return std::nullopt;
    return static_cast<std::uint64_t>(whole);
}

Decimal Decimal::operator-() const
{
    Decimal result = *this;
    // Zero gets a sign bit too; Compare and ToString ignore it, but GetBits shows it.
    result.m_negative = !m_negative;
    return result;
}

int Decimal::Compare(const Decimal& a, const Decimal& b)
{
    const bool aZero = a.IsZero();
    const bool bZero = b.IsZero();
    if (aZero && bZero)
        return 0;
    const int aSign = aZero ? 0 : a.m_negative ? -1 : 1;
    const int bSign = bZero ? 0 : b.m_negative ? -1 : 1;
    if (aSign != bSign)
        return aSign < bSign ? -1 : 1;
    // Whole parts first, then the fractions brought to a common scale (below 10^28, so they fit).
    const U128 aDiv = Pow10(a.m_scale);
    const U128 bDiv = Pow10(b.m_scale);
    const U128 aWhole = a.Magnitude() / aDiv;
    const U128 bWhole = b.Magnitude() / bDiv;
    int magnitudeOrder = 0;
    if (aWhole != bWhole) {
        magnitudeOrder = aWhole < bWhole ? -1 : 1;
    } else {
        // For 1.5 and 1.50 the common scale is 2 and both fractions become 50. Scaling the full
        // magnitudes instead could overflow 128 bits.
        const int scale = a.m_scale > b.m_scale ? a.m_scale : b.m_scale;
        const U128 aFraction = a.Magnitude() % aDiv * Pow10(scale - a.m_scale);
        const U128 bFraction = b.Magnitude() % bDiv * Pow10(scale - b.m_scale);
        magnitudeOrder = aFraction == bFraction ? 0 : aFraction < bFraction ? -1 : 1;
    }
    return aSign < 0 ? -magnitudeOrder : magnitudeOrder;
}

std::string Decimal::ToString() const
{
    std::string digits = Digits(Magnitude());
    if (m_scale > 0) {
        // Pads so that a digit stands before the point: 1 at scale 3 becomes 0001, then 0.001.
        if (digits.size() <= m_scale)
            digits.insert(0, m_scale + 1 - digits.size(), '0');
        digits.insert(digits.size() - m_scale, 1, '.');
    }
    if (m_negative && !IsZero())
        digits.insert(0, 1, '-');
    return digits;
}

std::optional<Decimal> Decimal::Parse(std::string_view text)
{
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (!text.empty() && (text.back() == '-' || text.back() == '+')) {
        negative = text.back() == '-';
        text.remove_suffix(1);
        // Space may stand before a trailing sign but not after a leading one. A second sign stays
        // in the text and fails in the digit loop.
        while (!text.empty() && isSpace(text.back()))
            text.remove_suffix(1);
    }
    std::string digits;
    int fraction = 0;
    bool point = false;
    bool any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
            any = true;
            if (point)
                ++fraction;
        } else if (c == ',' && !point && any) {
            // Group sizes are not checked, so 1,2 reads as 12, but a comma must follow a digit and
            // come before the point.
            continue;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!any)
        return std::nullopt;
    // Trailing zeros are kept here, so 1.50 stays at scale 2.
    return FromDigits(digits, fraction, negative, false);
}
