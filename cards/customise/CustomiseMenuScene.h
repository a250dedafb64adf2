#pragma once

#include <memory>
#include <string_view>

class CustomiseMenu;
class StripColors;
class Strips;

/// The layout of the team customisation screen "CustomiseMenu": the name field, the two tabs with
/// their paged grids of strip and colour-set buttons, the page and buy buttons, the athlete's
/// camera and the clip file the screen plays.
struct CustomiseMenuScene
{
    static constexpr std::string_view MENU_CLIPS = "UIAnim/CustomiseMenu/Menu";
    /// The Play button's sheen, which the new-user flow plays at the team-naming step.
    static constexpr std::string_view PLAY_CLIPS = "UIAnim/CustomiseMenu/Play";
    static constexpr std::string_view COLOR_BUTTON = "CustomiseMenu/ColorButton";
    static constexpr std::string_view STRIP_BUTTON = "CustomiseMenu/StripButton";
    static constexpr const char* TITLE_KEY = "CUSTOMISE_TITLE";
    static constexpr const char* STRIPS_TAB_KEY = "CUSTOMISE_STRIPS";
    static constexpr const char* COLOURS_TAB_KEY = "CUSTOMISE_COLOURS";
    static constexpr const char* EQUIP_KEY = "CUSTOMISE_EQUIP";
    static constexpr const char* EQUIPPED_KEY = "CUSTOMISE_EQUIPPED";
    static constexpr const char* BUY_KEY = "CUSTOMISE_BUY";
    static constexpr const char* TEAM_NAME_KEY = "CUSTOMISE_TEAM_NAME";
    /// The name field's hint, shown while it is empty.
    static constexpr const char* TEAM_NAME_HINT_KEY = "CUSTOMISE_TEAM_NAME_HINT";
    /// Why Play did not go on: no name yet. Hidden until the new-user flow's script shows it.
    static constexpr const char* NO_NAME_WARNING = "NoNameWarning";
    static constexpr const char* NO_NAME_KEY = "CUSTOMISE_NO_NAME";
    /// The new-user flow's way into the first match; hidden until its script shows it.
    static constexpr const char* PLAY_BUTTON = "PlayButton";
    static constexpr const char* PLAY_KEY = "CUSTOMISE_PLAY";

    /// Registers the scene and the two button templates.
    static void Register();
    /// The screen's objects with these tables (the data controller's when the scene loads);
    /// the templates must be registered.
    static CustomiseMenu& Build(std::shared_ptr<Strips> strips, std::shared_ptr<StripColors> colours);
    /// Logs an error when the screen's clip file, its intro clip or the athletes' customise pose is
    /// missing; true when all are there.
    static bool CheckContent();
};
