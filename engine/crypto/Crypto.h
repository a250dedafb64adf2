#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::crypto {

using ByteView = std::span<const std::uint8_t>;
using Bytes = std::vector<std::uint8_t>;

std::array<std::uint8_t, 20> HmacSha1(ByteView key, ByteView data);

/// HMAC-SHA1 over data fed in pieces. After Finish the stream starts a new message under the same key.
class HmacSha1Stream
{
public:
    explicit HmacSha1Stream(ByteView key);
    ~HmacSha1Stream();
    HmacSha1Stream(HmacSha1Stream&&) noexcept;
    HmacSha1Stream& operator=(HmacSha1Stream&&) noexcept;
    HmacSha1Stream(const HmacSha1Stream&) = delete;
    HmacSha1Stream& operator=(const HmacSha1Stream&) = delete;

    void Update(ByteView data);
    std::array<std::uint8_t, 20> Finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

std::array<std::uint8_t, 32> Sha256(ByteView data);
std::array<std::uint8_t, 32> HmacSha256(ByteView key, ByteView data);
std::array<std::uint8_t, 16> Md5(ByteView data);

/// AES-256 in CBC mode with PKCS7 padding. None when the key is not 32 bytes or the IV not 16.
std::optional<Bytes> AesCbcEncrypt(ByteView key32, ByteView iv16, ByteView plain);
/// None on a wrong key or IV size, a length that is not a whole number of blocks, or bad padding.
std::optional<Bytes> AesCbcDecrypt(ByteView key32, ByteView iv16, ByteView cipher);

/// Cryptographically secure.
void RandomBytes(std::span<std::uint8_t> out);

/// A random (version 4) GUID in lower case, 8-4-4-4-12 hexadecimal digits.
std::string NewGuid();

}  // namespace engine::crypto
