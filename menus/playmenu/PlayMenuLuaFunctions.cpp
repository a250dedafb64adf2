/*
 * Drives the play menu screen: it reads connection, level, tour, cup, boost and season state from
 * singletons and turns it into visible nodes, dimmed groups, button states and countdown texts.
 * Awake fetches the shared variables first, then OnEnable subscribes to outside events and runs
 * GAOnPlayMenuEnter, the full refresh that calls the per-area updates. Connection, login and
 * profile events lead back to that refresh, while tour and season events redraw just their own
 * area. Update rewrites the countdowns between refreshes. Shared string variables act as flags,
 * "1" for pending and "0" for handled, and button handlers pass the work on to managers or screen
 * transitions.
 */
#include "menus/playmenu/PlayMenuLuaFunctions.h"

#include <algorithm>
#include <string>

#include "app/DWKUtils.h"
#include "app/cards/CardTemplates.h"
#include "app/cards/UILargeCard.h"
#include "app/animation/UIAnimCleaner.h"
#include "app/animation/UIAnimationComp.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/tables/EventRewardTier.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/MatchSetupManager.h"
#include "menus/achievements/AchievementsPresenter.h"
#include "rules/achievements/AchievementsManager.h"
#include "rules/inbox/InboxManager.h"
#include "menus/playmenu/PlayMenuLinks.h"
#include "services/DWKServerManager.h"
#include "services/FacebookManager.h"
#include "services/PvpSeasonServices.h"
#include "storage/profile/CloudSaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

namespace {

constexpr const char* CONNECT_MESSAGES[] = {"upsell_bulletpoint_0", "upsell_bulletpoint_1", "upsell_bulletpoint_2"};
// Width divided by height, both ends included. A 768x1024 screen gives 0.75 and gets the adjusted
// layout in Awake; 1080x1920 gives about 0.56 and does not.
constexpr float NARROW_ASPECT_MIN = 0.6f;
constexpr float NARROW_ASPECT_MAX = 0.75f;
constexpr float ACHIEVEMENTS_Y = 390.0f;
// Must not exceed the size of m_tourBoxes, which is indexed with the slot number without a bounds
// check.
constexpr int TOUR_SLOTS = 3;
// Draft token ids searched for in the first reward tier to choose which pack holder stands in for
// a prize card.
constexpr int CHAMPION_PACK_TOKEN = 9;
constexpr int GOLD_PACK_TOKEN = 11;

// A reference that is unset or whose node is gone is skipped, so a layout may leave out nodes and
// callers need no checks of their own.
void Show(const engine::Ref<engine::SceneObject>& node, bool shown)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(shown);
}

bool IsShown(const engine::Ref<engine::SceneObject>& node) { return node && node.Get()->ActiveSelf(); }

void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(std::move(text));
}

// Without a value for interactable the group keeps the flag it had, so a caller that just dims
// does not change input.
void Group(const engine::Ref<engine::ui::CanvasGroup>& group, float alpha, std::optional<bool> interactable = std::nullopt)
{
    if (engine::ui::CanvasGroup* live = group.Get()) {
        live->SetAlpha(alpha);
        if (interactable)
            live->SetInteractable(*interactable);
    }
}

// The level is the one shown to the player, not the stored one, so a threshold of 7 is printed as
// 7 with nothing added.
void LockText(const engine::Ref<LocaliseText>& label, int level)
{
    if (LocaliseText* live = label.Get()) {
        live->AddReplacement("%d", std::to_string(level), false);
        live->SetKey(std::string(PlayMenuLuaFunctions::LOCK_KEY));
    }
}

// Clamping to the 32-bit range keeps the sign of a huge difference, where a plain cast could wrap:
// 5,000,000,000 seconds becomes 2,147,483,647. Negative values, meaning the time has passed, go
// through to the formatter.
std::string Countdown(std::int64_t seconds)
{
    return DWKUtils::GetExpiryTimeFormattedAlternate(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(seconds, INT32_MIN, INT32_MAX)), false);
}

UITransitionManager* Navigation() { return FindSingleton<UITransitionManager>(); }

// Asks the backend client rather than the server manager. A missing service manager or user
// service counts as not authenticated.
bool BackendUserAuthenticated()
{
    const Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    const auto* users = services ? services->GetService<Tarnby::Orvane::Services::UserService>() : nullptr;
    return users && users->IsCurrentUserAuthenticated();
}

// The type is compared exactly, case included, against each sign-in service linked to the current
// backend user. No user means no match.
bool BackendUserHasService(std::string_view type)
{
    const Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    const auto* users = services ? services->GetService<Tarnby::Orvane::Services::UserService>() : nullptr;
    const auto& user = users ? users->CurrentUser() : nullptr;
    if (!user)
        return false;
    for (const auto& service : user->AllAuthServices())
        if (service && service->Type() == type)
            return true;
    return false;
}

void PlayClip(const engine::Ref<engine::SceneObject>& node, const std::string& clip)
{
    if (engine::SceneObject* live = node.Get())
        if (UIAnimationComp* anim = live->GetComponent<UIAnimationComp>())
            anim->PlayAnim(clip, false);
}

