#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"
#include "server/Storage.h"

namespace Tarnby::Server::TournamentPrizes {

/// What a band of final ranks of a season pays.
struct Tier
{
    std::int32_t m_minRank = 0;
    std::int32_t m_maxRank = 0;
    std::int32_t m_premiumCurrency = 0;
    std::int32_t m_friendPoints = 0;
};

/// The server's own table, best ranks first; the last tier takes every rank beyond the others.
const std::vector<Tier>& Tiers();
/// The index of the tier that pays `rank`.
std::size_t TierForRank(std::int64_t rank);
/// The tiers as the season's start message lists them ("RewardTiers").
JsonList TierList();
/// A reward item's data text for the tier: one member holding the compact reward text.
std::string RewardText(const Tier& tier);

/// Pays `rank` of the season of `board`: a reward row the player claims by its guid and the
/// inbox message that names it. Part of the caller's transaction; returns the reward's guid.
std::string Pay(StoreTransaction& store, std::int64_t account, const std::string& board, std::int64_t rank,
                std::int64_t now);

}  // namespace Tarnby::Server::TournamentPrizes
