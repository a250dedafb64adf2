/*
 * Runs the sign-in steps of a ServerTaskMachine, which pass a user, a service name and a token to
 * one another through the machine's metadata. Steps that need a backend or provider answer send
 * their call in Start and stay Active until a callback settles them, then Finish publishes what
 * they learned. The two yes-or-no steps decide inside Start and use Success and Failure as their
 * answer. Callbacks hold only a weak pointer to their step, so an answer that comes after the step
 * has ended or been destroyed changes nothing. A failed call's request status also goes to the
 * machine, where the token-failure check reads it.
 */
#include "backend/tasks/UserLoginTasks.h"

#include "backend/AuthService.h"
#include "backend/AuthServiceManager.h"
#include "backend/AuthType.h"
#include "backend/Constants.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/LogID.h"
#include "backend/tasks/ServerTaskMachine.h"
#include "core/logging/Log.h"
#include "engine/Time.h"

namespace Tarnby::Orvane::Tasks {

namespace {

using Services::UserService;
using Services::Auth::AuthService;

// Null when there is no service manager, so callers test one pointer for both a missing manager
// and a missing service.
template <class T>
T* FindService()
{
    IOnlineServiceManager* services = CoreObjectManager::ServiceManager();
    return services ? services->GetService<T>() : nullptr;
}

/// The step behind a completion callback, while it still exists and waits for that answer.
template <class T>
std::shared_ptr<T> Waiting(const std::weak_ptr<ServerTask>& weak)
{
    // The Active test drops an answer to a step that has already settled. The cast has no run-time
    // check, so T must be the type of the task, or a base of it, whose weak pointer the callback
    // captured.
    std::shared_ptr<ServerTask> task = weak.lock();
    if (task == nullptr || task->CurrentState() != ServerTask::State::Active)
        return nullptr;
    return std::static_pointer_cast<T>(task);
}

// Empty for a missing user, a missing primary sign-in or an unset type. A non-empty result
// therefore proves that the user and its primary sign-in can both be dereferenced.
std::string PrimaryType(const std::shared_ptr<User>& user)
{
    if (user == nullptr || user->PrimaryAuthService() == nullptr)
        return {};
    return user->PrimaryAuthService()->Type().value_or(std::string());
}

}  // namespace

// UserGetUserForAutoLoginTask

void UserGetUserForAutoLoginTask::Start(ServerTaskMachine& machine)
{
    ServerTask::Start(machine);
    std::shared_ptr<User> stored;
    // A stored user settles the step at once, with no request sent.
    if (machine.TryGetTypedValue(LoginMetaData::USER, stored) && stored != nullptr)
    {
        m_storedUser = std::move(stored);
        SetCurrentState(State::Success);
        return;
    }
    AuthService* auth = FindService<AuthService>();
    const std::weak_ptr<ServerTask> weak = weak_from_this();
    auto created = auth == nullptr ? nullptr
                                   : auth->Create("", std::string(AuthType::Guid),
                                                  [weak](bool success, const std::optional<Services::Auth::Model::Account>&,
                                                         const std::shared_ptr<User>& user,
                                                         const std::optional<RequestStatus>& status) {
                                                      auto self = Waiting<UserGetUserForAutoLoginTask>(weak);
                                                      if (self == nullptr)
                                                          return;
                                                      // Kept on both outcomes and before the state
                                                      // changes, so the result is complete by the time
                                                      // Finish can run. Success without a user counts as
                                                      // failure.
                                                      self->m_requestStatus = status;
                                                      if (success && user != nullptr)
                                                      {
                                                          self->m_storedUser = user;
                                                          self->SetCurrentState(State::Success);
                                                      }
                                                      else
                                                          self->SetCurrentState(State::Failure);
                                                  });
    // A null return means that no request is under way, so the step has to fail here instead of
    // waiting for a callback.
    if (created == nullptr)
        SetCurrentState(State::Failure);
}

void UserGetUserForAutoLoginTask::Finish(ServerTaskMachine& machine)
{
    ServerTask::Finish(machine);
    // Handed on before the early return, because a failed creation has no user but its status
    // still matters.
    machine.SetRelevantRequestStatus(m_requestStatus);
    if (m_storedUser == nullptr)
        return;
    machine.SetValue(LoginMetaData::USER, m_storedUser);
    if (const auto& primary = m_storedUser->PrimaryAuthService())
    {
        // Unset values are written as empty strings. UserAuthTask takes an empty service as a cue
        // to ask the user's primary sign-in, and ProviderLoginTaskBase fails on an empty service
        // or token.
        machine.SetValue(LoginMetaData::SERVICE, primary->Type().value_or(std::string()));
        machine.SetValue(LoginMetaData::TOKEN, primary->Token().value_or(std::string()));
    }
}

// UserAuthTask

void UserAuthTask::Start(ServerTaskMachine& machine)
{
    ServerTask::Start(machine);
    // Counted before the provider is asked, so the callback captures the number of this very
    // start.
    ++m_attempt;
    m_startTime = engine::Time::RealtimeSinceStartup();
    machine.TryGetTypedValue(LoginMetaData::USER, m_targetUser);
    machine.TryGetTypedValue(LoginMetaData::SERVICE, m_service);
    // A service that was named explicitly wins over the user's primary one. The derived name is
    // written back so that a later provider login reads the same service.
    if (m_targetUser != nullptr && m_service.empty())
    {
        m_service = PrimaryType(m_targetUser);
        machine.SetValue(LoginMetaData::SERVICE, m_service);
    }
    AppIntegration::AuthServiceManager* manager = AppIntegration::AuthServiceManager::Instance();
    AppIntegration::AuthServiceHandler* handler = manager ? manager->GetAuthService(m_service) : nullptr;
    if (handler == nullptr)
    {
        SetCurrentState(State::Failure);
        return;
    }
    const std::weak_ptr<ServerTask> weak = weak_from_this();
    const unsigned attempt = m_attempt;
    handler->AuthenticateUser(true, [weak, attempt](bool successful, const std::string& token) {
        if (auto self = Waiting<UserAuthTask>(weak))
            self->OnAuthenticated(attempt, successful, token);
    });
}

// Waiting cannot tell one start from another, since a restarted step is Active again; the attempt
// number can. For example, the first start is 1, its timeout raises the counter to 2 and a restart
// to 3, so a late answer carrying 1 is dropped.
void UserAuthTask::OnAuthenticated(unsigned attempt, bool successful, const std::string& token)
{
    if (attempt != m_attempt)
        return;
    if (!successful || token.empty())
    {
        SetCurrentState(State::Failure);
        return;
    }
    std::string kept = token;
    // The guest handler answers a placeholder: the guest's real token is the stored one.
    if (PrimaryType(m_targetUser) == AuthType::Guid)
        kept = m_targetUser->PrimaryAuthService()->Token().value_or(std::string());
    m_token = std::move(kept);
    SetCurrentState(State::Success);
}

void UserAuthTask::Update(ServerTaskMachine& machine)
{
    ServerTask::Update(machine);
    // With a start at 100 seconds, an update at 129.5 goes on waiting and one at 130 fails the
    // step. The limit is noticed only when the machine updates the step, not at the exact moment.
    if (CurrentState() != State::Active ||
        engine::Time::RealtimeSinceStartup() - m_startTime < PROVIDER_TIMEOUT_SECONDS)
        return;
    // A provider that never answers would otherwise keep the login running for ever.
    Log::Warning(LogID::ORVANE, "The sign-in provider \"{0}\" did not answer within {1} seconds", m_service,
                 PROVIDER_TIMEOUT_SECONDS);
    // Makes the unanswered call's number stale before the step can be started again.
    ++m_attempt;
    SetCurrentState(State::Failure);
}

void UserAuthTask::Finish(ServerTaskMachine& machine)
{
    ServerTask::Finish(machine);
    // Without a token the TOKEN value already in the metadata stays as it was.
    if (!m_token.empty())
        machine.SetValue(LoginMetaData::TOKEN, m_token);
}

// UserIsAnonymousUserLoggedIn

void UserIsAnonymousUserLoggedIn::Start(ServerTaskMachine& machine)
{
    ServerTask::Start(machine);
    UserService* users = FindService<UserService>();
    // The order matters: the session check comes before CurrentUser() is dereferenced. A missing
    // user service simply gives the answer no.
    const bool guestLoggedIn =
        users != nullptr && users->IsCurrentUserAuthenticated() && users->CurrentUser()->IsAnonymous();
    SetCurrentState(guestLoggedIn ? State::Success : State::Failure);
}

// UserLoginCheckTokenFailureTask

void UserLoginCheckTokenFailureTask::Start(ServerTaskMachine& machine)
{
    ServerTask::Start(machine);
    // The status is the one that an earlier step's Finish left on the machine. Success here means
    // that the provider token was rejected; no status, or another error, gives Failure.
    const auto& status = machine.RelevantRequestStatus();
    const bool tokenFailure = status && (status->OrvaneError() == Error::InvalidFacebookToken ||
                                         status->OrvaneError() == Error::InvalidGoogleToken);
    SetCurrentState(tokenFailure ? State::Success : State::Failure);
}

// ProviderLoginTaskBase

void ProviderLoginTaskBase::Start(ServerTaskMachine& machine)
{
    ServerTask::Start(machine);
    std::string token;
    machine.TryGetTypedValue(LoginMetaData::TOKEN, token);
    machine.TryGetTypedValue(LoginMetaData::SERVICE, m_service);
    if (token.empty() || m_service.empty())
    {
        SetCurrentState(State::Failure);
        return;
    }
    // The callback may settle the task before SendLogin returns. The Active test keeps that
    // outcome from being overwritten by a second one.
    if (!SendLogin(m_service, token) && CurrentState() == State::Active)
        SetCurrentState(State::Failure);
}

// Success without a user takes the failure path. The result is stored before the state changes, so
// Finish has it whenever the machine calls it.
void ProviderLoginTaskBase::Settle(bool success, const std::shared_ptr<User>& user,
                                   const std::optional<RequestStatus>& status)
{
    if (success && user != nullptr)
    {
        m_targetUser = user;
        SetCurrentState(State::Success);
    }
    else
    {
        m_requestStatus = status;
        SetCurrentState(State::Failure);
    }
}

void ProviderLoginTaskBase::Finish(ServerTaskMachine& machine)
{
    ServerTask::Finish(machine);
    machine.SetRelevantRequestStatus(m_requestStatus);
    // The user is set only on success, so a step that has only failed leaves the machine's USER
    // entry alone.
    if (m_targetUser != nullptr)
        machine.SetValue(LoginMetaData::USER, m_targetUser);
}

// UserLoginAuthServiceTaskBase

bool UserLoginAuthServiceTaskBase::SendLogin(const std::string& service, const std::string& token)
{
    const std::weak_ptr<ServerTask> weak = weak_from_this();
    return DoLoginAction(
        [weak](bool success, const std::optional<Services::Auth::Model::AuthResult>& result,
               const std::optional<RequestStatus>& status) {
            if (auto self = Waiting<UserLoginAuthServiceTaskBase>(weak))
                self->Settle(success && result.has_value(), result ? result->User : nullptr, status);
        },
        service, token);
}

// Login takes the token before the service, while Upgrade below takes the service first. All are
// strings, so the compiler would not notice a swap.
bool UserLoginTask::DoLoginAction(Callback callback, const std::string& service, const std::string& token)
{
    AuthService* auth = FindService<AuthService>();
    return auth != nullptr &&
           auth->Login(token, service, std::string(Constants::OrvanePlatform), std::move(callback)) != nullptr;
}

bool UserUpgradeUserTask::DoLoginAction(Callback callback, const std::string& service, const std::string& token)
{
    AuthService* auth = FindService<AuthService>();
    return auth != nullptr && auth->Upgrade(service, token, std::move(callback)) != nullptr;
}

// UserLoginTaskBase

bool UserLoginTaskBase::SendLogin(const std::string& service, const std::string& token)
{
    const std::weak_ptr<ServerTask> weak = weak_from_this();
    return DoLoginAction(
        [weak](bool success, const std::shared_ptr<User>& user, const std::optional<RequestStatus>& status) {
            if (auto self = Waiting<UserLoginTaskBase>(weak))
                self->Settle(success, user, status);
        },
        service, token);
}

// A null return from the service becomes false, which ProviderLoginTaskBase::Start turns into a
// failed step if it is still waiting.
bool UserLoginCreateAuthenticatedUserTask::DoLoginAction(Callback callback, const std::string& service,
                                                         const std::string& token)
{
    UserService* users = FindService<UserService>();
    return users != nullptr && users->CreateAuthenticatedUser(std::move(callback), service, token) != nullptr;
}

bool UserAttachServiceTask::DoLoginAction(Callback callback, const std::string& service, const std::string& token)
{
    UserService* users = FindService<UserService>();
    return users != nullptr && users->AttachService(std::move(callback), service, token) != nullptr;
}

}  // namespace Tarnby::Orvane::Tasks
