/*
 * Holds the less frequent half of the UTF-8 builder: growing the buffer and encoding code points.
 * Reserve calls Grow when the space left is too small, and AddCharacter reserves, writes and then
 * moves the offset. m_data points at the lent buffer until the first growth and at the block owned
 * by m_grown from then on. A growth that fails throws before any field changes, so the text
 * written so far stays intact.
 */
#include "core/json/UTF8StringBuilder.h"

#include "core/util/ByteArrayUtils.h"
#include "core/util/Exceptions.h"

#include <algorithm>
#include <new>

namespace
{
constexpr const char* MAX_SIZE_MESSAGE =
    "byte[] size reached maximum size of array(0x7FFFFFC7), can not write to single byte[].";
}

// The position must not exceed the length, because Reserve subtracts the two as unsigned numbers.
UTF8StringBuilder::UTF8StringBuilder(std::uint8_t* buffer, std::size_t length, std::size_t position)
    : m_data(buffer), m_length(buffer ? length : 0), m_offset(position)
{
}

// Read Offset() before calling this, since it is reset along with the rest.
ByteBuffer UTF8StringBuilder::TakeGrownBuffer()
{
    m_data = nullptr;
    m_length = 0;
    m_offset = 0;
    return std::move(m_grown);
}

void UTF8StringBuilder::Grow(std::size_t count)
{
    // Compares by subtraction so that a huge count cannot wrap the sum. At offset 0x7FFFFFC0 seven
    // more bytes are accepted and eight throw.
    if (count > MAX_LENGTH - std::min(m_offset, MAX_LENGTH))
        throw InvalidOperationException(MAX_SIZE_MESSAGE);
    // A builder without a buffer gets exactly what it needs, as an absent array does.
    const std::size_t needed = m_offset + count;
    const std::size_t length =
        m_data == nullptr ? needed
                          : static_cast<std::size_t>(ByteArrayUtils::GrownLength(static_cast<std::int64_t>(m_length),
                                                                                 static_cast<std::int64_t>(needed)));
    std::uint8_t* grown;
    if (m_grown)
    {
        // Large blocks are moved by the allocator without copying.
        grown = static_cast<std::uint8_t*>(std::realloc(m_grown.get(), length));
        // When realloc fails the old block is still valid and m_grown still owns it. After success
        // the old pointer is dead, so it is released rather than freed.
        if (grown == nullptr)
            throw std::bad_alloc();
        (void)m_grown.release();
    }
    else
    {
        // The lent buffer is not the builder's to reallocate, so its contents are copied.
        grown = static_cast<std::uint8_t*>(std::malloc(length));
        if (grown == nullptr)
            throw std::bad_alloc();
        if (m_offset > 0)
            std::memcpy(grown, m_data, m_offset);
    }
    m_data = grown;
    m_grown.reset(grown);
    m_length = length;
}

int UTF8StringBuilder::GetNumberOfEncodedBytes(char32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint <= 0xFFFF)
        return 3;
    if (codePoint <= 0x10FFFF)
        return 4;
    // Zero tells AddCharacter to append nothing.
    return 0;
}

void UTF8StringBuilder::AddCharacter(char32_t codePoint)
{
    const int count = GetNumberOfEncodedBytes(codePoint);
    if (count == 0)
        return;
    std::uint8_t* out = Reserve(static_cast<std::size_t>(count));
    const std::uint32_t cp = codePoint;
    switch (count)
    {
    case 1: out[0] = static_cast<std::uint8_t>(cp); break;
    case 2:
        out[0] = static_cast<std::uint8_t>(b1100_0000U | (cp >> 6));
        out[1] = static_cast<std::uint8_t>(b1000_0000U | (cp & b0011_1111U));
        break;
    case 3:
        // U+20AC gives E2 82 AC: the top 4 bits go into the lead byte and two groups of 6 follow.
        out[0] = static_cast<std::uint8_t>(b1110_0000U | (cp >> 12));
        out[1] = static_cast<std::uint8_t>(b1000_0000U | ((cp >> 6) & b0011_1111U));
        out[2] = static_cast<std::uint8_t>(b1000_0000U | (cp & b0011_1111U));
        break;
    default:
        out[0] = static_cast<std::uint8_t>(b1111_0000U | (cp >> 18));
        out[1] = static_cast<std::uint8_t>(b1000_0000U | ((cp >> 12) & b0011_1111U));
        out[2] = static_cast<std::uint8_t>(b1000_0000U | ((cp >> 6) & b0011_1111U));
        out[3] = static_cast<std::uint8_t>(b1000_0000U | (cp & b0011_1111U));
        break;
    }
    m_offset += static_cast<std::size_t>(count);
}
