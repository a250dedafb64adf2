/*
 * Runs screen changes and popups as scene loads followed by coroutines. ChangeToScreen stores a
 * request that Update carries out two steps later; ShowPopup starts its load at once. Both end in
 * ChangeScene, which waits for the scene, makes it active, moves the current names and sends on
 * what has queued up. LoadInProgress makes later requests wait, and m_loadSerial lets a newer load
 * take over that flag from an older one. The history list and the popup stack decide where
 * BackPressed goes.
 */
#include "app/navigation/UITransitionManager.h"

#include <algorithm>
#include <array>

#include "app/navigation/NavigationLinks.h"
#include "core/singletons/SingletonsManager.h"
#include "services/DWKServerManager.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Screens whose change shows the overlay with the generic loading panel.
constexpr std::array<std::string_view, 5> GENERIC_LOADING_SCREENS = {
    "MainMenu", "LeaderboardMenu", "MultiplayerRivalMenu", "MultiplayerModeSelect", "DailyCupMatchSelectMenu"};
// Popups over which the HUD's top tray is raised.
constexpr std::array<std::string_view, 7> TOP_TRAY_POPUPS = {"CardLimitPopup",   "EnergyUpsellPopup",
                                                             "EvolvePopup",      "FriendStorePopup",
                                                             "StorePopupVip",    "VipEliteModeRulesPopup",
                                                             "VipNextLevelUnlockedPopup"};
constexpr std::string_view MATCH_SCREEN = "MatchPrototype";
constexpr std::string_view RESULT_SCREEN = "ResultMenu";
constexpr std::string_view EVOLVE_POPUP = "EvolvePopup";
constexpr std::string_view EVOLVE_MENU = "EvolveMenu";

void HudToDefaultDepths()
{
    if (auto* hud = FindSingleton<INavigationHUD>()) {
        hud->BringTopFrameToDefaultZDepth();
        hud->BringEnergyToBarDefaultZDepth();
    }
}

// The name is compared as well as the scene, because a reference has no scene of its own while its
// load is still running.
bool SameReference(const SceneReference& a, const SceneReference& b)
{
    return a.Name() == b.Name() && a.GetScene() == b.GetScene();
}

}  // namespace

SceneReference::SceneReference(std::string name, std::shared_ptr<engine::SceneLoadOperation> load)
    : m_name(std::move(name)), m_load(std::move(load))
{
}

// Takes its name from the scene and has no load, so it is valid exactly as long as that scene
// stays loaded.
SceneReference::SceneReference(engine::Scene scene) : m_name(scene.Name()), m_scene(scene) {}

// A running load counts as valid although nothing is loaded yet. Once it is done, the reference is
// valid only if its scene is loaded, so a failed load and a scene unloaded later both give false.
// "Valid but not loaded" therefore means "still opening", which ClosePopup relies on.
bool SceneReference::IsValid() const
{
    if (m_load && !m_load->IsDone())
        return true;
    return GetScene().IsLoaded();
}

engine::Scene SceneReference::GetScene() const { return m_load ? m_load->GetScene() : m_scene; }

void UITransitionManager::Awake()
{
    // The root is kept rather than this object alone, since a child would go down with its parent
    // when a screen is loaded in Single mode.
    engine::Object::DontDestroyOnLoad(GetTransform()->Root()->GetSceneObject());
    if (!m_errorKey) {
        m_errorKey = engine::Resources::Load<StringVar>(ERROR_KEY_ASSET);
        if (!m_errorKey) {
            m_errorKey = std::make_shared<StringVar>();
            // Registering the new variable under the asset name lets others who look it up by that
            // name share the text key ShowPopup writes.
            engine::Resources::Add(std::string(ERROR_KEY_ASSET), m_errorKey);
        }
    }
}

