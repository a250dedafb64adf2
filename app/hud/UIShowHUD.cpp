#include "app/hud/UIShowHUD.h"

#include "core/singletons/SingletonsManager.h"

void UIShowHUD::ShowHUD()
{
    UIHUDManager* hud = SingletonsManager::p_instance()->GetSingleton<UIHUDManager>().Get();
    if (!hud)
        return;
    hud->ShowTopHUD(ShowTopHUD);
    hud->ShowNavigationHUD(ShowNavigationHUD);
    hud->ShowEnergyBar(m_showEnergyBar);
    hud->CurrentNavigationTab(SelectNavigationTab);
}
