/*
 * Keeps the game's login, connection state and server clock in step with the backend. Start runs a
 * coroutine that waits a limited time for the backend, then logs in or goes offline; once
 * initialised, Update watches the connection and logs in again when it returns. Automatic logins
 * pass through DoLogin, which will not replace a stored account whose token cannot be read and
 * leaves that choice to the player. Handler ties login results to a live manager, so late ones are
 * dropped. Server time is kept until something it was worked out from changes.
 */
#include "services/DWKServerManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "backend/ConnectionConfig.h"
#include "backend/OrvaneManager.h"
#include "backend/RemoteConfigService.h"
#include "backend/TimeService.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "backend/tasks/UserLoginTaskMachineFactory.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Clock.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/cards/DraftList.h"
#include "platform/social/NativeSocial.h"
#include "services/AccountLinks.h"
#include "services/AccountSession.h"
#include "services/DWKServerService.h"
#include "services/ErrorContext.h"
#include "services/InternetChecker.h"
#include "services/ServerManagerLinks.h"
#include "services/StoredAccount.h"
#include "services/transactions/PlayerStateSettings.h"
#include "store/KeyValueStorage.h"
#include "storage/playerstate/UserState.h"
#include "storage/records/NextInventoryID.h"

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;
using Tarnby::Orvane::OrvaneManager;
using Tarnby::Orvane::User;
using Tarnby::Orvane::Services::TimeService;
using Tarnby::Orvane::Services::UserService;

namespace {

// Looks the singleton up on every call, so the answer follows a backend that comes or goes;
// callers must allow for null.
OrvaneManager* Backend() { return FindSingleton<OrvaneManager>(); }

template <class T>
T* BackendService()
{
    OrvaneManager* backend = Backend();
    return backend ? backend->GetService<T>() : nullptr;
}

std::shared_ptr<User> CurrentUser()
{
    auto* users = BackendService<UserService>();
    return users ? users->CurrentUser() : nullptr;
}

// Puts a default-constructed user in place of the current one, so no earlier account stays current
// while offline. Without a user service it does nothing.
void SetFreshOfflineUser()
{
    if (auto* users = BackendService<UserService>())
        users->SetCurrentUser(std::make_shared<User>());
}

constexpr int INBOX_MESSAGE_TYPE = 1;
constexpr int INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS = 12;
constexpr int INBOX_ITEM_TYPE_LOCAL = 2;

}  // namespace

DWKServerManager::DWKServerManager() : m_registrations(ServiceRegistrations()) {}

DWKServerManager::~DWKServerManager() = default;

void DWKServerManager::Awake()
{
    PlayerStateServices::SetServerClock(this);
    // The current set is copied, changed in one field and installed again, so the other card
    // services stay as they were.
    CardModelServices services = CardModelServices::Current();
    services.m_getNextInventoryID = [manager = engine::Ref<DWKServerManager>(this)]() -> std::string {
        if (DWKServerManager* live = manager.Get())
            return live->GetNextInventoryID();
        // The same answer as GetNextInventoryID gives when there is no counter.
        return "0";
    };
    CardModelServices::Install(std::move(services));
}

void DWKServerManager::Start()
{
    StartCoroutine(InitialiseWithOnlineService());
    m_internetChecker = engine::Ref<InternetChecker>(GetSceneObject()->AddComponent<InternetChecker>());
}

void DWKServerManager::OnDestroy()
{
    // The clock is withdrawn only if it is still this manager, so another one that has since taken
    // the role stays in place.
    if (PlayerStateServices::ServerClock() == this)
        PlayerStateServices::SetServerClock(nullptr);
    CardModelServices services = CardModelServices::Current();
    services.m_getNextInventoryID = nullptr;
    CardModelServices::Install(std::move(services));
    UnregisterBackendHandlers();
    m_services.clear();
    ServicesChanged();
}

