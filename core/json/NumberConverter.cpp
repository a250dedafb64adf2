#include "core/json/NumberConverter.h"

#include "core/json/UTF8StringBuilder.h"
#include "core/util/Exceptions.h"

#include <double-conversion/double-to-string.h>

#include <bit>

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
    char* out = reinterpret_cast<char*>(builder.Reserve(MAX_DOUBLE_TEXT));
    double_conversion::StringBuilder text(out, MAX_DOUBLE_TEXT);
    Converter().ToShortest(value, &text);
    const int count = text.position();
    builder.Advance(static_cast<std::size_t>(count));
    return count;
}

int NumberConverter::WriteSingle(UTF8StringBuilder& builder, float value)
{
    char* out = reinterpret_cast<char*>(builder.Reserve(MAX_DOUBLE_TEXT));
    double_conversion::StringBuilder text(out, MAX_DOUBLE_TEXT);
    Converter().ToShortestSingle(value, &text);
    const int count = text.position();
    builder.Advance(static_cast<std::size_t>(count));
    return count;
}
