#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class UTF8StringBuilder;

/// Number text straight from and into byte buffers, without intermediate strings.
class NumberConverter
{
public:
    /// An optional '-' and the decimal digits from `offset`, wrapping modulo 2^64. `readCount` is
    /// the bytes consumed, the '-' included. Throws std::out_of_range for an offset past the end.
    static std::int64_t ReadInt64(std::span<const std::uint8_t> bytes, std::size_t offset, int& readCount);

    // Each appends the text to the builder and returns the number of bytes written.
    static int WriteInt64(UTF8StringBuilder& builder, std::int64_t value);
    static int WriteUInt64(UTF8StringBuilder& builder, std::uint64_t value);
    /// Shortest text that reads back as the same double ("1E-5", "0.0001", "1E+15").
    static int WriteDouble(UTF8StringBuilder& builder, double value);
    /// Shortest text that reads back as the same float (0.1f gives "0.1").
    static int WriteSingle(UTF8StringBuilder& builder, float value);
};