engine::Routine DWKServerManager::InitialiseWithOnlineService()
{
    m_tryingLogin = true;
    // Without connection settings and a backend client there is no backend to wait for.
    const bool backendExpected = m_connectionConfig || (Backend() && Backend()->GetConnectionConfig());
    // By the clock, not by the frames stepped: a walk steps frames faster than real time, and a
    // backend answers in real time.
    const std::int64_t deadline =
        engine::Clock::MonotonicNanoseconds() + static_cast<std::int64_t>(STARTUP_WAIT_SECONDS * 1e9);
    while (backendExpected && engine::Clock::MonotonicNanoseconds() < deadline) {
        OrvaneManager* backend = Backend();
        if (backend && backend->IsReady())
            break;
        co_yield engine::NextFrame;
    }

    // Told at start-up even offline, before any login could replace the account.
    CheckStoredAccount();
    if (IsOnline()) {
        // A login started by another caller during the wait has already set m_loginInitialized;
        // the test keeps a second one from starting beside it.
        if (!m_loginInitialized)
            StartAutoLogin({});
        // The login just begun may still be in its Facebook check. With both states set to Online,
        // the next online frame shows no change and is not taken for a reconnection.
        if (DWKServerService::s_service() == DWKServerService::Service::Facebook && m_serverService &&
            !m_serverService->p_alreadytry()) {
            m_previousNetworkState = NetworkState::Status::Online;
            m_currentNetworkState = NetworkState::Status::Online;
        }
        co_return;
    }
    // The first frame that finds the game online logs in, as m_tryingLogin stays set.
    GoOffline();
    onOffline.Raise();
}

// Both states become Offline, so a frame that is still offline changes nothing, while the first
// online frame counts as a change and can start a login. Raising onOffline is left to the callers,
// which do it after this returns.
void DWKServerManager::GoOffline()
{
    Initialise();
    SetFreshOfflineUser();
    m_previousNetworkState = NetworkState::Status::Offline;
    m_currentNetworkState = NetworkState::Status::Offline;
}

// Keeps what it finds in m_backend, null included, so a backend that has gone is not remembered.
OrvaneManager* DWKServerManager::FindBackend() const
{
    OrvaneManager* found = Backend();
    m_backend = engine::Ref<OrvaneManager>(found);
    return found;
}

bool DWKServerManager::IsOnline() const
{
    // Asked every frame: the ping's answer is at hand, the backend's readiness is not.
    if (!m_pingworking)
        return false;
    const OrvaneManager* backend = KeptBackend();
    return backend && backend->IsReady();
}

// Copies the checker's latest answer; without a checker the previous answer stands.
void DWKServerManager::UpdateConnectionState()
{
    if (const InternetChecker* checker = m_internetChecker.Get())
        m_pingworking = checker->internetConnectBool;
}

// Nothing runs until m_initialized is set, so the start-up wait is not read as a lost connection.
// The ping's answer is taken again only when m_pingRefreshTime has run out, but the backend's
// readiness is tested on every frame while CheckOnline is set, so its loss is noticed between
// pings.
void DWKServerManager::Update()
{
    if (!m_initialized)
        return;
    const float frameTime = engine::Time::DeltaTime();
    if (CheckOnline) {
        m_pingRefreshRemaining -= frameTime;
        if (m_pingRefreshRemaining < 0.0f) {
            UpdateConnectionState();
            m_pingRefreshRemaining = m_pingRefreshTime;
        }
        OnNetworkStateChangedDwkServerTest(IsOnline());
    }
    // Counts offline frames too. GetServerTime adds the whole seconds to the last server time, and
    // OnSyncronized sets the count back to zero.
    m_timePassedUntilSync += frameTime;
}

// Receives the state of every checked frame but acts on changes only: the frames Offline, Online,
// Online give at most one login, on the second. That login also needs m_tryingLogin, which
// start-up or a lost connection sets.
void DWKServerManager::OnNetworkStateChangedDwkServerTest(bool online)
{
    m_previousNetworkState = m_currentNetworkState;
    m_currentNetworkState = online ? NetworkState::Status::Online : NetworkState::Status::Offline;
    const bool changed = m_previousNetworkState != m_currentNetworkState;
    if (!changed)
        return;
    if (online) {
        if (m_tryingLogin) {
            // Cleared before DoLogin, whose result may come many frames later, so that a
            // connection that flickers without being reported lost has no second login to start.
            m_tryingLogin = false;
            m_loginInitialized = true;
            DoLogin(Handler(&DWKServerManager::OnLoginReconnect));
        }
        return;
    }
    // A match or its results are not interrupted, but the login is still due for when the
    // connection returns.
    m_tryingLogin = true;
    auto* navigation = FindSingleton<IServerNavigation>();
    const std::string screen = navigation ? navigation->CurrentScreenName() : std::string();
    if (screen == MATCH_SCREEN || screen == RESULTS_SCREEN)
        return;
    GAOnConnectionLost();
    onDisconnect.Raise();
}

