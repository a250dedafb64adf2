#pragma once

#include "engine/Ref.h"
#include "tutorial/NUFScreenScript.h"

class PlayMenuLuaFunctions;
namespace engine {
class SceneObject;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

/// The new-user flow's script of the play menu: it leads the draft, line-up, campaign, feed and
/// multiplayer steps from the hub (to the HUD's draft tab, the team tab twice, the play button and
/// the multiplayer button) and runs the store side path. Main thread only.
class NUFPlayMenuScene : public NUFScreenScript<NUFPlayMenuScene>
{
public:
    using DraftState = NUFSinglePlayerPathContext::SPPDraftState;
    using MpState = NUFSinglePlayerPathContext::SPPMpState;

    static constexpr const char* OBJECT_NAME = "NUFPlayMenuScene";
    static constexpr const char* STORE_POPUP = "StorePopupVip";
    static constexpr int MULTIPLAYER_MIN_NEXT_MATCH = 6;
    static constexpr int MULTIPLAYER_MIN_SHOWN_FAME = 5;

    /// The script under the hub's root, pointed at its buttons; call while the root is inactive.
    static NUFPlayMenuScene* AddToPlayMenu(engine::SceneObject& root, PlayMenuLuaFunctions& menu);

    static bool ShouldPerformDraftStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::Draft; }
    static bool ShouldPerformTeamLineupStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::TeamLineup; }
    static bool ShouldPerformSpFlowStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::SpFlow; }
    static bool ShouldPerformFeedStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::Feed; }
    static bool ShouldPerformMultiplayerStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::Multiplayer; }
    static bool ShouldPerformStorePath();
    static bool DraftIsPlayMenuState() { return NUFStepState() == 0; }
    static bool TeamLineupIsPlayerDraftedState() { return NUFStepState() == 0; }
    static bool FeedIsGoToFeedMenuState() { return NUFStepState() == 0; }
    static bool MultiplayerIsOfflineState() { return NUFStepState() == static_cast<int>(MpState::Offline); }
    static bool MultiplayerIsGoToMpMenuState() { return NUFStepState() == static_cast<int>(MpState::GoToMpMenu); }

    void OnWindowIntroAnimFinished() override;
    void OnStoryWindowClosed() override;
    void OnDraftButtonClicked();
    void OnTeamButtonClicked();
    void OnPlayClicked();
    void OnMultiplayerClicked();
    void ForceIntoTeamButton();
    void ForceIntoMultiplayerButton();

    SinglePlayerProgress InitialSinglePlayerProgress() const { return m_initialSinglePlayerProgress; }

    // Set up with the screen.
    NUFInteractablesInfo m_teamLineupInteractables, m_spFlowInteractables, m_feedInteractables, m_multiplayerInteractables;
    engine::Ref<engine::ui::Button> m_playButton;
    engine::Ref<engine::ui::RectTransform> m_playButtonImage;
    engine::Ref<engine::SceneObject> m_darkenator;
    engine::Ref<engine::ui::Button> m_multiplayerButton, m_multiplayerGrandTournamentButton;
    engine::Ref<engine::ui::RectTransform> m_multiplayerButtonRect;

protected:
    void Awake() override;
    void Start() override;
    void RemoveListeners() override;

private:
    void RunStorePath();
    void DestroyDimmer();

    SinglePlayerProgress m_initialSinglePlayerProgress = SinglePlayerProgress::EditTeam;
    engine::Ref<engine::ui::Button> m_multiplayerListened;
};