/// The shared variable of that resource name, made when missing.
template <class T>
std::shared_ptr<T> Shared(std::string_view name)
{
    // A variable made here is added to the resources under its name, so a later load of that name
    // finds the same object and both sides share one value.
    auto variable = engine::Resources::Load<T>(name);
    if (!variable) {
        variable = std::make_shared<T>(std::string(name));
        engine::Resources::Add(std::string(name), variable);
    }
    return variable;
}

}  // namespace

// The order matters, because GASetDailyEventsButtonState uses the position as the day number.
// Position 0 is the "coming soon" state and positions 1 to 8 select the text key and the icon.
// BOOST_EFFECT_END is left out on purpose of the lookup: it must not be found.
PlayMenuLuaFunctions::PlayMenuLuaFunctions()
    : m_boostSecuence{DailyBoostEffect::BOOST_EFFECT_NOT_SET,        DailyBoostEffect::BOOST_EFFECT_SOCIAL,
                      DailyBoostEffect::BOOST_EFFECT_EVO_DRAFT,      DailyBoostEffect::BOOST_EFFECT_FAME,
                      DailyBoostEffect::BOOST_EFFECT_ENERGY_TIME,    DailyBoostEffect::BOOST_EFFECT_XP,
                      DailyBoostEffect::BOOST_EFFECT_CASH_DRAFT,     DailyBoostEffect::BOOST_EFFECT_TOURNAMENT_LAST_DAY,
                      DailyBoostEffect::BOOST_EFFECT_EXTRA_SILVER_FOR_MATCHES}
{
}

// A function set in m_connection replaces the server manager's answer completely. With neither
// present the menu counts as offline.
bool PlayMenuLuaFunctions::Online() const
{
    if (m_connection.m_online)
        return m_connection.m_online();
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return server && server->IsOnline();
}

bool PlayMenuLuaFunctions::Authenticated() const
{
    return m_connection.m_authenticated ? m_connection.m_authenticated() : BackendUserAuthenticated();
}

bool PlayMenuLuaFunctions::Banned() const
{
    if (m_connection.m_banned)
        return m_connection.m_banned();
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return server && server->IsUserBanned();
}

// Returns 0 when there is no live user state, which is below the 1 shown for stored level 0, so
// modes with a positive threshold stay locked. A stored level of 6 gives 7 and just reaches the
// default daily cup threshold.
int PlayMenuLuaFunctions::DisplayedLevel() const
{
    const UserState* user = PlayerStateServices::FindLiveUserState();
    return user ? user->GetFameLevel() + 1 : 0;
}

// Each shared variable is fetched only if none was assigned beforehand, so one set from outside is
// kept.
void PlayMenuLuaFunctions::Awake()
{
    if (!m_errorKey)
        m_errorKey = Shared<StringVar>(UITransitionManager::ERROR_KEY_ASSET);
    if (!m_connectionLost)
        m_connectionLost = Shared<StringVar>("ConnectionLost");
    if (!m_showTournamentEndPopup)
        m_showTournamentEndPopup = Shared<StringVar>("ShowTournamentEndPopup");
    if (!m_showStorePopup)
        m_showStorePopup = Shared<StringVar>("ShowStorePopup");
    if (!m_largeCardId)
        m_largeCardId = Shared<IntVariable>(CardTemplates::LARGE_CARD_ID);
    if (!m_largeCardlvl)
        m_largeCardlvl = Shared<IntVariable>(CardTemplates::LARGE_CARD_LEVEL);

    // The height is raised to at least 1 so that a screen reporting zero height cannot cause a
    // division by zero.
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(std::max(engine::Screen::Height(), 1));
    if (aspect >= NARROW_ASPECT_MIN && aspect <= NARROW_ASPECT_MAX) {
        if (engine::SceneObject* buttons = m_buttonsParent.Get())
            buttons->GetTransform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        if (engine::SceneObject* achievements = m_achievementsButton.Get()) {
            engine::Vector3 position = achievements->GetTransform()->LocalPosition();
            position.y = ACHIEVEMENTS_Y;
            achievements->GetTransform()->SetLocalPosition(position);
        }
    }
    // The callback holds a Ref instead of a plain pointer because Unsubscribe does not clear it.
    // Once the menu is gone, Get returns null and the call does nothing.
    if (IPlayMenuDailyCup* dailyCup = FindSingleton<IPlayMenuDailyCup>())
        dailyCup->SetRefreshPlayMenuButtons([self = engine::Ref<PlayMenuLuaFunctions>(this)] {
            if (PlayMenuLuaFunctions* live = self.Get())
                live->GAUpdatePlayMenuSinglePlayerStatus();
        });
    if (InboxManager* inbox = FindSingleton<InboxManager>(); inbox && Online() && inbox->ShouldUpdateInbox() && Authenticated())
        inbox->UpdateInbox();
}

