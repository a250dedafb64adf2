/*
 * Guides a new player through the campaign with three scripts: one on the map, one on a cup's
 * match list and one on the confirm-match screen. Each factory puts its script on a new object
 * under the screen's root and fills in the references that the script works with. Awake registers
 * the listeners that the current step needs, the intro handler locks controls and points the
 * finger, and a click handler removes the guidance again. The scripts are linked by the
 * single-player path progress, which each reads to decide whether it has anything to do.
 */
#include "tutorial/NUFCampaignScenes.h"

#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/StoryManager.h"
#include "progression/map/CupMatchSelectMenu.h"
#include "progression/map/CupSelectUIManager.h"
#include "progression/map/MapScrolling.h"
#include "progression/map/UICupFlag.h"

namespace {

using namespace NUFScreenTools;

// Step ids for LogStep. In the campaign step 26 to 29 follow the player: the map with the first
// flag, the match list, the confirm screen and the press on play.
constexpr int ANALYTICS_NEED_A_STAR = 16;
constexpr int ANALYTICS_FIRST_CUP = 26;
constexpr int ANALYTICS_SECOND_MATCH = 27;
constexpr int ANALYTICS_CONFIRM_MATCH = 28;
constexpr int ANALYTICS_CONFIRM_PLAY = 29;
// Both minimums are inclusive, as the checks use "less than": a next match of 6 with a shown fame
// level of 5 passes, while 7 with 4 does not.
constexpr int MULTIPLAYER_MIN_NEXT_MATCH = 6;
constexpr int MULTIPLAYER_MIN_SHOWN_FAME = 5;
constexpr int FEED_STEP = static_cast<int>(NUFSinglePlayerPathContext::SinglePlayerProgress::Feed);
constexpr int MAIN_PATH_DONE = static_cast<int>(NUFSinglePlayerPathContext::SinglePlayerProgress::NumSinglePlayerProgressSteps);
const engine::Vector3 FLAG_ANCHOR{0.65f, 0.5f, 0.0f};
const engine::Vector3 LEFT_EDGE_ANCHOR{0.0f, 0.5f, 0.0f};

void SetHudInteractable(bool interactable)
{
    if (UIHUDManager* hud = Hud())
        hud->Interactable(interactable);
}

}  // namespace

// The campaign map.

NUFSinglePlayerCampaignScene* NUFSinglePlayerCampaignScene::AddToCampaignMap(engine::SceneObject& root, CupSelectUIManager& map)
{
    auto* script = engine::ui::CreateUIObject(OBJECT_NAME, root.GetTransform())->AddComponent<NUFSinglePlayerCampaignScene>();
    script->m_screenRoot = engine::Ref<engine::SceneObject>(&root);
    script->m_fingerCanvasParent = engine::Ref<engine::Transform>(root.GetTransform());
    script->m_fingerCamera = map.m_mainCamera;
    script->m_mapScroll = map.m_mapScroll;
    script->m_windowTransitions = engine::Ref<UIChangeSceneAnimated>(FindWindow(&root));
    script->m_normalFlagsParent = map.m_normalFlagsParent;
    script->m_darkenator = engine::Ref<engine::SceneObject>(CreateDimmer(root));
    // Five entries in all: the two flag parents here and the three mode buttons below. Despite the
    // member's name, it is the Feed step that switches them off.
    script->m_multiplayerInteractables.NonInteractableParents = {map.m_normalFlagsParent, map.m_eliteFlagsParent};
    for (const auto& button : {map.m_normalModeButton, map.m_eliteModeButton, map.m_eliteLockedButton})
        script->m_multiplayerInteractables.NonInteractableParents.push_back(button);
    return script;
}

