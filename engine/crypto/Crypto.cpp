/*
 * Implements hashing, HMAC, AES-256-CBC, random bytes and GUIDs on top of OpenSSL. The digest and
 * HMAC functions report failure by logging an error and returning zeros, while the cipher
 * functions return no value and log nothing. Both cipher directions share RunCipher, and the
 * one-shot HMAC-SHA1 is a single pass through the stream class. RandomBytes never returns without
 * filling its buffer: it ends the process if no source works, and NewGuid relies on that.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <utility>

#include "engine/Console.h"

namespace engine::crypto {
namespace {

constexpr std::size_t AES_KEY_SIZE = 32;
constexpr std::size_t AES_BLOCK_SIZE = 16;

// OpenSSL refuses a null key pointer even with length 0, and an empty HMAC key is valid.
const unsigned char* KeyPointer(ByteView key)
{
    static const unsigned char s_empty = 0;
    return key.empty() ? &s_empty : key.data();
}

// Fetched once, on the first call, and kept for the life of the process. A failed fetch is kept as
// well, so later calls also get null.
EVP_MAC* HmacAlgorithm()
{
    static EVP_MAC* s_mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    return s_mac;
}

bool InitHmac(EVP_MAC_CTX* ctx, ByteView key)
{
    // A writable array because the OpenSSL parameter takes a non-const char pointer. The parameter
    // refers to this memory without copying it, so it must live until EVP_MAC_init returns. The
    // length 0 makes OpenSSL measure the string itself.
    char digest[] = "SHA1";
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    return EVP_MAC_init(ctx, KeyPointer(key), key.size(), params) == 1;
}

template <std::size_t N>
std::array<std::uint8_t, N> Digest(const EVP_MD* md, ByteView data)
{
    std::array<std::uint8_t, N> out{};
    unsigned int size = 0;
    // The size check catches a template argument N that does not fit the algorithm passed in.
    if (EVP_Digest(data.data(), data.size(), out.data(), &size, md, nullptr) != 1 || size != N) {
        Console::Error("Crypto: digest failed");
        out.fill(0);
    }
    return out;
}

}  // namespace

struct HmacSha1Stream::State
{
    EVP_MAC_CTX* m_ctx = nullptr;
    bool m_ok = false;

    // Freeing a null context is allowed, so this also covers a constructor that got no context.
    ~State() { EVP_MAC_CTX_free(m_ctx); }
};

HmacSha1Stream::HmacSha1Stream(ByteView key) : m_state(std::make_unique<State>())
{
    if (EVP_MAC* mac = HmacAlgorithm())
        m_state->m_ctx = EVP_MAC_CTX_new(mac);
    // The null test comes first, so InitHmac is never called without a context.
    m_state->m_ok = m_state->m_ctx && InitHmac(m_state->m_ctx, key);
    if (!m_state->m_ok)
        Console::Error("Crypto: HMAC-SHA1 set-up failed");
}

// Defaulted here and not in the header because unique_ptr needs the complete State to destroy it.
HmacSha1Stream::~HmacSha1Stream() = default;
HmacSha1Stream::HmacSha1Stream(HmacSha1Stream&&) noexcept = default;
HmacSha1Stream& HmacSha1Stream::operator=(HmacSha1Stream&&) noexcept = default;

// A failure here is remembered and not logged; Finish reports it. Empty pieces are skipped, and a
// moved-from stream, whose state is null, ignores the call.
void HmacSha1Stream::Update(ByteView data)
{
    if (!m_state || !m_state->m_ok || data.empty())
        return;
    if (EVP_MAC_update(m_state->m_ctx, data.data(), data.size()) != 1)
        m_state->m_ok = false;
}

// Returns the 20-byte code and readies the stream for the next message. Once m_ok is false it
// stays false, so later calls give zeros and an error as well.
std::array<std::uint8_t, 20> HmacSha1Stream::Finish()
{
    std::array<std::uint8_t, 20> out{};
    if (!m_state || !m_state->m_ok) {
        Console::Error("Crypto: HMAC-SHA1 failed");
        return out;
    }
    std::size_t size = 0;
    if (EVP_MAC_final(m_state->m_ctx, out.data(), &size, out.size()) != 1 || size != out.size()) {
        Console::Error("Crypto: HMAC-SHA1 failed");
        out.fill(0);
    }
    // A null key with HMAC re-initialises under the key already set.
    m_state->m_ok = EVP_MAC_init(m_state->m_ctx, nullptr, 0, nullptr) == 1;
    return out;
}

std::array<std::uint8_t, 20> HmacSha1(ByteView key, ByteView data)
{
    HmacSha1Stream stream(key);
    stream.Update(data);
    return stream.Finish();
}

std::array<std::uint8_t, 32> Sha256(ByteView data)
{
    return Digest<32>(EVP_sha256(), data);
}

std::array<std::uint8_t, 32> HmacSha256(ByteView key, ByteView data)
{
    std::array<std::uint8_t, 32> out{};
    std::size_t size = 0;
    // EVP_Q_mac returns null on failure, and only on success is the size worth comparing.
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, KeyPointer(key), key.size(), data.data(), data.size(),
                   out.data(), out.size(), &size) ||
        size != out.size()) {
        Console::Error("Crypto: HMAC-SHA256 failed");
        out.fill(0);
    }
    return out;
}

std::array<std::uint8_t, 16> Md5(ByteView data)
{
    return Digest<16>(EVP_md5(), data);
}

namespace {

// Encrypts or decrypts the whole input in one go. OpenSSL's default PKCS7 padding stays on, so 0
// bytes encrypt to 16, 22 to 32 and 16 to 32.
std::optional<Bytes> RunCipher(bool encrypt, ByteView key, ByteView iv, ByteView input)
{
    if (key.size() != AES_KEY_SIZE || iv.size() != AES_BLOCK_SIZE)
        return std::nullopt;
    if (!encrypt && (input.empty() || input.size() % AES_BLOCK_SIZE != 0))
        return std::nullopt;
    // OpenSSL takes and returns lengths as int. Leaving room for one block keeps both the input
    // size and the padded output size within that range.
    if (input.size() > static_cast<std::size_t>(INT32_MAX) - AES_BLOCK_SIZE)
        return std::nullopt;

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return std::nullopt;

    Bytes out(input.size() + AES_BLOCK_SIZE);
    int written = 0;
    // Empty input, possible only when encrypting, skips the update; the final call then writes one
    // block of pure padding.
    if (!input.empty()
        && EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        return std::nullopt;
    int last = 0;
    // When decrypting, this is the step that checks the padding, so damaged data or a wrong key
    // usually fails here.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written + last));
    return out;
}

}  // namespace

std::optional<Bytes> AesCbcEncrypt(ByteView key32, ByteView iv16, ByteView plain)
{
    return RunCipher(true, key32, iv16, plain);
}

std::optional<Bytes> AesCbcDecrypt(ByteView key32, ByteView iv16, ByteView cipher)
{
    return RunCipher(false, key32, iv16, cipher);
}

void RandomBytes(std::span<std::uint8_t> out)
{
    if (out.empty())
        return;
    if (out.size() <= static_cast<std::size_t>(INT32_MAX) && RAND_bytes(out.data(), static_cast<int>(out.size())) == 1)
        return;
    // The kernel's generator is the fallback; handing out predictable bytes is never an option.
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked for or be interrupted by a signal, so the loop
    // continues from what is already filled.
    while (filled < out.size()) {
        ssize_t got = getrandom(out.data() + filled, out.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            std::fputs("Crypto: no source of secure random bytes\n", stderr);
            std::terminate();
        }
        filled += static_cast<std::size_t>(got);
    }
}

std::string NewGuid()
{
    std::array<std::uint8_t, 16> bytes{};
    RandomBytes(bytes);
    // Fixes the upper four bits and keeps the lower four random: 0xAB becomes 0x4B. The next line
    // fixes only two bits, so 0xFF becomes 0xBF and that digit is 8, 9, a or b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant

    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 split the 32 digits into 8-4-4-4-12, 36 characters
        // in total.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(DIGITS[bytes[i] >> 4]);
        text.push_back(DIGITS[bytes[i] & 0x0F]);
    }
    return text;
}

}  // namespace engine::crypto
