#pragma once

#include <string>
#include <vector>

#include "engine/Routine.h"

/// The walks of two players on one backend, each run by its own game on its own device folder
/// (scripts/online-two-players.sh runs them one after another): what one player does online and
/// the other then sees, by real taps on what is drawn, as PlayerPath does. Each starts at the
/// main menu of a returning player's save. Main thread only.
class OnlineTwoPlayerPath
{
public:
    /// "two-save-a", "two-save-b" and "two-save-c" give a returning player's save the fame level that
    /// opens multiplayer and a team name of its own; the others walk from such a save. The social
    /// walks sign the desktop social stand-in in as the device's player (A on a and on c, B on b).
    static const std::vector<std::string>& Walks();
    static bool Has(const std::string& walk);
    /// Walks `walk`; a failure is written to `failure` (left empty when it passes).
    static engine::Routine Walk(std::string walk, std::string* failure);
};
