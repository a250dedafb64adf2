/*
 * Answers through the callback before returning, with false and an empty token.
 */
#include "services/FacebookAuthHandler.h"

void FacebookAuthHandler::AuthenticateUser(bool /*presentUi*/, Authenticated onAuth)
{
    if (onAuth)
        onAuth(false, std::string());
}