// Acts only when progress on path 0 has reached 6: at 5, or without a user state, it returns at
// once. The shared variable is set even if the play menu is already showing, as only the screen
// change depends on the current screen.
void DWKServerManager::GAOnConnectionLost()
{
    const UserState* userState = PlayerStateServices::FindUserState();
    if (!userState || userState->GetNUFPathProgress(0) < 6)
        return;
    if (auto* navigation = FindSingleton<IServerNavigation>(); navigation && navigation->CurrentScreenName() != PLAY_MENU_SCREEN)
        navigation->ChangeToScreen(PLAY_MENU_SCREEN, false, false);
    if (m_connectionLost)
        m_connectionLost->sVal = "1";
}

// Makes a callback from a member function. The Ref gives null once the manager is destroyed, so a
// login that finishes after that is dropped instead of calling into a dead object.
DWKServerManager::TaskMachineResult DWKServerManager::Handler(void (DWKServerManager::*handler)(TaskMachine&))
{
    return [manager = engine::Ref<DWKServerManager>(this), handler](TaskMachine& machine) {
        if (DWKServerManager* live = manager.Get())
            (live->*handler)(machine);
    };
}

// The callback and both flags are set before DoLogin because DoLogin can end within this call: for
// an unreadable account it runs KeepUnreadableAccount, which takes the callback and answers false.
void DWKServerManager::StartAutoLogin(std::function<void(bool)> callback)
{
    m_PendingOnLogginAction = std::move(callback);
    m_tryingLogin = false;
    m_loginInitialized = true;
    DoLogin(Handler(&DWKServerManager::GetServerTaskMachineResult));
}

// Adapts a yes-or-no callback to the other overload, which the lambda's TaskMachine parameter
// selects. The answer is the machine's result alone, without the test for an authenticated user
// that GetServerTaskMachineResult adds.
void DWKServerManager::DoLogin(LoginFinished callback)
{
    DoLogin([callback = std::move(callback)](TaskMachine& machine) {
        if (callback)
            callback(machine.TaskResult() == TaskMachine::Result::Success);
    });
}

// Logs in from the stored account. The user goes into the metadata only when both id and token are
// present; otherwise the metadata and kind stay empty and the social check is passed over. For
// example, a stored id and token under "google_sign_in" are renamed to "google", put into the
// metadata and sent through the Google check first.
void DWKServerManager::DoLogin(TaskMachineResult callback)
{
    auto metaData = std::make_shared<TaskMachine::MetaData>();
    const std::string id = StoredAccount::ReadText(AUTH_SERVICE_ID_KEY);
    // Logging in without the token would make a new guest and replace the player's account.
    if (CheckStoredAccount()) {
        KeepUnreadableAccount();
        return;
    }
    const std::string token = id.empty() ? std::string() : StoredAccount::ReadToken();
    std::string kind;
    if (!id.empty() && !token.empty()) {
        kind = StoredAccount::ReadText(AUTH_SERVICE_NAME_KEY);
        // The tests below know only "google", so the name is changed here and in storage, and the
        // next login finds it already changed.
        if (kind == "google_sign_in") {
            kind = "google";
            KeyValueStorage::SetValue(AUTH_SERVICE_NAME_KEY, Value(kind));
        }
        (*metaData)["user"] = std::make_shared<User>(kind, id, token);
    }

    // Starts the login over after the social check, reading the id, token and kind from storage
    // again, since this call's metadata is dropped. The new call reaches the task machine only
    // when p_alreadytry() is true by then.
    auto onSucces = [manager = engine::Ref<DWKServerManager>(this)] {
        if (DWKServerManager* live = manager.Get())
            live->DoLogin(live->Handler(&DWKServerManager::GetServerTaskMachineResult));
    };
    if (kind == "facebook" || kind == "google") {
        if (!m_serverService) {
            if (kind == "facebook")
                m_serverService = std::make_unique<DWKFacebookServerService>();
            else
                m_serverService = std::make_unique<DWKGoogleServerService>();
        }
        if (!m_serverService->p_alreadytry()) {
            StartCoroutine(m_serverService->LogingCheck(token, onSucces));
            return;
        }
    }

    // Held in a member, so the machine lives on after this call; the next login that gets this far
    // replaces it.
    m_serverTaskMachine = Tarnby::Orvane::Tasks::UserLoginTaskMachineFactory::CreateAutoLogin();
    m_serverTaskMachine->Begin(std::move(callback), std::move(metaData), true);
}

