#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A 96-bit decimal: an unsigned magnitude, a power-of-ten scale 0-28 that divides it, and a sign.
/// Scale is kept, so 1.50 and 1.5 are different representations of equal values.
class Decimal
{
public:
    static constexpr int MAX_SCALE = 28;

    constexpr Decimal() = default;
    Decimal(std::int32_t value);
    Decimal(std::int64_t value);
    Decimal(std::uint64_t value);
    Decimal(std::uint32_t value) : Decimal(static_cast<std::uint64_t>(value)) {}
    /// Throws std::out_of_range for a scale above 28.
    Decimal(std::uint32_t low, std::uint32_t mid, std::uint32_t high, bool negative, int scale);

    static Decimal MaxValue();
    static Decimal MinValue();

    /// The four words low, mid, high and flags (scale in bits 16-23, sign in bit 31).
    std::array<std::uint32_t, 4> GetBits() const { return {m_low, m_mid, m_high, Flags()}; }
    /// None when the flags use other bits or a scale above 28.
    static std::optional<Decimal> FromBits(const std::array<std::uint32_t, 4>& bits);

    std::uint32_t Low() const { return m_low; }
    std::uint32_t High() const { return m_high; }
    int Scale() const { return m_scale; }
    bool IsZero() const { return m_low == 0 && m_mid == 0 && m_high == 0; }

    /// Rounded to 15 significant digits (7 for a float) with trailing zeros dropped; none for NaN,
    /// infinities and magnitudes beyond the range.
    static std::optional<Decimal> FromDouble(double value);
    static std::optional<Decimal> FromSingle(float value);
    double ToDouble() const;
    float ToSingle() const;

    /// To a whole number: toward zero, and half to even.
    Decimal Truncate() const;
    Decimal Round() const;
    /// The whole part (toward zero), or none when it does not fit.
    std::optional<std::int64_t> ToInt64() const;
    std::optional<std::uint64_t> ToUInt64() const;

    Decimal operator-() const;
    bool operator==(const Decimal& other) const { return Compare(*this, other) == 0; }
    std::strong_ordering operator<=>(const Decimal& other) const { return Compare(*this, other) <=> 0; }

    /// Invariant text with the scale's digits kept: "-1.50", "0.001", "42".
    std::string ToString() const;
    /// Invariant number text: white space, a leading or trailing sign, digits with "," group
    /// separators, a "." and fraction digits; excess fraction digits round half to even.
    /// None for other text and for values beyond the range.
    static std::optional<Decimal> Parse(std::string_view text);

private:
    unsigned __int128 Magnitude() const;
    std::uint32_t Flags() const;
    static Decimal FromMagnitude(unsigned __int128 magnitude, bool negative, int scale);
    static int Compare(const Decimal& a, const Decimal& b);

    std::uint32_t m_low = 0;
    std::uint32_t m_mid = 0;
    std::uint32_t m_high = 0;
    std::uint8_t m_scale = 0;
    bool m_negative = false;
};