// An unset optional means the history was never read; an empty vector means it was cleared. Only
// the first case seeds the list, and it also overwrites m_currentScreenName with the active
// scene's name.
std::vector<std::string>& UITransitionManager::HistoryList()
{
    if (!m_historyPrivate) {
        m_currentScreenName = engine::SceneManager::GetActiveScene().Name();
        m_historyPrivate.emplace(1, m_currentScreenName);
    }
    return *m_historyPrivate;
}

const std::vector<std::string>& UITransitionManager::History() { return HistoryList(); }

// HistoryList is called for its side effect: before the first read of the history,
// m_currentScreenName has not been seeded yet.
const std::string& UITransitionManager::CurrentScreenName()
{
    (void)HistoryList();
    return m_currentScreenName;
}

void UITransitionManager::ChangeToScreen(std::string_view screenName, bool unloadResources, bool hudTabButton)
{
    m_queuedActionCountdown = 2;
    SetNeedsUpdate(true);
    m_queuedChangeScreen = std::string(screenName);
    m_queuedUnloadResources = unloadResources;
    m_queuedHubTransition = hudTabButton;

    const float time = GetLoadTime(screenName);
    m_loadTimeToMeasure = std::string(screenName);
    if (time == -1.0f)
        m_loadTimeStart = engine::Time::RealtimeSinceStartup();
    if (auto* athletes = FindSingleton<INavigationAthleteFactory>())
        athletes->DisableAnimRenderByForce();
    // The -1 of a screen without a stored time meets neither bound, so a first visit does not
    // raise the overlay from here.
    if (time < -1.0f || time >= 10000.0f)
        SetChangeSceneDarkinatorActive(true);
}

void UITransitionManager::Update()
{
    // Only a queued change counts down: the next one puts the manager back on the frame pass.
    if (m_queuedActionCountdown <= 0) {
        SetNeedsUpdate(false);
        return;
    }
    // The comparison sees the value before the decrement. From 2, the first step leaves 1 and
    // returns, and the second sees 1, leaves 0 and goes on. The 1 set by DoQueuedChange is used up
    // on the very next step.
    if (m_queuedActionCountdown-- != 1)
        return;
    // An empty name marks the step after a change has run. With no queued name left to force the
    // overlay on, passing false now really hides it.
    if (m_queuedChangeScreen.empty()) {
        StoreLoadTime();
        SetChangeSceneDarkinatorActive(false);
        return;
    }
    AnimCleaner.Raise();
    DoQueuedChange();
}

// The queued name is passed by reference and read again by SetChangeSceneDarkinatorActive during
// the call, so it may be cleared only afterwards.
void UITransitionManager::DoQueuedChange()
{
    ChangeToScreenPrivate(m_queuedChangeScreen, false);
    m_queuedChangeScreen.clear();
    m_queuedHubTransition = false;
    // The next step stores the time and hides the overlay.
    m_queuedActionCountdown = 1;
    SetNeedsUpdate(true);
}

// Drops a change to the current screen, queues one that arrives during a load, and otherwise
// updates the history and starts the load. The history moves here, but m_currentScreenName follows
// only when ChangeScene sees the scene active.
void UITransitionManager::ChangeToScreenPrivate(const std::string& screenName, bool unloadResources)
{
    (void)unloadResources;
    if (CurrentScreenName() == screenName)
        return;
    if (LoadInProgress) {
        m_pendingToLoad.push_back({screenName, false});
        return;
    }
    if (!engine::SceneManager::IsSceneRegistered(screenName)) {
        engine::Console::Error("No scene is named '" + screenName + "'; the screen change is dropped");
        return;
    }
    std::vector<std::string>& history = HistoryList();
    // A screen already in the history is returned to: everything after it is cut. With MainMenu,
    // PlayMenu, EvolveMenu, a change to PlayMenu leaves MainMenu, PlayMenu. This is also how going
    // back shortens the list, as BackPressed merely asks for the last entry but one.
    if (const auto found = std::find(history.begin(), history.end(), screenName); found == history.end())
        history.push_back(screenName);
    else
        history.erase(found + 1, history.end());
    // At every change, whatever the caller asked: the next screen loads with the memory free.
    (void)engine::Resources::UnloadUnusedAssets();
    // Must be read before the load completes, because ChangeScene then overwrites the current
    // name.
    m_previousScreen = m_currentScreenName;
    LoadScreen(screenName);
    // Despite the false, the overlay stays up for the match, result and generic loading screens,
    // because the queued name is still set at this point.
    SetChangeSceneDarkinatorActive(false);
}

