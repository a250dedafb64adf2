#pragma once

/// Registers the matchup list, prize list and match records screens and the tournament news,
/// rings and results popups.
struct MultiplayerScreenScenes
{
    static void Register();
};