// Listeners are added on the first enable only and stay until OnDestroy, so disabling the menu
// does not stop its event handling. Enabling it again just repeats the refresh. The managers have
// to exist by the first enable for their events to reach the menu.
void PlayMenuLuaFunctions::OnEnable()
{
    if (!m_subscribed) {
        m_subscribed = true;
        if (DWKServerManager* server = FindSingleton<DWKServerManager>()) {
            m_disconnect = server->onDisconnect.Add(this, &PlayMenuLuaFunctions::OnNetworkStateChanged);
            m_reconnect = server->onReconnect.Add(this, &PlayMenuLuaFunctions::OnNetworkStateChanged);
            m_login = server->onLogin.Add(this, &PlayMenuLuaFunctions::OnNetworkStateChanged);
        }
        // The event's slot argument is accepted but not used; UpdatePlayMenuBox redraws all slots
        // on each call.
        if (IPlayMenuTours* tours = FindSingleton<IPlayMenuTours>())
            m_tourChanged = tours->TourStateChanged().Add(this, &PlayMenuLuaFunctions::UpdatePlayMenuBox);
        m_seasonEnd = EndPvpSeasonService::m_onTournamentEndPopupShowed().Add(this, &PlayMenuLuaFunctions::GAUpdateMultiplayerStatus);
        m_profileChosen = CloudSaveManager::m_onServerProfileChosen.Add(this, &PlayMenuLuaFunctions::GAOnPlayMenuEnter);
        if (UITransitionManager* transitions = Navigation())
            m_animCleaner = transitions->AnimCleaner.Add(this, &PlayMenuLuaFunctions::CleanAnims);
    }
    if (MatchSetupManager* setup = FindSingleton<MatchSetupManager>())
        setup->ExitingResultsMenu();
    GAOnPlayMenuEnter();
}

void PlayMenuLuaFunctions::OnDestroy() { Unsubscribe(); }

// Clearing the flag makes a second call return at once. The managers are looked up afresh and
// tested, since some may already be gone when the menu is destroyed.
void PlayMenuLuaFunctions::Unsubscribe()
{
    if (!m_subscribed)
        return;
    m_subscribed = false;
    if (DWKServerManager* server = FindSingleton<DWKServerManager>()) {
        server->onDisconnect.Remove(m_disconnect);
        server->onReconnect.Remove(m_reconnect);
        server->onLogin.Remove(m_login);
    }
    if (IPlayMenuTours* tours = FindSingleton<IPlayMenuTours>())
        tours->TourStateChanged().Remove(m_tourChanged);
    EndPvpSeasonService::m_onTournamentEndPopupShowed().Remove(m_seasonEnd);
    CloudSaveManager::m_onServerProfileChosen.Remove(m_profileChosen);
    if (UITransitionManager* transitions = Navigation())
        transitions->AnimCleaner.Remove(m_animCleaner);
}

void PlayMenuLuaFunctions::CleanAnims()
{
    if (UIAnimCleaner* cleaner = m_uiAnimCleaner.Get())
        cleaner->OnClean();
}

// The key is stored before the popup is requested, so whatever reads the shared variable while the
// popup opens gets the new message.
void PlayMenuLuaFunctions::ShowError(std::string_view key)
{
    if (m_errorKey)
        m_errorKey->sVal = std::string(key);
    if (UITransitionManager* transitions = Navigation())
        transitions->ShowPopup(ERROR_POPUP);
}

