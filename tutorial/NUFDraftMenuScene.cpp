/*
 * Guides a new player through two steps on the draft menu: the stored path progress picks the
 * step, and the step state tells how far it has got. In the draft step the end of the window's
 * intro locks the menu and starts a story, whose closing points the finger at the premium draft;
 * pressing that moves the path to the line-up step. There a second story ends with the HUD's team
 * tab as the one tab left open. Awake attaches the listeners of the step that applies, and
 * RemoveListeners detaches those of both.
 */
#include "tutorial/NUFDraftMenuScene.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "economy/drafts/UIDraftMenu.h"

namespace {

using namespace NUFScreenTools;

constexpr int ANALYTICS_DRAFT_MENU = 17;
constexpr int ANALYTICS_PREMIUM_STORY_CLOSED = 18;
constexpr int ANALYTICS_PREMIUM_DRAFT = 19;
constexpr int ANALYTICS_LINE_UP_STORY_CLOSED = 20;
constexpr int TEAM_LINEUP_STEP = static_cast<int>(NUFSinglePlayerPathContext::SinglePlayerProgress::TeamLineup);
const engine::Vector3 BUTTON_ANCHOR{0.75f, 0.5f, 0.0f};

engine::SceneObject* TeamTab()
{
    engine::ui::Button* button = TabButton(HUDForeground::Team);
    return button ? button->GetSceneObject() : nullptr;
}

void SetHudInteractable(bool interactable)
{
    if (UIHUDManager* hud = Hud())
        hud->Interactable(interactable);
}

}  // namespace

NUFDraftMenuScene* NUFDraftMenuScene::AddToDraftMenu(engine::SceneObject& root, UIDraftMenu& menu, engine::SceneObject& window,
                                                     engine::SceneObject& premiumSection)
{
    auto* script = engine::ui::CreateUIObject(OBJECT_NAME, root.GetTransform())->AddComponent<NUFDraftMenuScene>();
    // With the root inactive, Awake waits until these fields are filled; on an active root it
    // would run inside AddComponent and find no buttons to listen to.
    script->m_screenRoot = engine::Ref<engine::SceneObject>(&root);
    script->m_fingerCanvasParent = engine::Ref<engine::Transform>(root.GetTransform());
    script->m_windowTransitions = engine::Ref<UIChangeSceneAnimated>(FindWindow(&root));
    for (const auto& node : {menu.m_btnDraft, menu.m_btnDraftFree, menu.m_btnDraftFreeGold})
        if (engine::SceneObject* live = node.Get())
            script->m_premiumDraftButtons.emplace_back(live->GetComponent<engine::ui::Button>());
    engine::Transform* sections = window.GetTransform();
    for (int i = 0; i < sections->ChildCount(); ++i) {
        engine::SceneObject* section = sections->GetChild(i)->GetSceneObject();
        // The draft step leaves the premium section out of its lock, while the line-up step below
        // locks the whole window.
        if (section != &premiumSection)
            script->m_draftInteractables.NonInteractableParents.emplace_back(section);
    }
    script->m_teamLineupInteractables.NonInteractableParents = {engine::Ref<engine::SceneObject>(&window)};
    return script;
}

// Prefers the button now visible and otherwise falls back to the first live one: with paid hidden
// and free shown it returns free, with all of them hidden it returns paid. None is returned when
// no button is live.
engine::ui::Button* NUFDraftMenuScene::PremiumDraftButton() const
{
    engine::ui::Button* first = nullptr;
    for (const auto& button : m_premiumDraftButtons)
        if (engine::ui::Button* live = button.Get()) {
            if (live->GetSceneObject()->ActiveInHierarchy())
                return live;
            if (!first)
                first = live;
        }
    return first;
}

void NUFDraftMenuScene::Awake()
{
    NUFScreenScript<NUFPlayMenuScene>::Awake();
    if (ShouldPerformDraftStep()) {
        m_draftInteractables.Interactable(false);
        InitFinger();
        ListenToIntro();
        ListenToStoryEvents();
        // Every variant gets the listener, since the one on show is not settled here.
        for (const auto& button : m_premiumDraftButtons)
            if (engine::ui::Button* live = button.Get())
                live->OnClick().AddListener(this, &NUFDraftMenuScene::OnPremiumDraftButtonClicked);
        Initialized(true);
    } else if (ShouldPerformTeamLineupStep()) {
        m_draftInteractables.Interactable(false);
        // The finger is set up on the HUD's rect because this step's target, the team tab, belongs
        // to the HUD and not to this menu.
        InitFinger(HudRect());
        ListenToIntro();
        ListenToStoryEvents();
        if (engine::ui::Button* tab = TabButton(HUDForeground::Team))
            tab->OnClick().AddListener(this, &NUFDraftMenuScene::OnTeamButtonClicked);
        Initialized(true);
    }
}

