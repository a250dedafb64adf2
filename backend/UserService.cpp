/*
 * Sends the user requests to the backend and keeps the current user and that user's friends. A
 * public call builds a request, adds its arguments and sends it, and the reply is turned into a
 * result in the completion callback. For a login, upgrade or attach the new user is stored first;
 * then the operation completes, the caller's callback runs and an event is raised. Creating an
 * account leaves the current user as it is, so a login has to follow. Before the service is
 * started, the calls that build a request return null and never run their callback.
 */
#include "backend/UserService.h"

#include "backend/AuthService.h"
#include "backend/AuthType.h"
#include "backend/Constants.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/LogID.h"
#include "backend/Request.h"
#include "core/logging/Log.h"

namespace Tarnby::Orvane::Services {

void UserService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    // Kept for the login through the auth service, which looks that service up at each call. The
    // manager is not owned and has to stay alive as long as such logins are made.
    m_serviceManager = &serviceManager;
}

// Builds the request without sending it. Callers must check for null, the answer before Start, and
// return null themselves.
std::shared_ptr<Request> UserService::MakeRequest(const std::string& path, std::shared_ptr<User> user,
                                                  bool requiresSession) const
{
    if (m_requestManager == nullptr)
    {
        Log::Error(LogID::ORVANE, "The user service has not been started");
        return nullptr;
    }
    auto request = std::make_shared<Request>(GetServiceURL(path), std::move(user));
    request->SetRequiresSession(requiresSession);
    return request;
}

// The argument shared by create, upgrade and attach. The token login builds its own because it
// also names the platform.
JsonDictionary UserService::LoginArgument(const std::string& authType, const std::string& authToken)
{
    JsonDictionary login;
    login.Set("type", authType);
    login.Set("token", authToken);
    return login;
}

// Drops the old user's friends at once, so they are not shown for the new user while the list is
// fetched again. It raises no login event: the caller does, as the right one depends on the case.
void UserService::MakeCurrent(std::shared_ptr<User> user)
{
    m_currentUser = std::move(user);
    m_currentUserFriends.clear();
    UpdateCurrentFriends();
}

void UserService::SetCurrentUserExternal(std::shared_ptr<User> user)
{
    // Compares pointers, not contents: another User object with the same id still counts as a
    // change.
    if (user == m_currentUser)
        return;
    MakeCurrent(std::move(user));
    // `user` has been moved from, so the event takes its value from the member. The local copy
    // keeps the user alive if a listener logs out during the raise.
    const std::shared_ptr<User> current = m_currentUser;
    LoginChanged.Raise(current);
}

// Works on local state alone and sends nothing. The event is raised with null even if no user was
// current.
void UserService::Logout()
{
    m_currentUser.reset();
    m_currentUserFriends.clear();
    LoginChanged.Raise(nullptr);
}

std::shared_ptr<UserService::UserOperation> UserService::ChangeCurrentUserAlias(const std::string& alias,
                                                                                UserServiceCallback callback)
{
    auto request = MakeRequest("/user/alias", m_currentUser, true);
    if (request == nullptr)
        return nullptr;
    request->SetArgument("alias", alias);
    auto operation = std::make_shared<UserOperation>(request);
    // The request holds this callback and the operation is built from the request, so a strong
    // pointer here could keep both alive. If the caller has dropped the operation, the callback
    // and the event still run.
    std::weak_ptr<UserOperation> weakOperation = operation;
    request->SetCompleteCallback([this, weakOperation, callback = std::move(callback)](Request& r) {
        bool success = false;
        std::string newAlias;
        // With no current user left there is nobody to rename.
        if (r.IsSuccessful() && r.ResponseData() && m_currentUser != nullptr)
            if (const JsonValue* value = r.ResponseData()->Find("alias"); value != nullptr && value->IsString())
            {
                // Takes the alias from the reply, not the requested one, so the backend has the
                // last word on the name.
                m_currentUser->SetAlias(value->AsString());
                success = true;
            }
        // Also handed out on failure, as the current user with the old alias. Owning it here keeps
        // it valid if the callback logs out.
        const std::shared_ptr<User> user = m_currentUser;
        if (auto op = weakOperation.lock())
            op->Complete(UserOpCompleted{success, user, r.Status()});
        if (callback)
            callback(success, user, r.Status());
        if (success)
            UserModified.Raise(user);
    });
    m_requestManager->SendRequest(request);
    return operation;
}