// The full refresh, run on enable, on connection and login changes, after a server profile is
// chosen and after a Facebook sign-in. It can end early: a lost connection comes first, then a
// pending tournament end, then a pending store popup. Only when none of these applies can the
// season lookup and inbox polling start.
void PlayMenuLuaFunctions::GAOnPlayMenuEnter()
{
    // Drops the kept links so that the next Update searches again at once, even if no new scene
    // was made since the last miss.
    m_dailyBoostLink.Forget();
    m_dailyCupLink.Forget();
    // Comes before the area updates because they read Online(), which by default is the server
    // manager's answer.
    if (DWKServerManager* server = FindSingleton<DWKServerManager>())
        server->UpdateConnectionState();
    Show(m_launchStream, false);
    GAUpdatePlayMenuSinglePlayerStatus();
    GAUpdateMultiplayerStatus();
    GAUpdateToursStatus();
    UpdatePlayMenuProgress();
    UpdatePlayMenuBoxes();

    const bool online = Online();
    if (engine::ui::Button* tours = m_toursButton.Get()) {
        // The user state is tested separately so that a threshold of 0 or less cannot unlock tours
        // while no profile is loaded.
        const bool unlocked = PlayerStateServices::FindLiveUserState() && DisplayedLevel() >= m_tourFameLevelUnlocked;
        for (const engine::Ref<engine::SceneObject>& node : m_tourHolder)
            Show(node, unlocked);
        if (m_tourLock) {
            Show(m_tourLock, !unlocked);
            // Offline, the button keeps the disabled state that GAUpdateToursStatus set above.
            // Online, that call enabled it, and this narrows it to players who have reached the
            // level.
            if (online)
                tours->SetInteractable(unlocked);
            LockText(m_tourLockText, m_tourFameLevelUnlocked);
        }
    }
    // The upper bound has to match the number of keys in CONNECT_MESSAGES.
    if (LocaliseText* connect = m_connectText.Get())
        connect->SetKey(CONNECT_MESSAGES[engine::Random::Range(0, 3)]);

    // The flag is reset before anything is shown, so one loss is reported once although this
    // refresh can run many times. The return further down leaves the tournament and store flags
    // untouched for a later entry.
    if (m_connectionLost && m_connectionLost->sVal == "1") {
        m_connectionLost->sVal = "0";
        UITransitionManager* transitions = Navigation();
        // If the connection dropped while the VIP store popup was in front, the message speaks of
        // the purchase instead of the connection.
        const bool overVipStore = transitions && transitions->CurrentPopUpName() == "StorePopupVip";
        if (m_errorKey)
            m_errorKey->sVal = overVipStore ? "PURCHASE_OFFLINE" : "CONNECTION_LOST";
        if (transitions && !transitions->PopupStackContains(ERROR_POPUP)) {
            transitions->ShowPopup(ERROR_POPUP);
        } else if (transitions) {
            // An error popup already on the stack is closed and opened again after a short delay,
            // so it comes up anew with the key just stored.
            transitions->CloseErrorPopUp();
            StartCoroutine(WaitShowErrorPopup());
        }
        return;
    }
    const MatchSetupManager* setup = FindSingleton<MatchSetupManager>();
    // While the match setup still has a completed cup to show, the tournament end does not count
    // as pending and its flag stays "1" for a later entry.
    const bool tournamentEnd = m_showTournamentEndPopup && m_showTournamentEndPopup->sVal == "1" && !(setup && setup->GetShowCupComplete());
    // Tournament end takes priority. If both flags are "1", the store flag is left alone and is
    // picked up by a later refresh.
    const bool store = !tournamentEnd && m_showStorePopup && m_showStorePopup->sVal == "1";
    GASetDailyEventsButtonState();
    Show(m_achievementsButton, true);
    AchievementsPresenter::SetNotificationsOnNode(m_achievementsNewBadge.Get(), m_achievementsNotification.Get(),
                                                  m_achievementsCount.Get());
    if (tournamentEnd) {
        m_showTournamentEndPopup->sVal = "0";
        return;
    }
    if (store) {
        m_showStorePopup->sVal = "0";
        return;
    }
    const IPlayMenuLeaderboard* leaderboard = FindSingleton<IPlayMenuLeaderboard>();
    if (!(leaderboard && leaderboard->IsPVPEventActive()) && online) {
        if (IPlayMenuLeaderboard* boards = FindSingleton<IPlayMenuLeaderboard>())
            boards->LookForSeason();
        // The counter covers one entry only, so it restarts before the new polling routine begins.
        m_inboxPolls = 0;
        StartCoroutine(GetInboxUpdate());
    }
    // Repeated after LookForSeason, so a season that is available at once appears without waiting
    // for the polling routine to finish.
    GAUpdateMultiplayerStatus();
}

// Works in two passes: the first sets the cup's look from the connection and login, the second
// applies the level lock on top. Both buttons must exist or nothing changes, and a layout without
// a lock node stops after the first pass.
void PlayMenuLuaFunctions::GAUpdatePlayMenuSinglePlayerStatus()
{
    if (!m_dailyCupButton || !m_campaignButton)
        return;
    Show(m_dailyCupButton, true);
    Show(m_campaignButton, true);
    Show(m_dailyCupNew, false);
    IPlayMenuDailyCup* dailyCup = FindSingleton<IPlayMenuDailyCup>();
    const IPlayMenuDailyBoost* boost = FindSingleton<IPlayMenuDailyBoost>();
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    const bool online = Online();
    // A cup that is inactive or expired is started from here. On the production server this also
    // requires a daily boost with time left; elsewhere, or with no server manager, it happens at
    // once.
    if (dailyCup && (!dailyCup->IsDailyCupActive() || dailyCup->IsDailyCupExpired())) {
        const bool production = server && server->IsInProdServer();
        if (!production || (boost && boost->ExpiryTime() - PlayerStateServices::ServerTime() > 0))
            dailyCup->StartDailyCup();
    }
    // Remembered separately because the "new" badge is decided twice: the lock pass below shows it
    // only if the cup is both unlocked and not complete.
    bool isNew = false;
    engine::ui::Button* button = m_dailyCupButton.Get()->GetComponent<engine::ui::Button>();
    if (online && Authenticated() && dailyCup) {
        Group(m_dailyCupCanvas, 1.0f);
        if (button)
            button->SetInteractable(true);
        const bool complete = dailyCup->IsDailyCupComplete();
        Show(m_dailyCupCompleted, complete);
        Show(m_dailyCupNew, !complete);
        isNew = !complete;
    } else {
        Show(m_dailyCupCompleted, false);
        Group(m_dailyCupCanvas, DIMMED_ALPHA);
        if (button)
            button->SetInteractable(false);
    }
    if (!m_dailyCupLock)
        return;
    // Being offline locks the cup whatever the level: a player at shown level 9 still sees the
    // lock against the default threshold of 7.
    const bool unlocked = DisplayedLevel() >= m_dailyCupFameLevelUnlocked && online;
    Show(m_dailyCupLock, !unlocked);
    if (online && button)
        button->SetInteractable(unlocked);
    LockText(m_dailyCupLockText, m_dailyCupFameLevelUnlocked);
    Show(m_dailyCupTimerNode, unlocked);
    SetLabel(m_dailyCupTimerText, dailyCup ? dailyCup->GetTimeUntilExpiryString() : std::string());
    Show(m_dailyCupNew, unlocked && isNew);
    Show(m_dailyCupLockedBadge, !unlocked);
}