// The order matters to listeners: the pending callback hears first, before the account is stored
// and before Initialise, while onLogin comes last, after both. onLogin is raised for failed logins
// as well, so its listeners must look at m_loginAuthenticated for the outcome.
void DWKServerManager::GetServerTaskMachineResult(TaskMachine& machineResult)
{
    const bool succeeded = machineResult.TaskResult() == TaskMachine::Result::Success;
    // One callback per StartAutoLogin: later logins must not call it again.
    if (auto pending = std::exchange(m_PendingOnLogginAction, nullptr))
        pending(succeeded);

    const std::shared_ptr<User> user = CurrentUser();
    const bool authenticated = user && user->IsAuthenticated();
    // Both are needed: after a failed login, CurrentUser may still give a user who was
    // authenticated earlier.
    m_loginAuthenticated = succeeded && authenticated;

    const std::shared_ptr<IFacebookSdk> facebook = NativeSocial::Facebook();
    if (authenticated) {
        const auto& primary = user->PrimaryAuthService();
        StoredAccount::StoreIfNewUser(*user, primary ? primary->Token().value_or("") : std::string());
        if (auto* users = BackendService<UserService>()) {
            users->UpdateCurrentFriends(
                [manager = engine::Ref<DWKServerManager>(this)](bool success, const UserService::Users& friends,
                                                                const auto&) {
                    if (DWKServerManager* live = manager.Get())
                        live->OnGetFriends(success, friends.size());
                });
        }
        // A Facebook session beside an account of another kind is ended here, ahead of the later
        // test that would refresh its token.
        const bool facebookPrimary = primary && primary->Type() && *primary->Type() == "facebook";
        if (!facebookPrimary && facebook->IsLoggedIn())
            facebook->LogOut();
    }
    if (auto* remoteConfig = BackendService<Tarnby::Orvane::Services::RemoteConfigService>())
        remoteConfig->SetAppVersionForConfigs(APP_VERSION_FOR_CONFIGS);
    if (facebook->IsLoggedIn()) {
        facebook->RefreshCurrentAccessToken([manager = engine::Ref<DWKServerManager>(this)](const FacebookLoginResult& r) {
            if (DWKServerManager* live = manager.Get())
                live->RefreshCallback(r);
        });
    }
    Initialise();
    SynchroniseServerTime();
    onLogin.Raise();
}

void DWKServerManager::OnGetFriends(bool success, std::size_t friendCount)
{
    // Friends are counted only: their ids and names are personal data.
    engine::Console::Info(std::string("Friend request - Success: ") + (success ? "True" : "False"));
    if (success)
        engine::Console::Info("Friend request - Friends count: " + std::to_string(friendCount));
}

void DWKServerManager::RefreshCallback(const FacebookLoginResult& /*result*/) { AccountSession::LogFacebookToken(); }

// Ends a login made because the connection came back. Unlike GetServerTaskMachineResult it neither
// stores the account nor calls Initialise, as Update starts such logins only once the manager is
// initialised. The inbox and the data are loaded again whatever the result of the login.
void DWKServerManager::OnLoginReconnect(TaskMachine& machineResult)
{
    const std::shared_ptr<User> user = CurrentUser();
    m_loginAuthenticated =
        machineResult.TaskResult() == TaskMachine::Result::Success && user && user->IsAuthenticated();
    SynchroniseServerTime();
    onReconnect.Raise();
    if (auto* inbox = FindSingleton<IServerInbox>())
        inbox->Initialize();
    if (auto* dataController = FindSingleton<IServerDataController>())
        dataController->LoadResources();
}

void DWKServerManager::SynchroniseServerTime()
{
    // The time service asks when the network comes up, but the network is up before it listens,
    // and the backend is not ready then: it is asked once a login has reached the backend.
    OrvaneManager* backend = Backend();
    if (!backend || !backend->IsReady())
        return;
    if (TimeService* time = backend->GetService<TimeService>())
        time->Synchronise(false);
}

