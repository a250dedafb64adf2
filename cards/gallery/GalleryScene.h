#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The "GalleryMenu" screen's layout: the six rarity tabs with their grids, labels and badges,
/// the page controls, the share button with its store badges, and the entry template.
struct GalleryScene
{
    static constexpr std::string_view MENU_CLIPS = "UIAnim/GalleryMenu/Menu";
    static constexpr std::string_view ENTRY_TEMPLATE = "GalleryCollectionCard";
    /// Entries on a page of every tab's grid.
    static constexpr int COLUMNS = 6;
    static constexpr int ROWS = 5;

    static void Register();
    /// One content-check line per clip the screen plays that its file lacks.
    static std::vector<std::string> CheckContent();
};