void NUFSinglePlayerCampaignScene::Awake()
{
    NUFScreenScript<NUFSinglePlayerCampaignScene>::Awake();
    // Kept for RemoveListeners, which must know which listeners were set up here even if the
    // progress has changed since.
    m_initialSinglePlayerProgress = CurrentSinglePlayerProgress();
    switch (m_initialSinglePlayerProgress) {
    case SinglePlayerProgress::Draft:
        // The Draft and Feed steps point at a HUD tab and hand the finger the HUD's rect; SpFlow
        // points at a flag on the map and uses the default.
        InitFinger(HudRect());
        DisableScroll();
        ListenToIntro();
        ListenToStoryEvents();
        if (engine::ui::Button* tab = TabButton(HUDForeground::Draft))
            tab->OnClick().AddListener(this, &NUFSinglePlayerCampaignScene::OnDraftButtonClicked);
        GrantPremiumDraftTokenIfMissing();
        break;
    case SinglePlayerProgress::SpFlow:
        InitFinger();
        DisableScroll();
        ListenToIntro();
        break;
    case SinglePlayerProgress::Feed:
        InitFinger(HudRect());
        DisableScroll();
        ListenToIntro();
        ListenToStoryEvents();
        if (engine::ui::Button* tab = TabButton(HUDForeground::Team))
            tab->OnClick().AddListener(this, &NUFSinglePlayerCampaignScene::OnTeamButtonClicked);
        break;
    case SinglePlayerProgress::Multiplayer:
        // No finger and no scroll lock yet, because the intro handler may still find that the
        // player is not ready for this step. The scroll is locked there, and the finger is created
        // once the story closes.
        ListenToIntro();
        ListenToStoryEvents();
        if (engine::ui::Button* tab = TabButton(HUDForeground::Play))
            tab->OnClick().AddListener(this, &NUFSinglePlayerCampaignScene::OnPlayButtonClicked);
        m_multiplayerStepInitialized = true;
        break;
    default:
        // In the other steps the script stays idle and is never marked as initialized.
        return;
    }
    Initialized(true);
}

void NUFSinglePlayerCampaignScene::DisableScroll()
{
    MapScrolling* scroll = m_mapScroll.Get();
    // Falls back to the scrolling component on the camera's own object when the map supplied none.
    // If neither exists, nothing happens.
    if (!scroll)
        if (engine::Camera* camera = m_fingerCamera.Get())
            scroll = camera->GetSceneObject()->GetComponent<MapScrolling>();
    if (scroll)
        scroll->SetEnabled(false);
}

void NUFSinglePlayerCampaignScene::OnWindowIntroAnimFinished()
{
    // Uses the live progress, not the value saved in Awake, so a step that changed in between is
    // handled as it stands now.
    switch (CurrentSinglePlayerProgress()) {
    case SinglePlayerProgress::Draft:
        // Only sub-step 0 belongs to this screen. In a later one nothing is logged, dimmed or
        // told.
        if (!DraftIsPlayMenuState())
            return;
        LogStep(ANALYTICS_NEED_A_STAR);
        LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, -1);
        ShowDimmerUnderHud(m_darkenator.Get());
        break;
    case SinglePlayerProgress::SpFlow: {
        LogStep(ANALYTICS_FIRST_CUP);
        // Keeps the player on the map until OnFirstFlagClicked switches the HUD back on.
        SetHudInteractable(false);
        engine::SceneObject* flags = m_normalFlagsParent.Get();
        // The first cup is taken to be child 0 of the normal flags' parent. The count is checked
        // first, so an empty parent gives null and no flag is pointed at.
        engine::Transform* first = flags && flags->GetTransform()->ChildCount() > 0 ? flags->GetTransform()->GetChild(0) : nullptr;
        m_firstFlag = engine::Ref<UICupFlag>(first ? first->GetSceneObject()->GetComponent<UICupFlag>() : nullptr);
        if (UICupFlag* flag = m_firstFlag.Get()) {
            if (engine::ui::Button* button = flag->Button())
                button->OnClick().AddListener(this, &NUFSinglePlayerCampaignScene::OnFirstFlagClicked);
            PointAt(flag->MapBannerCurrent.Get(), FLAG_ANCHOR);
        }
        // Told once: a return to the map (back from the cup's list) only points at the flag again.
        if (NUFStepState() == static_cast<int>(NUFSinglePlayerPathContext::SPPSpFlowState::GoToSpMenu)) {
            LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, -1);
            NUFStepState(NUFStepState() + 1);
        }
        break;
    }
    case SinglePlayerProgress::Feed:
        // Locks the flags and mode buttons while the story is on screen. ForceIntoTeamButton
        // repeats the lock once the story has closed.
        m_multiplayerInteractables.Interactable(false);
        ShowDimmerUnderHud(m_darkenator.Get());
        LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, -1);
        break;
    case SinglePlayerProgress::Multiplayer:
        // Returns before anything is locked or stored, so the map stays usable and a later visit
        // tests the conditions again.
        if (NextCampaignMatchIndex() < MULTIPLAYER_MIN_NEXT_MATCH || ShownFameLevel() < MULTIPLAYER_MIN_SHOWN_FAME)
            return;
        if (!IsOnline()) {
            // Offline, the path is marked as done instead of waiting for a connection. The return
            // comes before DisableScroll, so the map can still be scrolled.
            SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, MAIN_PATH_DONE);
            return;
        }
        DisableScroll();
        // Held at the multiplayer button's sub-step: a second visit must not pass it, since the
        // play menu knows no later one.
        NUFStepState(static_cast<int>(MpState::GoToMpMenu));
        LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, -1);
        break;
    default:
        break;
    }
}

