/*
 * Holds screen names as compile-time views of string literals, so they need no start-up code, own
 * no memory and stay valid for the whole run.
 */
#pragma once

#include <string_view>

/// Names of the screens other widgets ask for.
struct UIConstants
{
    static constexpr std::string_view UI_MAIN_MENU_WINDOW_NAME = "main_menu";
    static constexpr std::string_view UI_LOADING_WINDOW_NAME = "loading_screen";
    static constexpr std::string_view UI_OFFICE_WINDOW_NAME = "office_menu";
    static constexpr std::string_view UI_TEAM_WINDOW_NAME = "team_menu";
    static constexpr std::string_view UI_DRAFT_MENU_WINDOW_NAME = "draft_menu";
    // Unlike its neighbours this name is in mixed case with no underscore, so it cannot be worked
    // out from their pattern.
    static constexpr std::string_view UI_PLAY_WINDOW_NAME = "PlayMenu";
    static constexpr std::string_view UI_CONFIRM_MATCH_WINDOW_NAME = "confirm_match_menu";
    static constexpr std::string_view UI_SINGLE_PLAYER_WINDOW_NAME = "single_player_menu";
    static constexpr std::string_view UI_SINGLE_PLAYER_CUP_MATCH_SELECT_MENU_WINDOW_NAME = "cup_match_select_menu";
    // The pause card-game window reuses the cup-match-select screen.
    static constexpr std::string_view ZUNUI_PAUSE_CARD_GAME_WINDOW_NAME = UI_SINGLE_PLAYER_CUP_MATCH_SELECT_MENU_WINDOW_NAME;
};