// The unused bool lets this method be bound directly to the tournament end event. It chooses
// between a sign-in prompt and the tournament display, then updates the record marks in either
// case. Without a leaderboard or server manager the nodes stay as they are.
void PlayMenuLuaFunctions::GAUpdateMultiplayerStatus(bool)
{
    const IPlayMenuLeaderboard* leaderboard = FindSingleton<IPlayMenuLeaderboard>();
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (!leaderboard || !server)
        return;
    const bool authenticated = Authenticated();
    const bool online = Online();
    const UserState* user = PlayerStateServices::FindLiveUserState();
    const bool mpUnlocked = user && user->IsMulitplayerUnlocked();
    const bool pvpActive = leaderboard->IsPVPEventActive();
    // Both are hidden first because only one of the pair is shown later. Otherwise a switch
    // between a normal and a grand tournament would leave the old node visible.
    Show(m_mpNodeTournament, false);
    Show(m_mpNodeGrandTournament, false);

    if (online && !authenticated && !Banned()) {
        engine::Console::Info("[PlayMenu] orvaneManager: True, online: True, isAuthenticated: False");
        if (server->IsUserSociallyAuthenticated() || server->FacebookStuck) {
            // FacebookStuck selects the Facebook prompt even if the backend user lists no such
            // service. Google is considered only after that.
            if (server->FacebookStuck || BackendUserHasService("facebook")) {
                Show(m_mpNodeFbSignin, true);
                Show(m_mpNodeGplusSignin, false);
                PlayClip(m_mpNodeFbSignin, "cup_anim");
            } else if (BackendUserHasService("google")) {
                Show(m_mpNodeFbSignin, false);
                Show(m_mpNodeGplusSignin, true);
                PlayClip(m_mpNodeGplusSignin, "cup_anim");
            }
            Show(m_mpNodeNoTournament, false);
            Show(m_mpNodeTournament, false);
            Show(m_mpNodeGrandTournament, false);
        }
    } else {
        Show(m_mpNodeFbSignin, false);
        Show(m_mpNodeGplusSignin, false);
        if (Banned())
            if (IPlayMenuMatchUps* matchUps = FindSingleton<IPlayMenuMatchUps>())
                matchUps->CancelMatchupsAndGrudgeMatches();
        const IPlayMenuEventRewards* rewards = FindSingleton<IPlayMenuEventRewards>();
        const std::vector<EventRewardTier>* tiers = rewards ? rewards->GetPartitionedRewardTiers(DWKUtils::GetPartition()) : nullptr;
        const bool grand = DWKUtils::IsGrandTournamentRunning(tiers);
        const int prize = DWKUtils::GetGrandTournamentCardPrize(tiers);
        // All four conditions are needed. An unlocked, signed-in player with no active event gets
        // the no-tournament node instead.
        const bool show = online && authenticated && mpUnlocked && pvpActive;
        Show(grand ? m_mpNodeGrandTournament : m_mpNodeTournament, show);
        Show(m_mpNodeNoTournament, !show);
        Show(grand ? m_multiplayerBigTimer : m_multiplayerTimer, show);
        m_currentEpochTime = PlayerStateServices::ServerTime();
        // Without a user state the expiry counts as 0, which makes the remainder negative. With an
        // expiry 600 seconds after the server time the result is 600.
        m_timeRemaining = static_cast<std::int32_t>((user ? user->GetPVPEventExpiryTime() : 0) - m_currentEpochTime);
        SetLabel(grand ? m_multiplayerBigTimerText : m_multiplayerTimerText, Countdown(m_timeRemaining));
        if (show && grand) {
            PlayClip(m_mpNodeGrandTournament, "map_btn_starburst_anim");
            ShowGrandTournamentPrize(prize);
        }
        for (const engine::Ref<LocaliseText>& title : m_multiplayerTexts)
            if (LocaliseText* live = title.Get())
                live->SetKey(pvpActive && online ? "multiplayer_tournament_name" : "MULTIPLAYER");
        engine::Console::Info(std::string("[PlayMenu] online: ") + (online ? "True" : "False") +
                              ", multiplayerUnlocked: " + (mpUnlocked ? "True" : "False") +
                              ", showTournament: " + (show ? "True" : "False") + ", enabled: " + (online && show ? "True" : "False"));
        // The canvas is bright for any signed-in online player, but the button below also needs a
        // tournament to show, so a bright canvas can hold a disabled button.
        Group(m_noTournamentCanvas, authenticated && online ? 1.0f : DIMMED_ALPHA);
        if (engine::ui::Button* button = m_noTournamentButton.Get())
            button->SetInteractable(online && show);
        if (m_lockedMultiplayer) {
            Show(m_lockedMultiplayer, !mpUnlocked);
            LockText(m_lockedMultiplayerText, m_multiplayerFameLevelUnlocked);
        }
        // A shown tournament implies that multiplayer is unlocked, so the two differ in one case
        // only: unlocked with no tournament to show. Locked players see the lock and not this
        // notice.
        for (const engine::Ref<engine::SceneObject>& soon : m_multiplayerComingSoonObj)
            Show(soon, mpUnlocked != show);
    }
    const IPlayMenuPvpRecords* records = FindSingleton<IPlayMenuPvpRecords>();
    const bool marks = records && records->GetNumRecords() > 0;
    for (const engine::Ref<engine::SceneObject>& mark : m_TournamentNotifications)
        Show(mark, marks);
    for (const engine::Ref<engine::ui::Text>& label : m_tournamentNotificationText)
        SetLabel(label, "!");
}

