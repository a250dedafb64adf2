#pragma once

#include <cstdint>
#include <span>

/// The engine's 128-bit hash value: four 32-bit words.
struct Hash128
{
    std::uint32_t u32_0 = 0;
    std::uint32_t u32_1 = 0;
    std::uint32_t u32_2 = 0;
    std::uint32_t u32_3 = 0;

    friend bool operator==(const Hash128&, const Hash128&) = default;
};

class HashUtils
{
public:
    /// The first 16 bytes as four little-endian words at offsets 0, 4, 8 and 12; nothing is hashed.
    /// Throws ArgumentException for fewer than 16 bytes.
    static Hash128 ByteArrayToHash128(std::span<const std::uint8_t> buffer);
};
