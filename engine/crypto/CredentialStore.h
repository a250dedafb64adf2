#pragma once

#include <cstdint>
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

/// Stands in for the platform's secure key storage: texts are protected with AES-256-CBC under a
/// random IV and a per-install key. The key is a file of 32 random bytes in the given folder (by
/// default the app's persistent-data folder, looked up at first use), readable only by the user,
/// made on first use. Neither keys nor texts are ever logged.
///
/// Protected form: PROTECTED_PREFIX followed by the base64 of the IV, the cipher text and an
/// HMAC-SHA256 tag of both, so that a damaged or foreign value is refused rather than decrypted to
/// noise. LEGACY_PREFIX values (no tag) from earlier builds are still read. A stored value without
/// either prefix is a plain value from before protection and is read as it stands.
class CredentialStore
{
public:
    static constexpr std::string_view PROTECTED_PREFIX = "DWKP2:";
    static constexpr std::string_view LEGACY_PREFIX = "DWKP1:";
    static constexpr std::string_view KEY_FILE_NAME = "credentials.key";

    explicit CredentialStore(std::filesystem::path folder = {});
    ~CredentialStore();
    CredentialStore(CredentialStore&&) noexcept = default;
    CredentialStore& operator=(CredentialStore&&) noexcept = default;
    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;

    /// Where the key file lives (empty: the persistent-data folder); a change forgets the key
    /// loaded from the old folder.
    void SetFolder(std::filesystem::path folder);
    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path KeyFilePath() const;

    /// None when there is no key and none can be made (a file error); logged.
    std::optional<std::string> Protect(std::string_view text);
    /// The text of a protected value, or a plain value as it stands. None, with a warning, when a
    /// protected value cannot be decrypted (damaged, or made under another install's key); with
    /// `othersExpected` (a copy from another device), a value under another key is none quietly.
    std::optional<std::string> Unprotect(std::string_view stored, bool othersExpected = false);

    static bool IsProtected(std::string_view stored)
    {
        return stored.starts_with(PROTECTED_PREFIX) || stored.starts_with(LEGACY_PREFIX);
    }

private:
    bool EnsureKey();
    std::array<std::uint8_t, 32> Tag(std::span<const std::uint8_t> ivAndCipher) const;

    std::filesystem::path m_folder;
    std::vector<std::uint8_t> m_key;
};

}  // namespace engine::crypto