// A prize of -1 means the grand tournament gives no card, and a pack from the first reward tier is
// shown in its place. Both pack holders are hidden first so that an earlier prize does not remain
// visible.
void PlayMenuLuaFunctions::ShowGrandTournamentPrize(int prize)
{
    Show(m_championPackHolder, false);
    Show(m_goldPackHolder, false);
    const IPlayMenuEventRewards* rewards = FindSingleton<IPlayMenuEventRewards>();
    if (!rewards)
        return;
    if (prize == -1) {
        Show(m_cardHolderFather, false);
        const std::vector<EventRewardTier>* tiers = rewards->GetPartitionedRewardTiers(DWKUtils::GetPartition());
        if (!tiers || tiers->empty() || !m_championPackHolder || !m_goldPackHolder)
            return;
        // The first matching token decides: 4, 9, 11 shows the champion pack, while 11, 9 shows
        // the gold one. With neither token both holders stay hidden.
        for (const int token : tiers->front().GetDraftTokens()) {
            if (token == CHAMPION_PACK_TOKEN) {
                Show(m_championPackHolder, true);
                break;
            }
            if (token == GOLD_PACK_TOKEN && !IsShown(m_championPackHolder)) {
                Show(m_goldPackHolder, true);
                break;
            }
        }
        return;
    }
    engine::SceneObject* holder = m_cardHolder.Get();
    if (!holder)
        return;
    UILargeCard* card = holder->GetComponentInChildren<UILargeCard>(true);
    // The widget becomes a child of the holder, so later calls find it there and reuse it instead
    // of creating another.
    if (!card && m_cardInstance) {
        engine::SceneObject* widget = engine::Object::Instantiate(m_cardInstance);
        widget->GetTransform()->SetParent(holder->GetTransform(), false);
        card = widget->GetComponentInChildren<UILargeCard>(true);
    }
    const CardDatabase* database = FindSingleton<CardDatabase>();
    const std::shared_ptr<const CardData> data = database ? database->GetCardDataByCardID(prize) : nullptr;
    // Load is given no card data below, so the id and level are put into the shared variables
    // before it is called.
    if (m_largeCardId)
        m_largeCardId->Value = prize;
    // The prize is presented at its maximum level, or at level 1 if the database does not know the
    // card.
    if (m_largeCardlvl)
        m_largeCardlvl->Value = data ? data->GetMaxLevel() : 1;
    if (card)
        card->Load(nullptr, false);
    Show(m_cardHolderFather, true);
}

void PlayMenuLuaFunctions::GASetDailyEventsButtonState()
{
    const IPlayMenuDailyBoost* boost = FindSingleton<IPlayMenuDailyBoost>();
    // A missing boost manager yields BOOST_EFFECT_END, which the constructor's list does not hold,
    // so the search fails and the offline text is used.
    const DailyBoostEffect effect = boost ? boost->CurrentEffect() : DailyBoostEffect::BOOST_EFFECT_END;
    const auto found = std::find(m_boostSecuence.begin(), m_boostSecuence.end(), effect);
    LocaliseText* description = m_dailyBoostDescription.Get();
    engine::ui::Image* icon = m_dailyBoostIcon.Get();
    if (found == m_boostSecuence.end()) {
        if (icon)
            icon->GetSceneObject()->SetActive(false);
        if (description)
            description->SetKey("DAILY_EVENTS_OFFLINE");
        return;
    }
    const int index = static_cast<int>(found - m_boostSecuence.begin());
    engine::ui::Button* button = m_dailyBoostCanvas ? m_dailyBoostCanvas.Get()->GetComponent<engine::ui::Button>() : nullptr;
    if (index == 0) {
        if (description)
            description->SetKey("DAILY_EVENTS_COMING_SOON");
        if (icon)
            icon->GetSceneObject()->SetActive(false);
        Group(m_dailyBoostCanvas, DIMMED_ALPHA, false);
        if (button)
            button->SetInteractable(false);
        Show(m_dailyBoostTimerNode, false);
    } else if (index - 1 < static_cast<int>(m_boostNodesSprites.size())) {
        // Position 0 has no icon, hence the shift by one: BOOST_EFFECT_XP is at position 5 and
        // takes sprite 4 and the key DAY_5_EVENT. If the sprite list is too short, this branch is
        // skipped and only the timer text changes.
        if (icon) {
            icon->GetSceneObject()->SetActive(true);
            icon->SetSprite(m_boostNodesSprites[static_cast<std::size_t>(index - 1)]);
        }
        if (description)
            description->SetKey("DAY_" + std::to_string(index) + "_EVENT");
        Group(m_dailyBoostCanvas, 1.0f, true);
        if (button)
            button->SetInteractable(true);
        Show(m_dailyBoostTimerNode, true);
    }
    // The pointer is not tested here because a null manager has already left through the not-found
    // branch. That holds only as long as BOOST_EFFECT_END stays out of m_boostSecuence.
    SetLabel(m_dailyBoostTimerText, Countdown(boost->ExpiryTime() - PlayerStateServices::ServerTime()));
}

