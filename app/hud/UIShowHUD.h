#pragma once

#include "app/hud/UIHUDManager.h"
#include "engine/Behaviour.h"

/// A screen's choice of HUD parts, applied when the screen starts.
class UIShowHUD : public engine::Behaviour
{
public:
    bool ShowTopHUD = false;
    bool ShowNavigationHUD = false;
    bool m_showEnergyBar = false;
    UIHUDManager::Foreground SelectNavigationTab = UIHUDManager::Foreground::None;

    void ShowHUD();

protected:
    void Start() override { ShowHUD(); }
};
