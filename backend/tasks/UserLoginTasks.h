#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/AuthModels.h"
#include "backend/RequestStatus.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "backend/tasks/ServerTask.h"

namespace Tarnby::Orvane::Tasks {

/// The metadata keys the login steps share.
struct LoginMetaData
{
    static constexpr const char* USER = "user";
    static constexpr const char* SERVICE = "service";
    static constexpr const char* TOKEN = "token";
};

/// Takes the "user" the caller stored, or creates a guest account when there is none; hands on
/// the user and its primary sign-in type and token.
class UserGetUserForAutoLoginTask : public ServerTask
{
public:
    void Start(ServerTaskMachine& machine) override;
    void Finish(ServerTaskMachine& machine) override;

private:
    std::shared_ptr<User> m_storedUser;
    std::optional<RequestStatus> m_requestStatus;
};

/// Asks the sign-in provider named by "service" (or by the user's primary sign-in) for a token. A
/// guest keeps its stored token, whatever the guest handler answers. A provider that has not
/// answered after PROVIDER_TIMEOUT_SECONDS of real time fails the step; a later answer is ignored.
class UserAuthTask : public ServerTask
{
public:
    static constexpr float PROVIDER_TIMEOUT_SECONDS = 30.0f;

    void Start(ServerTaskMachine& machine) override;
    void Update(ServerTaskMachine& machine) override;
    void Finish(ServerTaskMachine& machine) override;

private:
    void OnAuthenticated(unsigned attempt, bool successful, const std::string& token);

    std::shared_ptr<User> m_targetUser;
    std::string m_service;
    std::string m_token;
    float m_startTime = 0.0f;
    // Tells an answer to this start from a late one to an earlier start.
    unsigned m_attempt = 0;
};

/// Succeeds when the current user has a session and is a guest.
class UserIsAnonymousUserLoggedIn : public ServerTask
{
public:
    void Start(ServerTaskMachine& machine) override;
};

/// Succeeds when the last backend step failed with an invalid social token (1201 or 1210).
class UserLoginCheckTokenFailureTask : public ServerTask
{
public:
    void Start(ServerTaskMachine& machine) override;
};

/// What both kinds of provider login share: the provider token from "service" and "token", the
/// user they end with and the status handed on when they fail.
class ProviderLoginTaskBase : public ServerTask
{
public:
    void Start(ServerTaskMachine& machine) override;
    void Finish(ServerTaskMachine& machine) override;

protected:
    /// Makes the one call with the token; false when it was refused before sending.
    virtual bool SendLogin(const std::string& service, const std::string& token) = 0;
    /// The call's answer, while the task still waits: success with a user, else failure.
    void Settle(bool success, const std::shared_ptr<User>& user, const std::optional<RequestStatus>& status);

private:
    std::shared_ptr<User> m_targetUser;
    std::string m_service;
    std::optional<RequestStatus> m_requestStatus;
};

/// One auth-service call with the provider token from "service" and "token".
class UserLoginAuthServiceTaskBase : public ProviderLoginTaskBase
{
public:
    using Callback = std::function<void(bool success, const std::optional<Services::Auth::Model::AuthResult>& result,
                                        const std::optional<RequestStatus>& status)>;

protected:
    /// False when the call was refused before sending (or there is no auth service).
    virtual bool DoLoginAction(Callback callback, const std::string& service, const std::string& token) = 0;

private:
    bool SendLogin(const std::string& service, const std::string& token) final;
};

/// AuthService::Login with the platform "android".
class UserLoginTask : public UserLoginAuthServiceTaskBase
{
protected:
    bool DoLoginAction(Callback callback, const std::string& service, const std::string& token) override;
};

/// AuthService::Upgrade of the current guest.
class UserUpgradeUserTask : public UserLoginAuthServiceTaskBase
{
protected:
    bool DoLoginAction(Callback callback, const std::string& service, const std::string& token) override;
};

/// One user-service call with the provider token from "service" and "token".
class UserLoginTaskBase : public ProviderLoginTaskBase
{
public:
    using Callback = Services::UserService::UserServiceCallback;

protected:
    /// False when there is no user service or it did not send.
    virtual bool DoLoginAction(Callback callback, const std::string& service, const std::string& token) = 0;

private:
    bool SendLogin(const std::string& service, const std::string& token) final;
};

/// UserService::CreateAuthenticatedUser.
class UserLoginCreateAuthenticatedUserTask : public UserLoginTaskBase
{
protected:
    bool DoLoginAction(Callback callback, const std::string& service, const std::string& token) override;
};

/// UserService::AttachService.
class UserAttachServiceTask : public UserLoginTaskBase
{
protected:
    bool DoLoginAction(Callback callback, const std::string& service, const std::string& token) override;
};

}  // namespace Tarnby::Orvane::Tasks