void NUFDraftMenuScene::OnWindowIntroAnimFinished()
{
    if (ShouldPerformDraftStep() && DraftIsPlayMenuState()) {
        LogStep(ANALYTICS_DRAFT_MENU);
        m_draftInteractables.Interactable(false);
        SetHudInteractable(false);
        // Moving the state on makes a repeated intro event fall through. It happens before the
        // story is launched here but after it in the line-up branch, so the launch runs under a
        // different state in each.
        NUFStepState(static_cast<int>(DraftState::DraftMenu));
        LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, -1);
    } else if (ShouldPerformTeamLineupStep() && TeamLineupIsPlayerDraftedState()) {
        SetHudInteractable(false);
        m_teamLineupInteractables.Interactable(false);
        LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, -1);
        NUFStepState(static_cast<int>(TeamLineupState::GoToTeamSelect));
    }
}

void NUFDraftMenuScene::OnStoryWindowClosed()
{
    if (ShouldPerformDraftStep() && DraftIsDraftMenuState()) {
        LogStep(ANALYTICS_PREMIUM_STORY_CLOSED);
        engine::ui::Button* premium = PremiumDraftButton();
        PointAt(premium ? RectOf(premium->GetSceneObject()) : nullptr, BUTTON_ANCHOR);
        // The press must be able to land, whatever state the button was left in.
        if (premium)
            premium->SetInteractable(true);
    } else if (ShouldPerformTeamLineupStep() && TeamLineupIsGoToTeamSelectState()) {
        LogStep(ANALYTICS_LINE_UP_STORY_CLOSED);
        ForceIntoTeamButton();
    }
}

void NUFDraftMenuScene::ForceIntoTeamButton()
{
    // The HUD has been locked since the intro, so it is opened as a whole first and then narrowed
    // down to the team tab.
    SetHudInteractable(true);
    SetTopTrayInteractable(false);
    SetTabsInteractable(false, true, false, false);
    m_teamLineupInteractables.Interactable(false);
    PointAt(RectOf(TeamTab()), BUTTON_ANCHOR);
    LiftTarget(TeamTab(), FingerObject());
}

void NUFDraftMenuScene::OnPremiumDraftButtonClicked()
{
    // Before the story has closed the press does not count.
    if (!ShouldPerformDraftStep() || !DraftIsDraftMenuState())
        return;
    LogStep(ANALYTICS_PREMIUM_DRAFT);
    // Leaving the DraftMenu state also makes a second press return at the check above.
    NUFStepState(NUFStepState() + 1);
    SetHudInteractable(true);
    SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, TEAM_LINEUP_STEP);
}

void NUFDraftMenuScene::OnTeamButtonClicked()
{
    // Takes back what ForceIntoTeamButton set up: the tray and tab locks, the finger and the tab's
    // raised draw order.
    SetTopTrayInteractable(true);
    SetTabsInteractable(true, true, true, true);
    SetHudInteractable(false);
    DestroyFinger();
    ResetDrawOrder(TeamTab());
}

void NUFDraftMenuScene::RemoveListeners()
{
    // Does not ask which step is current, because the progress may have changed since Awake: a
    // premium draft press has already moved it to the line-up.
    StopListeningToIntro();
    NUFControllerBase::RemoveListeners();
    for (const auto& button : m_premiumDraftButtons)
        if (engine::ui::Button* live = button.Get())
            live->OnClick().RemoveListener(this, &NUFDraftMenuScene::OnPremiumDraftButtonClicked);
    // The HUD outlives the menu: its tab must not keep a listener of a destroyed script.
    if (engine::ui::Button* tab = TabButton(HUDForeground::Team))
        tab->OnClick().RemoveListener(this, &NUFDraftMenuScene::OnTeamButtonClicked);
}
