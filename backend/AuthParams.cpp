#include "backend/AuthParams.h"

#include "backend/AuthModels.h"
#include "backend/AuthType.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane::Services::Auth::Model {

GenericAuthParams::GenericAuthParams(std::string authType, std::string authToken, std::string platform)
    : m_authToken(std::move(authToken)), m_platform(std::move(platform))
{
    SetAuthType(std::move(authType));
}

void GenericAuthParams::SetAuthType(std::string authType)
{
    if (authType == Orvane::AuthType::Guid || authType == Orvane::AuthType::Facebook ||
        authType == Orvane::AuthType::Google)
        m_authType = std::move(authType);
}

std::string GenericAuthParams::ToString() const
{
    return StringUtils::Format("[Tarnby.Orvane.Services.Auth.Model.GenericAuthParams: AuthType={0}, AuthToken={1}, "
                               "Platform={2}]",
                               m_authType.value_or(std::string()), MaskedCredential(m_authToken), m_platform);
}

std::string AppleGameCentreParams::ToString() const
{
    return StringUtils::Format("[Tarnby.Orvane.Services.Auth.Model.AppleGameCentreParams: PublicKeyUrl={0}, "
                               "AppBundleId={1}, PlayerId={2}, Timestamp={3}, Salt={4}, Signature={5}, Platform={6}]",
                               PublicKeyUrl, AppBundleId, PlayerId, Timestamp, Salt,
                               MaskedCredential(Signature), Platform);
}

}  // namespace Tarnby::Orvane::Services::Auth::Model