// Second half of the steps that open with a story: the finger appears only after the text is gone.
// SpFlow has no case because its finger is already placed when the intro ends.
void NUFSinglePlayerCampaignScene::OnStoryWindowClosed()
{
    switch (CurrentSinglePlayerProgress()) {
    case SinglePlayerProgress::Draft:
        if (!DraftIsPlayMenuState())
            return;
        PointAtTab(HUDForeground::Draft);
        break;
    case SinglePlayerProgress::Feed:
        if (FeedIsGoToFeedMenuState())
            ForceIntoTeamButton();
        break;
    case SinglePlayerProgress::Multiplayer:
        // Repeats the match check because this listener is registered in Awake, whether or not the
        // intro handler went on to launch the story.
        if (NextCampaignMatchIndex() < MULTIPLAYER_MIN_NEXT_MATCH)
            return;
        // Awake creates no finger for this step, so it must exist before ForceIntoPlayButton
        // points it at the tab.
        InitFinger(HudRect());
        ForceIntoPlayButton();
        break;
    default:
        break;
    }
}

void NUFSinglePlayerCampaignScene::ForceIntoTeamButton()
{
    // The tab must answer whatever an earlier screen left the HUD as.
    SetHudInteractable(true);
    // The narrower locks come after the HUD as a whole is switched on. Of the four tabs one stays
    // on, for the finger to lead to; OnTeamButtonClicked switches all four on again.
    SetTopTrayInteractable(false);
    SetTabsInteractable(false, true, false, false);
    m_multiplayerInteractables.Interactable(false);
    PointAtTab(HUDForeground::Team);
}

void NUFSinglePlayerCampaignScene::ForceIntoPlayButton()
{
    // The dimmer goes under the HUD before the finger is aimed at the tab. Unlike
    // ForceIntoTeamButton, this does not change which tabs respond.
    ShowDimmerUnderHud(m_darkenator.Get());
    PointAtTab(HUDForeground::Play);
}

void NUFSinglePlayerCampaignScene::DestroyDimmer()
{
    if (engine::SceneObject* dimmer = m_darkenator.Get())
        engine::Object::Destroy(dimmer);
    // Clearing the reference makes a second call harmless, such as RemoveListeners running after a
    // click has already removed the dimmer.
    m_darkenator = {};
}

