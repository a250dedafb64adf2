#pragma once

#include <cstdint>
#include <vector>

namespace Tarnby::Core::Storage {

/// The journal's varint: the value as an unsigned 32-bit number in groups of 7 bits, lowest
/// first, bit 7 set on every byte but the last (127 is 7F, 128 is 80 01, a negative number 5 bytes).
struct BinaryReaderExtensions
{
    /// Appends the encoding; returns the number of bytes written.
    static int WriteCompressedInt32(std::vector<std::uint8_t>& out, std::int32_t value)
    {
        auto rest = static_cast<std::uint32_t>(value);
        int count = 1;
        while (rest >= 0x80) {
            out.push_back(static_cast<std::uint8_t>(rest | 0x80));
            rest >>= 7;
            ++count;
        }
        out.push_back(static_cast<std::uint8_t>(rest));
        return count;
    }

    /// Reads up to five bytes through `readByte` (which gives -1 at the end). Five bytes that all
    /// continue, and the end inside the number, give 0.
    template <class ReadByte>
    static std::int32_t ReadCompressedInt32(ReadByte&& readByte)
    {
        std::uint32_t value = 0;
        for (int shift = 0; shift <= 28; shift += 7) {
            const int byte = readByte();
            if (byte < 0)
                return 0;
            value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if (byte < 0x80)
                return static_cast<std::int32_t>(value);
        }
        return 0;
    }
};

}  // namespace Tarnby::Core::Storage
