/*
 * Checks the crypto functions against published test vectors, and by properties where the output
 * is random. Small helpers turn hex and text into bytes and results back into hex, so a failed
 * comparison prints readable digits. The HMAC-SHA1 table serves both the one-shot function and the
 * stream, which must agree. The AES tests share one key, IV and plain text, and cover the known
 * answer, round trips around the block size and rejected input.
 */
#include "engine/crypto/Crypto.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace engine::crypto {
namespace {

// Reads two digits at a time, so a lone last digit is dropped. std::stoi throws if a pair does not
// start with a hex digit, which would show up as a mistyped vector.
Bytes FromHex(std::string_view hex)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// A template so that arrays, vectors and spans can be passed alike; it needs only iteration over
// bytes.
template <typename Container>
std::string ToHex(const Container& bytes)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : bytes) {
        out.push_back(DIGITS[b >> 4]);
        out.push_back(DIGITS[b & 0x0F]);
    }
    return out;
}

Bytes Text(std::string_view text)
{
    return Bytes(text.begin(), text.end());
}

Bytes Repeat(std::uint8_t value, std::size_t count)
{
    return Bytes(count, value);
}

// One known answer: key, message and the expected code in lower-case hex, matching what ToHex
// writes.
struct HmacCase
{
    Bytes m_key;
    Bytes m_data;
    const char* m_digest;
};

