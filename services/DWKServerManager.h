#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/IRequestErrorHandler.h"
#include "backend/TimeService.h"
#include "backend/tasks/ServerTaskMachine.h"
#include "core/pools/Pair.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "gamedata/teams/TeamManagerLinks.h"
#include "platform/device/NetworkState.h"
#include "services/DWKOnlineService.h"
#include "services/ServerManagerLinks.h"
#include "services/ServiceRegistrations.h"
#include "storage/SaveManagerLinks.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/profile/CloudSaveLinks.h"

class CardDatabase;
class CardInstance;
class DraftList;
class DWKServerService;
class InternetChecker;
class StringVar;
struct FacebookLoginResult;

namespace Tarnby::Orvane {
class ConnectionConfig;
class OrvaneManager;
class Request;
class RequestStatus;
class User;
namespace Services {
class TimeService;
}
}  // namespace Tarnby::Orvane

/// The game's session with the backend client: connectivity, the login decision, what a login
/// stores on the device, the lost and regained connection, the offline start, the banned flag,
/// server time, account queries, the registry of game services with its economy facade, and the
/// draft lists. One component of the start-up scene, found through the singleton registry.
///
/// Storage and the card model reach it through their interfaces; while it is enabled it is the
/// player state's server clock and the card model's source of new inventory ids.
class DWKServerManager : public engine::Behaviour,
                         public ISaveServer,
                         public ITeamServer,
                         public ICloudSaveServerManager,
                         public ICloudSyncService,
                         public IServerClock,
                         public IContentServerManager
{
public:
    using TaskMachine = Tarnby::Orvane::Tasks::ServerTaskMachine;
    using TaskMachineResult = TaskMachine::TaskMachineResult;

    /// Real seconds the start-up waits for the backend before it plays offline.
    static constexpr float STARTUP_WAIT_SECONDS = 10.0f;
    static constexpr int BANNED_ERROR_CODE = 5005;
    static constexpr std::int32_t APP_VERSION_FOR_CONFIGS = 100;
    /// Connection losses on these screens are not reported.
    static constexpr std::string_view MATCH_SCREEN = "MatchPrototype";
    static constexpr std::string_view RESULTS_SCREEN = "ResultMenu";
    static constexpr std::string_view PLAY_MENU_SCREEN = "PlayMenu";
    static constexpr int MIN_HISTORY_SLOTS = 14;

    // Keys of the signed-in account in the key-value store.
    static constexpr std::string_view AUTH_SERVICE_ID_KEY = "auth_service_id";
    static constexpr std::string_view AUTH_SERVICE_TOKEN_KEY = "auth_service_token";
    static constexpr std::string_view AUTH_SERVICE_NAME_KEY = "auth_service_name";
    static constexpr std::string_view STORED_ORVANE_ID_KEY = "stored_orvane_id";
    static constexpr std::string_view LAST_ORVANE_ID_KEY = "last_orvane_id";

    DWKServerManager();
    ~DWKServerManager() override;

    // Settings from the scene.
    void SetConnectionLost(std::shared_ptr<StringVar> connectionLost) { m_connectionLost = std::move(connectionLost); }
    void SetConnectionConfig(std::shared_ptr<Tarnby::Orvane::ConnectionConfig> config) { m_connectionConfig = std::move(config); }

    // Connectivity.
    /// The backend client is ready and the last copied ping verdict is good.
    bool IsOnline() const override;
    /// Copies the checker's verdict at once.
    void UpdateConnectionState();
    bool IsUserBanned() const { return m_UserIsBanned; }

    // Login.
    /// Remembers `callback` for the next login result, then logs in.
    void StartAutoLogin(std::function<void(bool)> callback);
    /// The login decision: a stored social account is checked first, else the automatic login
    /// machine runs with `callback` as its result handler.
    void DoLogin(TaskMachineResult callback);
    /// ISaveServer: logs in; `callback` learns whether the machine succeeded.
    void DoLogin(LoginFinished callback) override;
    void GetServerTaskMachineResult(TaskMachine& machineResult);
    void OnLoginReconnect(TaskMachine& machineResult);
    /// Switches the game to offline play.
    void InvokeOffline();

    // A stored account whose sign-in token cannot be decrypted (its key file is missing or
    // damaged) is kept: no login is made, so no new account takes its place and the stored ids
    // stay, until the player signs in again or asks for a new account.
    static constexpr std::string_view ACCOUNT_UNREADABLE_TITLE = "ACCOUNT_UNREADABLE_TITLE";
    static constexpr std::string_view ACCOUNT_UNREADABLE_SOCIAL = "ACCOUNT_UNREADABLE_SOCIAL";
    static constexpr std::string_view ACCOUNT_UNREADABLE_GUEST = "ACCOUNT_UNREADABLE_GUEST";
    static constexpr std::string_view ACCOUNT_START_NEW = "ACCOUNT_START_NEW";
    static constexpr std::string_view ACCOUNT_SIGN_IN_AGAIN = "ACCOUNT_SIGN_IN_AGAIN";
    static constexpr std::string_view ACCOUNT_LATER = "ACCOUNT_LATER";
    bool StoredAccountUnreadable() const { return m_storedAccountUnreadable; }
    /// Tells the player and offers what can be done: a new account (button 1) and, when the
    /// account has a social sign-in, signing in again with it (button 2; otherwise "later").
    /// Does nothing while the stored account reads.
    void OfferStoredAccountRecovery();
    /// The player's word: the unreadable account's sign-in keys go and a new account logs in.
    void StartNewAccount();
    /// Signs in again with the stored account's social network; its login brings the account back.
    void SignInAgain();
    /// The reward for a first social sign-in with "facebook" or "google".
    void OnRewardFirstLogin(const std::string& service);

    // Account queries.
    bool HasService(std::string_view service) const;
    /// "guid" when the current user has no primary sign-in service.
    std::string GetStoredUserAuthServiceType() const;
    bool IsUserSociallyAuthenticated() const override;
    /// Forwards to the registered cloud sync service; without one, calls back and ends the wait.
    void CloudSync(bool localOnly, std::function<void()> callback) override;
    std::string GetPayLoadGuid() const;
    std::string GetServerStatus() const;
    bool IsInProdServer() const;

    // Time.
    /// Seconds since 1970 UTC: the last synchronised time plus the whole seconds since, while
    /// online and synchronised; the time service's estimate otherwise (the device's clock without one).
    std::int64_t GetServerTime() const override;
    bool IsTimeSemiReliable() const;
    void OnSyncronized(bool isSynced, std::int64_t time);

    /// A login has succeeded for an authenticated user (false again after a failed one).
    bool LoginAuthenticated() const override { return m_loginAuthenticated; }
    bool Initialized() const { return m_initialized; }
    bool LoginInitialized() const { return m_loginInitialized; }
    bool TryingLogin() const { return m_tryingLogin; }
    NetworkState::Status PreviousNetworkState() const { return m_previousNetworkState; }
    NetworkState::Status CurrentNetworkState() const { return m_currentNetworkState; }
    InternetChecker* GetInternetChecker() const { return m_internetChecker.Get(); }
    DWKServerService* ServerService() const { return m_serverService.get(); }
    const std::shared_ptr<TaskMachine>& ServerTaskMachine() const { return m_serverTaskMachine; }

    /// Connectivity is tracked only while set.
    bool CheckOnline = true;
    /// The game went offline after a Facebook sign-in check had run.
    bool FacebookStuck = false;
    bool m_UserIsBanned = false;

    engine::Event<> onLogin;
    engine::Event<> onOffline;
    engine::Event<> onReconnect;
    engine::Event<> onDisconnect;

    // The registry of game services.
    /// Rebuilds the registry: new objects of every registered class, each started.
    void Initialise();
    /// The first registered service that is a T; none before the first Initialise.
    template <class T>
    T* GetService() const
    {
        // Asked several times a frame: the answer stands until the list changes.
        struct Answer
        {
            const DWKServerManager* m_owner = nullptr;
            std::uint64_t m_generation = 0;
            T* m_found = nullptr;
        };
        static Answer s_answer;
        if (s_answer.m_owner == this && s_answer.m_generation == m_servicesGeneration)
            return s_answer.m_found;
        T* found = nullptr;
        for (const auto& service : m_services)
            if (auto* typed = dynamic_cast<T*>(service.get())) {
                found = typed;
                break;
            }
        s_answer = {this, m_servicesGeneration, found};
        return found;
    }
    /// Appends the service, starting it when the registry held one already.
    template <class T>
    void AddService(std::shared_ptr<T> service)
    {
        AddServiceObject(std::move(service));
    }
    const std::vector<std::shared_ptr<DWKOnlineService>>& Services() const { return m_services; }
    /// The table Initialise builds from; the game's own unless a test gives another. The rows must
    /// outlive the manager.
    void SetServiceRegistrations(std::span<const ServiceRegistration> rows) { m_registrations = rows; }
    /// The data controller's next inventory id as decimal text, "0" without a counter.
    std::string GetNextInventoryID() const;

    // The economy facade. Each operation forwards to its services; while a service it needs is
    // not registered it does nothing, logs why and reports false.
    bool ModifyPremiumCurrency(int amount, bool fromIapPurchase, int iapPointsValue, double realCurrency);
    bool DoDraft(int numCards, int fpCost, int premiumCost, int tokenCost, const std::string& draftList);
    bool MergeCards(const std::vector<int>& cardsToMerge, const std::string& draftList, int silverCost);
    bool SellCards(const std::vector<int>& cardInstanceIds, const std::vector<Pair<int, int>>& inventoryIncrements,
                   const std::vector<int>& variableXpCardsRemoved, int sellValue);
    bool SetTeamLineup(const std::vector<CardInstance*>& lineup);
    bool RepairDeck(std::string_view deckName) override;
    bool SetSinglePlayerNextMatchIndex(int index);
    bool SetMaxTeamValue(int maxTeamValue);
    bool SaveCustomisations(const std::string& teamName, int teamStrip, int teamColours, bool inNuf,
                            std::function<void()> callback) override;
    bool DoStatIncrease(int teamMatchesPlayed, int teamMinutesPlayed, int powerPlaysWon, int powerPlaysLost,
                        int spMatchesWon, int spMatchesLost, int mpMatchesWon, int mpMatchesLost,
                        int mpMatchesThisTournament);
    bool DoCardStatIncrease(CardInstance* cardInstance, int matchesPlayed, int totalPointsScored, int oneOnOneWon,
                            int oneOnOneLost);
    void SetHasSeenPremiumStripFlag();
    bool AddDraftToken(int tokenId, int increment);
    bool ModifyDraftTokenCounts(const std::vector<Pair<int, int>>& increments);
    bool ModifyInventoryItemCounts(const std::vector<Pair<int, int>>& increments,
                                   const std::vector<int>* variablXpCardsRemoved_,
                                   const std::vector<int>* variableXpCardsAddedValues_);
    bool AddReward(int fame, int cash, int numCards, int energy, int fp, int gold);
    /// A super draft is recorded after a multi-card premium draft paid in gold.
    static bool RecordsBoughtSuperDraft(int numCards, int premiumCost, std::string_view draftList);

    // Draft lists.
    /// Reads the draft lists of the core data bundle and the recently drafted ids of the profile,
    /// replacing what an earlier load read.
    void LoadDraftLists() override;
    /// Fills the athlete, evolution and cash id pools, replacing what an earlier call filled.
    void PopulateCardLists() override;
    /// The athlete card ids the named list can yield: its own select-from ids when it always
    /// picks from them, else every athlete card it may draft.
    std::vector<int> GetAvailableCardsInDraftList(const std::string& draftListName) const;
    const std::vector<std::shared_ptr<DraftList>>& DraftLists() const { return m_draftLists; }
    /// None when no list is named "premium_draft".
    const std::shared_ptr<DraftList>& PremiumDraftList() const { return m_premiumDraftList; }
    const std::vector<int>& LastDraftedIds() const { return m_lastDraftedIds; }
    /// The draft keeps the history here after each draft.
    std::vector<int>& LastDraftedIds() { return m_lastDraftedIds; }
    const std::vector<int>& AthleteCards() const { return m_athleteCards; }
    const std::vector<int>& EvoCards() const { return m_evoCards; }
    const std::vector<int>& CashCards() const { return m_cashCards; }
    CardDatabase* GetCardDatabase() const { return m_cardDatabase.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine InitialiseWithOnlineService();
    void OnNetworkStateChangedDwkServerTest(bool online);
    void GAOnConnectionLost();
    void OnOrvaneUserBanned(Tarnby::Orvane::Request& request);
    void OnGetFriends(bool success, std::size_t friendCount);
    void RefreshCallback(const FacebookLoginResult& result);
    void GoOffline();
    /// Asks the backend's time service for the server time unless it is reliable already.
    void SynchroniseServerTime();
    /// Whether the stored account's token cannot be decrypted; logged when that is first found.
    bool CheckStoredAccount();
    /// No login for an unreadable stored account; at start-up the game goes on offline.
    void KeepUnreadableAccount();
    void AddServiceObject(std::shared_ptr<DWKOnlineService> service);
    void UnregisterBackendHandlers();
    /// Wraps a member result handler so that it does nothing once the manager is gone.
    TaskMachineResult Handler(void (DWKServerManager::*handler)(TaskMachine&));
    bool Refuse(std::string_view operation, std::string_view service) const;
    /// The live backend's time service, or none; asked for every frame by several managers.
    const Tarnby::Orvane::Services::TimeService* BackendTime() const;
    /// The registry's backend client, kept while it lives: asked several times a frame.
    Tarnby::Orvane::OrvaneManager* KeptBackend() const
    {
        if (Tarnby::Orvane::OrvaneManager* live = m_backend.Get())
            return live;
        return FindBackend();
    }
    Tarnby::Orvane::OrvaneManager* FindBackend() const;

    std::shared_ptr<StringVar> m_connectionLost;
    std::shared_ptr<Tarnby::Orvane::ConnectionConfig> m_connectionConfig;
    std::shared_ptr<TaskMachine> m_serverTaskMachine;
    bool m_tryingLogin = false;
    bool m_loginInitialized = false;
    bool m_loginAuthenticated = false;
    bool m_initialized = false;
    bool m_storedAccountUnreadable = false;
    std::function<void(bool)> m_PendingOnLogginAction;
    NetworkState::Status m_previousNetworkState = NetworkState::Status::Offline;
    NetworkState::Status m_currentNetworkState = NetworkState::Status::Offline;
    engine::Ref<InternetChecker> m_internetChecker;
    bool m_pingworking = true;
    float m_pingRefreshRemaining = 5.0f;
    float m_pingRefreshTime = 20.0f;
    bool m_isSynced = false;
    float m_timePassedUntilSync = 0.0f;
    // The last server time worked out from a time service, and what it was worked out from; next
    // to what it is checked against, as it is asked every frame.
    struct KeptServerTime
    {
        std::uint64_t m_source = 0;
        std::uint64_t m_structure = 0;
        bool m_synced = false;
        bool m_pingWorking = false;
        bool m_fromClock = false;
        Tarnby::Orvane::Services::TimeService::TickSpan m_ticks;
        std::int64_t m_passedSeconds = 0;
        std::int64_t m_seconds = 0;
    };
    mutable std::optional<KeptServerTime> m_keptServerTime;
    bool KeptServerTimeHolds(const KeptServerTime& kept) const;
    std::int64_t SecondsPassedSinceSync() const;
    std::unique_ptr<DWKServerService> m_serverService;

    std::vector<std::shared_ptr<DWKOnlineService>> m_services;
    // Unique to this list's current contents among all managers of the process; GetService's
    // answers are kept by it.
    static inline std::uint64_t s_servicesGenerations = 0;
    std::uint64_t m_servicesGeneration = ++s_servicesGenerations;
    void ServicesChanged() { m_servicesGeneration = ++s_servicesGenerations; }
    std::span<const ServiceRegistration> m_registrations;
    // The backend objects the 5005 handler and the time subscription were registered with, so
    // that each is registered once and taken away again.
    engine::Ref<Tarnby::Orvane::OrvaneManager> m_bannedHandlerOwner;
    Tarnby::Orvane::HandleRequestError m_bannedHandler;
    std::weak_ptr<Tarnby::Orvane::Services::TimeService> m_subscribedTimeService;
    engine::ListenerId m_timeListener = 0;
    // The backend's services are only ever appended and live as long as it does, so a found time
    // service stays its answer while that backend lives.
    mutable engine::Ref<Tarnby::Orvane::OrvaneManager> m_timeBackend;
    mutable engine::Ref<Tarnby::Orvane::OrvaneManager> m_backend;
    mutable const Tarnby::Orvane::Services::TimeService* m_backendTime = nullptr;

    std::vector<std::shared_ptr<DraftList>> m_draftLists;
    std::shared_ptr<DraftList> m_premiumDraftList;
    std::vector<int> m_lastDraftedIds;
    std::vector<int> m_athleteCards;
    std::vector<int> m_evoCards;
    std::vector<int> m_cashCards;
    engine::Ref<CardDatabase> m_cardDatabase;
};

/// The live server session's service of type T, or none without a session or such a service.
template <class T>
T* FindGameService()
{
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    return server ? server->GetService<T>() : nullptr;
}
