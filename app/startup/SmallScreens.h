#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "gamedata/teams/TeamTypes.h"

class StringVar;

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

// The app shell's small components: the error popup's key choosers, a few tap and menu helpers,
// and the developer and test components. QuitOnScape and GoToSelectScene are for tests and are
// placed in no scene of the game. Main thread only.

/// Bound to the buttons that open the error popup: writes the popup's message key.
class ErrorKeySelector : public engine::Behaviour
{
public:
    void SetKeyValue();
    void SetKeyValueArg(const std::string& key);

    std::string errorKey;
    std::shared_ptr<StringVar> errorVariable;
};

/// The same as ErrorKeySelector, for the full-card popups.
class FullCardSelector : public ErrorKeySelector
{
};

/// Tells the full-screen card view which mode it is in.
class FullScreenModeSO : public engine::Asset
{
public:
    using engine::Asset::Asset;
    FULLSCREEN_MODE FSMode = FULLSCREEN_MODE::FULLSCREEN_NONE;
};

/// Shows its menu on the frame the primary pointer is pressed.
class TapToPlayMenu : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> m_menuAfterTap;

protected:
    void Update() override;
};

/// A tap on it shows one object and hides another.
class ProvisionalChangeScreen : public engine::Behaviour, public engine::ui::IPointerClickHandler
{
public:
    void OnPointerClick(engine::ui::PointerEventData& data) override;

    engine::Ref<engine::SceneObject> screen_to_turnon;
    engine::Ref<engine::SceneObject> screen_to_turnoff;
};

/// The play button of the hub's menu stack.
class PlayMenu : public engine::Behaviour
{
public:
    static constexpr std::string_view SINGLE_PLAYER_MENU = "single_player_menu";
    void SinglePlayerOnClick();
};

/// Test component: quits while the back key is held.
class QuitOnScape : public engine::Behaviour
{
protected:
    void Update() override;
};

/// Test component: loads "Main Menu" directly, past the navigation manager.
class GoToSelectScene : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE = "Main Menu";
    void GoToMainMenu();

protected:
    void Start() override { GoToMainMenu(); }
};

/// Shows the gallery's last load time.
class TimeLoadConunter : public engine::Behaviour
{
public:
    engine::Ref<engine::ui::Text> loadTime;

protected:
    void Update() override;
};

/// Nothing to do on this platform.
class IOSSupport : public engine::Behaviour
{
public:
    void RequestAutorization() {}
};

/// Developer component: a table of test resolutions; it changes nothing.
class DebugFunctionalities : public engine::Behaviour
{
public:
    enum class SCREEN_RESOLUTION { RES_NOT_SET = -1, RES_768x1024LO, RES_768x1024, RES_1536x2048, RES_1024x768, RES_2048x1536, RES_COUNT };
    struct Resolution
    {
        SCREEN_RESOLUTION m_resolution;
        int m_width;
        int m_height;
    };
    static constexpr std::array<Resolution, 5> RESOLUTIONS{{{SCREEN_RESOLUTION::RES_768x1024LO, 768, 1024},
                                                            {SCREEN_RESOLUTION::RES_768x1024, 768, 1024},
                                                            {SCREEN_RESOLUTION::RES_1536x2048, 1536, 2048},
                                                            {SCREEN_RESOLUTION::RES_1024x768, 1024, 768},
                                                            {SCREEN_RESOLUTION::RES_2048x1536, 2048, 1536}}};

    void Initialize() {}
    /// Reads the screen size only.
    void CalcCurrentResolution();
};

/// Hides its own object when created.
class ResultAspecRatioDebug : public engine::Behaviour
{
protected:
    void Awake() override;
};
