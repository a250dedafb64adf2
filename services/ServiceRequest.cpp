/*
 * Runs one attempt of a backend account request as a routine that yields until the backend
 * answers. The restore and upgrade requests share one course: wait for a ready backend, wait for
 * their own class's busy flag, take it, start the operation, then record the outcome on the
 * request. A restore goes on to reload the profile, and ends only when a callback reports back.
 * The flags are plain statics without locks, so all of this relies on running on the main thread.
 */
#include "services/ServiceRequest.h"

#include <utility>

#include "backend/AuthService.h"
#include "backend/OrvaneManager.h"
#include "backend/User.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "services/AccountSession.h"
#include "services/DWKServerManager.h"
#include "services/RestoreProfileService.h"
#include "services/StoredAccount.h"
#include "store/KeyValueStorage.h"
#include "storage/SaveManagerLinks.h"

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;
using Tarnby::Orvane::Error;
using Tarnby::Orvane::OrvaneManager;
using Tarnby::Orvane::Services::Auth::AuthService;

namespace {

AuthService* Auth()
{
    OrvaneManager* backend = FindSingleton<OrvaneManager>();
    return backend ? backend->GetService<AuthService>() : nullptr;
}

// Looks the manager up again each frame, so one that is created or replaced during the wait is
// picked up. There is no time limit: the wait lasts until a backend is ready or the routine is
// stopped.
engine::Routine WaitForBackendReady()
{
    for (;;) {
        const OrvaneManager* backend = FindSingleton<OrvaneManager>();
        if (backend && backend->IsReady())
            co_return;
        co_yield engine::NextFrame;
    }
}

// Falls back to Unknown when the operation has no request or the request has no status yet, so
// callers always have a code to compare.
Error ErrorOf(const AuthService::LoginOperation& operation)
{
    const auto request = operation.GetRequest();
    return request && request->Status() ? request->Status()->OrvaneError() : Error::Unknown;
}

// Releases the busy flag however the attempt ends, a stopped routine included.
template <class T>
struct BusyRelease
{
    T* m_request;
    ~BusyRelease() { m_request->ReleaseBusy(); }
};

}  // namespace

engine::Routine ServiceRequest::Run(Parameters parameters)
{
    return RunAttempt(shared_from_this(), std::move(parameters));
}

// Static, with the request passed by value, so that the routine's frame owns a reference to it. A
// member routine would keep only a bare this pointer, which would dangle if the last owner let go
// between frames.
engine::Routine ServiceRequest::RunAttempt(std::shared_ptr<ServiceRequest> self, Parameters parameters)
{
    co_yield self->ProcessRequest(std::move(parameters));
}

