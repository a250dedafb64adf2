/*
 * Gives account code one static entry point to the backend user, the loading screen, server login
 * and failure reporting. No state is held here: managers are looked up again on each call, and an
 * absent one turns the call into null, false, empty text or no action. The user queries build on
 * CurrentUser, and ReportLoginFailed falls back on the key from ErrorKey.
 */
#include "services/AccountSession.h"

#include "backend/OrvaneManager.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "core/game/SharedVariables.h"
#include "core/util/CultureInfo.h"
#include "core/util/DateTimeFormatting.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "platform/social/NativeSocial.h"
#include "services/AccountLinks.h"
#include "services/DWKServerManager.h"
#include "storage/profile/CloudSaveLinks.h"

namespace {

constexpr std::string_view ERROR_KEY_ASSET = "PopupText";

}  // namespace

std::shared_ptr<Tarnby::Orvane::User> AccountSession::CurrentUser()
{
    auto* backend = FindSingleton<Tarnby::Orvane::OrvaneManager>();
    auto* users = backend ? backend->GetService<Tarnby::Orvane::Services::UserService>() : nullptr;
    return users ? users->CurrentUser() : nullptr;
}

bool AccountSession::UserIsAnonymous()
{
    const auto user = CurrentUser();
    return user && user->IsAuthenticated() && user->IsAnonymous();
}

std::string AccountSession::PrimaryServiceType()
{
    const auto user = CurrentUser();
    // The two branches differ in type, so the conditional makes a new value; binding it to a const
    // reference keeps it alive to the end of the function.
    const auto& primary = user ? user->PrimaryAuthService() : nullptr;
    // A service without a type gives the same empty string as no service at all.
    return primary ? primary->Type().value_or("") : std::string();
}

void AccountSession::ShowLoadingScreen()
{
    if (auto* loading = FindSingleton<IAccountLoadingScreen>())
        loading->ShowGenericLoadingScreen(true);
}

void AccountSession::HideLoadingScreen()
{
    if (auto* loading = FindSingleton<IAccountLoadingScreen>())
        loading->HideGenericLoadingScreen();
}

void AccountSession::RestartLogin()
{
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (!server)
        return;
    // The handler captures a Ref, not the raw pointer, and asks it again when the result arrives,
    // so a result that comes after the manager has gone is dropped.
    server->DoLogin(DWKServerManager::TaskMachineResult(
        [manager = engine::Ref<DWKServerManager>(server)](DWKServerManager::TaskMachine& machine) {
            if (DWKServerManager* live = manager.Get())
                live->GetServerTaskMachineResult(machine);
        }));
}

bool AccountSession::IsOnline()
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return server && server->IsOnline();
}

void AccountSession::LogFacebookToken()
{
    const std::shared_ptr<IFacebookSdk> facebook = NativeSocial::Facebook();
    if (!facebook->IsLoggedIn())
        return;
    const std::optional<FacebookAccessToken> token = facebook->CurrentAccessToken();
    if (!token)
        return;
    std::string permissions;
    // The separator goes before every entry but the first: "a" and "b" become "a, b", and an empty
    // list stays empty.
    for (const std::string& permission : token->Permissions)
        permissions += (permissions.empty() ? "" : ", ") + permission;
    std::string expiry;
    DateTimeFormatting::Append(expiry, token->ExpirationTime, "o", CultureInfo::InvariantCulture());
    engine::Console::Info("Invite Friend : exptime " + expiry);
    engine::Console::Info("Invite Friend : graphdomain " + token->GraphDomain);
    engine::Console::Info("Invite Friend : permisions " + permissions);
}

std::shared_ptr<StringVar> AccountSession::ErrorKey()
{
    std::shared_ptr<StringVar> key = engine::Resources::Load<StringVar>(ERROR_KEY_ASSET);
    // Without registering the new key, each call that finds no resource would hand out a separate
    // object, and a writer and a reader could hold different keys.
    if (!key) {
        key = std::make_shared<StringVar>();
        engine::Resources::Add(std::string(ERROR_KEY_ASSET), key);
    }
    return key;
}

void AccountSession::ReportLoginFailed(const std::shared_ptr<StringVar>& errorKey)
{
    const std::shared_ptr<StringVar> key = errorKey ? errorKey : ErrorKey();
    // The key is written before the popup opens, so the popup finds the new value; it is written
    // even when nothing can show the popup.
    key->SetValue(std::string(LOGIN_FAILED_ERROR));
    if (auto* transitions = FindSingleton<ICloudSaveTransitions>())
        transitions->ShowPopup(ERROR_POPUP);
}