void PlayMenuLuaFunctions::GAUpdateToursStatus()
{
    if (!m_toursCanvas)
        return;
    const bool online = Online();
    Group(m_toursCanvas, online ? 1.0f : DIMMED_ALPHA);
    if (engine::ui::Button* tours = m_toursButton.Get())
        tours->SetInteractable(online);
}

// Shows the time left on the tour that completes next. With no tours manager or no valid slot the
// text is emptied and the timer hidden. Update calls this each frame, so the node also disappears
// when the end passes or the connection drops.
void PlayMenuLuaFunctions::UpdatePlayMenuProgress()
{
    const IPlayMenuTours* tours = FindSingleton<IPlayMenuTours>();
    const int slot = tours ? tours->GetNextCompletingTourIndex() : -1;
    if (slot < 0 || slot >= TOUR_SLOTS) {
        SetLabel(m_tourTimerText, "");
        Show(m_tourTimerNode, false);
        return;
    }
    const std::int64_t remaining = tours->GetTour(slot).m_serverEndingTime - PlayerStateServices::ServerTime();
    SetLabel(m_tourTimerText, Countdown(remaining));
    // Exactly zero seconds still counts as running; the timer is hidden from -1 on.
    Show(m_tourTimerNode, remaining >= 0 && Online());
}

// The slot argument is ignored: the badge counts tours waiting in any slot, so all of them are
// read and redrawn each time. With two tours waiting for collection the count reads 2 and the
// notification is shown.
void PlayMenuLuaFunctions::UpdatePlayMenuBox(int)
{
    using State = IPlayMenuTours::TOUR_STATE;
    const IPlayMenuTours* tours = FindSingleton<IPlayMenuTours>();
    int waiting = 0;
    for (int slot = 0; slot < TOUR_SLOTS; ++slot) {
        const IPlayMenuTours::TourView tour = tours ? tours->GetTour(slot) : IPlayMenuTours::TourView{};
        if (!tour.m_tourIsNull && tour.m_tourState == State::TOUR_WAITING_COLLECTION)
            ++waiting;
    }
    SetLabel(m_tourCountText, std::to_string(waiting));
    Show(m_tourNotification, waiting > 0);
    for (int slot = 0; slot < TOUR_SLOTS; ++slot) {
        const IPlayMenuTours::TourView tour = tours ? tours->GetTour(slot) : IPlayMenuTours::TourView{};
        const TourBoxesUi& box = m_tourBoxes[static_cast<std::size_t>(slot)];
        // A finished tour frees its slot visually, so it looks the same as a slot without a tour.
        Show(box.m_empty, tour.m_tourIsNull || tour.m_tourState == State::TOUR_FINISHED);
        Show(box.m_inProgress, !tour.m_tourIsNull && tour.m_tourState == State::TOUR_IN_PROGRESS);
        Show(box.m_completed, !tour.m_tourIsNull && tour.m_tourState == State::TOUR_WAITING_COLLECTION);
    }
}

void PlayMenuLuaFunctions::UpdatePlayMenuBoxes()
{
    for (int slot = 0; slot < TOUR_SLOTS; ++slot)
        UpdatePlayMenuBox(slot);
}

// Only countdowns are refreshed per frame; locks, buttons and badges wait for the next event or
// entry. The boost and cup managers come through kept links, which avoids searching the scenes on
// each frame.
void PlayMenuLuaFunctions::Update()
{
    const std::int64_t now = PlayerStateServices::ServerTime();
    if (const IPlayMenuDailyBoost* boost = m_dailyBoostLink.Get(); boost && m_dailyBoostTimerText)
        SetLabel(m_dailyBoostTimerText, Countdown(boost->ExpiryTime() - now));
    if (IsShown(m_dailyCupTimerNode))
        if (const IPlayMenuDailyCup* dailyCup = m_dailyCupLink.Get())
            SetLabel(m_dailyCupTimerText, dailyCup->GetTimeUntilExpiryString());
    const UserState* user = PlayerStateServices::FindLiveUserState();
    m_currentEpochTime = now;
    m_timeRemaining = static_cast<std::int32_t>((user ? user->GetPVPEventExpiryTime() : 0) - now);
    // Both labels get the same text because whether the tournament is a grand one is worked out
    // only in GAUpdateMultiplayerStatus.
    SetLabel(m_multiplayerTimerText, Countdown(m_timeRemaining));
    SetLabel(m_multiplayerBigTimerText, Countdown(m_timeRemaining));
    UpdatePlayMenuProgress();
}

engine::Routine PlayMenuLuaFunctions::WaitShowErrorPopup()
{
    // Gives the popup that was just closed a moment before the same popup is requested again.
    co_yield engine::WaitForSeconds{ERROR_POPUP_DELAY};
    if (UITransitionManager* transitions = Navigation())
        transitions->ShowPopup(ERROR_POPUP);
}

