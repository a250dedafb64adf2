#pragma once

#include <cstdint>

namespace Tarnby::Server {

class Router;

// The parts of the inbox group, each in its own file; AddInboxRoutes adds them all.
void AddRewardRoutes(Router& router);
void AddConsentRoutes(Router& router);
void AddPollRoutes(Router& router);

namespace Gift {
/// The energy a friend's gift carries, and how often one player may gift the same friend.
inline constexpr std::int64_t ENERGY_AMOUNT = 3;
inline constexpr std::int64_t COOLDOWN_SECONDS = 86400;
/// The longest lifetime a player's message may ask for.
inline constexpr std::int64_t MAX_LIFETIME_MINUTES = 30 * 24 * 60;
}  // namespace Gift

}  // namespace Tarnby::Server
