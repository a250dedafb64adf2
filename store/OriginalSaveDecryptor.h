#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// The previous backend client's secrets. They are build configuration (DWK_ORVANE_APP_KEY,
/// DWK_ORVANE_APP_SECRET, DWK_ORVANE_STORAGE_SECRET, DWK_ORVANE_KEY as comma-separated
/// initialisers), empty unless the build supplies them; never logged.
struct OriginalSaveDecryptorSettings
{
    /// Carried for completeness; the import does not use them.
    std::string m_appKey = DefaultAppKey();
    std::vector<std::int32_t> m_appSecret = DefaultAppSecret();
    /// The two inputs of the storage password, 16 bytes each.
    std::vector<std::uint8_t> m_storageSecret = DefaultStorageSecret();
    std::vector<std::uint8_t> m_key = DefaultKey();

    static std::string DefaultAppKey();
    static std::vector<std::int32_t> DefaultAppSecret();
    static std::vector<std::uint8_t> DefaultStorageSecret();
    static std::vector<std::uint8_t> DefaultKey();
};

/// The earlier storage file could not be decrypted or holds a malformed entry. The message
/// never carries key material or file content.
class LegacySaveDecryptError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Decrypts the previous backend client's storage file and copies the sign-in keys into the
/// key-value store. The token is stored protected (engine::crypto::CredentialStore in the store's
/// folder), the other keys as plain text.
class OriginalSaveDecryptor
{
public:
    static constexpr std::array<std::string_view, 4> SIGN_IN_KEYS{"auth_service_id", "auth_service_name",
                                                                  "auth_service_token", "stored_orvane_id"};
    static constexpr std::string_view PROTECTED_KEY = "auth_service_token";

    /// Used by decryptors built afterwards.
    static void SetSettings(OriginalSaveDecryptorSettings settings);
    static const OriginalSaveDecryptorSettings& Settings();

    OriginalSaveDecryptor();

    /// Whether both password inputs are configured; without them nothing can be decrypted.
    bool HasSecrets() const;

    /// Walks the file's chunks, decrypts each "PAGE" and stores the sign-in entries, then
    /// flushes the store. A cut-short page logs "Corrupt page - skip". Returns 0. Throws
    /// LegacySaveDecryptError (nothing stored) without secrets, for a page that does not decrypt,
    /// or for an entry that runs past its page.
    int DecryptSave(std::span<const std::uint8_t> file);

    /// The password: the first 8 bytes of MD5(storage secret) as 16 lowercase hexadecimal
    /// characters, XORed with the key.
    std::vector<std::uint8_t> CalculatePassword() const;
    /// The OpenSSL EVP_BytesToKey derivation with MD5: a 32-byte key and a 16-byte IV.
    static void DeriveKeyAndIV(std::span<const std::uint8_t> data, std::span<const std::uint8_t> salt, int count,
                               std::vector<std::uint8_t>& key, std::vector<std::uint8_t>& iv);
    /// Each byte as the character of that code (so bytes above 127 become two UTF-8 bytes).
    static std::string ByteArrayToString(std::span<const std::uint8_t> bytes);

private:
    OriginalSaveDecryptorSettings m_settings;
    std::filesystem::path m_credentialFolder;
};
