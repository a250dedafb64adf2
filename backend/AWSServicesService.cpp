/*
 * Asks the backend for cloud identity credentials on behalf of the current user and turns the
 * reply into one details object. Start has to run first, as it fetches the user service that
 * LoginToCognito consults. The login then sends one request, and its reply is parsed before the
 * operation and the callback receive the result.
 */
#include "backend/AWSServicesService.h"

#include "backend/Helpers.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/LogID.h"
#include "backend/Request.h"
#include "backend/UserService.h"
#include "core/logging/Log.h"

namespace Tarnby::Orvane::Services {

namespace {

// All four lookups must succeed, or there are no details at all. The identity and token sit inside
// "aws_creds", while the role is read from the top level of the reply.
std::optional<CognitoAuthDetails> ReadDetails(const JsonDictionary& reply)
{
    JsonDictionary credentials;
    std::string identityId;
    std::string token;
    std::string roleArn;
    if (!Helpers::TryGetTypedValue(reply, "aws_creds", credentials) ||
        !Helpers::TryGetTypedValue(credentials, "IdentityId", identityId) ||
        !Helpers::TryGetTypedValue(credentials, "Token", token) ||
        !Helpers::TryGetTypedValue(reply, "aws_role_arn", roleArn))
        return std::nullopt;
    CognitoAuthDetails details;
    details.SetIdentityID(std::move(identityId));
    details.SetToken(std::move(token));
    details.SetRoleARN(std::move(roleArn));
    return details;
}

}  // namespace

void AWSServicesService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetServiceShared<UserService>();
}

std::shared_ptr<AWSServicesService::LoginOperation> AWSServicesService::LoginToCognito(LoggedIn onLoggedIn)
{
    // Both early exits come before a request exists, so the caller gets null and onLoggedIn is
    // dropped uncalled.
    if (m_userService == nullptr || !m_userService->IsCurrentUserAuthenticated())
    {
        Log::Error(LogID::ORVANE, "A cloud-identity login needs a logged-in user");
        return nullptr;
    }
    if (m_requestManager == nullptr)
    {
        Log::Error(LogID::ORVANE, "The cloud-identity service has not been started");
        return nullptr;
    }
    auto request = std::make_shared<Request>(LoginURL, m_userService->CurrentUser());
    return SendOperation<LoginOperation>(request, [](Request& r) {
        std::optional<CognitoAuthDetails> details;
        // A failed request and an incomplete reply both leave the details empty.
        if (r.IsSuccessful() && r.ResponseData())
            details = ReadDetails(*r.ResponseData());
        return details;
    }, std::move(onLoggedIn), [](const auto& callback, const auto& details, Request& r) {
        // The status goes along with the details, so a callback that gets none can tell a failed
        // request from a reply that lacked a value.
        callback(details, r.Status());
    });
}

}  // namespace Tarnby::Orvane::Services
