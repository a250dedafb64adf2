#pragma once

#include <string>

#include "backend/AuthServiceHandler.h"

/// The Facebook token provider of the backend's login machines. It answers at once with a failure:
/// a fresh Facebook sign-in is driven by the server manager's social check and the account popups,
/// so a login that asks here fails at once instead of waiting out the provider time-out.
class FacebookAuthHandler : public Tarnby::Orvane::AppIntegration::AuthServiceHandler
{
public:
    std::string AuthServiceName() const override { return "facebook"; }
    void AuthenticateUser(bool presentUi, Authenticated onAuth) override;
};
