#include "backend/AuthService.h"

#include "backend/AuthType.h"
#include "backend/Constants.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/LogID.h"
#include "backend/Request.h"
#include "backend/UserService.h"
#include "core/logging/Log.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane::Services::Auth {

namespace {

constexpr const char* NOT_STARTED = "The auth service has not been started";

/// Runs the checks and the send; a refusal is logged and gives none.
template <class Operation, class Send>
std::shared_ptr<Operation> Guarded(Send&& send)
{
    try
    {
        return send();
    }
    catch (const AuthService::RequestNotVerified& refused)
    {
        Log::Error(LogID::ORVANE, refused.what());
        return nullptr;
    }
}

}  // namespace

void AuthService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_serviceManager = &serviceManager;
}

void AuthService::CheckGeneric(const std::string& token, const std::string& type, bool forCreate)
{
    if (token.empty() && !(forCreate && type == AuthType::Guid))
        throw RequestNotVerified("Authentication token is not given.");
    if (type != AuthType::Guid && type != AuthType::Facebook && type != AuthType::Google)
        throw RequestNotVerified(StringUtils::Format("Authentication type must be {0} or {1} or {2}. current is {3}",
                                                     AuthType::Guid, AuthType::Facebook, AuthType::Google, type));
}

void AuthService::CheckPlatformIdentity(const PlatformIdentity& identity)
{
    if (identity.m_publicKeyUrl.empty())
        throw RequestNotVerified("Public key URL is not given.");
    if (identity.m_appBundleId.empty())
        throw RequestNotVerified("App bundle ID is not given.");
    if (identity.m_playerId.empty())
        throw RequestNotVerified("Player ID is not given.");
    if (identity.m_timestamp == 0)
        throw RequestNotVerified("Timestamp is wrong.");
    if (identity.m_salt.empty())
        throw RequestNotVerified("Salt is not given.");
    if (identity.m_signature.empty())
        throw RequestNotVerified("Signature is not given.");
}

void AuthService::CheckLoggedIn() const
{
    if (m_currentUser == nullptr)
        throw RequestNotVerified("Need to log in first");
}

JsonDictionary AuthService::PlatformPayload(const PlatformIdentity& identity)
{
    JsonDictionary payload;
    payload.Set("public_key_url", identity.m_publicKeyUrl);
    payload.Set("bundle_id", identity.m_appBundleId);
    payload.Set("player_id", identity.m_playerId);
    payload.Set("timestamp", identity.m_timestamp);
    payload.Set("salt", identity.m_salt);
    payload.Set("signature", identity.m_signature);
    return payload;
}

JsonDictionary AuthService::TokenPayload(const std::string& token)
{
    JsonDictionary payload;
    payload.Set("token", token);
    return payload;
}

std::shared_ptr<Request> AuthService::MakeRequest(const std::string& subPath, bool withSession) const
{
    if (m_requestManager == nullptr)
        throw RequestNotVerified(NOT_STARTED);
    if (withSession)
        return std::make_shared<Request>(GetServiceURL(subPath), m_currentUser);
    auto request = std::make_shared<Request>(GetServiceURL(subPath));
    request->SetRequiresSession(false);
    return request;
}

// Create

std::shared_ptr<AuthService::CreateOperation> AuthService::Create(const std::string& authToken,
                                                                  const std::string& authType,
                                                                  CreateCallback onServiceComplete)
{
    return Guarded<CreateOperation>([&] {
        CheckGeneric(authToken, authType, true);
        auto request = MakeRequest("create", false);
        request->SetArgument("type", authType);
        if (!authToken.empty())
            request->SetArgument("payload", TokenPayload(authToken));
        return SendCreate(std::move(request), std::move(onServiceComplete));
    });
}

std::shared_ptr<AuthService::CreateOperation> AuthService::Create(const std::string& publicKeyUrl,
                                                                  const std::string& appBundleId,
                                                                  const std::string& playerId, std::uint64_t timestamp,
                                                                  const std::string& salt, const std::string& signature,
                                                                  CreateCallback onServiceComplete)
{
    return Guarded<CreateOperation>([&] {
        const PlatformIdentity identity{publicKeyUrl, appBundleId, playerId, timestamp, salt, signature};
        CheckPlatformIdentity(identity);
        auto request = MakeRequest("create", false);
        request->SetArgument("type", AuthType::AppleGameCentre);
        request->SetArgument("payload", PlatformPayload(identity));
        return SendCreate(std::move(request), std::move(onServiceComplete));
    });
}

