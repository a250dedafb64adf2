/*
 * Guides the player through the main tutorial path on the play menu. AddToPlayMenu builds the
 * script and its lists of controls to lock; Awake hooks listeners for the current step, and the
 * end of the window intro then locks controls, opens a story or points the finger at a button.
 * Where a story opens, the finger follows once it closes, and the click handlers take it away.
 * RemoveListeners picks its clean-up by the step remembered in Awake. Start separately runs the
 * store path, which uses another slot of the same progress array.
 */
#include "tutorial/NUFPlayMenuScene.h"

#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "menus/playmenu/PlayMenuLuaFunctions.h"
#include "storage/SaveManager.h"

namespace {

using namespace NUFScreenTools;

constexpr int ANALYTICS_NEED_A_STAR = 16;
constexpr int ANALYTICS_GO_TO_GAME_MODES = 25;
constexpr int MAIN_PATH_DONE = static_cast<int>(NUFSinglePlayerPathContext::SinglePlayerProgress::NumSinglePlayerProgressSteps);
const engine::Vector3 CENTRE_ANCHOR{0.5f, 0.5f, 0.0f};

// A button counts as shown only if it still exists, is active along with its parents, and is
// enabled itself; an empty reference gives false.
bool Shown(const engine::Ref<engine::ui::Button>& button)
{
    const engine::ui::Button* live = button.Get();
    return live && live->GetSceneObject()->ActiveInHierarchy() && live->Enabled();
}

}  // namespace

NUFPlayMenuScene* NUFPlayMenuScene::AddToPlayMenu(engine::SceneObject& root, PlayMenuLuaFunctions& menu)
{
    auto* script = engine::ui::CreateUIObject(OBJECT_NAME, root.GetTransform())->AddComponent<NUFPlayMenuScene>();
    script->m_screenRoot = engine::Ref<engine::SceneObject>(&root);
    script->m_fingerCanvasParent = engine::Ref<engine::Transform>(root.GetTransform());
    script->m_windowTransitions = engine::Ref<UIChangeSceneAnimated>(FindWindow(&root));
    script->m_darkenator = engine::Ref<engine::SceneObject>(CreateDimmer(root));
    if (engine::SceneObject* campaign = menu.m_campaignButton.Get()) {
        script->m_playButton = engine::Ref<engine::ui::Button>(campaign->GetComponent<engine::ui::Button>());
        script->m_playButtonImage = engine::Ref<engine::ui::RectTransform>(RectOf(campaign));
    }
    if (engine::SceneObject* tournament = menu.m_mpNodeTournament.Get()) {
        script->m_multiplayerButton = engine::Ref<engine::ui::Button>(tournament->GetComponent<engine::ui::Button>());
        script->m_multiplayerButtonRect = engine::Ref<engine::ui::RectTransform>(RectOf(tournament->GetTransform()->Parent()->GetSceneObject()));
    }
    if (engine::SceneObject* grand = menu.m_mpNodeGrandTournament.Get())
        script->m_multiplayerGrandTournamentButton = engine::Ref<engine::ui::Button>(grand->GetComponent<engine::ui::Button>());
    // Everything of the hub but the control that each step points at.
    std::vector<engine::Ref<engine::SceneObject>> others{menu.m_dailyCupButton, menu.m_achievementsButton};
    if (engine::ui::Button* tours = menu.m_toursButton.Get())
        others.emplace_back(tours->GetSceneObject());
    if (engine::SceneObject* buttons = menu.m_buttonsParent.Get())
        if (engine::Transform* events = buttons->GetTransform()->Find("DailyEvents"))
            others.emplace_back(events->GetSceneObject());
    const engine::Ref<engine::SceneObject> multiplayerNode(script->m_multiplayerButtonRect ? script->m_multiplayerButtonRect.Get()->GetSceneObject()
                                                                                          : nullptr);
    // The two lists differ in one entry: the single-player step locks the multiplayer node and
    // leaves the campaign button out, and the multiplayer step does the reverse.
    script->m_spFlowInteractables.NonInteractableParents = others;
    script->m_spFlowInteractables.NonInteractableParents.push_back(multiplayerNode);
    script->m_multiplayerInteractables.NonInteractableParents = others;
    script->m_multiplayerInteractables.NonInteractableParents.push_back(menu.m_campaignButton);
    // These steps point at a HUD tab, so the hub's whole button parent is locked instead of picked
    // controls.
    for (NUFInteractablesInfo* all : {&script->m_teamLineupInteractables, &script->m_feedInteractables})
        all->NonInteractableParents = {menu.m_buttonsParent, menu.m_achievementsButton};
    return script;
}

