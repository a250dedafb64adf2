/*
 * XORs a buffer in place, so a second identical call restores it.
 */
#include "store/KelCrypt.h"

#include <algorithm>
#include <stdexcept>

void KelCrypt::XorEncrypt(std::span<const std::uint8_t> key, std::span<std::uint8_t> data, std::int32_t length)
{
    if (length <= 0)
        return;
    // An empty key would otherwise make the modulo below divide by zero.
    if (key.empty())
        throw std::invalid_argument("The key must not be empty.");
    const std::size_t count = std::min(static_cast<std::size_t>(length), data.size());
    for (std::size_t i = 0; i < count; ++i)
        data[i] ^= key[i % key.size()];
}
