/*
 * Encrypts short texts for storage and reads them back, using a key kept in a file. Protect and
 * Unprotect first call EnsureKey, which caches the key in m_key after reading the file, or after
 * creating it and then reading it. Protect joins IV, cipher text and tag and encodes them as
 * base64; Unprotect reverses this and checks the tag before it decrypts. Tag relies on m_key and
 * must run after EnsureKey. Key bytes are wiped from buffers once they are no longer needed.
 */
#include "engine/crypto/CredentialStore.h"

#include <openssl/crypto.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/App.h"
#include "engine/Console.h"
#include "engine/crypto/Crypto.h"

namespace engine::crypto {
namespace {

// These sizes follow from the algorithms: an AES-256 key, one AES block for the IV, and the output
// of HMAC-SHA256. Stored values depend on them.
constexpr std::size_t KEY_SIZE = 32;
constexpr std::size_t IV_SIZE = 16;
constexpr std::size_t TAG_SIZE = 32;

constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and emits four 6-bit digits, with '=' where input bytes are
// missing. The single byte 0x4D gives the chunk 0x4D0000, digits 19 and 16, and so "TQ==".
std::string EncodeBase64(ByteView bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t chunk = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            chunk |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            chunk |= bytes[i + 2];
        out.push_back(BASE64[(chunk >> 18) & 63]);
        out.push_back(BASE64[(chunk >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? BASE64[(chunk >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? BASE64[chunk & 63] : '=');
    }
    return out;
}

// Gives -1 for '=' too, so padding in a wrong position is rejected as a bad digit.
int Base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::optional<Bytes> DecodeBase64(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        // Two '=' count as two only when both end the group: "TQ==" gives 2 and "TWE=" gives 1. In
        // "TQ=A" the count is 0 and the stray '=' fails as a digit below.
        int padding = (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=');
        if (padding > 0 && !last)
            return std::nullopt;
        std::uint32_t chunk = 0;
        for (int j = 0; j < 4; ++j) {
            char c = text[i + static_cast<std::size_t>(j)];
            // Padded places count as zero bits; the checks on padding below then leave out the
            // bytes they would have produced.
            int digit = (j >= 4 - padding) ? 0 : Base64Digit(c);
            if (digit < 0)
                return std::nullopt;
            chunk = (chunk << 6) | static_cast<std::uint32_t>(digit);
        }
        out.push_back(static_cast<std::uint8_t>(chunk >> 16));
        if (padding < 2)
            out.push_back(static_cast<std::uint8_t>(chunk >> 8));
        if (padding < 1)
            out.push_back(static_cast<std::uint8_t>(chunk));
    }
    return out;
}

// EnsureKey acts differently on each: Missing and WrongSize lead to a new key, while Failed stops.
enum class KeyRead { Ok, Missing, WrongSize, Failed };

KeyRead ReadKeyFile(const std::filesystem::path& path, Bytes& key)
{
    // A symbolic link as the last part of the path makes the open fail with an error other than
    // ENOENT, so it counts as Failed and not as Missing.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? KeyRead::Missing : KeyRead::Failed;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return KeyRead::Failed;
    }
    // Takes away access for group and others: mode 0644 leaves 044 under this mask and is set to
    // 0600.
    if ((info.st_mode & 077) != 0)
        ::fchmod(fd, S_IRUSR | S_IWUSR);

    // One byte longer than a key, so a file that is too long gives a total of 33 and is not
    // mistaken for a valid one.
    std::array<std::uint8_t, KEY_SIZE + 1> buffer{};
    std::size_t total = 0;
    while (total < buffer.size()) {
        ssize_t got = ::read(fd, buffer.data() + total, buffer.size() - total);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            OPENSSL_cleanse(buffer.data(), buffer.size());
            return KeyRead::Failed;
        }
        if (got == 0)
            break;
        total += static_cast<std::size_t>(got);
    }
    ::close(fd);
    KeyRead result = total == KEY_SIZE ? KeyRead::Ok : KeyRead::WrongSize;
    if (result == KeyRead::Ok)
        key.assign(buffer.begin(), buffer.begin() + KEY_SIZE);
    // A plain memset on a buffer about to go out of scope may be optimised away; this call is not.
    OPENSSL_cleanse(buffer.data(), buffer.size());
    return result;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        // Treating a write of zero bytes as failure keeps the loop from running forever without
        // progress.
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Syncing the folder makes the new name itself last through a crash. This is best effort, and a
// folder that cannot be opened is ignored.
void SyncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The key is written whole to a private temporary file, then linked into place. Linking never
// replaces: when another store got there first, its key wins and this one is dropped.
bool CreateKeyFile(const std::filesystem::path& path)
{
    // The temporary file sits beside the final one because a hard link cannot cross file systems.
    std::filesystem::path temp = path;
    temp += "." + NewGuid() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    std::array<std::uint8_t, KEY_SIZE> key{};
    RandomBytes(key);
    // The data is synced before the link is made, so the final name does not appear ahead of a
    // complete key.
    bool ok = WriteAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    OPENSSL_cleanse(key.data(), key.size());
    // close comes first in the expression so that it runs even when the write has failed.
    ok = (::close(fd) == 0) && ok;
    // EEXIST still counts as success, because EnsureKey then reads whichever key is in place.
    if (ok && ::link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST)
        ok = false;
    ::unlink(temp.c_str());
    if (ok)
        SyncFolder(path.parent_path());
    return ok;
}

}  // namespace

CredentialStore::CredentialStore(std::filesystem::path folder) : m_folder(std::move(folder)) {}

CredentialStore::~CredentialStore()
{
    if (!m_key.empty())
        OPENSSL_cleanse(m_key.data(), m_key.size());
}

std::filesystem::path CredentialStore::KeyFilePath() const
{
    return (m_folder.empty() ? App::PersistentDataPath() : m_folder) / KEY_FILE_NAME;
}

void CredentialStore::SetFolder(std::filesystem::path folder)
{
    if (folder == m_folder)
        return;
    // Wiped before clear(), which resets the size but leaves the old bytes in memory.
    if (!m_key.empty())
        OPENSSL_cleanse(m_key.data(), m_key.size());
    m_key.clear();
    m_folder = std::move(folder);
}

bool CredentialStore::EnsureKey()
{
    if (m_key.size() == KEY_SIZE)
        return true;
    const std::filesystem::path path = KeyFilePath();
    std::error_code error;
    // The error is not examined here; without the folder, CreateKeyFile fails below and that is
    // logged.
    std::filesystem::create_directories(path.parent_path(), error);

    // The key is always taken from the file, even just after creating it, so stores that start
    // together end up with the same one. On first use, attempt 0 finds it missing and creates it,
    // and attempt 1 reads it. The third attempt allows for the file changing in between.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Bytes key;
        switch (ReadKeyFile(path, key)) {
        case KeyRead::Ok:
            m_key = std::move(key);
            return true;
        case KeyRead::Failed:
            // An unreadable file is left alone, since it may hold a good key that existing values
            // still need.
            Console::Error("CredentialStore: the key file cannot be read: " + path.string());
            return false;
        case KeyRead::WrongSize:
            // A key of the wrong size decrypts nothing, so nothing is lost by replacing it.
            Console::Warning("CredentialStore: the key file is damaged and is replaced: " + path.string());
            ::unlink(path.c_str());
            break;
        case KeyRead::Missing:
            break;
        }
        if (!CreateKeyFile(path)) {
            Console::Error("CredentialStore: the key file cannot be created: " + path.string());
            return false;
        }
    }
    Console::Error("CredentialStore: the key file cannot be read: " + path.string());
    return false;
}

// Needs m_key to be loaded. The purpose text is part of the derivation, so changing it would make
// existing tagged values fail their check.
std::array<std::uint8_t, 32> CredentialStore::Tag(ByteView ivAndCipher) const
{
    // A key of its own for the tag, derived from the install's key.
    static constexpr std::string_view PURPOSE = "credential-store-tag";
    const std::array<std::uint8_t, 32> tagKey =
        HmacSha256(m_key, ByteView(reinterpret_cast<const std::uint8_t*>(PURPOSE.data()), PURPOSE.size()));
    return HmacSha256(tagKey, ivAndCipher);
}

std::optional<std::string> CredentialStore::Protect(std::string_view text)
{
    if (!EnsureKey())
        return std::nullopt;
    // A new IV for each call makes equal texts encrypt differently. It is not secret and is stored
    // in front of the cipher text.
    std::array<std::uint8_t, IV_SIZE> iv{};
    RandomBytes(iv);
    ByteView plain(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::optional<Bytes> cipher = AesCbcEncrypt(m_key, iv, plain);
    if (!cipher) {
        Console::Error("CredentialStore: encryption failed");
        return std::nullopt;
    }
    Bytes blob(iv.begin(), iv.end());
    blob.insert(blob.end(), cipher->begin(), cipher->end());
    // The tag is computed over IV and cipher text before it is appended. With one 16-byte cipher
    // block the blob is 16 + 16 + 32 = 64 bytes, or 88 base64 characters.
    const std::array<std::uint8_t, TAG_SIZE> tag = Tag(blob);
    blob.insert(blob.end(), tag.begin(), tag.end());
    return std::string(PROTECTED_PREFIX) + EncodeBase64(blob);
}

std::optional<std::string> CredentialStore::Unprotect(std::string_view stored, bool othersExpected)
{
    if (!IsProtected(stored))
        return std::string(stored);
    if (!EnsureKey())
        return std::nullopt;
    const bool tagged = stored.starts_with(PROTECTED_PREFIX);
    // Cutting by the length of one prefix suits both, since each is six characters long.
    std::optional<Bytes> blob = DecodeBase64(stored.substr(PROTECTED_PREFIX.size()));
    // The least possible is an IV and one cipher block, plus the tag if there is one: 64 bytes
    // tagged, 32 untagged. This also keeps the subtraction and slices below within range.
    if (!blob || blob->size() < IV_SIZE + 16 + (tagged ? TAG_SIZE : 0)) {
        Console::Warning("CredentialStore: a protected value is damaged");
        return std::nullopt;
    }
    ByteView all(*blob);
    if (tagged) {
        const ByteView body = all.first(all.size() - TAG_SIZE);
        const std::array<std::uint8_t, TAG_SIZE> expected = Tag(body);
        // Compares in constant time, so the duration does not reveal how many bytes agree.
        if (CRYPTO_memcmp(expected.data(), all.last(TAG_SIZE).data(), TAG_SIZE) != 0) {
            // The flag silences this mismatch only; a value that is too short or not base64 has
            // already been warned about.
            if (!othersExpected)
                Console::Warning("CredentialStore: a protected value is damaged or was made under another install's key");
            return std::nullopt;
        }
        // Drops the tag so that only IV and cipher text reach the decryption.
        all = body;
    }
    std::optional<Bytes> plain = AesCbcDecrypt(m_key, all.first(IV_SIZE), all.subspan(IV_SIZE));
    if (!plain) {
        Console::Warning("CredentialStore: a protected value cannot be decrypted with this install's key");
        return std::nullopt;
    }
    std::string text(plain->begin(), plain->end());
    // Wipes the intermediate copy; the returned string belongs to the caller.
    OPENSSL_cleanse(plain->data(), plain->size());
    return text;
}

}  // namespace engine::crypto
