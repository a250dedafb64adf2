#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace Tarnby::Orvane::AppIntegration {

/// Wraps one sign-in provider, named by its sign-in type. The login task machines ask it for a
/// token; its provider code reports a token that has stopped being valid.
class AuthServiceHandler : public engine::Behaviour
{
public:
    /// (successful, token). A handler answers once per AuthenticateUser call, at once or later on
    /// the main thread.
    using Authenticated = std::function<void(bool successful, const std::string& token)>;

    /// The sign-in type served, the same text as the backend's type ("guid", "facebook", ...).
    virtual std::string AuthServiceName() const = 0;
    /// `presentUi` lets the provider show its own sign-in screens.
    virtual void AuthenticateUser(bool presentUi, Authenticated onAuth) = 0;

    /// For the provider code: raises AuthTokenInvalidated.
    void InvokeAuthInvalidated(const std::string& token) { AuthTokenInvalidated.Raise(token); }

    /// Raised with the token that is no longer valid.
    engine::Event<const std::string&> AuthTokenInvalidated;
};

/// The handler of guest accounts. Its answer is a placeholder: a guest's real token is the one
/// on the stored user, which the asking login step keeps.
class GUIDAuthHandler : public AuthServiceHandler
{
public:
    std::string AuthServiceName() const override;
    /// Answers (true, "0") inside the call.
    void AuthenticateUser(bool presentUi, Authenticated onAuth) override;
};

}  // namespace Tarnby::Orvane::AppIntegration