// Does not test LoadInProgress, so a caller can overtake a running load. The new serial then keeps
// the older routine from clearing the flag.
void UITransitionManager::LoadScreen(const std::string& screenName)
{
    LoadInProgress = true;
    const int serial = ++m_loadSerial;
    SceneReference scene(screenName, engine::SceneManager::LoadSceneAsync(screenName, engine::LoadSceneMode::Single));
    StartCoroutine(ChangeScene(std::move(scene), false, serial));
}

void UITransitionManager::StoreLoadTime()
{
    // The name is emptied after storing, so one change is stored once even if this runs again.
    if (m_loadTimeToMeasure.empty())
        return;
    if (!m_loadTimes)
        m_loadTimes.emplace();
    (*m_loadTimes)[m_loadTimeToMeasure] = engine::Time::RealtimeSinceStartup() - m_loadTimeStart;
    m_loadTimeToMeasure.clear();
}

float UITransitionManager::GetLoadTime(std::string_view sceneName)
{
    if (!m_loadTimes)
        m_loadTimes.emplace();
    // The map's transparent comparator allows the lookup by string_view without building a string.
    const auto found = m_loadTimes->find(sceneName);
    return found == m_loadTimes->end() ? -1.0f : found->second;
}

void UITransitionManager::SetChangeSceneDarkinatorActive(bool isActive)
{
    const std::string_view queued = m_queuedChangeScreen;
    INavigationAppManager* app = FindSingleton<INavigationAppManager>();
    engine::SceneObject* overlay = app ? app->LoadingScreen() : nullptr;
    // The argument can only add to the decision: a queued match screen or generic loading screen
    // shows the overlay even when false is passed.
    const bool show = isActive || queued == MATCH_SCREEN || IsOneOf(queued, GENERIC_LOADING_SCREENS);
    // A non-null overlay can only have come from app, so app is used below without another check.
    if (!overlay)
        return;
    INavigationHUD* hud = FindSingleton<INavigationHUD>();
    if (show && hud)
        hud->BringEnergyToBarDefaultZDepth();
    overlay->SetActive(show);
    if (queued == MATCH_SCREEN) {
        app->ShowGameLoadingInScreen(true);
        return;
    }
    // The result screen is not part of the show test above, so the overlay just set from that test
    // has to be switched on here.
    if (queued == RESULT_SCREEN) {
        if (hud)
            hud->BringEnergyToBarDefaultZDepth();
        overlay->SetActive(true);
        app->ShowGameLoadingOutScreen(true);
        return;
    }
    if (IsOneOf(queued, GENERIC_LOADING_SCREENS))
        app->ShowGenericLoadingScreen(true);
}