// Works the state out afresh and records it in m_storedAccountUnreadable. An empty id means there
// is no stored account, so nothing counts as unreadable. The error is logged only when the state
// turns unreadable: the start-up check and the one in DoLogin together give one message, not two.
bool DWKServerManager::CheckStoredAccount()
{
    const bool unreadable = !StoredAccount::ReadText(AUTH_SERVICE_ID_KEY).empty() && StoredAccount::TokenUnreadable();
    if (unreadable && !m_storedAccountUnreadable)
        engine::Console::Error("The stored account's sign-in token cannot be decrypted (its key is missing or damaged); "
                               "the account is kept and no login is made until the player chooses");
    m_storedAccountUnreadable = unreadable;
    return unreadable;
}

// Ends a login that must not go on. With m_tryingLogin cleared, the next online frame does not try
// again; a later loss of connection sets it once more, and the reconnection then leads back here.
// The pending callback is told false now, because no task machine will run to answer it.
void DWKServerManager::KeepUnreadableAccount()
{
    m_tryingLogin = false;
    if (auto pending = std::exchange(m_PendingOnLogginAction, nullptr))
        pending(false);
    // During start-up the game opens offline instead, and no dialog is offered from here, as the
    // manager was not yet initialised.
    if (!m_initialized) {
        GoOffline();
        onOffline.Raise();
        return;
    }
    // Found at a later login, such as a reconnection: told at once, but never over a match.
    auto* navigation = FindSingleton<IServerNavigation>();
    const std::string screen = navigation ? navigation->CurrentScreenName() : std::string();
    if (screen != MATCH_SCREEN && screen != RESULTS_SCREEN)
        OfferStoredAccountRecovery();
}

// Changes nothing until the player chooses. The first button starts a new account; the second
// signs in again for a social account and does nothing for a guest, who has no sign-in to go back
// to.
void DWKServerManager::OfferStoredAccountRecovery()
{
    if (!m_storedAccountUnreadable)
        return;
    auto* dialog = FindSingleton<IErrorContextDialog>();
    if (!dialog) {
        engine::Console::Error("The stored account cannot be read and there is no dialog to tell the player");
        return;
    }
    const std::string kind = StoredAccount::ReadText(AUTH_SERVICE_NAME_KEY);
    // "google_sign_in" can still be in storage here, because DoLogin returns on an unreadable
    // account before it reaches the renaming.
    const bool social = kind == "facebook" || kind == "google" || kind == "google_sign_in";
    const engine::Ref<DWKServerManager> self(this);
    ErrorContext context = ErrorContext::CreateCustomError(
        std::string(social ? ACCOUNT_UNREADABLE_SOCIAL : ACCOUNT_UNREADABLE_GUEST), std::string(ACCOUNT_UNREADABLE_TITLE),
        std::string(ACCOUNT_START_NEW),
        [self] {
            if (DWKServerManager* live = self.Get())
                live->StartNewAccount();
        },
        std::string(social ? ACCOUNT_SIGN_IN_AGAIN : ACCOUNT_LATER),
        [self, social] {
            if (DWKServerManager* live = self.Get(); live && social)
                live->SignInAgain();
        },
        false);
    context.DefaultEnglishString = social ? "Your account on this device could not be read. Your progress here is kept. "
                                            "Sign in again to get your account back, or start a new account."
                                          : "Your account on this device could not be read. Your progress here is kept. "
                                            "You can start a new account, or decide later.";
    dialog->ShowErrorContext(context);
}

// The account is forgotten before StartAutoLogin, because DoLogin checks the stored account again
// and would otherwise end in KeepUnreadableAccount. The test at the top makes a second press do
// nothing, as the first has cleared the flag.
void DWKServerManager::StartNewAccount()
{
    if (!m_storedAccountUnreadable)
        return;
    engine::Console::Info("The unreadable stored account is left on the player's word; a new account logs in");
    StoredAccount::ForgetUnreadableAccount();
    m_storedAccountUnreadable = false;
    StartAutoLogin({});
}