std::shared_ptr<AuthService::CreateOperation> AuthService::Create(const Model::GenericAuthParams& params,
                                                                  CreateCallback onServiceComplete)
{
    return Create(params.AuthToken(), params.AuthType().value_or(std::string()), std::move(onServiceComplete));
}

std::shared_ptr<AuthService::CreateOperation> AuthService::Create(const Model::AppleGameCentreParams& params,
                                                                  CreateCallback onServiceComplete)
{
    return Create(params.PublicKeyUrl, params.AppBundleId, params.PlayerId, params.Timestamp, params.Salt,
                  params.Signature, std::move(onServiceComplete));
}

std::shared_ptr<AuthService::CreateOperation> AuthService::SendCreate(std::shared_ptr<Request> request,
                                                                      CreateCallback callback)
{
    auto operation = std::make_shared<CreateOperation>(request);
    std::weak_ptr<CreateOperation> weakOperation = operation;
    request->SetCompleteCallback([weakOperation, callback = std::move(callback)](Request& r) {
        std::optional<Model::Account> account;
        std::shared_ptr<User> user;
        bool success = false;
        if (r.IsSuccessful() && r.ResponseData())
        {
            if (const JsonValue* data = r.ResponseData()->Find("user"); data != nullptr && data->IsDictionary())
            {
                account = Model::Account::Read(data->AsDictionary());
                user = std::make_shared<User>();
                // A user without a primary sign-in cannot log in: that is no new account.
                success = user->Load(data->AsDictionary());
            }
        }
        if (!success)
        {
            account.reset();
            user.reset();
        }
        if (auto op = weakOperation.lock())
            op->Complete(account);
        if (callback)
            callback(success, account, user, r.Status());
    });
    m_requestManager->SendRequest(request);
    return operation;
}

// Login and upgrade

std::shared_ptr<AuthService::LoginOperation> AuthService::Login(const std::string& authToken,
                                                                const std::string& authType,
                                                                const std::string& platform,
                                                                LoginCallback onServiceComplete)
{
    return Guarded<LoginOperation>([&] {
        CheckGeneric(authToken, authType, false);
        auto request = MakeRequest("login", false);
        request->SetArgument("type", authType);
        request->SetArgument("payload", TokenPayload(authToken));
        request->SetArgument("platform", platform.empty() ? std::string(Constants::OrvanePlatform) : platform);
        return SendLogin(std::move(request), std::move(onServiceComplete));
    });
}

std::shared_ptr<AuthService::LoginOperation> AuthService::Login(const std::string& authToken,
                                                                const std::string& authType,
                                                                LoginCallback onServiceComplete)
{
    return Login(authToken, authType, std::string(Constants::OrvanePlatform), std::move(onServiceComplete));
}

std::shared_ptr<AuthService::LoginOperation> AuthService::Login(const std::string& publicKeyUrl,
                                                                const std::string& appBundleId,
                                                                const std::string& playerId, std::uint64_t timestamp,
                                                                const std::string& salt, const std::string& signature,
                                                                const std::string& platform,
                                                                LoginCallback onServiceComplete)
{
    return Guarded<LoginOperation>([&] {
        const PlatformIdentity identity{publicKeyUrl, appBundleId, playerId, timestamp, salt, signature};
        CheckPlatformIdentity(identity);
        if (platform.empty())
            throw RequestNotVerified("Platform is not given.");
        auto request = MakeRequest("login", false);
        request->SetArgument("type", AuthType::AppleGameCentre);
        request->SetArgument("payload", PlatformPayload(identity));
        request->SetArgument("platform", platform);
        return SendLogin(std::move(request), std::move(onServiceComplete));
    });
}

std::shared_ptr<AuthService::LoginOperation> AuthService::Login(const Model::GenericAuthParams& params,
                                                                LoginCallback onServiceComplete)
{
    return Login(params.AuthToken(), params.AuthType().value_or(std::string()), params.Platform(),
                 std::move(onServiceComplete));
}