std::shared_ptr<UserService::UserListOperation> UserService::UpdateCurrentFriends(UserServiceListCallback callback)
{
    auto request = MakeRequest("/user/login/friendslist", m_currentUser, true);
    if (request == nullptr)
        return nullptr;
    auto operation = std::make_shared<UserListOperation>(request);
    std::weak_ptr<UserListOperation> weakOperation = operation;
    request->SetCompleteCallback([this, weakOperation, callback = std::move(callback)](Request& r) {
        Users friends;
        bool success = false;
        if (r.IsSuccessful() && r.ResponseData())
            if (const JsonValue* list = r.ResponseData()->Find("friends"); list != nullptr && list->IsList())
            {
                // An empty list is a success and clears the friends; a reply without "friends" is
                // a failure and keeps the old ones.
                success = true;
                for (const JsonValue& entry : list->AsList())
                {
                    if (!entry.IsDictionary())
                        continue;
                    auto user = std::make_shared<User>();
                    // Load also refuses a friend without a primary identity. With three friends of
                    // whom the second has none, the whole list fails, whereas an entry that is no
                    // object is just skipped.
                    if (!user->Load(entry.AsDictionary()))
                    {
                        success = false;
                        break;
                    }
                    friends.push_back(std::move(user));
                }
            }
        // Stored before the operation and the callback are told, so both can already read the new
        // friends from the service.
        if (success)
            m_currentUserFriends = friends;
        if (auto op = weakOperation.lock())
            op->Complete(UserListOpCompleted{success, friends, r.Status()});
        if (callback)
            callback(success, friends, r.Status());
        if (success)
        {
            // Read again after the callback, which may have logged out or changed the user, so the
            // event carries the list as it now stands. The copy keeps it steady while listeners
            // run.
            const Users current = m_currentUserFriends;
            FriendsUpdated.Raise(current);
        }
    });
    m_requestManager->SendRequest(request);
    return operation;
}

std::shared_ptr<UserService::UserOperation> UserService::CreateAnonymousUser(UserServiceCallback callback)
{
    auto request = MakeRequest("/user/login/create", nullptr, false);
    if (request == nullptr)
        return nullptr;
    JsonDictionary login;
    // A guest is asked for by type alone, with no token. No user and no session are needed, since
    // the account does not exist yet.
    login.Set("type", AuthType::Guid);
    request->SetArgument("login", std::move(login));
    return SendCreate(std::move(request), std::move(callback));
}

std::shared_ptr<UserService::UserOperation> UserService::CreateAuthenticatedUser(UserServiceCallback callback,
                                                                                 const std::string& authType,
                                                                                 const std::string& authToken)
{
    auto request = MakeRequest("/user/login/create", nullptr, false);
    if (request == nullptr)
        return nullptr;
    request->SetArgument("login", LoginArgument(authType, authToken));
    return SendCreate(std::move(request), std::move(callback));
}

// Shared by both create calls. It hands the new user to the operation and the callback but does
// not make it current and raises no login event.
std::shared_ptr<UserService::UserOperation> UserService::SendCreate(std::shared_ptr<Request> request,
                                                                    UserServiceCallback callback)
{
    return SendOperation<UserOperation>(request, [](Request& r) {
        auto user = std::make_shared<User>();
        bool success = false;
        if (r.IsSuccessful() && r.ResponseData())
            if (const JsonValue* data = r.ResponseData()->Find("user"); data != nullptr && data->IsDictionary())
                // A user without a primary sign-in cannot log in: that is no new account.
                success = user->Load(data->AsDictionary());
        // Load can return false with the user already filled, so the object is dropped: on failure
        // callers get null, not half an account.
        if (!success)
            user.reset();
        return UserOpCompleted{success, user, r.Status()};
    }, std::move(callback), [](const auto& callback, const UserOpCompleted& result, Request& r) {
        callback(result.Success, result.User, r.Status());
    });
}

std::shared_ptr<UserService::UserOperation> UserService::UpgradeUser(UserServiceCallback callback,
                                                                     const std::string& authType,
                                                                     const std::string& authToken)
{
    auto request = MakeRequest("/user/login/upgrade", m_currentUser, true);
    if (request == nullptr)
        return nullptr;
    request->SetArgument("login", LoginArgument(authType, authToken));
    return SendLogin(std::move(request), LoginKind::Upgrade, std::move(callback));
}

std::shared_ptr<UserService::UserOperation> UserService::AttachService(UserServiceCallback callback,
                                                                       const std::string& authType,
                                                                       const std::string& authToken)
{
    auto request = MakeRequest("/user/login/attach", m_currentUser, true);
    if (request == nullptr)
        return nullptr;
    request->SetArgument("login", LoginArgument(authType, authToken));
    return SendLogin(std::move(request), LoginKind::Attach, std::move(callback));
}

