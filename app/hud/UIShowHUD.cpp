/*
 * Copies a screen's tray choice into a component's public fields, and each ShowHUD call hands the
 * HUD manager whatever those fields hold by then, so edits made in between take effect.
 */
#include "app/hud/UIShowHUD.h"

#include "app/hud/HUDScreenTrays.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"

UIShowHUD* UIShowHUD::AddFor(engine::SceneObject& root, std::string_view screen)
{
    auto* config = root.AddComponent<UIShowHUD>();
    const HUDTrays trays = HUDScreenTrays::For(screen).value_or(HUDTrays{});
    config->ShowTopHUD = trays.m_top;
    config->ShowNavigationHUD = trays.m_navigation;
    config->m_showEnergyBar = trays.m_energyBar;
    config->SelectNavigationTab = trays.m_tab;
    return config;
}

void UIShowHUD::ShowHUD()
{
    UIHUDManager* hud = SingletonsManager::p_instance()->GetSingleton<UIHUDManager>().Get();
    // Without a HUD manager the choice is dropped, not queued.
    if (!hud)
        return;
    HUDScreenTrays::Apply(*hud, {ShowTopHUD, ShowNavigationHUD, m_showEnergyBar, SelectNavigationTab});
}