std::optional<Tarnby::Orvane::RequestStatus> ServiceRequest::Status() const
{
    if (!m_request)
        return std::nullopt;
    const auto request = m_request->GetRequest();
    return request ? request->Status() : std::nullopt;
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing. Both text types
// are tried because a literal such as "google" put into std::any is stored as const char*, not
// std::string. The match is exact, so a std::string_view yields an empty string.
std::string ServiceRequest::TextParameter(const Parameters& parameters, std::size_t index)
{
    if (index >= parameters.size())
        return {};
    if (const auto* text = std::any_cast<std::string>(&parameters[index]))
        return *text;
    if (const auto* text = std::any_cast<const char*>(&parameters[index]); text && *text)
        return *text;
    return {};
}

engine::Routine OrvaneRestoreUserRequest::ProcessRequest(Parameters parameters)
{
    return Process(std::static_pointer_cast<OrvaneRestoreUserRequest>(shared_from_this()), std::move(parameters));
}

// Checks ownership first, because an attempt can release twice: once in OnRestoreProfile and again
// when its routine ends. If another restore takes the flag in between, the second call finds
// m_holdsBusy false and leaves that restore's flag alone.
void OrvaneRestoreUserRequest::ReleaseBusy()
{
    if (m_holdsBusy) {
        m_holdsBusy = false;
        s_busy = false;
    }
}

void OrvaneRestoreUserRequest::Fail()
{
    IsSuccessful(false);
    ReleaseBusy();
    AccountSession::HideLoadingScreen();
}

engine::Routine OrvaneRestoreUserRequest::Process(std::shared_ptr<OrvaneRestoreUserRequest> self, Parameters parameters)
{
    co_yield WaitForBackendReady();
    // Nothing suspends between seeing the flag clear and setting it, so when several attempts
    // wait, only the first to resume gets through.
    while (s_busy)
        co_yield engine::NextFrame;
    s_busy = true;
    self->m_holdsBusy = true;
    // Covers a routine stopped at any later yield, when no statement below would run. The bare
    // pointer stays valid because self, a parameter of the routine, is destroyed after its locals.
    BusyRelease<OrvaneRestoreUserRequest> release{self.get()};
    // The same request can be run again; a true left over from an earlier attempt would end the
    // final wait before the profile was restored.
    self->m_loginFinished = false;

    self->m_authServiceId = TextParameter(parameters, 0);
    self->m_token = TextParameter(parameters, 1);
    AuthService* auth = Auth();
    auto operation = auth ? auth->Login(self->m_token, self->m_authServiceId, "android", {}) : nullptr;
    if (!operation) {
        self->Fail();
        co_return;
    }
    co_yield operation->Wait();

    const auto& result = operation->Data();
    if (!operation->IsSuccessful() || !result || !result->User) {
        if (operation->IsSuccessful()) {
            engine::Console::Info("OrvaneRestoreUserRequest/login request NOT Is Successful");
        } else {
            const Error code = ErrorOf(*operation);
            engine::Console::Info(code == Error::InvalidFacebookToken || code == Error::InvalidGoogleToken
                                      ? "OrvaneRestoreUserRequest/Invalid Token error"
                                      : "OrvaneRestoreUserRequest/User probably doesn't exist / never authenticated with facebook.");
        }
        self->Fail();
        co_return;
    }

    engine::Console::Info("OrvaneRestoreUserRequest/login request Is Successful");
    StoredAccount::StoreIfNewUser(*result->User, self->m_token);
    if (auto* hud = FindSingleton<ISaveHud>())
        hud->UpdateUserAlias();
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    RestoreProfileService* restore = server ? server->GetService<RestoreProfileService>() : nullptr;
    // Without the restore service the login alone counts as success. The flag is released before
    // the login restarts, so a restore begun from there need not wait for this routine to end.
    if (!restore) {
        self->IsSuccessful(true);
        self->ReleaseBusy();
        if (server)
            AccountSession::RestartLogin();
        co_return;
    }
    // The callback holds only a weak pointer, so it does not prolong the request's life. If the
    // routine was stopped and the request freed, a late completion does nothing.
    restore->RestoreProfile([weak = std::weak_ptr<OrvaneRestoreUserRequest>(self)] {
        if (auto live = weak.lock())
            live->OnRestoreProfile();
    });
    while (!self->m_loginFinished)
        co_yield engine::NextFrame;
}

// Sets the result before m_loginFinished, the flag that lets the waiting routine end, so whoever
// resumes after it reads the final outcome.
void OrvaneRestoreUserRequest::OnRestoreProfile()
{
    if (auto* profile = FindSingleton<ISaveProfile>())
        profile->OnOrvaneLogin();
    IsSuccessful(true);
    m_loginFinished = true;
    ReleaseBusy();
}

engine::Routine OrvaneUpgradeUserRequest::ProcessRequest(Parameters parameters)
{
    return Process(std::static_pointer_cast<OrvaneUpgradeUserRequest>(shared_from_this()), std::move(parameters));
}

void OrvaneUpgradeUserRequest::ReleaseBusy()
{
    if (m_holdsBusy) {
        m_holdsBusy = false;
        s_busy = false;
    }
}

// Has no explicit release: the guard clears the flag on each return. The flag is separate from the
// restore's, so an upgrade does not wait for a restore.
engine::Routine OrvaneUpgradeUserRequest::Process(std::shared_ptr<OrvaneUpgradeUserRequest> self, Parameters parameters)
{
    co_yield WaitForBackendReady();
    while (s_busy)
        co_yield engine::NextFrame;
    s_busy = true;
    self->m_holdsBusy = true;
    BusyRelease<OrvaneUpgradeUserRequest> release{self.get()};

    const std::string type = TextParameter(parameters, 0);
    const std::string token = TextParameter(parameters, 1);
    AuthService* auth = Auth();
    // An upgrade links to an existing account, so it needs a current user as well as the auth
    // service; lacking either, it fails before contacting the backend.
    if (!AccountSession::CurrentUser() || !auth) {
        engine::Console::Info("OrvaneUpgradeUserRequest/userService.CurrentUser does not exists");
        self->IsSuccessful(false);
        AccountSession::HideLoadingScreen();
        co_return;
    }

    engine::Console::Info("OrvaneUpgradeUserRequest/running upgrade service");
    auto operation = auth->Upgrade(type, token, {});
    if (!operation) {
        self->IsSuccessful(false);
        AccountSession::HideLoadingScreen();
        co_return;
    }
    co_yield operation->Wait();

    const Error code = operation->IsSuccessful() ? Error::None : ErrorOf(*operation);
    if (operation->IsSuccessful()) {
        const auto& result = operation->Data();
        const auto& user = result ? result->User : nullptr;
        const auto& primary = user ? user->PrimaryAuthService() : nullptr;
        // The id comes from the returned user's primary auth service, with an empty string stored
        // when any link in that chain is missing. The name and token are the ones passed in.
        KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_ID_KEY,
                                  Value(primary ? primary->ID().value_or("") : std::string()));
        KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_NAME_KEY, Value(type));
        StoredAccount::StoreToken(token);
        StoredAccount::Flush();
        AccountSession::HideLoadingScreen();
        self->IsSuccessful(true);
    } else {
        if (code == Error::InvalidFacebookToken)
            AccountSession::HideLoadingScreen();
        self->IsSuccessful(false);
    }
    engine::Console::Info("OrvaneUpgradeUserRequest/status error " + Tarnby::Orvane::ToString(code));
}