// Follows a load frame by frame until its scene is the active one. The reference is taken by
// value, so it lives in the routine across the yields even if the stack entry is removed
// meanwhile.
engine::Routine UITransitionManager::ChangeScene(SceneReference newScene, bool isPopUp, int serial)
{
    while (true) {
        if (!newScene.IsValid()) {
            // Gone before it became active (another screen was loaded over it, say).
            engine::Console::Warning("The scene '" + newScene.Name() + "' went away before it became active");
            std::erase_if(m_popUpStack, [&](const SceneReference& entry) { return SameReference(entry, newScene); });
            FinishLoad(serial);
            DispatchPending();
            co_return;
        }
        const engine::Scene scene = newScene.GetScene();
        if (scene.IsLoaded()) {
            engine::SceneManager::SetActiveScene(scene);
            // Raised before the names below are updated, so a listener that asks for the current
            // screen or popup still gets the former one. It is raised again on a later frame if
            // the scene did not stay active.
            SceneChanged.Raise(scene.Name());
        }
        // Loaded is tested again because a listener may have unloaded the scene or activated
        // another; in that case the loop goes round once more.
        if (scene.IsLoaded() && engine::SceneManager::GetActiveScene() == scene)
            break;
        co_yield engine::NextFrame;
    }

    const std::string& name = newScene.Name();
    INavigationHUD* hud = FindSingleton<INavigationHUD>();
    if (isPopUp) {
        m_currentPopUpName = name;
        if (hud && IsOneOf(name, TOP_TRAY_POPUPS)) {
            hud->BringTopFrameToFront();
            if (name == "EnergyUpsellPopup")
                hud->BringEnergyBarToFront();
        }
    } else {
        // A screen is loaded in Single mode, which replaces the popup scenes too, so the stack is
        // emptied without unloading anything.
        m_currentScreenName = name;
        m_currentPopUpName.clear();
        m_popUpStack.clear();
        HudToDefaultDepths();
    }
    // The flag has to be cleared before dispatching, since DispatchPending does nothing during a
    // load. Both come after the names, which the waiting requests are compared with.
    FinishLoad(serial);
    DispatchPending();
    if (auto* server = FindSingleton<DWKServerManager>())
        server->UpdateConnectionState();
}

// If load 4 is overtaken by load 5, the end of 4 finds m_loadSerial at 5 and leaves the flag set;
// the end of 5 clears it.
void UITransitionManager::FinishLoad(int serial)
{
    if (serial == m_loadSerial)
        LoadInProgress = false;
}

void UITransitionManager::DispatchPending()
{
    while (!LoadInProgress && !m_pendingToLoad.empty()) {
        // Copied and removed before it is sent on, because ShowPopup may itself append to this
        // queue and a reference into it would dangle.
        const PendingRequest request = m_pendingToLoad.front();
        m_pendingToLoad.erase(m_pendingToLoad.begin());
        if (!request.m_popup) {
            // This merely queues the change and does not set LoadInProgress, so the return is what
            // keeps later requests from overtaking it.
            ChangeToScreen(request.m_name, false, false);
            return;
        }
        // A popup that is dropped (already open, say) lets the next request go at once.
        ShowPopup(request.m_name);
    }
}

void UITransitionManager::ShowPopup(std::string_view screenName)
{
    std::string name(screenName);
    // Only these two popups are refused while already stacked; another popup can be on the stack
    // more than once.
    const auto alreadyStacked = [this](std::string_view popup) {
        return (popup == ERROR_POPUP || popup == SALARY_CAP_POPUP) && PopupStackContains(popup);
    };
    if (alreadyStacked(name))
        return;
    // A player whose maximum deck size has reached the limit gets the error popup with its own
    // text instead: at 249 CardLimitPopup opens, at 250 ErrorPopup does. The name has changed by
    // then, so the stack test is repeated.
    if (name == CARD_LIMIT_POPUP) {
        const UserState* state = PlayerStateServices::FindUserState();
        if (state && state->GetMaxDeckSize() >= MAX_DECK_SIZE_FOR_ERROR) {
            m_errorKey->sVal = std::string(MAX_DECK_SIZE_KEY);
            name = std::string(ERROR_POPUP);
            if (alreadyStacked(name))
                return;
        }
    }
    const std::string& screen = CurrentScreenName();
    if (screen == name)
        return;
    if ((name == "VipNextLevelUnlockedPopup" || name == "PurchaseConfirmationPopup") &&
        (screen == "AppStart" || screen == "MainMenu"))
        return;
    // A request made during a load waits its turn, except for CardFullScreen, which is dropped.
    if (LoadInProgress) {
        if (name != "CardFullScreen")
            m_pendingToLoad.push_back({name, true});
        return;
    }
    if (!engine::SceneManager::IsSceneRegistered(name)) {
        engine::Console::Error("No scene is named '" + name + "'; the popup is not opened");
        return;
    }
    LoadInProgress = true;
    const int serial = ++m_loadSerial;
    SceneReference popup(name, engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive));
    // Stacked before it has loaded, so IsPopupVisible is true from the request on. ChangeScene
    // takes the entry off again if the load fails, and sets m_currentPopUpName only once the scene
    // is active.
    m_popUpStack.push_back(popup);
    StartCoroutine(ChangeScene(std::move(popup), true, serial));
}