bool NUFPlayMenuScene::ShouldPerformStorePath()
{
    const auto* progress = NUFPathProgress();
    // Only 1 means closed: 0 (not armed) and 2 (armed) both count as open. A null array gives
    // false, so nothing is started.
    return progress && (*progress)[static_cast<std::size_t>(NUFPathIndex::PathStore)] != 1;
}

void NUFPlayMenuScene::Awake()
{
    NUFScreenScript<NUFPlayMenuScene>::Awake();
    // Kept because the progress can move on while the screen lives, for instance to MAIN_PATH_DONE
    // in the multiplayer step; RemoveListeners must still clean up for the step that was hooked
    // here.
    m_initialSinglePlayerProgress = CurrentSinglePlayerProgress();
    switch (m_initialSinglePlayerProgress) {
    case SinglePlayerProgress::Draft:
        InitFinger(HudRect());
        ListenToIntro();
        ListenToStoryEvents();
        if (engine::ui::Button* tab = TabButton(HUDForeground::Draft))
            tab->OnClick().AddListener(this, &NUFPlayMenuScene::OnDraftButtonClicked);
        GrantPremiumDraftTokenIfMissing();
        break;
    case SinglePlayerProgress::TeamLineup:
    case SinglePlayerProgress::Feed:
        InitFinger(HudRect());
        ListenToIntro();
        ListenToStoryEvents();
        if (engine::ui::Button* tab = TabButton(HUDForeground::Team))
            tab->OnClick().AddListener(this, &NUFPlayMenuScene::OnTeamButtonClicked);
        break;
    case SinglePlayerProgress::SpFlow:
        InitFinger();
        ListenToIntro();
        if (engine::ui::Button* play = m_playButton.Get())
            play->OnClick().AddListener(this, &NUFPlayMenuScene::OnPlayClicked);
        break;
    case SinglePlayerProgress::Multiplayer:
        // No finger is made yet, since this step may end without pointing at anything; it is
        // created just before it is needed.
        ListenToIntro();
        ListenToStoryEvents();
        break;
    default:
        return;
    }
    Initialized(true);
}

void NUFPlayMenuScene::Start()
{
    NUFScreenScript<NUFPlayMenuScene>::Start();
    RunStorePath();
}

void NUFPlayMenuScene::RunStorePath()
{
    auto* progress = NUFPathProgress();
    // The next match index must be above 1. With an index of 2 and the slot at 0, this visit
    // writes 2 and saves, the next one opens the popup, and NUFStore then sets the slot to 1, so
    // later visits return here. Until the popup's intro has finished the slot stays 2, and another
    // visit opens it again.
    if (!progress || !ShouldPerformStorePath() || NextCampaignMatchIndex() <= 1)
        return;
    std::int32_t& store = (*progress)[static_cast<std::size_t>(NUFPathIndex::PathStore)];
    if (store == 0) {
        // Armed now; the popup comes on the next visit.
        store = 2;
        if (SaveManager* save = FindSingleton<SaveManager>())
            save->SaveUserData();
        return;
    }
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(STORE_POPUP);
}

