#pragma once

#include "engine/Ref.h"
#include "tutorial/NUFScreenScript.h"

class CupMatchSelectScreen;
class CupSelectUIManager;
class MapScrolling;
class UICupFlag;
class UIConfirmMatch;
namespace engine {
class SceneObject;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

/// The new-user flow's script of the campaign map: the draft and feed lessons (as on the play
/// menu, since the player comes back here after a campaign match), the first cup flag of the
/// campaign step, and the HUD's play tab on the way to the multiplayer button. Main thread only.
class NUFSinglePlayerCampaignScene : public NUFScreenScript<NUFSinglePlayerCampaignScene>
{
public:
    using MpState = NUFSinglePlayerPathContext::SPPMpState;

    static constexpr const char* OBJECT_NAME = "NUFSinglePlayerCampaignScene";

    /// The script under the map's root, pointed at its flags, camera and scrolling.
    static NUFSinglePlayerCampaignScene* AddToCampaignMap(engine::SceneObject& root, CupSelectUIManager& map);

    static bool ShouldPerformDraftStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::Draft; }
    static bool ShouldPerformSpFlowStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::SpFlow; }
    static bool ShouldPerformFeedStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::Feed; }
    static bool ShouldPerformMultiplayerStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::Multiplayer; }
    static bool DraftIsPlayMenuState() { return NUFStepState() == 0; }
    static bool FeedIsGoToFeedMenuState() { return NUFStepState() == 0; }

    void OnWindowIntroAnimFinished() override;
    void OnStoryWindowClosed() override;
    void OnDraftButtonClicked();
    void OnPlayButtonClicked();
    void OnTeamButtonClicked();
    void OnFirstFlagClicked();
    /// The map stays still for the rest of the screen's life.
    void DisableScroll();
    void ForceIntoTeamButton();
    void ForceIntoPlayButton();

    UICupFlag* FirstFlag() const { return m_firstFlag.Get(); }

    // Set up with the screen.
    engine::Ref<MapScrolling> m_mapScroll;
    engine::Ref<engine::SceneObject> m_darkenator;
    engine::Ref<engine::SceneObject> m_normalFlagsParent;
    NUFInteractablesInfo m_multiplayerInteractables;

protected:
    void Awake() override;
    void RemoveListeners() override;

private:
    void DestroyDimmer();

    engine::Ref<UICupFlag> m_firstFlag;
    bool m_multiplayerStepInitialized = true;
    SinglePlayerProgress m_initialSinglePlayerProgress = SinglePlayerProgress::EditTeam;
};

/// The new-user flow's script of the cup's match list: in the campaign step it points at the
/// cup's second match, placed with the background stadium camera's rotation neutralised; when the
/// player is not on that match, the rest of the step is skipped. Main thread only.
class NUFCupMatchSelectMenuScene : public NUFScreenScript<NUFCupMatchSelectMenuScene>
{
public:
    static constexpr const char* OBJECT_NAME = "NUFCupMatchSelectMenuScene";
    static constexpr int SECOND_MATCH = 1;

    static NUFCupMatchSelectMenuScene* AddToCupMatchSelect(engine::SceneObject& root, CupMatchSelectScreen& screen);

    static bool ShouldPerformSpFlowStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::SpFlow; }

    void OnWindowIntroAnimFinished() override;
    void OnSecondMatchClicked();

    // Set up with the screen.
    engine::Ref<engine::ui::RectTransform> m_match01Rect;
    engine::Ref<engine::ui::Button> m_match01Button;
    /// The row's other look (the gold button shows when it is the current match).
    engine::Ref<engine::ui::Button> m_match01OtherButton;
    NUFInteractablesInfo m_spFlowInteractables;

protected:
    void Awake() override;
    void RemoveListeners() override;
};

/// The new-user flow's script of the confirm-match screen: in the campaign step it points at the
/// play button and lets that one match start without the energy check. Main thread only.
class NUFConfirmMatchMenuScene : public NUFScreenScript<NUFConfirmMatchMenuScene>
{
public:
    static constexpr const char* OBJECT_NAME = "NUFConfirmMatchMenuScene";
    static constexpr float TAP_DELAY = 0.4f;

    static NUFConfirmMatchMenuScene* AddToConfirmMatch(engine::SceneObject& root, engine::ui::Button& playButton);

    static bool ShouldPerformSpFlowStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::SpFlow; }

    void OnWindowIntroAnimFinished() override;
    void OnPlayButtonClicked();

    // Set up with the screen.
    engine::Ref<engine::ui::Button> m_playButton;
    engine::Ref<engine::ui::RectTransform> m_playButtonRect;
    NUFInteractablesInfo m_spFlowInteractables;

protected:
    void Awake() override;
    void RemoveListeners() override;

private:
    engine::Routine TapAfterDelay();
};