bool UITransitionManager::PopupStackContains(std::string_view popupName) const
{
    return std::any_of(m_popUpStack.begin(), m_popUpStack.end(),
                       [&](const SceneReference& entry) { return entry.Name() == popupName; });
}

// Says whether there is something to go back to. BackPressed may still refuse, for instance on an
// ignored scene or during a load.
bool UITransitionManager::IsBackAvailable() { return HistoryList().size() >= 2 || !m_popUpStack.empty(); }

bool UITransitionManager::BackPressed()
{
    const std::string active = engine::SceneManager::GetActiveScene().Name();
    if (std::find(m_backIgnoreScenes.begin(), m_backIgnoreScenes.end(), active) != m_backIgnoreScenes.end())
        return false;
    if (active == "LeaderboardMenu" && m_previousScreen != "MultiplayerModeSelect")
        return false;
    // The cup screens return to the campaign through the preload. If one is already waiting, the
    // new LoadScene ends at once and the flag releases the waiting one. That path does not go
    // through ChangeScene, so the history is adjusted here.
    if (active == "CupMatchSelectMenu" || active == "CupMatchSelectMenuElite") {
        StartCoroutine(LoadScene());
        m_changeToCampaignMenu = true;
        AddSceneToHistoryBack(active);
        return false;
    }
    if (active == CAMPAIGN_SCENE) {
        // Cleared first, so that the change to PlayMenu appends to an empty list and leaves no way
        // back to the map.
        ClearHistory();
        ChangeToScreen(PLAY_MENU, false, false);
    }
    if (LoadInProgress)
        return false;
    if (m_popUpStack.empty()) {
        const std::vector<std::string>& history = HistoryList();
        if (history.size() < 2)
            return false;
        // With three entries this asks for index 1. The name is copied into the routine, so
        // cutting the history later does not affect it.
        StartCoroutine(NotifyAndLoadScene(history[history.size() - 2]));
        return true;
    }
    StartClosingTopPopup();
    return true;
}

// Needs a non-empty stack, which BackPressed has checked. The entry stays on the stack until the
// routine has unloaded its scene.
void UITransitionManager::StartClosingTopPopup()
{
    if (m_popUpStack.size() == 1)
        HudToDefaultDepths();
    const SceneReference closing = m_popUpStack.back();
    LoadInProgress = true;
    const int serial = ++m_loadSerial;
    if (m_popUpStack.size() >= 2) {
        const SceneReference below = m_popUpStack[m_popUpStack.size() - 2];
        StartCoroutine(ClosePopupAndLoadScene(closing, below, serial));
        // Set after the routine has started, because its first step compares m_currentPopUpName as
        // the name of the popup being closed.
        m_currentPopUpName = below.Name();
    } else {
        StartCoroutine(ClosePopupAndLoadScene(
            closing, SceneReference(engine::SceneManager::GetSceneByName(CurrentScreenName())), serial));
        m_currentPopUpName.clear();
    }
}

engine::Routine UITransitionManager::NotifyAndLoadScene(std::string screenName)
{
    ChangeToScreen(screenName, false, false);
    co_yield engine::NextFrame;
}

