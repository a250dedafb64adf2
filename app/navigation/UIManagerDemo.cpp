/*
 * Lists the hub scene's menus and, at start, brings their open state and the stack into line with
 * the current menu.
 */
#include "app/navigation/UIManagerDemo.h"

std::vector<engine::Ref<UIMenu>> UIManagerDemo::ManagedMenus() const
{
    return {m_officeMenu,         m_teamMenu,         m_draftMenu,   m_playMenu,     m_singlePlayerMenu,
            m_cupMatchSelectMenu, m_confirmMatchMenu, m_loadingMenu, m_tapToPlayMenu};
}

void UIManagerDemo::Start()
{
    UIMenu* current = m_currentMenu.Get();
    if (!current)
        return;
    // The current menu has to be among these: one that is not listed is neither opened nor pushed,
    // while the others still close.
    for (const auto& [name, ref] : Menus()) {
        UIMenu* menu = ref.Get();
        if (!menu)
            continue;
        if (menu == current) {
            if (!menu->IsOpen())
                menu->SetOpen(true);
            m_navigationStack.emplace_back(menu);
        } else if (menu->IsOpen()) {
            menu->SetOpen(false);
        }
    }
}
