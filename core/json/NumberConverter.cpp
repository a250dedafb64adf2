#include "core/json/NumberConverter.h"

#include "core/json/UTF8StringBuilder.h"
#include "core/util/Exceptions.h"

#include <double-conversion/double-to-string.h>
#include <double-conversion/fast-dtoa.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace
{
constexpr std::uint64_t POWERS_OF_TEN[] = {1ull,
                                           10ull,
                                           100ull,
                                           1000ull,
                                           10000ull,
                                           100000ull,
                                           1000000ull,
                                           10000000ull,
                                           100000000ull,
                                           1000000000ull,
                                           10000000000ull,
                                           100000000000ull,
                                           1000000000000ull,
                                           10000000000000ull,
                                           100000000000000ull,
                                           1000000000000000ull,
                                           10000000000000000ull,
                                           100000000000000000ull,
                                           1000000000000000000ull,
                                           10000000000000000000ull};

int CountDigits(std::uint64_t value)
{
    // 1233 / 4096 is just above log10(2): a first guess from the bit length, then one compare.
    if (value < 10)
        return 1;
    const int bits = std::bit_width(value);
    const int guess = (bits * 1233) >> 12;
    return guess + 1 - (value < POWERS_OF_TEN[guess] ? 1 : 0);
}

constexpr char DIGIT_PAIRS[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

void WriteDigits(std::uint8_t* out, int digits, std::uint64_t value)
{
    int position = digits;
    while (value >= 100)
    {
        const std::size_t pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        out[--position] = static_cast<std::uint8_t>(DIGIT_PAIRS[pair + 1]);
        out[--position] = static_cast<std::uint8_t>(DIGIT_PAIRS[pair]);
    }
    if (value >= 10)
    {
        const std::size_t pair = static_cast<std::size_t>(value) * 2;
        out[--position] = static_cast<std::uint8_t>(DIGIT_PAIRS[pair + 1]);
        out[--position] = static_cast<std::uint8_t>(DIGIT_PAIRS[pair]);
    }
    else
        out[--position] = static_cast<std::uint8_t>('0' + value);
}

const double_conversion::DoubleToStringConverter& Converter()
{
    using Conv = double_conversion::DoubleToStringConverter;
    static const Conv converter(Conv::EMIT_POSITIVE_EXPONENT_SIGN | Conv::UNIQUE_ZERO, "Infinity", "NaN", 'E', -4,
                                15, 0, 0);
    return converter;
}

// The longest shortest form, "-1.7976931348623157E+308", plus the converter's terminator.
constexpr int MAX_DOUBLE_TEXT = 32;

// The converter's plain notation covers decimal exponents from -4 up to, not including, 15.
constexpr int PLAIN_LOW_EXPONENT = -4;
constexpr int PLAIN_HIGH_EXPONENT = 15;

// The converter's shortest digits, laid out as its ToShortest lays them out for the flags above.
// Its own layout goes a byte at a time through a checked builder and costs about as much as
// finding the digits; this writes the whole text into reserved room. Returns 0 for zero, NaN
// and the infinities, which the converter writes.
int WriteShortestDigits(UTF8StringBuilder& builder, double value, bool single)
{
    if (!std::isfinite(value) || value == 0)
        return 0;
    const double magnitude = std::fabs(value);
    char digits[double_conversion::kFastDtoaMaximalLength + 1];
    int length = 0;
    int point = 0;
    // Grisu finds the shortest digits for nearly every double; the rest take the exact search.
    if (!double_conversion::FastDtoa(magnitude,
                                     single ? double_conversion::FAST_DTOA_SHORTEST_SINGLE
                                            : double_conversion::FAST_DTOA_SHORTEST,
                                     0, double_conversion::Vector<char>(digits, sizeof digits), &length, &point))
    {
        using Conv = double_conversion::DoubleToStringConverter;
        bool sign = false;
        Conv::DoubleToAscii(magnitude, single ? Conv::SHORTEST_SINGLE : Conv::SHORTEST, 0, digits, sizeof digits,
                            &sign, &length, &point);
    }

    std::uint8_t* const start = builder.Reserve(MAX_DOUBLE_TEXT);
    std::uint8_t* out = start;
    if (value < 0)
        *out++ = '-';
    const int exponent = point - 1;
    if (exponent >= PLAIN_LOW_EXPONENT && exponent < PLAIN_HIGH_EXPONENT)
    {
        if (point <= 0)
        {
            // "0.000ddd"
            *out++ = '0';
            *out++ = '.';
            for (int i = 0; i < -point; ++i)
                *out++ = '0';
            std::memcpy(out, digits, static_cast<std::size_t>(length));
            out += length;
        }
        else if (point >= length)
        {
            // "ddd000", no point
            std::memcpy(out, digits, static_cast<std::size_t>(length));
            out += length;
            for (int i = length; i < point; ++i)
                *out++ = '0';
        }
        else
        {
            // "dd.ddd"
            std::memcpy(out, digits, static_cast<std::size_t>(point));
            out += point;
            *out++ = '.';
            std::memcpy(out, digits + point, static_cast<std::size_t>(length - point));
            out += length - point;
        }
    }
    else
    {
        // "d.dddE+x", "dE-x"
        *out++ = static_cast<std::uint8_t>(digits[0]);
        if (length > 1)
        {
            *out++ = '.';
            std::memcpy(out, digits + 1, static_cast<std::size_t>(length - 1));
            out += length - 1;
        }
        *out++ = 'E';
        *out++ = exponent < 0 ? '-' : '+';
        const auto written = static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent);
        const int exponentDigits = CountDigits(written);
        WriteDigits(out, exponentDigits, written);
        out += exponentDigits;
    }
    const auto count = static_cast<int>(out - start);
    builder.Advance(static_cast<std::size_t>(count));
    return count;
}

constexpr double EXACT_POWERS_OF_TEN[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr int MAX_SHORT_FRACTION = 9;
// Decimals of up to 14 significant digits lie farther apart than a double's rounding interval, so
// one that reads back as the double is the only one of that length and thus the shortest.
constexpr double SHORT_DECIMAL_LIMIT = 1e14;

// Stats and prices are mostly short decimals in plain notation: their digits come from scaling by
// ten to a whole number that divides back to the double exactly, instead of a full shortest search.
// One scale, the largest that keeps the whole number exact, serves every fraction length: a
// shorter decimal that reads back as the double scales to the same whole number, ending in zeros.
// Returns 0 for any other double, which the converter writes.
int WriteShortDecimal(UTF8StringBuilder& builder, double value)
{
    const double magnitude = std::fabs(value);
    // Plain notation starts at 1E-4; NaN fails the compare too.
    if (!(magnitude >= 1e-4 && magnitude < SHORT_DECIMAL_LIMIT))
        return 0;
    int scale = MAX_SHORT_FRACTION;
    double scaled = magnitude * EXACT_POWERS_OF_TEN[scale];
    while (scaled >= SHORT_DECIMAL_LIMIT)
    {
        --scale;
        scaled = magnitude * EXACT_POWERS_OF_TEN[scale];
    }
    std::uint64_t mantissa = static_cast<std::uint64_t>(scaled + 0.5);
    if (static_cast<double>(mantissa) / EXACT_POWERS_OF_TEN[scale] != magnitude)
        return 0;
    // The fraction's trailing zeros go four, two and one at a time: few steps, each cheap.
    while (scale >= 4 && mantissa % 10000 == 0)
    {
        mantissa /= 10000;
        scale -= 4;
    }
    if (scale >= 2 && mantissa % 100 == 0)
    {
        mantissa /= 100;
        scale -= 2;
    }
    if (scale >= 1 && mantissa % 10 == 0)
    {
        mantissa /= 10;
        --scale;
    }
    const auto unit = static_cast<std::uint64_t>(POWERS_OF_TEN[scale]);
    const std::uint64_t whole = mantissa / unit;
    const std::uint64_t fraction = mantissa % unit;
    const int wholeDigits = CountDigits(whole);
    const int count = (value < 0 ? 1 : 0) + wholeDigits + (scale > 0 ? 1 + scale : 0);
    std::uint8_t* out = builder.Reserve(static_cast<std::size_t>(count));
    if (value < 0)
        *out++ = '-';
    WriteDigits(out, wholeDigits, whole);
    if (scale > 0)
    {
        out[wholeDigits] = '.';
        // The fraction's leading zeros are digits of their own: write it into its full width.
        std::uint8_t* const fractionOut = out + wholeDigits + 1;
        const int fractionDigits = CountDigits(fraction);
        for (int i = 0; i < scale - fractionDigits; ++i)
            fractionOut[i] = '0';
        WriteDigits(fractionOut + (scale - fractionDigits), fractionDigits, fraction);
    }
    builder.Advance(static_cast<std::size_t>(count));
    return count;
}
}

std::int64_t NumberConverter::ReadInt64(std::span<const std::uint8_t> bytes, std::size_t offset, int& readCount)
{
    if (offset >= bytes.size())
        throw ArgumentOutOfRangeException("offset");
    std::size_t index = offset;
    const bool negative = bytes[index] == '-';
    if (negative)
        ++index;
    std::uint64_t value = 0;
    while (index < bytes.size())
    {
        const unsigned digit = static_cast<unsigned>(bytes[index]) - '0';
        if (digit > 9)
            break;
        value = value * 10 + digit;
        ++index;
    }
    readCount = static_cast<int>(index - offset);
    return static_cast<std::int64_t>(negative ? 0 - value : value);
}

int NumberConverter::WriteInt64(UTF8StringBuilder& builder, std::int64_t value)
{
    // Negating in unsigned arithmetic also covers the minimum value.
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const int digits = CountDigits(magnitude);
    const int count = digits + (negative ? 1 : 0);
    std::uint8_t* out = builder.Reserve(static_cast<std::size_t>(count));
    if (negative)
        *out++ = '-';
    WriteDigits(out, digits, magnitude);
    builder.Advance(static_cast<std::size_t>(count));
    return count;
}

int NumberConverter::WriteUInt64(UTF8StringBuilder& builder, std::uint64_t value)
{
    const int digits = CountDigits(value);
    WriteDigits(builder.Reserve(static_cast<std::size_t>(digits)), digits, value);
    builder.Advance(static_cast<std::size_t>(digits));
    return digits;
}

int NumberConverter::WriteDouble(UTF8StringBuilder& builder, double value)
{
    if (const int count = WriteShortDecimal(builder, value))
        return count;
    if (const int count = WriteShortestDigits(builder, value, false))
        return count;
    char* out = reinterpret_cast<char*>(builder.Reserve(MAX_DOUBLE_TEXT));
    double_conversion::StringBuilder text(out, MAX_DOUBLE_TEXT);
    Converter().ToShortest(value, &text);
    const int count = text.position();
    builder.Advance(static_cast<std::size_t>(count));
    return count;
}

int NumberConverter::WriteSingle(UTF8StringBuilder& builder, float value)
{
    if (const int count = WriteShortestDigits(builder, value, true))
        return count;
    char* out = reinterpret_cast<char*>(builder.Reserve(MAX_DOUBLE_TEXT));
    double_conversion::StringBuilder text(out, MAX_DOUBLE_TEXT);
    Converter().ToShortestSingle(value, &text);
    const int count = text.position();
    builder.Advance(static_cast<std::size_t>(count));
    return count;
}
