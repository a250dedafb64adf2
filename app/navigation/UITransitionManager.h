#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneOperation.h"
#include "services/GameServiceLinks.h"
#include "services/ServerManagerLinks.h"
#include "storage/profile/CloudSaveLinks.h"

/// A scene asked for by name. While its load is under way it has no scene yet; it stops being
/// valid when the load failed or the scene has been unloaded since.
class SceneReference
{
public:
    SceneReference(std::string name, std::shared_ptr<engine::SceneLoadOperation> load);
    explicit SceneReference(engine::Scene scene);

    const std::string& Name() const { return m_name; }
    bool IsValid() const;
    bool IsLoaded() const { return GetScene().IsLoaded(); }
    /// Not valid while the load is under way.
    engine::Scene GetScene() const;

private:
    std::string m_name;
    std::shared_ptr<engine::SceneLoadOperation> m_load;
    engine::Scene m_scene;
};

/// The one navigation manager: changes the screen (its scene loaded alone), opens popups (their
/// scenes loaded on top and stacked), closes the top popup or returns through the screen history,
/// shows the loading overlay for a fixed set of screens, times screen changes and preloads the
/// campaign map. Screen changes and popups run strictly one at a time: while one is under way
/// (`LoadInProgress`), further requests wait in a queue and keep their kind (screen or popup).
///
/// It survives scene loads (its object is kept across them). The HUD, the app manager and the
/// athlete factory are reached through the interfaces of NavigationLinks.h, the server manager
/// through the registry; a call is skipped while none is live. A name that is no registered scene is logged as an error
/// and changes nothing. Main thread only; the work of a change runs in routines on this component.
class UITransitionManager : public engine::Behaviour,
                            public ICloudSaveTransitions,
                            public IServerNavigation,
                            public IServerLeaderboardWait
{
public:
    static constexpr std::string_view ERROR_POPUP = "ErrorPopup";
    static constexpr std::string_view SALARY_CAP_POPUP = "Salary Cap Reached Popup";
    static constexpr std::string_view CARD_LIMIT_POPUP = "CardLimitPopup";
    static constexpr std::string_view MAX_DECK_SIZE_KEY = "MAX_DECK_SIZE_POPUP";
    static constexpr std::string_view CAMPAIGN_SCENE = "SinglePlayerCampaign";
    static constexpr std::string_view PLAY_MENU = "PlayMenu";
    /// The shared text the error popup shows, by resource name.
    static constexpr std::string_view ERROR_KEY_ASSET = "PopupText";
    static constexpr int MAX_DECK_SIZE_FOR_ERROR = 250;

    /// A scene load, a popup open or a popup close is under way.
    bool LoadInProgress = false;
    /// Invoked by NotificationAcepted.
    std::function<void()> OnNotificationEnabled;
    /// A popup has closed; its name.
    engine::Event<const std::string&> PopupClosed;
    /// A newly loaded screen or popup scene has become the active scene; its name.
    engine::Event<const std::string&> SceneChanged;
    /// Just before a queued screen change runs and when the preloaded campaign is let through.
    engine::Event<> AnimCleaner;
    bool m_waitingOnLeaderBoardData = false;
    /// Set before a cloud push, cleared by the cloud sync when it ends.
    bool m_waitingOnCloudSinc = false;
    /// The variable the error popup reads its text key from; the "PopupText" resource (made when
    /// missing) unless set up with the component.
    std::shared_ptr<StringVar> m_errorKey;
    /// Active scenes on which going back does nothing.
    std::vector<std::string> m_backIgnoreScenes{"ResultMenu", "MultiplayerPopupSocial", "TournamentNew", "FlashSale"};

    /// Queues a change to that screen; it runs on the second per-frame step after the call. A
    /// later call before then replaces it.
    void ChangeToScreen(std::string_view screenName, bool unloadResources, bool hudTabButton) override;
    /// Opens the popup scene on top of the loaded scenes (see the special names in the .cpp).
    void ShowPopup(std::string_view screenName) override;
    /// Closes the top popup, else returns to the previous screen; true when it started either.
    bool BackPressed();
    /// Clears the history, unloads a loaded "TournamentEndPopup" and "ErrorPopup" and changes to
    /// "PlayMenu" at once, whatever is under way.
    void ResetToPlayMenu();
    /// Takes every "ErrorPopup" off the stack and unloads its scene; raises no event.
    void CloseErrorPopUp();
    /// Takes the popup off the stack wherever it stands, unloads it and raises PopupClosed; a
    /// popup still loading is closed once it has opened. A name not on the stack only has its
    /// scene unloaded.
    void ClosePopup(std::string_view screenName) override;

    bool IsPopupVisible() const override { return !m_popUpStack.empty(); }
    bool PopupStackContains(std::string_view popupName) const;
    bool IsBackAvailable();
    /// Seconds, or -1 when none is stored.
    float GetLoadTime(std::string_view sceneName);

    /// Screen names, oldest first; the last is the current screen. Made on first read with the
    /// active scene's name.
    const std::vector<std::string>& History();
    /// Open popups, bottom first.
    const std::vector<SceneReference>& PopUpStack() const { return m_popUpStack; }
    const std::string& CurrentScreenName() override;
    void CurrentScreenName(std::string name) { m_currentScreenName = std::move(name); }
    const std::string& CurrentPopUpName() const { return m_currentPopUpName; }
    void CurrentPopUpName(std::string name) { m_currentPopUpName = std::move(name); }
    const std::string& PreviousScreen() const { return m_previousScreen; }
    void PreviousScreen(std::string name) { m_previousScreen = std::move(name); }
    const std::string& PreviousGameMode() const { return m_previousGameMode; }
    void PreviousGameMode(std::string mode) { m_previousGameMode = std::move(mode); }
    const std::string& LoadTimeToMeasure() const { return m_loadTimeToMeasure; }
    void LoadTimeToMeasure(std::string name) { m_loadTimeToMeasure = std::move(name); }
    bool DoingEvolve() const { return m_doingEvolve; }
    void DoingEvolve(bool doing) { m_doingEvolve = doing; }
    bool CanOpenFullscreenCard() const { return m_canOpenFullscreenCard; }
    void CanOpenFullscreenCard(bool can) { m_canOpenFullscreenCard = can; }
    bool m_shouldShowVipPopup() const { return m_shouldShowVip; }
    void m_shouldShowVipPopup(bool show) { m_shouldShowVip = show; }

    bool WaitingForLeaderboardData() const override { return m_waitingOnLeaderBoardData; }
    bool WaitingForSocialAuthentication() const { return m_waitingForSocialAuthentication; }
    void SetWaitingForCloudSync(bool state) override { m_waitingOnCloudSinc = state; }

    // Diagnostics.
    std::size_t GetSceneActionEventCount() const { return SceneChanged.Count(); }
    std::size_t GetPopupCloseActionEventCount() const { return PopupClosed.Count(); }
    bool IsScenePopupActionNull() const { return PopupClosed.Empty(); }

    /// For screens reached without ChangeToScreen.
    void AddSceneToHistory(std::string_view screenName);
    void AddSceneToHistoryBack(std::string_view screenName);
    void ClearHistory();

    /// Starts preloading the campaign map; it activates once ContinueToCampaign gave the go-ahead.
    void StartLoadingTest();
    void ContinueToCampaign() { m_changeToCampaignMenu = true; }

    void NotificationAcepted();
    void OnLeaderBoardDataReceived(bool success) override;
    /// Back from a match to the campaign map goes to "PlayMenu" instead; true when it did.
    bool CheckForFlowBreak();
    engine::Routine WaitHideBackgoundStadium(float time);

    // Developer tests.
    void StartLoadingTest2();
    void LoadingMegaTest();

protected:
    void Awake() override;
    void Update() override;

private:
    struct PendingRequest
    {
        std::string m_name;
        bool m_popup = false;
    };

    void StoreLoadTime();
    void SetChangeSceneDarkinatorActive(bool isActive);
    void DoQueuedChange();
    void ChangeToScreenPrivate(const std::string& screenName, bool unloadResources);
    /// Loads the scene alone and follows it until it is the current screen.
    void LoadScreen(const std::string& screenName);
    engine::Routine ChangeScene(SceneReference newScene, bool isPopUp, int serial);
    /// Sends the waiting requests on until one of them starts something.
    void DispatchPending();
    void StartClosingTopPopup();
    engine::Routine NotifyAndLoadScene(std::string screenName);
    /// `scene` is the one on top once `closing` has gone.
    engine::Routine ClosePopupAndLoadScene(SceneReference closing, SceneReference scene, int serial);
    engine::Routine ClosePopupOnceOpen(std::string popupName);
    /// Takes a popup whose scene is loaded off the stack; the names and the active scene follow
    /// the new top.
    void RemovePopupNow(std::string_view popupName, bool raiseClosed);
    /// Ends what the serial started, unless something newer has started since.
    void FinishLoad(int serial);
    engine::Routine LoadScene();
    engine::Routine ChangeSceneMegaTest();
    std::vector<std::string>& HistoryList();

    std::optional<std::vector<std::string>> m_historyPrivate;
    std::string m_currentScreenName;
    std::string m_currentPopUpName;
    std::string m_previousScreen;
    std::string m_previousGameMode;
    std::string m_loadTimeToMeasure;
    int m_queuedActionCountdown = 0;
    std::string m_queuedChangeScreen;
    bool m_queuedUnloadResources = false;
    bool m_queuedHubTransition = false;
    float m_loadTimeStart = 0.0f;
    std::optional<std::map<std::string, float, std::less<>>> m_loadTimes;
    bool m_waitingForSocialAuthentication = false;
    bool m_changeToCampaignMenu = false;
    bool m_loadingCampaignMenu = false;
    bool m_doingEvolve = false;
    bool m_canOpenFullscreenCard = true;
    bool m_shouldShowVip = false;
    std::vector<SceneReference> m_popUpStack;
    std::vector<PendingRequest> m_pendingToLoad;
    /// Numbers each load or close that sets LoadInProgress; only the latest clears it.
    int m_loadSerial = 0;
};
