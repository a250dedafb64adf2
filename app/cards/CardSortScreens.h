#pragma once

#include <string_view>

#include "gamedata/teams/TeamTypes.h"

class TeamManager;

/// A card screen that remembers its own sort: its fields on the team manager and its profile keys.
struct CardSortScreen
{
    std::string_view m_screen;
    CardSort TeamManager::*m_sort;
    int TeamManager::*m_direction;
    std::string_view m_sortKey;
    std::string_view m_directionKey;
};

/// The keys written for any other screen, which keeps only the team manager's current pair.
inline constexpr std::string_view OTHER_SCREEN_SORT_KEY = "players_select";
inline constexpr std::string_view OTHER_SCREEN_DIRECTION_KEY = "players_select_direction";

/// The card screen underneath: the navigation's current screen, or the one being loaded; none
/// for any other screen or without navigation.
const CardSortScreen* FindCardSortScreen();
