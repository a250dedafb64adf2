#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

/// Frees a buffer made by the builder.
struct ByteBufferFree
{
    void operator()(std::uint8_t* bytes) const noexcept { std::free(bytes); }
};
using ByteBuffer = std::unique_ptr<std::uint8_t[], ByteBufferFree>;

/// Growable UTF-8 output. It writes into the buffer it is lent until that is too small, then
/// into larger buffers of its own (at least 256 bytes, then doubling); the lent buffer is never
/// freed or written past its length.
class UTF8StringBuilder
{
public:
    /// The largest buffer the builder grows to.
    static constexpr std::size_t MAX_LENGTH = 0x7FFFFFC7;

    UTF8StringBuilder() = default;
    /// Writes into `buffer` of `length` bytes, which must outlive the builder; the next byte goes
    /// at `position`.
    UTF8StringBuilder(std::uint8_t* buffer, std::size_t length, std::size_t position);
    UTF8StringBuilder(UTF8StringBuilder&&) noexcept = default;
    UTF8StringBuilder& operator=(UTF8StringBuilder&&) noexcept = default;

    std::size_t Offset() const { return m_offset; }
    std::size_t Length() const { return m_length; }
    const std::uint8_t* Data() const { return m_data; }

    /// The buffer the builder grew into, or null while it still writes into the lent one.
    /// Afterwards the builder is empty.
    ByteBuffer TakeGrownBuffer();

    /// Room for `count` more bytes; returns where they go. Advance by what was written.
    std::uint8_t* Reserve(std::size_t count)
    {
        if (m_length - m_offset < count)
            Grow(count);
        return m_data + m_offset;
    }
    void Advance(std::size_t count) { m_offset += count; }

    void AddCharacter(std::uint8_t byte)
    {
        *Reserve(1) = byte;
        ++m_offset;
    }
    void AddCharacter(char byte) { AddCharacter(static_cast<std::uint8_t>(byte)); }
    /// Appends the code point as UTF-8; nothing above U+10FFFF.
    void AddCharacter(char32_t codePoint);
    static int GetNumberOfEncodedBytes(char32_t codePoint);

    void AddString(std::span<const std::uint8_t> bytes) { AddSubstring(bytes.data(), 0, bytes.size()); }
    void AddSubstring(const std::uint8_t* bytes, std::size_t length) { AddSubstring(bytes, 0, length); }
    void AddSubstring(const std::uint8_t* bytes, std::size_t start, std::size_t length)
    {
        std::uint8_t* out = Reserve(length);
        if (length <= 16)
        {
            // Most runs between escapes are short: a loop beats a call.
            for (std::size_t i = 0; i < length; ++i)
                out[i] = bytes[start + i];
        }
        else
            std::memcpy(out, bytes + start, length);
        m_offset += length;
    }
    void AddPadding(std::uint8_t byte, std::size_t count)
    {
        if (count == 0)
            return;
        std::memset(Reserve(count), byte, count);
        m_offset += count;
    }

    static constexpr std::uint8_t b0000_0111U = 0x07;
    static constexpr std::uint8_t b0000_1111U = 0x0F;
    static constexpr std::uint8_t b0001_1111U = 0x1F;
    static constexpr std::uint8_t b0011_1111U = 0x3F;
    static constexpr std::uint8_t b0111_1111U = 0x7F;
    static constexpr std::uint8_t b1000_0000U = 0x80;
    static constexpr std::uint8_t b1100_0000U = 0xC0;
    static constexpr std::uint8_t b1110_0000U = 0xE0;
    static constexpr std::uint8_t b1111_0000U = 0xF0;

private:
    void Grow(std::size_t count);

    std::uint8_t* m_data = nullptr;
    ByteBuffer m_grown;  // owns m_data once the builder has grown
    std::size_t m_length = 0;
    std::size_t m_offset = 0;
};