// Forgets nothing itself: if the sign-in is not available, the stored account and the unreadable
// flag stay as they were, and the choice can be offered again.
void DWKServerManager::SignInAgain()
{
    const std::string kind = StoredAccount::ReadText(AUTH_SERVICE_NAME_KEY);
    if (kind == "facebook") {
        if (auto* facebook = FindSingleton<IServerFacebookAccount>(); facebook && facebook->IsInitialised())
            facebook->LogInForRestoreProfile();
        else
            engine::Console::Error("SignInAgain: the social network is not available");
    } else if (kind == "google" || kind == "google_sign_in") {
        if (auto* google = FindSingleton<IServerGoogleSignIn>(); google && google->IsInitialised())
            google->SignInForRestore();
        else
            engine::Console::Error("SignInAgain: the account sign-in is not available");
    }
}

void DWKServerManager::InvokeOffline()
{
    GoOffline();
    // Done before onOffline is raised, so its listeners already see the flag.
    if (DWKServerService::s_service() == DWKServerService::Service::Facebook && m_serverService &&
        m_serverService->p_alreadytry())
        FacebookStuck = true;
    onOffline.Raise();
}

void DWKServerManager::OnOrvaneUserBanned(Tarnby::Orvane::Request& /*request*/) { m_UserIsBanned = true; }

// Goes on only for "facebook" or "google", and only while the user state is not yet socially
// authenticated. Without a user state that cannot be known, so nothing is given.
void DWKServerManager::OnRewardFirstLogin(const std::string& service)
{
    UserState* userState = PlayerStateServices::FindUserState();
    if (!userState || (service != "facebook" && service != "google") || userState->IsSociallyAuthenticated())
        return;
    if (auto* inbox = FindSingleton<IServerInbox>()) {
        inbox->DebugAddItem(INBOX_MESSAGE_TYPE, "[ID_VIP_DRAFT_TOKEN_TITLE]", "[ID_VIP_DRAFT_TOKEN_BODY]", "", "", "",
                            "", INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS, "0", "8", 0, "", INBOX_ITEM_TYPE_LOCAL);
    } else {
        engine::Console::Warning("[FBManager] InboxManager is null — skipping inbox reward");
    }
    // The flag makes the reward a first sign-in's only.
    if (auto* flag = GetService<SetSociallyAuthenticatedFlagService>())
        flag->SetSociallyAuthenticatedFlag();
    else
        Refuse("OnRewardFirstLogin", "SetSociallyAuthenticatedFlagService");
}

bool DWKServerManager::HasService(std::string_view service) const
{
    const std::shared_ptr<User> user = CurrentUser();
    return user && user->HasAuthService(service);
}

std::string DWKServerManager::GetStoredUserAuthServiceType() const
{
    const std::shared_ptr<User> user = CurrentUser();
    if (user && user->PrimaryAuthService() && user->PrimaryAuthService()->Type())
        return *user->PrimaryAuthService()->Type();
    return "guid";
}

// Asks in two ways: first the services attached to the user, then the type of the primary one.
// Without a user both fail, since the type then reads "guid".
bool DWKServerManager::IsUserSociallyAuthenticated() const
{
    if (HasService("facebook") || HasService("google"))
        return true;
    const std::string type = GetStoredUserAuthServiceType();
    return type == "facebook" || type == "google";
}

// Empty without a user, a primary service or an id, so callers must allow for an empty text.
std::string DWKServerManager::GetPayLoadGuid() const
{
    const std::shared_ptr<User> user = CurrentUser();
    if (user && user->PrimaryAuthService() && user->PrimaryAuthService()->ID())
        return *user->PrimaryAuthService()->ID();
    return {};
}

std::string DWKServerManager::GetServerStatus() const
{
    const std::shared_ptr<User> user = CurrentUser();
    return user && user->IsAuthenticated() ? "AUTHENTICATED" : "NOT AUTHENTICATEDS";
}

// Finds "prod" anywhere in the server's URL, in lower case only; without connection settings the
// answer is false.
bool DWKServerManager::IsInProdServer() const
{
    return m_connectionConfig && m_connectionConfig->ServerURL().find("prod") != std::string::npos;
}

