#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/AuthModels.h"
#include "backend/AuthParams.h"
#include "backend/OnlineService.h"
#include "backend/RequestStatus.h"
#include "backend/User.h"

namespace Tarnby::Orvane::Services::Auth {

/// Accounts and sign-in by sign-in type, under /user/v1/. A successful login or upgrade makes the
/// returned user the current user of the whole client (through the user service).
///
/// Every operation checks its arguments first: a refused call logs why as an error, sends
/// nothing, returns none and never calls back. A sent call completes its operation and then calls
/// the callback (which may be empty) with the same outcome.
class AuthService : public OnlineService
{
public:
    using CreateOperation = AsyncOrvaneOperation<std::optional<Model::Account>>;
    using LoginOperation = AsyncOrvaneOperation<std::optional<Model::AuthResult>>;
    using AttachOperation = AsyncOrvaneOperation<std::optional<Model::AttachResult>>;
    using AccountListOperation = AsyncOrvaneOperation<std::optional<std::vector<Model::Account>>>;

    using CreateCallback = std::function<void(bool success, const std::optional<Model::Account>& account,
                                              const std::shared_ptr<User>& user,
                                              const std::optional<RequestStatus>& status)>;
    using LoginCallback = std::function<void(bool success, const std::optional<Model::AuthResult>& result,
                                             const std::optional<RequestStatus>& status)>;
    using AttachCallback = std::function<void(bool success, const std::optional<Model::AttachResult>& result)>;
    using AccountListCallback =
        std::function<void(bool success, const std::optional<std::vector<Model::Account>>& accounts)>;

    /// Raised by the argument checks; every operation catches it itself.
    class RequestNotVerified : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    std::optional<std::string> ServiceURLName() const override { return std::string("user"); }
    std::optional<std::string> ServiceVersionString() const override { return std::string("v1"); }
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// The user of the last login or upgrade reply; none before. Logging out elsewhere keeps it.
    const std::shared_ptr<User>& CurrentUser() const { return m_currentUser; }

    /// A new account. The guest type may come without a token (then no "payload" is sent). The
    /// reply's user has no session: log in with it next. A reply whose user does not load
    /// reports failure.
    std::shared_ptr<CreateOperation> Create(const std::string& authToken, const std::string& authType,
                                            CreateCallback onServiceComplete = {});
    std::shared_ptr<CreateOperation> Create(const std::string& publicKeyUrl, const std::string& appBundleId,
                                            const std::string& playerId, std::uint64_t timestamp,
                                            const std::string& salt, const std::string& signature,
                                            CreateCallback onServiceComplete = {});
    std::shared_ptr<CreateOperation> Create(const Model::GenericAuthParams& params, CreateCallback onServiceComplete = {});
    std::shared_ptr<CreateOperation> Create(const Model::AppleGameCentreParams& params,
                                            CreateCallback onServiceComplete = {});

    /// An empty platform sends "android".
    std::shared_ptr<LoginOperation> Login(const std::string& authToken, const std::string& authType,
                                          const std::string& platform, LoginCallback onServiceComplete);
    /// With the platform "android".
    std::shared_ptr<LoginOperation> Login(const std::string& authToken, const std::string& authType,
                                          LoginCallback onServiceComplete = {});
    std::shared_ptr<LoginOperation> Login(const std::string& publicKeyUrl, const std::string& appBundleId,
                                          const std::string& playerId, std::uint64_t timestamp,
                                          const std::string& salt, const std::string& signature,
                                          const std::string& platform, LoginCallback onServiceComplete = {});
    std::shared_ptr<LoginOperation> Login(const Model::GenericAuthParams& params, LoginCallback onServiceComplete = {});
    std::shared_ptr<LoginOperation> Login(const Model::AppleGameCentreParams& params,
                                          LoginCallback onServiceComplete = {});

    /// For the current user with its session; the type is sent unchecked.
    std::shared_ptr<LoginOperation> Upgrade(const std::string& service, const std::string& serviceToken,
                                            LoginCallback onServiceComplete = {});
    std::shared_ptr<LoginOperation> Upgrade(const std::string& publicKeyUrl, const std::string& appBundleId,
                                            const std::string& playerId, std::uint64_t timestamp,
                                            const std::string& salt, const std::string& signature,
                                            LoginCallback onServiceComplete = {});
    std::shared_ptr<LoginOperation> Upgrade(const Model::AppleGameCentreParams& params,
                                            LoginCallback onServiceComplete = {});

    /// Binds a further sign-in to the current user; the reply's session id replaces its own.
    std::shared_ptr<AttachOperation> Attach(const std::string& authToken, const std::string& authType,
                                            AttachCallback onServiceComplete = {});
    std::shared_ptr<AttachOperation> Attach(const std::string& publicKeyUrl, const std::string& appBundleId,
                                            const std::string& playerId, std::uint64_t timestamp,
                                            const std::string& salt, const std::string& signature,
                                            AttachCallback onServiceComplete = {});
    std::shared_ptr<AttachOperation> Attach(const Model::GenericAuthParams& params, AttachCallback onServiceComplete = {});
    std::shared_ptr<AttachOperation> Attach(const Model::AppleGameCentreParams& params,
                                            AttachCallback onServiceComplete = {});

    std::shared_ptr<AccountListOperation> FindUsers(const std::string& udidType, const std::string& udid,
                                                    AccountListCallback onServiceComplete = {});
    std::shared_ptr<AccountListOperation> Friends(AccountListCallback onServiceComplete = {});

private:
    struct PlatformIdentity
    {
        const std::string& m_publicKeyUrl;
        const std::string& m_appBundleId;
        const std::string& m_playerId;
        std::uint64_t m_timestamp;
        const std::string& m_salt;
        const std::string& m_signature;
    };

    static void CheckGeneric(const std::string& token, const std::string& type, bool forCreate);
    static void CheckPlatformIdentity(const PlatformIdentity& identity);
    void CheckLoggedIn() const;
    static JsonDictionary PlatformPayload(const PlatformIdentity& identity);
    static JsonDictionary TokenPayload(const std::string& token);

    /// A request for the sub-path: with the current user and its session, or with neither.
    std::shared_ptr<Request> MakeRequest(const std::string& subPath, bool withSession) const;

    std::shared_ptr<CreateOperation> SendCreate(std::shared_ptr<Request> request, CreateCallback callback);
    std::shared_ptr<LoginOperation> SendLogin(std::shared_ptr<Request> request, LoginCallback callback);
    std::shared_ptr<AttachOperation> SendAttach(std::shared_ptr<Request> request, AttachCallback callback);
    std::shared_ptr<AccountListOperation> SendAccountList(std::shared_ptr<Request> request, const char* listKey,
                                                          AccountListCallback callback);

    void OnLoginCompleted(Request& request, const std::shared_ptr<LoginOperation>& operation,
                          const LoginCallback& callback);

    std::shared_ptr<User> m_currentUser;
    IOnlineServiceManager* m_serviceManager = nullptr;
};

}  // namespace Tarnby::Orvane::Services::Auth