void NUFSinglePlayerCampaignScene::OnDraftButtonClicked()
{
    // The lesson reacts to one click only, so the handler unregisters itself first. It then takes
    // down the guidance and sets no path progress of its own.
    if (engine::ui::Button* tab = TabButton(HUDForeground::Draft))
        tab->OnClick().RemoveListener(this, &NUFSinglePlayerCampaignScene::OnDraftButtonClicked);
    DestroyFinger();
    DestroyDimmer();
    ResetDrawOrder(TabObject(HUDForeground::Draft));
}

void NUFSinglePlayerCampaignScene::OnTeamButtonClicked()
{
    if (engine::ui::Button* tab = TabButton(HUDForeground::Team))
        tab->OnClick().RemoveListener(this, &NUFSinglePlayerCampaignScene::OnTeamButtonClicked);
    // Undoes the tab lock from ForceIntoTeamButton; without it the other three tabs would stay off
    // after the lesson.
    SetTabsInteractable(true, true, true, true);
    DestroyFinger();
    DestroyDimmer();
    ResetDrawOrder(TabObject(HUDForeground::Team));
}

void NUFSinglePlayerCampaignScene::OnPlayButtonClicked()
{
    if (engine::ui::Button* tab = TabButton(HUDForeground::Play))
        tab->OnClick().RemoveListener(this, &NUFSinglePlayerCampaignScene::OnPlayButtonClicked);
    // The finger and dimmer were put up by OnStoryWindowClosed through ForceIntoPlayButton. The
    // tab's draw order is reset once both are gone.
    DestroyFinger();
    DestroyDimmer();
    ResetDrawOrder(TabObject(HUDForeground::Play));
}

void NUFSinglePlayerCampaignScene::OnFirstFlagClicked()
{
    if (UICupFlag* flag = m_firstFlag.Get())
        if (engine::ui::Button* button = flag->Button())
            button->OnClick().RemoveListener(this, &NUFSinglePlayerCampaignScene::OnFirstFlagClicked);
    // Ends the lock that the intro handler set when it pointed at the flag.
    SetHudInteractable(true);
    // Closes the story popup if it is still on screen; once it has closed, a back press would
    // leave the map instead.
    if (StoryManager* story = StoryManager::Current(); story && !story->Closing())
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->BackPressed();
}

void NUFSinglePlayerCampaignScene::RemoveListeners()
{
    StopListeningToIntro();
    // A dimmer moved under the HUD outlives the screen.
    if (IsUnderHud(m_darkenator.Get()))
        DestroyDimmer();
    // SpFlow is the one step set up in Awake without ListenToStoryEvents, so the base removal is
    // skipped for it. The test needs the saved value because the live progress can move on while
    // the map is open, as in the offline case.
    if (m_initialSinglePlayerProgress != SinglePlayerProgress::SpFlow)
        NUFControllerBase::RemoveListeners();
    // The HUD outlives the map: its tabs must not keep a listener of a destroyed script.
    if (engine::ui::Button* tab = TabButton(HUDForeground::Draft))
        tab->OnClick().RemoveListener(this, &NUFSinglePlayerCampaignScene::OnDraftButtonClicked);
    if (engine::ui::Button* tab = TabButton(HUDForeground::Team))
        tab->OnClick().RemoveListener(this, &NUFSinglePlayerCampaignScene::OnTeamButtonClicked);
    if (engine::ui::Button* tab = TabButton(HUDForeground::Play))
        tab->OnClick().RemoveListener(this, &NUFSinglePlayerCampaignScene::OnPlayButtonClicked);
}

// The cup's match list.

