#pragma once

#include <cstdint>

#include "multiplayer/testing/MultiplayerTestRig.h"

class LeaderboardManager;

namespace multiplayer::testing {

/// The multiplayer rig with the real leaderboard manager in place of the fake one, prize tiers
/// 1-3 and 4-50, and an event that ends in an hour: what the leaderboard screens read. The
/// backend answers board requests with empty boards, so an update ends in success.
class LeaderboardScreenRig
{
public:
    LeaderboardScreenRig();

    /// The signed-in player's backend id.
    std::int64_t Me();
    /// Both boards of `count` rows with the player at `player` (0 based), rank = row + 1, scores
    /// falling from 1000. With `answeringRequest` they answer a request sent first, so a screen
    /// that asks only for boards not yet requested asks for none.
    void Boards(int player, int count, bool answeringRequest);
    void Frames(int count, float seconds);

    MultiplayerTestRig m_rig;
    LeaderboardManager* m_boards = nullptr;
};

}  // namespace multiplayer::testing