// Polls the inbox until a PvP event is active. Each of up to three rounds requests an update,
// waits 3 seconds, refreshes the messages and waits 3 more, so the longest run takes about 18
// seconds. Managers are looked up again after each wait because they may have gone meanwhile.
engine::Routine PlayMenuLuaFunctions::GetInboxUpdate()
{
    for (int tries = 0; tries < INBOX_TRIES; ++tries) {
        if (const IPlayMenuLeaderboard* leaderboard = FindSingleton<IPlayMenuLeaderboard>(); leaderboard && leaderboard->IsPVPEventActive())
            break;
        ++m_inboxPolls;
        if (InboxManager* inbox = FindSingleton<InboxManager>())
            inbox->UpdateInbox();
        co_yield engine::WaitForSeconds{INBOX_WAIT};
        if (InboxManager* inbox = FindSingleton<InboxManager>())
            inbox->RefreshMessages();
        co_yield engine::WaitForSeconds{INBOX_WAIT};
    }
    // Reached both when an event was found and when the tries ran out, so the multiplayer area
    // ends up showing the latest state.
    GAUpdateMultiplayerStatus();
}

engine::Routine PlayMenuLuaFunctions::EnterCampaignInSecs()
{
    co_yield engine::WaitForSeconds{CAMPAIGN_DELAY};
    if (UITransitionManager* transitions = Navigation()) {
        transitions->ContinueToCampaign();
        transitions->AddSceneToHistory(CAMPAIGN_SCENE);
    }
}

// Only resets the chosen cup to 0; the change of screen is done separately by
// ChangeToCampaignScreen.
void PlayMenuLuaFunctions::CampaignButtonClicked()
{
    if (MatchSetupManager* setup = FindSingleton<MatchSetupManager>())
        setup->SetCup(0);
}

// Loading is started first and the campaign entered CAMPAIGN_DELAY seconds later, through a
// routine that looks the transition manager up again.
void PlayMenuLuaFunctions::ChangeToCampaignScreen()
{
    if (UITransitionManager* transitions = Navigation())
        transitions->StartLoadingTest();
    StartCoroutine(EnterCampaignInSecs());
}

void PlayMenuLuaFunctions::MultiplayerButtonClicked()
{
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (!Online() || !server)
        return;
    // A ban is checked only for players who are not authenticated. Those who are neither
    // authenticated nor banned go through an automatic login first.
    if (Authenticated()) {
        if (IPlayMenuMultiplayerFlow* flow = FindSingleton<IPlayMenuMultiplayerFlow>())
            flow->ProceedToMultiplayer();
    } else if (Banned()) {
        ShowError("ID_USER_BANNED_STRING");
    } else {
        // The callback captures nothing from the menu, so it does not depend on the menu still
        // existing when the login finishes. A failed login leaves the player where they were.
        server->StartAutoLogin([](bool success) {
            if (success)
                if (IPlayMenuMultiplayerFlow* flow = FindSingleton<IPlayMenuMultiplayerFlow>())
                    flow->ProceedToMultiplayer();
        });
    }
}

void PlayMenuLuaFunctions::GAOnDailyCupClick()
{
    if (IPlayMenuDailyCup* dailyCup = FindSingleton<IPlayMenuDailyCup>())
        dailyCup->OnDailyCupClicked();
}

void PlayMenuLuaFunctions::GAClickMapTourButton()
{
    if (UITransitionManager* transitions = Navigation())
        transitions->ChangeToScreen(TOURS_SCENE, false, false);
}

void PlayMenuLuaFunctions::FacebookButtonOnClick()
{
    if (!Online()) {
        ShowError("LOGIN_FAILED_ERROR");
        return;
    }
    FacebookManager* facebook = FindSingleton<FacebookManager>();
    if (!facebook || !facebook->IsInitialised() || FacebookManager::UserIsAnonymous())
        return;
    // The current session is ended before the login that restores a profile. The refresh that
    // follows shows the state right after these calls; a later server login event refreshes the
    // menu again.
    facebook->LogOut();
    facebook->LogInForRestoreProfile();
    GAOnPlayMenuEnter();
}

void PlayMenuLuaFunctions::GoogleButtonOnClick()
{
    if (!Online())
        ShowError("LOGIN_FAILED_ERROR");
}

void PlayMenuLuaFunctions::ShowTournamentEndPopup()
{
    // Clears the pending flag so that the next entry does not treat this popup as still to be
    // handled.
    if (m_showTournamentEndPopup)
        m_showTournamentEndPopup->sVal = "0";
    if (UITransitionManager* transitions = Navigation())
        transitions->ShowPopup(TOURNAMENT_END_POPUP);
}

// Stops the clip that GAUpdateMultiplayerStatus started. The next refresh that shows a grand
// tournament starts it again.
void PlayMenuLuaFunctions::StopStarBurstAnim()
{
    if (engine::SceneObject* grand = m_mpNodeGrandTournament.Get())
        if (UIAnimationComp* anim = grand->GetComponent<UIAnimationComp>(); anim && anim->IsAnimationPlaying("map_btn_starburst_anim"))
            anim->StopAnim("map_btn_starburst_anim");
}

// Despite its name this only hides the stream node; button states are refreshed through
// GAOnPlayMenuEnter.
void PlayMenuLuaFunctions::RefreshPlayMenuButton() { Show(m_launchStream, false); }