void NUFPlayMenuScene::OnWindowIntroAnimFinished()
{
    switch (CurrentSinglePlayerProgress()) {
    case SinglePlayerProgress::Draft:
        if (!DraftIsPlayMenuState())
            return;
        LogStep(ANALYTICS_NEED_A_STAR);
        LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, -1);
        ShowDimmerUnderHud(m_darkenator.Get());
        break;
    case SinglePlayerProgress::TeamLineup:
        if (TeamLineupIsPlayerDraftedState())
            NUFStepState(static_cast<int>(NUFSinglePlayerPathContext::SPPTeamLineupState::GoToTeamSelect));
        // Runs whether or not the state was just advanced, so a player who left without tapping
        // the tab is led to it again on return.
        ForceIntoTeamButton();
        break;
    case SinglePlayerProgress::SpFlow:
        SetScreenInteractable(&m_spFlowInteractables, false);
        LogStep(ANALYTICS_GO_TO_GAME_MODES);
        // Enabled after the lock, so that the lock cannot leave the button under the finger dead.
        if (engine::ui::Button* play = m_playButton.Get())
            play->SetInteractable(true);
        PointAt(m_playButtonImage.Get(), CENTRE_ANCHOR);
        break;
    case SinglePlayerProgress::Feed:
        m_feedInteractables.Interactable(false);
        ShowDimmerUnderHud(m_darkenator.Get());
        LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, -1);
        break;
    case SinglePlayerProgress::Multiplayer:
        if (MultiplayerIsOfflineState()) {
            // Both minimums must be met; falling short of either leaves the state as it is, so the
            // test is repeated on the next visit.
            if (NextCampaignMatchIndex() < MULTIPLAYER_MIN_NEXT_MATCH || ShownFameLevel() < MULTIPLAYER_MIN_SHOWN_FAME)
                return;
            // When offline the lesson is dropped, not postponed: the whole main path is marked
            // done.
            if (!IsOnline()) {
                SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, MAIN_PATH_DONE);
                return;
            }
            // Set before the story opens, because OnStoryWindowClosed goes on to the button only
            // in the GoToMpMenu state. On a later visit in that state the branch below skips the
            // story and points straight at the button.
            NUFStepState(static_cast<int>(MpState::GoToMpMenu));
            LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, -1);
        } else if (MultiplayerIsGoToMpMenuState()) {
            InitFinger();
            ForceIntoMultiplayerButton();
        }
        break;
    default:
        break;
    }
}

void NUFPlayMenuScene::OnStoryWindowClosed()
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
        if (!MultiplayerIsGoToMpMenuState())
            return;
        if (!Finger())
            InitFinger();
        ForceIntoMultiplayerButton();
        break;
    default:
        break;
    }
}

void NUFPlayMenuScene::ForceIntoTeamButton()
{
    // The tab must answer whatever an earlier screen left the HUD as.
    if (UIHUDManager* hud = Hud())
        hud->Interactable(true);
    // The order counts: the HUD is switched on as a whole first, then the tray and tabs are
    // narrowed down, so these locks have the last word. OnTeamButtonClicked lifts them again.
    SetTopTrayInteractable(false);
    SetTabsInteractable(false, true, false, false);
    m_teamLineupInteractables.Interactable(false);
    PointAtTab(HUDForeground::Team);
}

void NUFPlayMenuScene::ForceIntoMultiplayerButton()
{
    // With neither button on view there is nothing to tap, so the path ends here instead of
    // locking the hub around a missing target.
    if (!Shown(m_multiplayerButton) && !Shown(m_multiplayerGrandTournamentButton)) {
        SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, MAIN_PATH_DONE);
        return;
    }
    // The plain multiplayer button wins if both are shown. Shown has just found the chosen one
    // alive, which is why it is used below without a null check.
    m_multiplayerListened = Shown(m_multiplayerButton) ? m_multiplayerButton : m_multiplayerGrandTournamentButton;
    m_multiplayerListened.Get()->OnClick().AddListener(this, &NUFPlayMenuScene::OnMultiplayerClicked);
    SetScreenInteractable(&m_multiplayerInteractables, false);
    // On the button itself: the panel around it takes no tap where the finger would point.
    PointAt(RectOf(m_multiplayerListened.Get()->GetSceneObject()), TAB_ANCHOR);
}

