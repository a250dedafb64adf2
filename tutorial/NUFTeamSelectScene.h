#pragma once

#include <array>
#include <string>

#include "cards/team/TeamCardLinks.h"
#include "engine/Ref.h"
#include "tutorial/NUFController.h"
#include "tutorial/NUFInteractablesInfo.h"

class GridLayoutPages;
class NUFFinger;
class TeamSelect;
class UICard;
class UIChangeSceneAnimated;
namespace engine {
class Camera;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

/// The new-user flow's script of the line-up editor: the captain lesson, in which the newest card
/// must be dragged into the captain slot (the other slots and the page's cards are taken out of the
/// drop test by their names), then the pointer at the Play tab. Main thread only.
class NUFTeamSelectScene : public NUFController<NUFTeamSelectScene>, public ITeamSelectTutorial
{
public:
    using LineupState = NUFSinglePlayerPathContext::SPPTeamLineupState;

    static constexpr const char* OBJECT_NAME = "NUFTeamSelectScene";
    /// Appended to a slot's name to take it out of the drop test, and to a page card's.
    static constexpr const char* SLOT_DISABLED = "@DISABLED";
    static constexpr const char* CARD_DISABLED = " @DISABLED";
    static constexpr const char* NEWEST_CARD_MARK = " <<Gold>>";
    /// A drag that ends without the card in the line-up locks the screen again after this.
    static constexpr float RELOCK_DELAY = 0.05f;

    /// The script under the editor's root, its hand on the root, the page buttons as the controls
    /// both steps switch off; call from the scene's builder.
    static NUFTeamSelectScene* AddToTeamSelect(engine::SceneObject& root, TeamSelect& screen);

    static bool ShouldPerformTeamLineupStep() { return CurrentSinglePlayerProgress() == SinglePlayerProgress::TeamLineup; }

    void Initialise(TeamSelect& screen) override;
    void Initialise() override { NUFController<NUFTeamSelectScene>::Initialise(); }
    void ForceSelectNewCaptain(bool fromFail);
    void OnTeamAthleteChanged();
    void OnPlayButtonClicked();
    void OnDragStart(engine::SceneObject* obj);
    void OnDrop(engine::SceneObject* obj);
    void OnDragEnd(engine::SceneObject* obj, engine::SceneObject* pointerEnter);

    NUFFinger* Finger() const { return m_finger.Get(); }

    // Set up with the screen.
    engine::Ref<engine::SceneObject> m_fingerCanvasParent;
    engine::Ref<engine::Camera> m_fingerCamera;
    engine::Ref<TeamSelect> m_teamSelect;
    engine::Ref<GridLayoutPages> m_gridLayout;
    NUFInteractablesInfo m_teamLineupInteractables;
    NUFInteractablesInfo m_spFlowInteractables;
    engine::Ref<UIChangeSceneAnimated> m_windowTransitions;

protected:
    void OnStoryWindowClosed() override;
    void RemoveListeners() override;

private:
    void DisableAllButtons();
    /// Every card of the page and every slot taken out of the drop test and locked; `keep` keeps its drag.
    void SetAllDragInteractable(bool value, UICard* keep);
    /// The page's widget of the card id, marked; none when the page does not show it.
    UICard* FindCardInDeckUI(int cardId);
    void ReadTeamCards();
    UICard* Captain() const { return m_teamCards[0].Get(); }
    engine::ui::Button* PlayButton() const;
    static int StepState() { return NUFStepState(); }

    engine::Ref<NUFFinger> m_finger;
    std::array<engine::Ref<UICard>, 5> m_teamCards;
    bool m_draftedCardWasDragged = false;
    bool m_draftedCardWasDropped = false;
    bool m_listeningToPlay = false;
};
