#pragma once

#include <vector>

#include "app/navigation/UIMenuManager.h"

/// The campaign scene's menu stack: single player, cup match select and confirm match.
class UIManagerSinglePlayer : public UIMenuManager<UIManagerSinglePlayer>
{
public:
    // Set up with the scene.
    engine::Ref<UIMenu> m_singlePlayerMenu;
    engine::Ref<UIMenu> m_cupMatchSelectMenu;
    engine::Ref<UIMenu> m_confirmMatchMenu;

protected:
    std::vector<engine::Ref<UIMenu>> ManagedMenus() const override
    {
        return {m_singlePlayerMenu, m_cupMatchSelectMenu, m_confirmMatchMenu};
    }
};
