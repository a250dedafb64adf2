/*
 * Packs the first 16 bytes of a buffer into four words; one length check up front covers every
 * index the helper reads.
 */
#include "core/util/HashUtils.h"

#include "core/util/Exceptions.h"

namespace {

std::uint32_t ReadLittleEndian(std::span<const std::uint8_t> buffer, std::size_t offset)
{
    // Each byte is widened before its shift, so the arithmetic stays unsigned: 01 02 00 00 gives
    // 0x00000201.
    return static_cast<std::uint32_t>(buffer[offset]) | (static_cast<std::uint32_t>(buffer[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(buffer[offset + 2]) << 16) | (static_cast<std::uint32_t>(buffer[offset + 3]) << 24);
}

}  // namespace

Hash128 HashUtils::ByteArrayToHash128(std::span<const std::uint8_t> buffer)
{
    if (buffer.size() < 16)
        throw ArgumentException("Destination array is not long enough to copy all the items in the collection. Check array index and length.");
    return Hash128{ReadLittleEndian(buffer, 0), ReadLittleEndian(buffer, 4), ReadLittleEndian(buffer, 8), ReadLittleEndian(buffer, 12)};
}