std::shared_ptr<AuthService::LoginOperation> AuthService::Login(const Model::AppleGameCentreParams& params,
                                                                LoginCallback onServiceComplete)
{
    return Login(params.PublicKeyUrl, params.AppBundleId, params.PlayerId, params.Timestamp, params.Salt,
                 params.Signature, params.Platform, std::move(onServiceComplete));
}

std::shared_ptr<AuthService::LoginOperation> AuthService::Upgrade(const std::string& service,
                                                                  const std::string& serviceToken,
                                                                  LoginCallback onServiceComplete)
{
    return Guarded<LoginOperation>([&] {
        CheckLoggedIn();
        if (serviceToken.empty())
            throw RequestNotVerified("Authentication token is not given.");
        auto request = MakeRequest("upgrade", true);
        request->SetArgument("type", service);
        request->SetArgument("payload", TokenPayload(serviceToken));
        return SendLogin(std::move(request), std::move(onServiceComplete));
    });
}

std::shared_ptr<AuthService::LoginOperation> AuthService::Upgrade(const std::string& publicKeyUrl,
                                                                  const std::string& appBundleId,
                                                                  const std::string& playerId, std::uint64_t timestamp,
                                                                  const std::string& salt, const std::string& signature,
                                                                  LoginCallback onServiceComplete)
{
    return Guarded<LoginOperation>([&] {
        CheckLoggedIn();
        const PlatformIdentity identity{publicKeyUrl, appBundleId, playerId, timestamp, salt, signature};
        CheckPlatformIdentity(identity);
        auto request = MakeRequest("upgrade", true);
        request->SetArgument("type", AuthType::AppleGameCentre);
        request->SetArgument("payload", PlatformPayload(identity));
        return SendLogin(std::move(request), std::move(onServiceComplete));
    });
}

std::shared_ptr<AuthService::LoginOperation> AuthService::Upgrade(const Model::AppleGameCentreParams& params,
                                                                  LoginCallback onServiceComplete)
{
    return Upgrade(params.PublicKeyUrl, params.AppBundleId, params.PlayerId, params.Timestamp, params.Salt,
                   params.Signature, std::move(onServiceComplete));
}

std::shared_ptr<AuthService::LoginOperation> AuthService::SendLogin(std::shared_ptr<Request> request,
                                                                    LoginCallback callback)
{
    auto operation = std::make_shared<LoginOperation>(request);
    std::weak_ptr<LoginOperation> weakOperation = operation;
    request->SetCompleteCallback([this, weakOperation, callback = std::move(callback)](Request& r) {
        OnLoginCompleted(r, weakOperation.lock(), callback);
    });
    m_requestManager->SendRequest(request);
    return operation;
}

void AuthService::OnLoginCompleted(Request& request, const std::shared_ptr<LoginOperation>& operation,
                                   const LoginCallback& callback)
{
    std::optional<Model::AuthResult> result;
    if (request.IsSuccessful() && request.ResponseData())
    {
        if (const JsonValue* login = request.ResponseData()->Find("login"); login != nullptr && login->IsDictionary())
            result = Model::AuthResult::Read(login->AsDictionary());
        else
            Log::Error(LogID::ORVANE, "The login reply holds no \"login\" object");
    }
    if (result)
    {
        m_currentUser = result->User;
        if (UserService* users = m_serviceManager ? m_serviceManager->GetService<UserService>() : nullptr)
            users->SetCurrentUserExternal(m_currentUser);
    }
    if (operation)
        operation->Complete(result);
    if (callback)
        callback(request.IsSuccessful() && result.has_value(), result, request.Status());
}

// Attach

std::shared_ptr<AuthService::AttachOperation> AuthService::Attach(const std::string& authToken,
                                                                  const std::string& authType,
                                                                  AttachCallback onServiceComplete)
{
    return Guarded<AttachOperation>([&] {
        CheckLoggedIn();
        CheckGeneric(authToken, authType, false);
        auto request = MakeRequest("attach", true);
        request->SetArgument("type", authType);
        request->SetArgument("payload", TokenPayload(authToken));
        return SendAttach(std::move(request), std::move(onServiceComplete));
    });
}

