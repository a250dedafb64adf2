#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Tarnby::Orvane::Services::Auth::Model {

/// A sign-in by one of the generic types with its provider token. The token is a credential.
class GenericAuthParams
{
public:
    GenericAuthParams() = default;
    GenericAuthParams(std::string authType, std::string authToken, std::string platform);

    /// None until a generic type is set.
    const std::optional<std::string>& AuthType() const { return m_authType; }
    /// Accepts "guid", "facebook" and "google" only; any other value keeps the previous type.
    void SetAuthType(std::string authType);
    const std::string& AuthToken() const { return m_authToken; }
    const std::string& Platform() const { return m_platform; }
    void SetPlatform(std::string platform) { m_platform = std::move(platform); }

    std::string ToString() const;

private:
    std::optional<std::string> m_authType;
    std::string m_authToken;
    std::string m_platform;
};

/// The signed identity of a platform account. The signature is a credential.
class AppleGameCentreParams
{
public:
    AppleGameCentreParams() = default;
    AppleGameCentreParams(std::string publicKeyUrl, std::string appBundleId, std::string playerId, std::uint64_t timestamp,
                          std::string salt, std::string signature, std::string platform)
        : PublicKeyUrl(std::move(publicKeyUrl)), AppBundleId(std::move(appBundleId)), PlayerId(std::move(playerId)),
          Timestamp(timestamp), Salt(std::move(salt)), Signature(std::move(signature)), Platform(std::move(platform))
    {
    }

    std::string PublicKeyUrl;
    std::string AppBundleId;
    std::string PlayerId;
    std::uint64_t Timestamp = 0;
    std::string Salt;
    std::string Signature;
    std::string Platform;

    std::string ToString() const;
};

}  // namespace Tarnby::Orvane::Services::Auth::Model
