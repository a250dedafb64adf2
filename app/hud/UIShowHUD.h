#pragma once

#include <string_view>

#include "app/hud/UIHUDManager.h"
#include "engine/Behaviour.h"

namespace engine {
class SceneObject;
}

/// A screen's choice of HUD parts, applied when the screen starts. The HUD already applies every
/// screen's choice from HUDScreenTrays as the screen loads; a screen holds this component only to
/// apply it again later (the results screen, after its count-up).
class UIShowHUD : public engine::Behaviour
{
public:
    bool ShowTopHUD = false;
    bool ShowNavigationHUD = false;
    bool m_showEnergyBar = false;
    UIHUDManager::Foreground SelectNavigationTab = UIHUDManager::Foreground::None;

    /// A component on `root` holding the screen's entry of HUDScreenTrays (all off without one).
    static UIShowHUD* AddFor(engine::SceneObject& root, std::string_view screen);

    void ShowHUD();

protected:
    void Start() override { ShowHUD(); }
};
