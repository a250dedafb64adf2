#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tarnby::Server {

/// What makes this server itself: the app key and secrets the clients sign with, and its TLS
/// certificate. Made at the first start and kept in the data folder, readable by its owner only.
struct Identity
{
    std::string m_appKey;
    std::vector<std::uint8_t> m_secret;
    std::vector<std::uint8_t> m_control;
    std::filesystem::path m_certificateFile;
    std::filesystem::path m_privateKeyFile;

    /// The lowercase hexadecimal HMAC-SHA1 a client sends as "hash" over the exact text of "msg".
    std::string Sign(std::string_view message) const;
};

/// Reads the identity kept in `folder`, or makes one there (key, secrets, a self-signed
/// certificate for 127.0.0.1 and localhost). Throws std::runtime_error naming the file that could
/// not be read or written; never names a secret.
Identity LoadOrCreateIdentity(const std::filesystem::path& folder);

/// Writes `folder`/connection.json, the settings `dwk --connection` reads, for a client of the
/// server at `baseUrl`; rewritten only when its text would change.
void WriteConnectionFile(const Identity& identity, const std::filesystem::path& folder, const std::string& baseUrl);

}  // namespace Tarnby::Server