NUFCupMatchSelectMenuScene* NUFCupMatchSelectMenuScene::AddToCupMatchSelect(engine::SceneObject& root, CupMatchSelectScreen& screen)
{
    auto* script = engine::ui::CreateUIObject(OBJECT_NAME, root.GetTransform())->AddComponent<NUFCupMatchSelectMenuScene>();
    script->m_screenRoot = engine::Ref<engine::SceneObject>(&root);
    script->m_fingerCanvasParent = engine::Ref<engine::Transform>(root.GetTransform());
    script->m_windowTransitions = engine::Ref<UIChangeSceneAnimated>(FindWindow(&root));
    // SECOND_MATCH is a zero-based index, so the screen must have at least two match buttons here.
    const CupMatchSelectScreen::UIMatchButton& second = screen.m_matchButtons[SECOND_MATCH];
    script->m_match01Button = second.GoldButton;
    script->m_match01OtherButton = second.Button;
    // The finger aims at the gold button's parent, not at the button, so the target does not
    // depend on which of the row's two looks is showing.
    if (engine::ui::Button* gold = second.GoldButton.Get())
        script->m_match01Rect = engine::Ref<engine::ui::RectTransform>(RectOf(gold->GetSceneObject()->GetTransform()->Parent()->GetSceneObject()));
    // Collects both looks of every row except the second, skipping null buttons. With four rows,
    // rows 0, 2 and 3 give up to six entries, and only row 1 stays clickable during the lesson.
    for (std::size_t i = 0; i < screen.m_matchButtons.size(); ++i) {
        if (i == SECOND_MATCH)
            continue;
        for (const auto& button : {screen.m_matchButtons[i].Button, screen.m_matchButtons[i].GoldButton})
            if (engine::ui::Button* live = button.Get())
                script->m_spFlowInteractables.NonInteractableParents.emplace_back(live->GetSceneObject());
    }
    return script;
}

void NUFCupMatchSelectMenuScene::Awake()
{
    NUFScreenScript<NUFCupMatchSelectMenuScene>::Awake();
    // Outside the campaign step the list gets no finger, lock or listener.
    if (!ShouldPerformSpFlowStep())
        return;
    Initialized(true);
    // If the stadium camera is of another type the cast gives null, and the intro handler then
    // places the finger without touching a camera.
    if (AppManager* app = FindSingleton<AppManager>())
        m_fingerCamera = engine::Ref<engine::Camera>(dynamic_cast<engine::Camera*>(app->BackgroundStadiumCamera()));
    InitFinger();
    ListenToIntro();
    // Either look may be the one on screen, so both lead to the same handler.
    for (const auto& button : {m_match01Button, m_match01OtherButton})
        if (engine::ui::Button* live = button.Get())
            live->OnClick().AddListener(this, &NUFCupMatchSelectMenuScene::OnSecondMatchClicked);
}

void NUFCupMatchSelectMenuScene::OnWindowIntroAnimFinished()
{
    LogStep(ANALYTICS_SECOND_MATCH);
    SetScreenInteractable(&m_spFlowInteractables, false);
    // The placement must not depend on the background stadium's camera angle.
    engine::Camera* camera = m_fingerCamera.Get();
    // Read before the camera is turned, so that the exact rotation can be put back. Without a
    // camera the value is not used.
    const engine::Quaternion rotation = camera ? camera->GetSceneObject()->GetTransform()->Rotation() : engine::Quaternion::Identity();
    if (camera)
        camera->GetSceneObject()->GetTransform()->SetRotation(engine::Quaternion::Identity());
    PointAt(m_match01Rect.Get(), TAB_ANCHOR);
    // Restored straight after PointAt, so the stadium view is turned only for the length of that
    // call.
    if (camera)
        camera->GetSceneObject()->GetTransform()->SetRotation(rotation);
    // The finger stays only if match 1 is next. For a player who has already won it the index is
    // 2, so the finger just placed is removed and the progress jumps to Feed. The confirm screen
    // then skips its own lesson, since it checks for SpFlow.
    if (NextCampaignMatchIndex() != SECOND_MATCH) {
        DestroyFinger();
        SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, FEED_STEP);
        // The lesson is over: the list and the HUD must not stay locked for the screens after it.
        SetScreenInteractable(&m_spFlowInteractables, true);
    }
}

