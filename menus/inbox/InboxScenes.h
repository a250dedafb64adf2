#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

/// The inbox screen "OfficeMenu": its scene, its opener on the main menu and what its content
/// must hold.
struct InboxScenes
{
    /// The clip files of the screen, below "UIAnim/OfficeMenu/".
    static constexpr std::string_view GENERAL_CLIPS = "UIAnim/OfficeMenu/General";
    static constexpr std::string_view ROW_CLIPS = "UIAnim/OfficeMenu/Row";
    /// The list area's size as the screen's layout gives it on the design screen: it fits
    /// three rows per page. The layout sizes it in the game; rows per page follow its size.
    static constexpr float LIST_WIDTH = 510.0f;
    static constexpr float LIST_HEIGHT = 413.8f;
    static constexpr int ROW_COUNT = 5;
    static constexpr int DRAFT_TOKEN_ICONS = 4;

    static void Register();
    /// The tray's office button, which opens the inbox.
    static void AddMainMenuInboxButton(engine::SceneObject& menu);

    /// The text keys the screen shows by name.
    static std::vector<std::string> Keys();
    /// One line per clip the screen plays that its clip files lack, or per clip file missing.
    static std::vector<std::string> CheckContent();
};