// The service is kept together with the backend it came from and asked for again when the backend
// is another one, since the old pointer belongs to the old backend. A missing service is not
// remembered: the next call asks again.
const TimeService* DWKServerManager::BackendTime() const
{
    OrvaneManager* backend = KeptBackend();
    if (!backend)
        return nullptr;
    if (!m_backendTime || m_timeBackend.Get() != backend) {
        m_backendTime = backend->GetService<TimeService>();
        m_timeBackend = backend;
    }
    return m_backendTime;
}

// Whole seconds, rounded down: 12.9 gives 12. The cap keeps the value within a 64-bit integer, as
// converting a float beyond that range is undefined.
std::int64_t DWKServerManager::SecondsPassedSinceSync() const
{
    return static_cast<std::int64_t>(std::min(m_timePassedUntilSync, 1.0e12f));
}

// Any difference in the versions or flags drops the kept time. Otherwise the test follows the way
// it was worked out: a time from the clock holds for its span of ticks, a synced one while the
// whole seconds since the sync are the same.
bool DWKServerManager::KeptServerTimeHolds(const KeptServerTime& kept) const
{
    if (kept.m_source != TimeService::SourceVersion() || kept.m_structure != engine::detail::g_structureVersion ||
        kept.m_synced != m_isSynced || kept.m_pingWorking != m_pingworking)
        return false;
    return kept.m_fromClock ? kept.m_ticks.Holds(engine::Clock::UtcNowTicksCoarse())
                            : kept.m_passedSeconds == SecondsPassedSinceSync();
}

// With a last server time of 1000 and 12.7 seconds since the sync, the synced path gives 1012 and
// keeps it until the count reaches 13. Without a time service the device's clock answers, and that
// answer is not kept.
std::int64_t DWKServerManager::GetServerTime() const
{
    // Asked every frame (the energy countdown) and more: the answer is kept while the backend and
    // its time service are the same ones (no object came or went), nothing it is worked out from
    // was set, and the clock is within the span it holds for or the whole seconds since the sync
    // are as they were.
    if (m_keptServerTime && KeptServerTimeHolds(*m_keptServerTime))
        return m_keptServerTime->m_seconds;
    m_keptServerTime.reset();
    const TimeService* time = BackendTime();
    if (!time)
        return engine::Clock::UtcNowUnixSecondsCoarse();
    KeptServerTime kept;
    kept.m_source = TimeService::SourceVersion();
    kept.m_structure = engine::detail::g_structureVersion;
    kept.m_synced = m_isSynced;
    kept.m_pingWorking = m_pingworking;
    // Here the elapsed part comes from added frame times, so changing the device's clock does not
    // move it.
    if (m_isSynced && IsOnline()) {
        kept.m_fromClock = false;
        kept.m_passedSeconds = SecondsPassedSinceSync();
        kept.m_seconds = time->LastServerTimeRaw() + kept.m_passedSeconds;
    } else {
        kept.m_fromClock = true;
        // The call also fills in m_ticks, the span that KeptServerTimeHolds later tests the clock
        // against.
        kept.m_seconds = time->ComputedCurrentServerTimeRaw(kept.m_ticks);
    }
    m_keptServerTime = kept;
    return kept.m_seconds;
}

// Accepts TimeUnreliableDisconnected as well as TimeReliable. Without a time service it is false,
// although GetServerTime still gives a time from the device's clock.
bool DWKServerManager::IsTimeSemiReliable() const
{
    const TimeService* time = BackendTime();
    if (!time)
        return false;
    const TimeService::Reliability reliability = time->ServerTimeReliability();
    return reliability == TimeService::Reliability::TimeUnreliableDisconnected ||
           reliability == TimeService::Reliability::TimeReliable;
}

// The count restarts whether or not the sync succeeded. The time passed in is not used, as
// GetServerTime asks the time service for the last server time itself.
void DWKServerManager::OnSyncronized(bool isSynced, std::int64_t /*time*/)
{
    m_isSynced = isSynced;
    m_timePassedUntilSync = 0.0f;
}

// Each call uses up an id, even if the caller drops it, so ask once for each new item. Without a
// counter every call gives "0", so those answers are not unique.
std::string DWKServerManager::GetNextInventoryID() const
{
    NextInventoryID* counter = FindSingleton<NextInventoryID>();
    if (!counter) {
        engine::Console::Error("GetNextInventoryID: no inventory id counter");
        return "0";
    }
    return std::to_string(counter->GetAndIncreaseId());
}
