#pragma once

#include <string>

#include "backend/CredentialMask.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane::Services {

/// Temporary credentials of a cloud identity: the identity id, its token and the role to assume.
/// The token is a credential: the text form masks it.
class CognitoAuthDetails
{
public:
    const std::string& IdentityID() const { return m_identityId; }
    void SetIdentityID(std::string identityId) { m_identityId = std::move(identityId); }
    const std::string& Token() const { return m_token; }
    void SetToken(std::string token) { m_token = std::move(token); }
    const std::string& RoleARN() const { return m_roleArn; }
    void SetRoleARN(std::string roleArn) { m_roleArn = std::move(roleArn); }

    std::string ToString() const
    {
        return StringUtils::Format("[CognitoAuthDetails: IdentityID={0}, Token={1}, RoleARN={2}]", m_identityId,
                                   MASKED_VALUE, m_roleArn);
    }

private:
    std::string m_identityId;
    std::string m_token;
    std::string m_roleArn;
};

}  // namespace Tarnby::Orvane::Services
