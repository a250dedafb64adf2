#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/singletons/SingletonsManager.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "gamedata/DailyBoost.h"

class IntVariable;
class IPlayMenuDailyBoost;
class IPlayMenuDailyCup;
class UIAnimCleaner;
class LocaliseText;
class StringVar;

namespace engine {
class SceneObject;
class Sprite;
class Template;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

/// The state nodes of one tour slot's box.
struct TourBoxesUi
{
    engine::Ref<engine::SceneObject> m_empty, m_inProgress, m_completed;
};

/// The "PlayMenu" hub: the campaign, the daily cup, multiplayer, tours, the daily events and the
/// achievements, locked by fame level (shown level = stored + 1) and greyed while offline, with
/// countdowns from the server time each frame and a few inbox polls after entering. The daily
/// cup, daily boost, leaderboard, tours and multiplayer flow are reached through PlayMenuLinks.h;
/// a part whose manager is missing shows as unavailable.
/// A link the registry can only find by searching the scenes (asked for by interface), kept
/// while its component lives. After a miss it is looked for again only once a new scene was
/// made, since only then can a missing manager have appeared; Forget looks again at once.
template <class Link>
class KeptLink
{
public:
    Link* Get()
    {
        if (m_owner)
            return m_link;
        const int serial = engine::SceneManager::LoadSerial();
        if (serial == m_missedAt)
            return nullptr;
        m_link = FindSingleton<Link>();
        m_owner = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(m_link));
        m_missedAt = m_owner ? -1 : serial;
        return m_owner ? m_link : nullptr;
    }
    void Forget()
    {
        m_owner = {};
        m_link = nullptr;
        m_missedAt = -1;
    }

private:
    engine::Ref<engine::Component> m_owner;
    Link* m_link = nullptr;
    int m_missedAt = -1;
};