std::shared_ptr<UserService::UserOperation> UserService::Login(UserServiceCallback callback,
                                                               const std::string& authType,
                                                               const std::string& authToken)
{
    // Passes the current user along, if there is one, but requires no session, because this call
    // is what obtains it.
    auto request = MakeRequest("/user/login/login", m_currentUser, false);
    if (request == nullptr)
        return nullptr;
    JsonDictionary login;
    login.Set("platform", Constants::OrvanePlatform);
    login.Set("type", authType);
    login.Set("token", authToken);
    request->SetArgument("login", std::move(login));
    return SendLogin(std::move(request), LoginKind::Login, std::move(callback));
}

// Common path of login, upgrade and attach, which differ in the name of the reply object and in
// the event raised at the end. On failure the current user and its session stay as they were.
std::shared_ptr<UserService::UserOperation> UserService::SendLogin(std::shared_ptr<Request> request, LoginKind kind,
                                                                   UserServiceCallback callback)
{
    auto operation = std::make_shared<UserOperation>(request);
    std::weak_ptr<UserOperation> weakOperation = operation;
    request->SetCompleteCallback([this, kind, weakOperation, callback = std::move(callback)](Request& r) {
        std::shared_ptr<User> user;
        if (r.IsSuccessful() && r.ResponseData())
        {
            // An attach answers under "bind", the others under "login". So {"login": {...}} in
            // reply to an attach counts as a failure, even with a good user inside.
            const JsonValue* reply = r.ResponseData()->Find(kind == LoginKind::Attach ? "bind" : "login");
            const JsonValue* data = reply != nullptr && reply->IsDictionary() ? reply->AsDictionary().Find("user") : nullptr;
            const JsonValue* session =
                reply != nullptr && reply->IsDictionary() ? reply->AsDictionary().Find("session_id") : nullptr;
            if (data != nullptr && data->IsDictionary() && session != nullptr && session->IsString())
            {
                // Loaded into a fresh object, which is used only if Load succeeds and a session id
                // came with it.
                auto loaded = std::make_shared<User>();
                if (loaded->Load(data->AsDictionary()))
                {
                    // Load leaves the session id alone, so it is set by hand. Without it, later
                    // requests that require a session, such as the friends list, would have none
                    // to use.
                    loaded->SetSessionID(session->AsString());
                    user = std::move(loaded);
                }
            }
        }
        const bool success = user != nullptr;
        // Comes first, so that the callback and the listeners find the new user in the service. It
        // also sends the friends request, before any of them hears of the login.
        if (success)
            MakeCurrent(user);
        if (auto op = weakOperation.lock())
            op->Complete(UserOpCompleted{success, user, r.Status()});
        if (callback)
            callback(success, user, r.Status());
        if (!success)
            return;
        // Upgrade and attach count as a change to the same user, yet they too put a new User
        // object in place. Code that kept the old pointer has to take the one from the event.
        if (kind == LoginKind::Login)
            LoginChanged.Raise(user);
        else
            UserModified.Raise(user);
    });
    m_requestManager->SendRequest(request);
    return operation;
}

std::shared_ptr<UserService::AuthLoginOperation> UserService::Login(const std::string& publicKeyUrl,
                                                                    const std::string& appBundleId,
                                                                    const std::string& playerId,
                                                                    std::uint64_t timestamp, const std::string& salt,
                                                                    const std::string& signature,
                                                                    const std::string& /*platform*/)
{
    // Looked up at the time of the call. A missing manager and a missing auth service end the same
    // way: an error in the log and a null operation.
    Auth::AuthService* auth = m_serviceManager ? m_serviceManager->GetService<Auth::AuthService>() : nullptr;
    if (auth == nullptr)
    {
        Log::Error(LogID::ORVANE, "There is no auth service to log in with");
        return nullptr;
    }
    // The platform sent is the constant, as in the token login, whatever the caller passes. This
    // method does not touch the current user itself and returns the auth service's own operation.
    return auth->Login(publicKeyUrl, appBundleId, playerId, timestamp, salt, signature,
                       std::string(Constants::OrvanePlatform));
}

std::shared_ptr<UserService::AuthLoginOperation> UserService::Login(const Auth::Model::AppleGameCentreParams& params)
{
    return Login(params.PublicKeyUrl, params.AppBundleId, params.PlayerId, params.Timestamp, params.Salt,
                 params.Signature, params.Platform);
}

}  // namespace Tarnby::Orvane::Services
