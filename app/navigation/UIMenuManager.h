#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/navigation/UIMenu.h"
#include "core/singletons/BaseSingleton.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

/// Menus keyed by the names of their objects, in the order their manager lists them.
using UIMenuMap = std::vector<std::pair<std::string, engine::Ref<UIMenu>>>;

/// The menu stack of one scene: opens one of the scene's menus at a time by its object's name and
/// keeps the opened ones for going back (also with the device back key). T is the concrete
/// manager, which lists its menus in ManagedMenus. Lives and dies with its scene.
template <class T>
class UIMenuManager : public Tarnby::Core::SceneSingleton<T>
{
public:
    /// The open menu; may be set up with the scene as the first one.
    engine::Ref<UIMenu> m_currentMenu;

    /// Filled from ManagedMenus on first use.
    const UIMenuMap& Menus()
    {
        if (m_menus.empty())
            for (const engine::Ref<UIMenu>& menu : ManagedMenus()) {
                if (!menu)
                    continue;
                const std::string& name = menu->GetSceneObject()->Name();
                if (FindMenu(name))
                    engine::Console::Error("Two menus of this scene are named '" + name + "'; the second is left out");
                else
                    m_menus.emplace_back(name, menu);
            }
        return m_menus;
    }

    /// The menu opened, or null (and nothing changed) when none has that name.
    UIMenu* OpenMenu(std::string_view id, bool addToNavigationHistory)
    {
        (void)Menus();
        UIMenu* menu = FindMenu(id);
        if (!menu)
            return nullptr;
        if (UIMenu* current = m_currentMenu.Get())
            current->SetOpen(false);
        menu->SetOpen(true);
        if (addToNavigationHistory)
            m_navigationStack.emplace_back(menu);
        m_currentMenu = menu;
        return menu;
    }

    /// Closes the top menu and reopens the one below; nothing with fewer than two.
    void GoBack()
    {
        if (m_navigationStack.size() < 2)
            return;
        if (UIMenu* top = m_navigationStack.back().Get())
            top->SetOpen(false);
        m_navigationStack.pop_back();
        UIMenu* below = m_navigationStack.back().Get();
        if (below)
            below->SetOpen(true);
        m_currentMenu = below;
    }

    void BackButtonPressed()
    {
        if (engine::Input::GetKeyDown(engine::Input::BACK_KEY))
            GoBack();
    }

    /// The stack becomes `firstMenu` alone, or empty for none.
    void OverrideNavigationHistory(UIMenu* firstMenu)
    {
        m_navigationStack.clear();
        if (firstMenu)
            m_navigationStack.emplace_back(firstMenu);
    }

    const std::vector<engine::Ref<UIMenu>>& NavigationStack() const { return m_navigationStack; }

protected:
    virtual std::vector<engine::Ref<UIMenu>> ManagedMenus() const = 0;

    void Update() override { BackButtonPressed(); }

    UIMenu* FindMenu(std::string_view name) const
    {
        for (const auto& [key, menu] : m_menus)
            if (key == name)
                return menu.Get();
        return nullptr;
    }

    UIMenuMap m_menus;
    std::vector<engine::Ref<UIMenu>> m_navigationStack;
};
