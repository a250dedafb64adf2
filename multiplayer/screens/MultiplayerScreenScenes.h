#pragma once

#include <string>
#include <vector>

/// Registers the matchup list, prize list and match records screens and the tournament news,
/// rings and results popups.
struct MultiplayerScreenScenes
{
    static void Register();
    /// One line per clip the screens play that their built-in clip files lack.
    static std::vector<std::string> CheckContent();
};