// Activates the scene underneath, unloads the popup and then takes it off the stack. If the evolve
// menu is loaded on the way, LoadScreen draws a newer serial, so FinishLoad at the end leaves the
// flag to that load.
engine::Routine UITransitionManager::ClosePopupAndLoadScene(SceneReference closing, SceneReference scene, int serial)
{
    std::string popup = closing.Name();
    // m_currentPopUpName still names the popup being closed here.
    if (scene.Name() == EVOLVE_POPUP && m_currentPopUpName != ERROR_POPUP && m_doingEvolve) {
        (void)engine::SceneManager::UnloadSceneAsync(EVOLVE_POPUP);
        // Followed like any screen load, so the stack and the names follow the evolve menu.
        if (engine::SceneManager::IsSceneRegistered(EVOLVE_MENU))
            LoadScreen(std::string(EVOLVE_MENU));
    }
    if (scene.IsLoaded())
        engine::SceneManager::SetActiveScene(scene.GetScene());
    // From here on DraftTemporary is unloaded and reported under the other name, while closing
    // keeps its own name for the removal below.
    if (popup == "DraftTemporary")
        popup = "FriendStorePopup";
    engine::Console::Info("PopUp is :" + popup + " Scenen is : " + scene.Name());

    // The scenes are collected first because the stack can change while the routine waits for an
    // unload, which would break a loop running over it.
    std::vector<engine::Scene> toUnload;
    for (const SceneReference& entry : m_popUpStack)
        if (entry.Name() == popup && entry.IsLoaded())
            toUnload.push_back(entry.GetScene());
    for (const engine::Scene& stacked : toUnload)
        if (auto unload = engine::SceneManager::UnloadSceneAsync(stacked))
            co_yield unload;

    // Raised while the entry is still on the stack, whereas RemovePopupNow raises it after the
    // removal.
    PopupClosed.Raise(popup);
    // Removes the closed entry itself and those of the same name whose scene is gone. One of that
    // name that is still loading stays.
    std::erase_if(m_popUpStack, [&](const SceneReference& entry) {
        return SameReference(entry, closing) || (entry.Name() == popup && !entry.IsValid());
    });
    FinishLoad(serial);
    DispatchPending();
}

void UITransitionManager::ClosePopup(std::string_view screenName)
{
    // Removing an entry now would let its load finish with no stack entry to close it by, as
    // RemovePopupNow unloads loaded scenes only.
    const bool stillOpening = std::any_of(m_popUpStack.begin(), m_popUpStack.end(), [&](const SceneReference& entry) {
        return entry.Name() == screenName && entry.IsValid() && !entry.IsLoaded();
    });
    if (stillOpening) {
        // The name is copied, since the caller's view may not outlive the frames the routine
        // waits.
        StartCoroutine(ClosePopupOnceOpen(std::string(screenName)));
        return;
    }
    if (!PopupStackContains(screenName)) {
        if (engine::SceneManager::GetSceneByName(screenName).IsLoaded())
            (void)engine::SceneManager::UnloadSceneAsync(screenName);
        return;
    }
    RemovePopupNow(screenName, true);
}

engine::Routine UITransitionManager::ClosePopupOnceOpen(std::string popupName)
{
    while (std::any_of(m_popUpStack.begin(), m_popUpStack.end(), [&](const SceneReference& entry) {
        return entry.Name() == popupName && entry.IsValid() && !entry.IsLoaded();
    }))
        co_yield engine::NextFrame;
    // Decides afresh: an entry that has loaded is removed, while one whose load failed may already
    // be off the stack.
    ClosePopup(popupName);
}

