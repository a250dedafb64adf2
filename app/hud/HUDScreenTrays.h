#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/hud/UIHUDManager.h"

/// Which HUD parts a screen shows and which tab it lights.
struct HUDTrays
{
    bool m_top = false;
    bool m_navigation = false;
    bool m_energyBar = false;
    HUDForeground m_tab = HUDForeground::None;

    bool operator==(const HUDTrays&) const = default;
};

/// The HUD of every screen, by scene name. The HUD applies a screen's entry as the screen loads
/// alone, so a screen never keeps what the one before it showed; what a screen changes while it
/// is up (a match about to start, a screenshot) lasts until the next screen.
struct HUDScreenTrays
{
    struct Entry
    {
        std::string_view m_screen;
        HUDTrays m_trays;
    };

    /// Every screen's entry.
    static const std::vector<Entry>& Screens();
    /// Popups that may also be opened as a screen (loaded alone): they cover the screen they open
    /// over and keep its HUD.
    static const std::vector<std::string_view>& FullScreenPopups();
    /// The screen's HUD; none for a full-screen popup or a scene that is no screen.
    static std::optional<HUDTrays> For(std::string_view screen);
    /// Applies `trays` to the HUD, in the order a screen's UIShowHUD does.
    static void Apply(UIHUDManager& hud, const HUDTrays& trays);
};
