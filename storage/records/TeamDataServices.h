#pragma once

#include <functional>
#include <string>

/// Where the decks record pushes the player's team name: the team manager and the player
/// profile, which live above storage. Their owners install the live hooks at start-up; tests
/// install their own. Any hook may be empty (then nothing is pushed there). Main thread only.
struct TeamDataServices
{
    /// The team manager reloads its teams (player and opponent unless `playerTeamOnly`).
    std::function<void(bool playerTeamOnly)> m_reloadTeams;
    /// The team manager's player team name.
    std::function<void(const std::string& name)> m_setPlayersTeamName;
    /// The profile's "player_team_name", set only while the profile is loaded.
    std::function<void(const std::string& name)> m_setProfileTeamName;

    static const TeamDataServices& Current();
    static void Install(TeamDataServices services);
    static void Reset() { Install({}); }
};
