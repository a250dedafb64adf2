#pragma once

#include <functional>

#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "tutorial/NUFController.h"

class StripColors;
class UIChangeSceneAnimated;
namespace engine {
class SceneObject;
}

/// The opponent's uniform that the title screen works out before it re-enters the first match.
struct NUFOpponentUniform
{
    int m_stripIdx = -1;
    engine::Color m_primary;
    engine::Color m_secondary;
};

/// The new-user flow's script of the title screen: while the main path is unfinished it decides
/// where the screen's exit leads: the team customisation for a new player, straight back into the
/// first match when that match was started but not finished, else the play menu. Main thread only.
class NUFMainMenuScene : public NUFController<NUFMainMenuScene>
{
public:
    static constexpr const char* OBJECT_NAME = "NUFMainMenuScene";
    static constexpr const char* CUSTOMISE_SCENE = "CustomiseMenu";
    static constexpr const char* PLAY_MENU_SCENE = "PlayMenu";
    static constexpr const char* STRIP_PREFIX = "player_strip_";
    /// A stored main path of 100 asks for a fresh start.
    static constexpr int RESTART_VALUE = 100;

    /// The script under the title screen's root, on the screen's window.
    static NUFMainMenuScene* AddToMainMenu(engine::SceneObject& menu, UIChangeSceneAnimated& window);

    void OnWindowOutroAnimFinished();
    /// The opponent deck's strip number and colours, handed to ApplyOpponentUniform when set.
    NUFOpponentUniform GenerateOpponentTextures();
    /// The first match entered as the customise screen's play press does it.
    static void EnterFirstMatch();

    /// The uniform skinning's update of the opponent's uniform; nothing when unset.
    static inline std::function<void(const NUFOpponentUniform&)> ApplyOpponentUniform;

    // Set up with the screen.
    engine::Ref<UIChangeSceneAnimated> m_windowTransitions;
    engine::Ref<engine::SceneObject> m_crossPromo;

protected:
    void Awake() override;
    void Start() override;
    void RemoveListeners() override {}
};
