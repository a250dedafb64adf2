#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

namespace Tarnby::Orvane {

/// A byte array kept in the connection settings as it is stored.
struct SpecialByteArray
{
    std::vector<std::uint8_t> Bytes;
};

/// The backend connection settings: deployment data. The app key, the secret and the control
/// bytes are secrets: they come from a settings file that is not committed with real values, and
/// nothing logs them.
class ConnectionConfig : public engine::Asset
{
public:
    ConnectionConfig() = default;
    /// The same settings in a new asset.
    std::shared_ptr<ConnectionConfig> Clone() const;

    /// Reads a settings file: a JSON object with the texts "AppKey", "SubURL", "serverURL",
    /// "QAURL", "name", the hexadecimal texts "AppSecretBytes" and "ControlBytes" (16 bytes), and
    /// optionally "Certificate", the path of a PEM certificate file, relative to the settings
    /// file's folder unless absolute. None, with a logged error that names no secret, when the file
    /// is missing or malformed or the certificate file cannot be read.
    static std::shared_ptr<ConnectionConfig> LoadFromFile(const std::filesystem::path& path);
    /// The same for settings text; a relative "Certificate" is taken from `folder`.
    static std::shared_ptr<ConnectionConfig> LoadFromJson(std::string_view json, std::string_view sourceName,
                                                          const std::filesystem::path& folder = {});

    /// Sent in every signed request as "key".
    std::string AppKey;
    /// Combined with ControlBytes before use; never used as it stands.
    SpecialByteArray AppSecretBytes;
    /// Mixed into the secret to form the request-signing key.
    std::vector<std::uint8_t> ControlBytes;
    std::string serverURL;
    /// Not read by the client.
    std::string QAURL;
    /// Every request path is appended to this.
    std::string SubURL;
    /// Absolute path of a PEM certificate trusted for SubURL's own scheme, host and port instead of
    /// the system's certificates (a server with a certificate of its own); empty: the system's.
    std::string Certificate;

    /// The certificate file to trust for a request to `url`: Certificate when `url` has the scheme,
    /// host and port of SubURL, else empty (the system's trust).
    std::string TrustedCertificateFor(std::string_view url) const;

    /// Reading copies SubURL into serverURL and returns it.
    const std::string& ServerURL()
    {
        serverURL = SubURL;
        return serverURL;
    }
};

}  // namespace Tarnby::Orvane