// Leaves LoadInProgress and the serial alone and does not wait for the unloads, so it can run
// beside another load.
void UITransitionManager::RemovePopupNow(std::string_view popupName, bool raiseClosed)
{
    // Read before the unloads, which may themselves change the active scene.
    const engine::Scene active = engine::SceneManager::GetActiveScene();
    bool wasActive = false;
    for (const SceneReference& entry : m_popUpStack) {
        if (entry.Name() != popupName || !entry.IsLoaded())
            continue;
        wasActive = wasActive || entry.GetScene() == active;
        (void)engine::SceneManager::UnloadSceneAsync(entry.GetScene());
    }
    std::erase_if(m_popUpStack, [&](const SceneReference& entry) { return entry.Name() == popupName; });

    // Looks for the topmost loaded popup, passing over one still opening, which ChangeScene will
    // activate itself. Closing EvolvePopup above a loaded StorePopupVip makes StorePopupVip the
    // current popup; with nothing loaded below, the name becomes empty and the current screen's
    // scene takes over.
    const auto top = std::find_if(m_popUpStack.rbegin(), m_popUpStack.rend(),
                                  [](const SceneReference& entry) { return entry.IsLoaded(); });
    if (m_currentPopUpName == popupName)
        m_currentPopUpName = top == m_popUpStack.rend() ? std::string() : top->Name();
    if (wasActive)
        engine::SceneManager::SetActiveScene(top == m_popUpStack.rend()
                                                 ? engine::SceneManager::GetSceneByName(CurrentScreenName())
                                                 : top->GetScene());
    if (m_popUpStack.empty())
        HudToDefaultDepths();
    if (raiseClosed)
        PopupClosed.Raise(std::string(popupName));
}

// An error popup that is not on the stack is left alone, whereas ClosePopup would still unload its
// scene.
void UITransitionManager::CloseErrorPopUp()
{
    const bool stillOpening = std::any_of(m_popUpStack.begin(), m_popUpStack.end(), [](const SceneReference& entry) {
        return entry.Name() == ERROR_POPUP && entry.IsValid() && !entry.IsLoaded();
    });
    if (stillOpening) {
        // Once it has opened, it is taken off like any other.
        StartCoroutine(ClosePopupOnceOpen(std::string(ERROR_POPUP)));
        return;
    }
    if (PopupStackContains(ERROR_POPUP))
        RemovePopupNow(ERROR_POPUP, false);
}

void UITransitionManager::ResetToPlayMenu()
{
    ClearHistory();
    for (const std::string_view popup : {std::string_view("TournamentEndPopup"), ERROR_POPUP})
        if (engine::SceneManager::GetSceneByName(popup).IsLoaded())
            (void)engine::SceneManager::UnloadSceneAsync(popup);
    if (!engine::SceneManager::IsSceneRegistered(PLAY_MENU)) {
        engine::Console::Error("No scene is named 'PlayMenu'; the reset is dropped");
        return;
    }
    // LoadScreen does not touch the history, so PlayMenu is entered by hand as its one entry.
    HistoryList().push_back(std::string(PLAY_MENU));
    m_previousScreen = m_currentScreenName;
    // Followed like a screen change, so the stack is emptied and the names follow once it is active.
    LoadScreen(std::string(PLAY_MENU));
}

// Moves the names at once, without a load. A known screen cuts the history after itself: with
// MainMenu, PlayMenu, EvolveMenu, adding PlayMenu leaves two entries, with MainMenu as the
// previous screen and PlayMenu as the current one.
void UITransitionManager::AddSceneToHistory(std::string_view screenName)
{
    std::vector<std::string>& history = HistoryList();
    const auto found = std::find(history.begin(), history.end(), screenName);
    if (found == history.end()) {
        history.emplace_back(screenName);
        m_previousScreen = m_currentScreenName;
        m_currentScreenName = std::string(screenName);
        return;
    }
    history.erase(found + 1, history.end());
    m_previousScreen = history.size() >= 2 ? history[history.size() - 2] : std::string();
    m_currentScreenName = history.back();
}

// Takes just this entry out, keeps any later ones and makes the last one left current. With
// SinglePlayerCampaign, CupMatchSelectMenu, going back from the cup leaves the campaign as current
// and no previous screen. An unknown name is added instead.
void UITransitionManager::AddSceneToHistoryBack(std::string_view screenName)
{
    std::vector<std::string>& history = HistoryList();
    const auto found = std::find(history.begin(), history.end(), screenName);
    if (found == history.end()) {
        AddSceneToHistory(screenName);
        return;
    }
    history.erase(found);
    m_previousScreen = history.size() >= 2 ? history[history.size() - 2] : std::string();
    m_currentScreenName = history.empty() ? std::string() : history.back();
}

