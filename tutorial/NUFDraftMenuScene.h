#pragma once

#include <vector>

#include "engine/Ref.h"
#include "tutorial/NUFPlayMenuScene.h"

class UIDraftMenu;
namespace engine {
class SceneObject;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

/// The new-user flow's script of the draft menu: in the draft step a story explains premium
/// drafts and the finger points at the premium draft, whose press moves the main path to the
/// line-up; back from the reveal, a story sends the player to the HUD's team tab. It shares the
/// play menu script's slot without filling it. Main thread only.
class NUFDraftMenuScene : public NUFScreenScript<NUFPlayMenuScene>
{
public:
    using DraftState = NUFSinglePlayerPathContext::SPPDraftState;
    using TeamLineupState = NUFSinglePlayerPathContext::SPPTeamLineupState;

    static constexpr const char* OBJECT_NAME = "NUFDraftMenuScene";

    /// The script under the menu's root; call while the root is inactive.
    static NUFDraftMenuScene* AddToDraftMenu(engine::SceneObject& root, UIDraftMenu& menu, engine::SceneObject& window,
                                             engine::SceneObject& premiumSection);

    static bool ShouldPerformDraftStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::Draft; }
    static bool ShouldPerformTeamLineupStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::TeamLineup; }
    static bool DraftIsPlayMenuState() { return NUFStepState() == static_cast<int>(DraftState::PlayMenu); }
    static bool DraftIsDraftMenuState() { return NUFStepState() == static_cast<int>(DraftState::DraftMenu); }
    static bool TeamLineupIsPlayerDraftedState() { return NUFStepState() == static_cast<int>(TeamLineupState::PlayerDrafted); }
    static bool TeamLineupIsGoToTeamSelectState() { return NUFStepState() == static_cast<int>(TeamLineupState::GoToTeamSelect); }

    void OnWindowIntroAnimFinished() override;
    void OnStoryWindowClosed() override;
    void OnPremiumDraftButtonClicked();
    void OnTeamButtonClicked();
    void ForceIntoTeamButton();

    // Set up with the screen. The premium draft shows one of its buttons at a time (paid, free,
    // free gold); the finger points at the one shown.
    std::vector<engine::Ref<engine::ui::Button>> m_premiumDraftButtons;
    NUFInteractablesInfo m_draftInteractables, m_teamLineupInteractables;

    engine::ui::Button* PremiumDraftButton() const;

protected:
    void Awake() override;
    void RemoveListeners() override;
};
