#pragma once

#include <cstdint>
#include <span>

/// The previous generation's crypto helper; the import needs only its repeating-key XOR.
class KelCrypt
{
public:
    /// In place: data[i] ^= key[i mod key size] for i below `length` (clamped to the data).
    /// A length of 0 or less does nothing. Throws std::invalid_argument for an empty key.
    static void XorEncrypt(std::span<const std::uint8_t> key, std::span<std::uint8_t> data, std::int32_t length);
};
