#pragma once

// Byte scanning shared by the JSON reader and writer. Internal to core/json.

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace JsonScan
{
/// Length of the well-formed UTF-8 sequence at `i` (2 to 4), or 0 when the bytes there are not
/// one. Encoded surrogates (ED A0..BF) are not well-formed.
inline int WellFormedLength(const std::uint8_t* p, std::size_t i, std::size_t n)
{
    const std::uint8_t c = p[i];
    if (c < 0xC2)
        return 0;
    if (c < 0xE0)
        return (i + 1 < n && (p[i + 1] & 0xC0) == 0x80) ? 2 : 0;
    if (c < 0xF0)
    {
        if (i + 2 >= n)
            return 0;
        const std::uint8_t low = c == 0xE0 ? 0xA0 : 0x80;
        const std::uint8_t high = c == 0xED ? 0x9F : 0xBF;
        const std::uint8_t b1 = p[i + 1];
        return (b1 >= low && b1 <= high && (p[i + 2] & 0xC0) == 0x80) ? 3 : 0;
    }
    if (c < 0xF5)
    {
        if (i + 3 >= n)
            return 0;
        const std::uint8_t low = c == 0xF0 ? 0x90 : 0x80;
        const std::uint8_t high = c == 0xF4 ? 0x8F : 0xBF;
        const std::uint8_t b1 = p[i + 1];
        return (b1 >= low && b1 <= high && (p[i + 2] & 0xC0) == 0x80 && (p[i + 3] & 0xC0) == 0x80) ? 4 : 0;
    }
    return 0;
}

/// The first index from `i` holding a double quote, a backslash or a byte from 0x80.
inline std::size_t FindQuoteBackslashOrHigh(const std::uint8_t* p, std::size_t i, std::size_t n)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (i + 16 <= n)
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)), v);
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask != 0)
            return i + static_cast<std::size_t>(std::countr_zero(mask));
        i += 16;
    }
#endif
    while (i < n)
    {
        const std::uint8_t c = p[i];
        if (c == '"' || c == '\\' || c >= 0x80)
            return i;
        ++i;
    }
    return n;
}

#if defined(__SSE2__)
/// One bit per byte of `v` that a JSON string cannot carry as it is: a double quote, a
/// backslash, a control byte, 0x7F or a byte from 0x80.
inline unsigned WriterSpecialMask(__m128i v)
{
    // Signed compare: bytes from 0x80 are negative, so they count as below the space.
    const __m128i hit = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)), _mm_cmplt_epi8(v, _mm_set1_epi8(0x20))));
    return static_cast<unsigned>(_mm_movemask_epi8(hit));
}
#endif

/// The first index from `i` holding a byte that a JSON string cannot carry as it is: a double
/// quote, a backslash, a control byte, 0x7F or a byte from 0x80.
inline std::size_t FindWriterSpecial(const std::uint8_t* p, std::size_t i, std::size_t n)
{
#if defined(__SSE2__)
    while (i + 16 <= n)
    {
        const unsigned mask = WriterSpecialMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
        if (mask != 0)
            return i + static_cast<std::size_t>(std::countr_zero(mask));
        i += 16;
    }
#endif
    while (i < n)
    {
        const std::uint8_t c = p[i];
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F)
            return i;
        ++i;
    }
    return n;
}

/// The value of a hexadecimal digit in either case, or -1.
inline int HexValue(std::uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
}
