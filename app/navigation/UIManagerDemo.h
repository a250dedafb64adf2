#pragma once

#include <vector>

#include "app/navigation/UIMenuManager.h"

/// The hub scene's menu stack: office, team, draft, play, single player, cup match select,
/// confirm match, loading and tap to play.
class UIManagerDemo : public UIMenuManager<UIManagerDemo>
{
public:
    // Set up with the scene.
    engine::Ref<UIMenu> m_officeMenu;
    engine::Ref<UIMenu> m_teamMenu;
    engine::Ref<UIMenu> m_draftMenu;
    engine::Ref<UIMenu> m_playMenu;
    engine::Ref<UIMenu> m_singlePlayerMenu;
    engine::Ref<UIMenu> m_cupMatchSelectMenu;
    engine::Ref<UIMenu> m_confirmMatchMenu;
    engine::Ref<UIMenu> m_loadingMenu;
    engine::Ref<UIMenu> m_tapToPlayMenu;

protected:
    std::vector<engine::Ref<UIMenu>> ManagedMenus() const override;
    /// With a set-up current menu: it alone is open and is the first on the stack.
    void Start() override;
};
