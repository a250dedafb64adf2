#include "store/OriginalSaveDecryptor.h"

#include <optional>
#include <utility>

#include "core/util/Utf16.h"
#include "engine/Console.h"
#include "engine/crypto/CredentialStore.h"
#include "engine/crypto/Crypto.h"
#include "store/KelCrypt.h"
#include "store/KeyValueStorage.h"

#ifndef DWK_ORVANE_APP_KEY
#define DWK_ORVANE_APP_KEY ""
#endif
#ifndef DWK_ORVANE_APP_SECRET
#define DWK_ORVANE_APP_SECRET
#endif
#ifndef DWK_ORVANE_STORAGE_SECRET
#define DWK_ORVANE_STORAGE_SECRET
#endif
#ifndef DWK_ORVANE_KEY
#define DWK_ORVANE_KEY
#endif

using Tarnby::Core::Storage::KeyValueStorage;

namespace {

constexpr std::size_t CHUNK_HEADER_SIZE = 8;
constexpr std::size_t LOG_HEADER_SIZE = 20;
constexpr std::string_view PAGE_TAG = "PAGE";

OriginalSaveDecryptorSettings& SettingsStore()
{
    static OriginalSaveDecryptorSettings settings;
    return settings;
}

std::uint32_t ReadUInt32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

bool IsSignInKey(std::string_view key)
{
    for (const std::string_view signInKey : OriginalSaveDecryptor::SIGN_IN_KEYS)
        if (key == signInKey)
            return true;
    return false;
}

void Put(std::vector<std::pair<std::string, std::string>>& entries, std::string key, std::string value)
{
    for (auto& entry : entries)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    entries.emplace_back(std::move(key), std::move(value));
}

// The Log headers of one decrypted page, each followed by its key and value bytes.
void WalkPage(std::span<const std::uint8_t> page, std::vector<std::pair<std::string, std::string>>& entries)
{
    std::size_t at = 0;
    while (page.size() - at >= LOG_HEADER_SIZE) {
        const std::uint32_t keySize = ReadUInt32(page, at + 8);
        const std::uint32_t valueSize = ReadUInt32(page, at + 12);
        at += LOG_HEADER_SIZE;
        if (keySize > page.size() - at || valueSize > page.size() - at - keySize)
            throw LegacySaveDecryptError("An entry of the earlier storage file runs past its page.");
        std::string key = OriginalSaveDecryptor::ByteArrayToString(page.subspan(at, keySize));
        at += keySize;
        std::string value = OriginalSaveDecryptor::ByteArrayToString(page.subspan(at, valueSize));
        at += valueSize;
        if (IsSignInKey(key))
            Put(entries, std::move(key), std::move(value));
    }
}

}  // namespace

std::string OriginalSaveDecryptorSettings::DefaultAppKey() { return DWK_ORVANE_APP_KEY; }
std::vector<std::int32_t> OriginalSaveDecryptorSettings::DefaultAppSecret() { return {DWK_ORVANE_APP_SECRET}; }
std::vector<std::uint8_t> OriginalSaveDecryptorSettings::DefaultStorageSecret() { return {DWK_ORVANE_STORAGE_SECRET}; }
std::vector<std::uint8_t> OriginalSaveDecryptorSettings::DefaultKey() { return {DWK_ORVANE_KEY}; }

void OriginalSaveDecryptor::SetSettings(OriginalSaveDecryptorSettings settings) { SettingsStore() = std::move(settings); }

const OriginalSaveDecryptorSettings& OriginalSaveDecryptor::Settings() { return SettingsStore(); }

OriginalSaveDecryptor::OriginalSaveDecryptor()
    : m_settings(SettingsStore()),
      m_credentialFolder(KeyValueStorage::Settings().m_folder)
{
}

bool OriginalSaveDecryptor::HasSecrets() const { return !m_settings.m_storageSecret.empty() && !m_settings.m_key.empty(); }

std::vector<std::uint8_t> OriginalSaveDecryptor::CalculatePassword() const
{
    static constexpr char HEX[] = "0123456789abcdef";
    const auto digest = engine::crypto::Md5(m_settings.m_storageSecret);
    std::vector<std::uint8_t> password;
    password.reserve(16);
    for (std::size_t i = 0; i < 8; ++i) {
        password.push_back(static_cast<std::uint8_t>(HEX[digest[i] >> 4]));
        password.push_back(static_cast<std::uint8_t>(HEX[digest[i] & 0x0F]));
    }
    KelCrypt::XorEncrypt(m_settings.m_key, password, 16);
    return password;
}

void OriginalSaveDecryptor::DeriveKeyAndIV(std::span<const std::uint8_t> data, std::span<const std::uint8_t> salt,
                                           int count, std::vector<std::uint8_t>& key, std::vector<std::uint8_t>& iv)
{
    std::vector<std::uint8_t> derived;
    std::vector<std::uint8_t> previous;
    while (derived.size() < 48) {
        std::vector<std::uint8_t> input = previous;
        input.insert(input.end(), data.begin(), data.end());
        input.insert(input.end(), salt.begin(), salt.end());
        auto digest = engine::crypto::Md5(input);
        for (int i = 1; i < count; ++i)
            digest = engine::crypto::Md5(digest);
        previous.assign(digest.begin(), digest.end());
        derived.insert(derived.end(), digest.begin(), digest.end());
    }
    key.assign(derived.begin(), derived.begin() + 32);
    iv.assign(derived.begin() + 32, derived.begin() + 48);
}

std::string OriginalSaveDecryptor::ByteArrayToString(std::span<const std::uint8_t> bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (const std::uint8_t byte : bytes)
        Utf16::AppendCodePoint(text, static_cast<char32_t>(byte));
    return text;
}

int OriginalSaveDecryptor::DecryptSave(std::span<const std::uint8_t> file)
{
    if (!HasSecrets())
        throw LegacySaveDecryptError("No secrets are configured for the earlier storage file.");
    std::vector<std::uint8_t> password = CalculatePassword();
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> iv;
    DeriveKeyAndIV(password, {}, 1, key, iv);

    // Everything is collected first: a page that fails leaves the store as it was.
    std::vector<std::pair<std::string, std::string>> entries;
    std::size_t at = 0;
    while (file.size() - at >= CHUNK_HEADER_SIZE) {
        const std::string tag(file.begin() + static_cast<std::ptrdiff_t>(at),
                              file.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const auto size = static_cast<std::int32_t>(ReadUInt32(file, at + 4));
        at += CHUNK_HEADER_SIZE;
        if (tag != PAGE_TAG)
            continue;
        if (size < 0 || static_cast<std::size_t>(size) > file.size() - at) {
            engine::Console::Error("Corrupt page - skip");
            break;
        }
        const auto page = engine::crypto::AesCbcDecrypt(key, iv, file.subspan(at, static_cast<std::size_t>(size)));
        at += static_cast<std::size_t>(size);
        if (!page)
            throw LegacySaveDecryptError("A page of the earlier storage file does not decrypt.");
        WalkPage(*page, entries);
    }

    engine::crypto::CredentialStore credentials(m_credentialFolder);
    for (auto& [entryKey, value] : entries) {
        if (entryKey == PROTECTED_KEY) {
            const std::optional<std::string> protectedValue = credentials.Protect(value);
            if (!protectedValue) {
                engine::Console::Warning("The earlier sign-in token could not be stored protected; it is not imported.");
                continue;
            }
            value = *protectedValue;
        }
        KeyValueStorage::SetValue(entryKey, value);
    }
    KeyValueStorage::Flush();
    return 0;
}