void NUFCupMatchSelectMenuScene::OnSecondMatchClicked()
{
    DestroyFinger();
    SetHudInteractable(true);
    // A click on one look unregisters both, so the handler cannot run again from the other.
    for (const auto& button : {m_match01Button, m_match01OtherButton})
        if (engine::ui::Button* live = button.Get())
            live->OnClick().RemoveListener(this, &NUFCupMatchSelectMenuScene::OnSecondMatchClicked);
}

// Unlike the map script, this one never calls ListenToStoryEvents, so only the intro listener is
// stopped here.
void NUFCupMatchSelectMenuScene::RemoveListeners() { StopListeningToIntro(); }

// The confirm-match screen.

NUFConfirmMatchMenuScene* NUFConfirmMatchMenuScene::AddToConfirmMatch(engine::SceneObject& root, engine::ui::Button& playButton)
{
    auto* script = engine::ui::CreateUIObject(OBJECT_NAME, root.GetTransform())->AddComponent<NUFConfirmMatchMenuScene>();
    script->m_screenRoot = engine::Ref<engine::SceneObject>(&root);
    script->m_fingerCanvasParent = engine::Ref<engine::Transform>(root.GetTransform());
    script->m_windowTransitions = engine::Ref<UIChangeSceneAnimated>(FindWindow(&root));
    script->m_playButton = engine::Ref<engine::ui::Button>(&playButton);
    script->m_playButtonRect = engine::Ref<engine::ui::RectTransform>(RectOf(playButton.GetSceneObject()));
    return script;
}

void NUFConfirmMatchMenuScene::Awake()
{
    NUFScreenScript<NUFConfirmMatchMenuScene>::Awake();
    if (!ShouldPerformSpFlowStep())
        return;
    InitFinger();
    // Comes after the step check, so matches outside the campaign step keep their normal energy
    // check. Doing it in Awake means the match is already free when play is pressed.
    MakeNextMatchFree();
    ListenToIntro();
    if (engine::ui::Button* play = m_playButton.Get())
        play->OnClick().AddListener(this, &NUFConfirmMatchMenuScene::OnPlayButtonClicked);
    Initialized(true);
}

void NUFConfirmMatchMenuScene::OnWindowIntroAnimFinished()
{
    LogStep(ANALYTICS_CONFIRM_MATCH);
    // The factory adds nothing to this list, so the play button is not among its entries.
    // OnPlayButtonClicked switches the HUD back on.
    SetScreenInteractable(&m_spFlowInteractables, false);
    if (NUFFinger* finger = Finger())
        if (engine::ui::RectTransform* target = m_playButtonRect.Get())
            finger->Setup(target, LEFT_EDGE_ANCHOR);
    if (engine::Camera* camera = m_fingerCamera.Get())
        if (auto* animator = camera->GetSceneObject()->GetComponent<engine::Animator>())
            animator->SetEnabled(true);
    StartCoroutine(TapAfterDelay());
}

engine::Routine NUFConfirmMatchMenuScene::TapAfterDelay()
{
    co_yield engine::WaitForSeconds{TAP_DELAY};
    // The finger is looked up after the wait, not before it: the player may press play within the
    // 0.4 seconds, and OnPlayButtonClicked destroys the finger.
    if (NUFFinger* finger = Finger())
        finger->StartFingerTap();
}

void NUFConfirmMatchMenuScene::OnPlayButtonClicked()
{
    LogStep(ANALYTICS_CONFIRM_PLAY);
    DestroyFinger();
    SetHudInteractable(true);
    // Unregisters after the first press, so the step is logged once even if the button is pressed
    // again.
    if (engine::ui::Button* play = m_playButton.Get())
        play->OnClick().RemoveListener(this, &NUFConfirmMatchMenuScene::OnPlayButtonClicked);
}

void NUFConfirmMatchMenuScene::RemoveListeners() { StopListeningToIntro(); }
