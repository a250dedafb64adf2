#pragma once

#include <vector>

#include "engine/Ref.h"
#include "tutorial/NUFController.h"
#include "tutorial/NUFMatchScene.h"

class UIResultsManager;
namespace engine {
class SceneObject;
namespace ui {
class Button;
class Canvas;
}  // namespace ui
}  // namespace engine

/// The new-user flow's script of the results screen. After the first match it shows the fame
/// story over the fame level-up popup and the rewards story, which highlights the cash won and
/// then the cards won, and moves the main path on to the draft when the rewards story closes;
/// after the second match it moves the main path on as soon as it is created. It shares the
/// match script's slot without filling it and uses no finger. Main thread only.
class NUFResultMenuScene : public NUFController<NUFMatchScene>
{
public:
    using FirstMatchState = NUFSinglePlayerPathContext::SPPFirstMatchState;

    static constexpr const char* OBJECT_NAME = "NUFResultMenuScene";

    /// The script under the results screen's root, pointed at the screen's canvas, rewards, card
    /// holders and continue button; call while the root is still inactive, so it wakes set up.
    static NUFResultMenuScene* AddToResultMenu(engine::SceneObject& root, UIResultsManager& screen, engine::SceneObject* cardsWon,
                                               engine::SceneObject* continueNode);

    static bool ShouldPerformFirstMatchStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::FirstMatch; }
    static bool ShouldPerformSpFlowStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::SpFlow; }
    static bool FirstMatchIsFameLevelUpState() { return NUFStepState() == static_cast<int>(FirstMatchState::FameLevelUp); }
    static bool FirstMatchIsResultsState() { return NUFStepState() == static_cast<int>(FirstMatchState::Results); }

    void OnFamePopupAnimationEnd();
    void OnRewardsAnimationFinished();
    void OnContinueButtonClicked();
    /// The first button in each XP card or its children stops taking presses.
    void DisableXPCards();
    /// Tells only the rewards story's cash panel; false when the story table lacks it.
    bool LaunchCashPanelOnly();
    /// Tells the story popup where the cash and the cards won are on the screen.
    void KeepRewardsInSight() const;

    bool HasSeenCoinReward() const { return m_hasSeenCoinReward; }

    // Set up with the screen.
    engine::Ref<engine::ui::Canvas> m_canvas;
    engine::Ref<engine::SceneObject> m_cashWonNode;
    engine::Ref<engine::SceneObject> m_cardsWonNode;
    engine::Ref<engine::ui::Button> m_continueButton;
    std::vector<engine::Ref<engine::SceneObject>> m_xpCards;
    engine::Ref<UIResultsManager> m_screen;

protected:
    void Awake() override;
    void Update() override;
    void OnStoryPanelAnimsFinished() override;
    void OnStoryWindowClosed() override;
    void RemoveListeners() override;

private:
    bool m_hasSeenCoinReward = false;
    // Continue waits for the MVP panel: pressed earlier it would leave before the lesson's stories.
    bool m_continueWaitsForMvp = false;
    SinglePlayerProgress m_initialSinglePlayerProgress = SinglePlayerProgress::EditTeam;
};