// RFC 2202, section 3.
const HmacCase HMAC_CASES[] = {
    {Repeat(0x0b, 20), Text("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
    {Text("Jefe"), Text("what do ya want for nothing?"), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
    {Repeat(0xaa, 20), Repeat(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
    {FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Repeat(0xcd, 50),
     "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
    {Repeat(0x0c, 20), Text("Test With Truncation"), "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
    {Repeat(0xaa, 80), Text("Test Using Larger Than Block-Size Key - Hash Key First"),
     "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
    {Repeat(0xaa, 80), Text("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"),
     "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
};

// The 80-byte keys matter because they exceed SHA-1's 64-byte block, in which case HMAC hashes the
// key first.
TEST(CryptoTest, HmacSha1MatchesRfc2202)
{
    for (const HmacCase& c : HMAC_CASES)
        EXPECT_EQ(ToHex(HmacSha1(c.m_key, c.m_data)), c.m_digest);
}

TEST(CryptoTest, HmacSha1StreamInPiecesAndAcrossMessagesMatchesOneShot)
{
    for (const HmacCase& c : HMAC_CASES) {
        HmacSha1Stream stream(c.m_key);
        // The second round reuses the stream without setting the key again, which proves that
        // Finish restarts it under the same key.
        for (int message = 0; message < 2; ++message) {
            ByteView data(c.m_data);
            // Splitting after three bytes needs messages at least that long; the shortest in the
            // table has eight. The pieces do not line up with a hash block, so the stream has to
            // buffer them.
            stream.Update(data.first(3));
            stream.Update(data.subspan(3));
            EXPECT_EQ(ToHex(stream.Finish()), c.m_digest) << "message " << message;
        }
    }
}

// An empty span may carry a null pointer, which OpenSSL would refuse as a key, so this exercises
// the substitute pointer. The empty message also means that Update passes nothing on.
TEST(CryptoTest, HmacSha1AcceptsAnEmptyKey)
{
    EXPECT_EQ(ToHex(HmacSha1({}, {})), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

TEST(CryptoTest, Sha256MatchesFipsVectors)
{
    EXPECT_EQ(ToHex(Sha256(Text("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes fill one block nearly to the end. With the 0x80 byte and the 8-byte length
    // they need 65 bytes, so the padding spills into a second 64-byte block.
    EXPECT_EQ(ToHex(Sha256(Text("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"))),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(ToHex(Sha256(Repeat('a', 1000000))), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(ToHex(Sha256({})), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// HMAC-SHA256 goes through a different OpenSSL call than the SHA-1 stream, so it needs vectors of
// its own.
TEST(CryptoTest, HmacSha256MatchesRfc4231)
{
    const std::vector<std::uint8_t> key(20, 0x0b);
    EXPECT_EQ(ToHex(HmacSha256(key, Text("Hi There"))), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(ToHex(HmacSha256(Text("Jefe"), Text("what do ya want for nothing?"))),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(CryptoTest, Md5MatchesRfc1321Suite)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The input is printed in quotes on failure so that the empty message can be recognised too.
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(ToHex(Md5(Text(text))), digest) << '"' << text << '"';
}

// NIST SP 800-38A, F.2.5 and F.2.6 (CBC-AES256).
const Bytes AES_KEY = FromHex("603e01f07fb708a8cd9928c3910cfcdb4f14896a908d0f7920f142acd9071d5f");
const Bytes AES_IV = FromHex("000102030405060708090a0b0c0d0e0f");
// The two literals join into 128 digits, which is 64 bytes or four AES blocks.
const Bytes AES_PLAIN = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const char* const AES_CIPHER =
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

TEST(CryptoTest, AesCbcEncryptMatchesNistVectorThenAddsOnePaddingBlock)
{
    std::optional<Bytes> cipher = AesCbcEncrypt(AES_KEY, AES_IV, AES_PLAIN);
    ASSERT_TRUE(cipher);
    // The input is already a whole number of blocks, yet padding is still added: 64 bytes become
    // 80. The published vector has no padding, so only the first 64 bytes are compared with it.
    ASSERT_EQ(cipher->size(), AES_PLAIN.size() + 16);
    EXPECT_EQ(ToHex(ByteView(*cipher).first(AES_PLAIN.size())), AES_CIPHER);

    std::optional<Bytes> plain = AesCbcDecrypt(AES_KEY, AES_IV, *cipher);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, AES_PLAIN);
}

TEST(CryptoTest, AesCbcRoundTripsEveryLengthAroundABlock)
{
    for (std::size_t length = 0; length <= 33; ++length) {
        // Filling the text with its own length makes it look like padding at some sizes. Sixteen
        // bytes of 0x10 are followed by a padding block of the same bytes, and decryption must
        // remove only that block.
        Bytes plain = Repeat(static_cast<std::uint8_t>(length), length);
        std::optional<Bytes> cipher = AesCbcEncrypt(AES_KEY, AES_IV, plain);
        ASSERT_TRUE(cipher);
        // There is always at least one byte of padding, so 15 bytes give 16, 16 give 32 and 32
        // give 48.
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16);
        EXPECT_EQ(AesCbcDecrypt(AES_KEY, AES_IV, *cipher), plain) << length;
    }
}

TEST(CryptoTest, AesCbcRejectsBadSizesAndBadPadding)
{
    Bytes cipher = *AesCbcEncrypt(AES_KEY, AES_IV, Text("secret"));
    // Sixteen bytes would be a proper AES-128 key, but these functions accept only 32.
    Bytes shortKey(AES_KEY.begin(), AES_KEY.begin() + 16);
    Bytes shortIv(AES_IV.begin(), AES_IV.begin() + 8);

    EXPECT_FALSE(AesCbcEncrypt(shortKey, AES_IV, Text("x")));
    EXPECT_FALSE(AesCbcEncrypt(AES_KEY, shortIv, Text("x")));
    EXPECT_FALSE(AesCbcDecrypt(shortKey, AES_IV, cipher));
    // The text "secret" encrypts to a single block, so 15 bytes are one short of a whole block.
    // Empty input is refused as well, since valid cipher text holds at least the padding block.
    EXPECT_FALSE(AesCbcDecrypt(AES_KEY, AES_IV, ByteView(cipher).first(15)));
    EXPECT_FALSE(AesCbcDecrypt(AES_KEY, AES_IV, {}));

    // The raw NIST blocks end in 0x1b, which is no valid padding.
    EXPECT_FALSE(AesCbcDecrypt(AES_KEY, AES_IV, FromHex(AES_CIPHER)));
}

TEST(CryptoTest, RandomBytesDifferBetweenCalls)
{
    std::array<std::uint8_t, 32> a{};
    std::array<std::uint8_t, 32> b{};
    RandomBytes(a);
    RandomBytes(b);
    EXPECT_NE(a, b);
    // Guards against a call that leaves the zeroed buffer as it was. Chance equality over 32
    // random bytes is too unlikely to matter.
    EXPECT_NE(a, (std::array<std::uint8_t, 32>{}));
}

TEST(CryptoTest, NewGuidIsLowerCaseVersion4AndUnique)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string guid = NewGuid();
        ASSERT_EQ(guid.size(), 36u);
        for (std::size_t p = 0; p < guid.size(); ++p) {
            if (p == 8 || p == 13 || p == 18 || p == 23)
                EXPECT_EQ(guid[p], '-') << guid;
            else
                EXPECT_TRUE((guid[p] >= '0' && guid[p] <= '9') || (guid[p] >= 'a' && guid[p] <= 'f')) << guid;
        }
        // Byte 6 starts after 12 digits and two hyphens, at index 14. Byte 8 starts after 16
        // digits and three hyphens, at index 19, where the variant bits allow only four digits.
        EXPECT_EQ(guid[14], '4') << guid;
        EXPECT_NE(std::string("89ab").find(guid[19]), std::string::npos) << guid;
        seen.insert(guid);
    }
    // The set drops duplicates, so a size of 200 means that no GUID came up twice.
    EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
}  // namespace engine::crypto
