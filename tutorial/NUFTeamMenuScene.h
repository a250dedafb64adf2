#pragma once

#include "engine/Ref.h"
#include "tutorial/NUFController.h"
#include "tutorial/NUFInteractablesInfo.h"

class NUFFinger;
class UIChangeSceneAnimated;
namespace engine {
class Camera;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

/// The new-user flow's script of the team hub: it only points, at the line-up editor's entry
/// during the line-up step or at the feed entry during the feed step, with everything else
/// switched off. It moves no progress. Main thread only.
class NUFTeamMenuScene : public NUFController<NUFTeamMenuScene>
{
public:
    static constexpr const char* OBJECT_NAME = "NUFTeamMenuScene";
    static constexpr const char* TEAM_SELECT_BUTTON = "TeamSelectButton";
    static constexpr const char* FEED_BUTTON = "FeedButton";

    /// The script under the hub's root: the two entries it points at are found by name, every
    /// other button of the hub is switched off with them; call from the scene's builder.
    static NUFTeamMenuScene* AddToTeamMenu(engine::SceneObject& root);

    void OnWindowIntroAnimFinished();
    void OnTeamSelectClicked();
    void OnFeedClicked();

    NUFFinger* Finger() const { return m_finger.Get(); }

    // Set up with the screen.
    engine::Ref<engine::SceneObject> m_fingerCanvasParent;
    engine::Ref<engine::Camera> m_fingerCamera;
    engine::Ref<UIChangeSceneAnimated> m_windowTransitions;
    NUFInteractablesInfo m_teamLineupInteractables;
    NUFInteractablesInfo m_feedInteractables;
    engine::Ref<engine::SceneObject> m_teamSelectButtonRect;
    engine::Ref<engine::ui::Button> m_feedButton;
    engine::Ref<engine::SceneObject> m_feedButtonRect;

protected:
    void Start() override;
    void RemoveListeners() override;

private:
    void ButtonPressed(engine::ui::Button* button, void (NUFTeamMenuScene::*handler)());

    engine::Ref<NUFFinger> m_finger;
    engine::Ref<engine::ui::Button> m_teamSelectButton;
    SinglePlayerProgress m_step = SinglePlayerProgress::EditTeam;
};