void NUFPlayMenuScene::DestroyDimmer()
{
    if (engine::SceneObject* dimmer = m_darkenator.Get())
        engine::Object::Destroy(dimmer);
    // Cleared so that a second call finds no dimmer to destroy.
    m_darkenator = {};
}

void NUFPlayMenuScene::OnDraftButtonClicked()
{
    DestroyFinger();
    DestroyDimmer();
    // The draft menu takes the step over.
    if (UIHUDManager* hud = Hud())
        hud->Interactable(false);
    ResetDrawOrder(TabObject(HUDForeground::Draft));
}

void NUFPlayMenuScene::OnTeamButtonClicked()
{
    if (engine::ui::Button* tab = TabButton(HUDForeground::Team))
        tab->OnClick().RemoveListener(this, &NUFPlayMenuScene::OnTeamButtonClicked);
    SetTopTrayInteractable(true);
    SetTabsInteractable(true, true, true, true);
    DestroyFinger();
    // Of the two steps that hook this handler, only Feed moves the dimmer under the HUD; in
    // TeamLineup it is left where it was created, under the screen root.
    if (IsUnderHud(m_darkenator.Get()))
        DestroyDimmer();
    ResetDrawOrder(TabObject(HUDForeground::Team));
}

void NUFPlayMenuScene::OnPlayClicked()
{
    DestroyFinger();
    if (engine::ui::Button* play = m_playButton.Get())
        play->OnClick().RemoveListener(this, &NUFPlayMenuScene::OnPlayClicked);
}

void NUFPlayMenuScene::OnMultiplayerClicked()
{
    if (engine::ui::Button* button = m_multiplayerButton.Get())
        button->OnClick().RemoveListener(this, &NUFPlayMenuScene::OnMultiplayerClicked);
    DestroyFinger();
    // The lesson ends here: the HUD and the hub's other buttons answer again, wherever the
    // multiplayer button leads (or if it leads nowhere).
    SetScreenInteractable(&m_multiplayerInteractables, true);
    // Only a path still waiting in the GoToMpMenu state is marked done; in another state the click
    // writes no progress.
    if (ShouldPerformMultiplayerStep() && MultiplayerIsGoToMpMenuState())
        SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, MAIN_PATH_DONE);
}

void NUFPlayMenuScene::RemoveListeners()
{
    StopListeningToIntro();
    // A dimmer moved under the HUD outlives the screen.
    if (IsUnderHud(m_darkenator.Get()))
        DestroyDimmer();
    switch (m_initialSinglePlayerProgress) {
    case SinglePlayerProgress::Draft:
        // The qualified name picks the base version; a plain call would enter this override again
        // without end. It is made for the steps whose Awake listened to story events, which SpFlow
        // does not.
        NUFControllerBase::RemoveListeners();
        if (engine::ui::Button* tab = TabButton(HUDForeground::Draft))
            tab->OnClick().RemoveListener(this, &NUFPlayMenuScene::OnDraftButtonClicked);
        break;
    case SinglePlayerProgress::TeamLineup:
    case SinglePlayerProgress::Feed:
        // The HUD outlives the screen, so its tab must not keep a listener of a destroyed script.
        NUFControllerBase::RemoveListeners();
        if (engine::ui::Button* tab = TabButton(HUDForeground::Team))
            tab->OnClick().RemoveListener(this, &NUFPlayMenuScene::OnTeamButtonClicked);
        break;
    case SinglePlayerProgress::Multiplayer:
        NUFControllerBase::RemoveListeners();
        break;
    default:
        break;
    }
}
