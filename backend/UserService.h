#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/AuthModels.h"
#include "backend/AuthParams.h"
#include "backend/OnlineService.h"
#include "backend/RequestStatus.h"
#include "backend/User.h"
#include "engine/Event.h"

namespace Tarnby::Orvane::Services {

/// Holds the backend client's current user, on whose behalf session-bound requests are sent, and
/// that user's friends; offers account calls of its own under /user/login/ and /user/alias.
/// Nothing of it is written to the device.
///
/// Each operation completes its returned operation first, then calls the callback (which may be
/// empty), then raises the service's own event.
class UserService : public OnlineService
{
public:
    using Users = std::vector<std::shared_ptr<User>>;

    struct UserOpCompleted
    {
        bool Success = false;
        std::shared_ptr<Orvane::User> User;
        std::optional<Orvane::RequestStatus> RequestStatus;
    };
    struct UserListOpCompleted
    {
        bool Success = false;
        UserService::Users Users;
        std::optional<Orvane::RequestStatus> RequestStatus;
    };

    using UserServiceCallback =
        std::function<void(bool success, const std::shared_ptr<User>& user, const std::optional<RequestStatus>& error)>;
    using UserServiceListCallback =
        std::function<void(bool success, const Users& users, const std::optional<RequestStatus>& error)>;

    using UserOperation = AsyncOrvaneOperation<UserOpCompleted>;
    using UserListOperation = AsyncOrvaneOperation<UserListOpCompleted>;
    using AuthLoginOperation = AsyncOrvaneOperation<std::optional<Auth::Model::AuthResult>>;

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// None until a login sets one.
    const std::shared_ptr<User>& CurrentUser() const { return m_currentUser; }
    /// Raises nothing and asks for no friends.
    void SetCurrentUser(std::shared_ptr<User> user) { m_currentUser = std::move(user); }
    /// The friends as last read; emptied whenever the current user changes.
    const Users& CurrentUserFriends() const { return m_currentUserFriends; }
    /// A current user with a session id.
    bool IsCurrentUserAuthenticated() const { return m_currentUser != nullptr && m_currentUser->IsAuthenticated(); }

    std::shared_ptr<UserOperation> ChangeCurrentUserAlias(const std::string& alias, UserServiceCallback callback = {});
    std::shared_ptr<UserListOperation> UpdateCurrentFriends(UserServiceListCallback callback = {});
    /// A guest account; the new user has no session and does not become current.
    std::shared_ptr<UserOperation> CreateAnonymousUser(UserServiceCallback callback = {});
    std::shared_ptr<UserOperation> CreateAuthenticatedUser(UserServiceCallback callback, const std::string& authType,
                                                           const std::string& authToken);
    std::shared_ptr<UserOperation> UpgradeUser(UserServiceCallback callback, const std::string& authType,
                                               const std::string& authToken);
    std::shared_ptr<UserOperation> AttachService(UserServiceCallback callback, const std::string& authType,
                                                 const std::string& authToken);
    /// Carries the current user when there is one, without requiring its session.
    std::shared_ptr<UserOperation> Login(UserServiceCallback callback, const std::string& authType,
                                         const std::string& authToken);

    /// The auth service's platform-account login, always with the platform "android"; none when
    /// there is no auth service or it refuses the call.
    std::shared_ptr<AuthLoginOperation> Login(const std::string& publicKeyUrl, const std::string& appBundleId,
                                              const std::string& playerId, std::uint64_t timestamp,
                                              const std::string& salt, const std::string& signature,
                                              const std::string& platform);
    std::shared_ptr<AuthLoginOperation> Login(const Auth::Model::AppleGameCentreParams& params);

    /// Clears the current user and the friends and raises LoginChanged with none; sends nothing.
    void Logout();
    /// Makes `user` current and raises LoginChanged, unless it is the current user object already.
    void SetCurrentUserExternal(std::shared_ptr<User> user);

    /// Raised with the new current user (none after a logout).
    engine::Event<const std::shared_ptr<User>&> LoginChanged;
    /// Raised after an upgrade, an attach or an alias change.
    engine::Event<const std::shared_ptr<User>&> UserModified;
    /// Raised after a successful friends refresh.
    engine::Event<const Users&> FriendsUpdated;

private:
    enum class LoginKind { Login, Upgrade, Attach };

    std::shared_ptr<Request> MakeRequest(const std::string& path, std::shared_ptr<User> user, bool requiresSession) const;
    static JsonDictionary LoginArgument(const std::string& authType, const std::string& authToken);
    std::shared_ptr<UserOperation> SendLogin(std::shared_ptr<Request> request, LoginKind kind,
                                             UserServiceCallback callback);
    std::shared_ptr<UserOperation> SendCreate(std::shared_ptr<Request> request, UserServiceCallback callback);
    /// Sets the user, empties the friends and asks for the new user's friends.
    void MakeCurrent(std::shared_ptr<User> user);

    std::shared_ptr<User> m_currentUser;
    Users m_currentUserFriends;
    IOnlineServiceManager* m_serviceManager = nullptr;
};

}  // namespace Tarnby::Orvane::Services