// The list stays made but empty, so it is not seeded again from the active scene, and
// m_currentScreenName keeps its value.
void UITransitionManager::ClearHistory() { HistoryList().clear(); }

void UITransitionManager::StartLoadingTest() { StartCoroutine(LoadScene()); }

engine::Routine UITransitionManager::LoadScene()
{
    // One preload at a time: a second would wait for a go-ahead the first already took, and every
    // scene load asked for after it (a story, a popup, the next screen) would queue behind it.
    if (m_loadingCampaignMenu)
        co_return;
    m_loadingCampaignMenu = true;
    co_yield engine::NextFrame;
    const auto load = engine::SceneManager::LoadSceneAsync(CAMPAIGN_SCENE, engine::LoadSceneMode::Single);
    if (!load) {
        m_loadingCampaignMenu = false;
        co_return;
    }
    // Activation is held back so that the map can load behind the current screen and appear on the
    // go-ahead.
    load->SetAllowSceneActivation(false);
    while (!load->IsDone()) {
        // A go-ahead given early stays set and is acted on once progress reaches 0.9. It is then
        // used up, so the next preload needs a new one.
        if (load->Progress() >= 0.9f && m_changeToCampaignMenu) {
            load->SetAllowSceneActivation(true);
            m_changeToCampaignMenu = false;
            m_loadingCampaignMenu = false;
            AnimCleaner.Raise();
        }
        co_yield engine::NextFrame;
    }
}

void UITransitionManager::NotificationAcepted()
{
    // Calling an empty std::function would throw.
    if (OnNotificationEnabled)
        OnNotificationEnabled();
}

void UITransitionManager::OnLeaderBoardDataReceived(bool success)
{
    // Cleared on failure too, so that whoever polls WaitingForLeaderboardData is not kept waiting;
    // the cloud sync follows a success only.
    m_waitingOnLeaderBoardData = false;
    engine::Console::Info("PreServer Save leaderboard");
    if (success)
        (void)CloudSaveManager::CheckForCloudSync();
}

bool UITransitionManager::CheckForFlowBreak()
{
    if (m_previousScreen != MATCH_SCREEN || engine::SceneManager::GetActiveScene().Name() != CAMPAIGN_SCENE)
        return false;
    ChangeToScreen(PLAY_MENU, false, false);
    return true;
}

engine::Routine UITransitionManager::WaitHideBackgoundStadium(float time)
{
    co_yield engine::WaitForSeconds{time};
    // Looked up after the wait, as the app manager may have come or gone in the meantime.
    if (auto* app = FindSingleton<INavigationAppManager>()) {
        if (engine::SceneObject* child = app->BackgroundStadiumChild())
            child->SetActive(false);
        if (engine::Behaviour* camera = app->BackgroundStadiumCamera())
            camera->SetEnabled(false);
    }
}

void UITransitionManager::StartLoadingTest2()
{
    engine::SceneManager::LoadScene(CAMPAIGN_SCENE, engine::LoadSceneMode::Additive);
}

void UITransitionManager::LoadingMegaTest()
{
    engine::SceneManager::LoadScene(CAMPAIGN_SCENE, engine::LoadSceneMode::Single);
    StartCoroutine(ChangeSceneMegaTest());
}

engine::Routine UITransitionManager::ChangeSceneMegaTest()
{
    // The scene exists from the next frame on.
    co_yield engine::NextFrame;
    // Makes the campaign active and raises SceneChanged again every frame, and ends only when the
    // scene is no longer loaded.
    while (true) {
        const engine::Scene scene = engine::SceneManager::GetSceneByName(CAMPAIGN_SCENE);
        if (!scene.IsLoaded())
            co_return;
        engine::SceneManager::SetActiveScene(scene);
        SceneChanged.Raise(scene.Name());
        co_yield engine::NextFrame;
    }
}