std::shared_ptr<AuthService::AttachOperation> AuthService::Attach(const std::string& publicKeyUrl,
                                                                  const std::string& appBundleId,
                                                                  const std::string& playerId, std::uint64_t timestamp,
                                                                  const std::string& salt, const std::string& signature,
                                                                  AttachCallback onServiceComplete)
{
    return Guarded<AttachOperation>([&] {
        CheckLoggedIn();
        const PlatformIdentity identity{publicKeyUrl, appBundleId, playerId, timestamp, salt, signature};
        CheckPlatformIdentity(identity);
        auto request = MakeRequest("attach", true);
        request->SetArgument("type", AuthType::AppleGameCentre);
        request->SetArgument("payload", PlatformPayload(identity));
        return SendAttach(std::move(request), std::move(onServiceComplete));
    });
}

std::shared_ptr<AuthService::AttachOperation> AuthService::Attach(const Model::GenericAuthParams& params,
                                                                  AttachCallback onServiceComplete)
{
    return Attach(params.AuthToken(), params.AuthType().value_or(std::string()), std::move(onServiceComplete));
}

std::shared_ptr<AuthService::AttachOperation> AuthService::Attach(const Model::AppleGameCentreParams& params,
                                                                  AttachCallback onServiceComplete)
{
    return Attach(params.PublicKeyUrl, params.AppBundleId, params.PlayerId, params.Timestamp, params.Salt,
                  params.Signature, std::move(onServiceComplete));
}

std::shared_ptr<AuthService::AttachOperation> AuthService::SendAttach(std::shared_ptr<Request> request,
                                                                      AttachCallback callback)
{
    return SendOperation<AttachOperation>(request, [this](Request& r) {
        std::optional<Model::AttachResult> result;
        if (r.IsSuccessful() && r.ResponseData())
        {
            if (const JsonValue* bind = r.ResponseData()->Find("bind"); bind != nullptr && bind->IsDictionary())
                result = Model::AttachResult::Read(bind->AsDictionary());
            else
                Log::Error(LogID::ORVANE, "The attach reply holds no \"bind\" object");
        }
        if (result && m_currentUser != nullptr)
            m_currentUser->SetSessionID(result->SessionId);
        return result;
    }, std::move(callback), [](const auto& callback, const auto& result, Request& r) {
        callback(r.IsSuccessful(), result);
    });
}

// Accounts

std::shared_ptr<AuthService::AccountListOperation> AuthService::FindUsers(const std::string& udidType,
                                                                          const std::string& udid,
                                                                          AccountListCallback onServiceComplete)
{
    return Guarded<AccountListOperation>([&] {
        if (udid.empty())
            throw RequestNotVerified("Device ID (UDID) is not given.");
        if (udidType.empty())
            throw RequestNotVerified("Device ID type (UDID type) is not given.");
        auto request = MakeRequest("device/find", false);
        JsonDictionary device;
        device.Set("id", udid);
        device.Set("type", udidType);
        request->SetArgument("device", std::move(device));
        return SendAccountList(std::move(request), "users", std::move(onServiceComplete));
    });
}

std::shared_ptr<AuthService::AccountListOperation> AuthService::Friends(AccountListCallback onServiceComplete)
{
    return Guarded<AccountListOperation>([&] {
        CheckLoggedIn();
        return SendAccountList(MakeRequest("friends", true), "friends", std::move(onServiceComplete));
    });
}

std::shared_ptr<AuthService::AccountListOperation> AuthService::SendAccountList(std::shared_ptr<Request> request,
                                                                                const char* listKey,
                                                                                AccountListCallback callback)
{
    return SendOperation<AccountListOperation>(request, [listKey](Request& r) {
        std::optional<std::vector<Model::Account>> accounts;
        if (r.IsSuccessful() && r.ResponseData())
            if (const JsonValue* list = r.ResponseData()->Find(listKey); list != nullptr && list->IsList())
                accounts = Model::ReadAccountList(list->AsList());
        return accounts;
    }, std::move(callback), [](const auto& callback, const auto& accounts, Request& r) {
        callback(r.IsSuccessful(), accounts);
    });
}

}  // namespace Tarnby::Orvane::Services::Auth