class PlayMenuLuaFunctions : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "PlayMenu";
    static constexpr std::string_view CAMPAIGN_SCENE = "SinglePlayerCampaign";
    static constexpr std::string_view TOURS_SCENE = "SelectTour";
    static constexpr std::string_view ERROR_POPUP = "ErrorPopup";
    static constexpr std::string_view TOURNAMENT_END_POPUP = "TournamentEndPopup";
    static constexpr std::string_view LOCK_KEY = "MODES_UNLOCK_RULES";
    static constexpr float DIMMED_ALPHA = 0.5f;
    static constexpr float ERROR_POPUP_DELAY = 0.01f;
    static constexpr float CAMPAIGN_DELAY = 0.46f;
    static constexpr int INBOX_TRIES = 3;
    static constexpr float INBOX_WAIT = 3.0f;

    /// Whether the game is online, the backend user is authenticated and is banned; the server
    /// manager's and the backend client's answers unless set.
    struct Connection
    {
        std::function<bool()> m_online, m_authenticated, m_banned;
    };

    PlayMenuLuaFunctions();

    // Behaviour.
    std::vector<DailyBoostEffect> m_boostSecuence;
    /// Day icons 1..8 (entry day − 1).
    std::vector<std::shared_ptr<engine::Sprite>> m_boostNodesSprites;
    int m_tourFameLevelUnlocked = 15;
    int m_dailyCupFameLevelUnlocked = 7;
    int m_multiplayerFameLevelUnlocked = 4;
    std::shared_ptr<StringVar> m_errorKey, m_connectionLost, m_showTournamentEndPopup, m_showStorePopup;
    std::array<TourBoxesUi, 3> m_tourBoxes;
    std::int64_t m_currentEpochTime = 0;
    std::int32_t m_timeRemaining = 0;
    Connection m_connection;

    // Layout, set by the scene builder.
    engine::Ref<engine::SceneObject> m_buttonsParent, m_achievementsButton, m_launchStream;
    engine::Ref<UIAnimCleaner> m_uiAnimCleaner;
    engine::Ref<engine::SceneObject> m_campaignButton, m_dailyCupButton;
    engine::Ref<engine::ui::CanvasGroup> m_dailyCupCanvas;
    engine::Ref<engine::SceneObject> m_dailyCupCompleted, m_dailyCupNew, m_dailyCupLockedBadge, m_dailyCupLock,
        m_dailyCupTimerNode;
    engine::Ref<LocaliseText> m_dailyCupLockText;
    engine::Ref<engine::ui::Text> m_dailyCupTimerText;
    engine::Ref<engine::ui::Button> m_toursButton;
    engine::Ref<engine::ui::CanvasGroup> m_toursCanvas;
    std::vector<engine::Ref<engine::SceneObject>> m_tourHolder;
    engine::Ref<engine::SceneObject> m_tourLock, m_tourTimerNode, m_tourNotification;
    engine::Ref<LocaliseText> m_tourLockText;
    engine::Ref<engine::ui::Text> m_tourTimerText, m_tourCountText;
    engine::Ref<engine::ui::Image> m_dailyBoostIcon;
    engine::Ref<LocaliseText> m_dailyBoostDescription;
    engine::Ref<engine::ui::CanvasGroup> m_dailyBoostCanvas;
    engine::Ref<engine::SceneObject> m_dailyBoostTimerNode;
    engine::Ref<engine::ui::Text> m_dailyBoostTimerText;
    engine::Ref<LocaliseText> m_connectText;
    engine::Ref<engine::SceneObject> m_achievementsNewBadge, m_achievementsNotification;
    engine::Ref<engine::ui::Text> m_achievementsCount;
    engine::Ref<engine::SceneObject> m_mpNodeFbSignin, m_mpNodeGplusSignin, m_mpNodeTournament, m_mpNodeGrandTournament,
        m_mpNodeNoTournament;
    engine::Ref<engine::ui::CanvasGroup> m_noTournamentCanvas;
    engine::Ref<engine::ui::Button> m_noTournamentButton;
    engine::Ref<engine::SceneObject> m_multiplayerTimer, m_multiplayerBigTimer, m_lockedMultiplayer;
    engine::Ref<engine::ui::Text> m_multiplayerTimerText, m_multiplayerBigTimerText;
    engine::Ref<LocaliseText> m_lockedMultiplayerText;
    std::vector<engine::Ref<engine::SceneObject>> m_multiplayerComingSoonObj, m_TournamentNotifications;
    std::vector<engine::Ref<LocaliseText>> m_multiplayerTexts;
    std::vector<engine::Ref<engine::ui::Text>> m_tournamentNotificationText;
    /// The grand tournament's prize: a large card made once under the card holder, or a pack.
    engine::Ref<engine::SceneObject> m_cardHolderFather, m_cardHolder, m_championPackHolder, m_goldPackHolder;
    std::shared_ptr<const engine::Template> m_cardInstance;
    std::shared_ptr<IntVariable> m_largeCardId, m_largeCardlvl;

    void GAOnPlayMenuEnter();
    void GAUpdatePlayMenuSinglePlayerStatus();
    void GAUpdateMultiplayerStatus(bool ignored = false);
    void GASetDailyEventsButtonState();
    void GAUpdateToursStatus();
    void UpdatePlayMenuProgress();
    void UpdatePlayMenuBox(int slot);
    void UpdatePlayMenuBoxes();
    void OnNetworkStateChanged() { GAOnPlayMenuEnter(); }
    void CleanAnims();

    // Buttons.
    void CampaignButtonClicked();
    void ChangeToCampaignScreen();
    void CheckIfWeEnteringCampaign() {}
    void MultiplayerButtonClicked();
    void GAOnDailyCupClick();
    void GAClickMapTourButton();
    void FacebookButtonOnClick();
    /// This platform has no such sign-in; only the offline error shows.
    void GoogleButtonOnClick();
    void ShowTournamentEndPopup();
    void StopStarBurstAnim();
    // The stream button and menu have no function here.
    void GALaunchStream() {}
    void GALaunchStreamPopup() {}
    void GAEndStreamOnClick() {}
    void GAMicrophoneOnClick() {}
    void ResumeStreaming() {}
    void RefreshPlayMenuButton();

    /// Inbox polls made by the last entry (for tests and diagnostics).
    int InboxPolls() const { return m_inboxPolls; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool Online() const;
    bool Authenticated() const;
    bool Banned() const;
    int DisplayedLevel() const;
    void ShowError(std::string_view key);
    void ShowGrandTournamentPrize(int prize);
    void Unsubscribe();
    engine::Routine WaitShowErrorPopup();
    engine::Routine GetInboxUpdate();
    engine::Routine EnterCampaignInSecs();

    // The timers run every frame; the menu's refresh looks the links up again.
    KeptLink<IPlayMenuDailyBoost> m_dailyBoostLink;
    KeptLink<IPlayMenuDailyCup> m_dailyCupLink;
    bool m_subscribed = false;
    engine::ListenerId m_disconnect = 0, m_reconnect = 0, m_login = 0, m_tourChanged = 0, m_seasonEnd = 0,
                       m_profileChosen = 0, m_animCleaner = 0;
    int m_inboxPolls = 0;
};

/// The "PlayMenu" layout, and the main menu's way to it.
struct PlayMenuScenes
{
    /// The main menu's scene, whose script is attached with the play button.
    static constexpr std::string_view MAIN_MENU = "MainMenu";

    static void Register();
    /// The main menu's play button, which changes to "PlayMenu".
    static void AddMainMenuPlayButton(engine::SceneObject& menu);
};
