/*
 * Serves guest sign-in without a provider: the answer comes inside the call, and an empty callback
 * is skipped.
 */
#include "backend/AuthServiceHandler.h"

#include "backend/AuthType.h"

namespace Tarnby::Orvane::AppIntegration {

std::string GUIDAuthHandler::AuthServiceName() const { return std::string(AuthType::Guid); }

void GUIDAuthHandler::AuthenticateUser(bool /*presentUi*/, Authenticated onAuth)
{
    if (onAuth)
        onAuth(true, "0");
}

}  // namespace Tarnby::Orvane::AppIntegration
