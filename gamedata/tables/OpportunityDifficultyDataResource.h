#pragma once

#include <vector>

#include "engine/Asset.h"
#include "gamedata/tables/DataTableLoader.h"

/// The difficulty weights of the 3D plays for athletes from one stat value up.
struct OpportunityDifficultyTier
{
    int StatValue = 0;
    /// "diff_1" to "diff_5", in that order.
    std::vector<float> DifficultyWeights;
};

/// "opp_difficulty_tiers_data" of the core data bundle, in file order. Tiers returned by the
/// getter stay valid until the next AllocateFromXml or destruction.
class OpportunityDifficultyDataResource : public engine::Asset
{
public:
    static constexpr std::string_view TABLE_NAME = "opp_difficulty_tiers_data";
    static constexpr std::string_view PATH = "opp_difficulty_tiers/opp_difficulty_tier";
    static constexpr int NUM_DIFFICULTY_WEIGHTS = 5;

    using engine::Asset::Asset;

    /// Rebuilds the tiers; a text without rows leaves the tiers as they were. A row without a
    /// readable stat value or five readable weights is left out. False unless every row was read.
    bool AllocateFromXml();

    /// The tier with the largest stat value from 0 up to statValue (the first in file order among
    /// equals); the last tier when none qualifies; none when there are no tiers.
    const OpportunityDifficultyTier* GetOpportunityDifficultyTier(int statValue) const;

    const std::vector<OpportunityDifficultyTier>& Tiers() const { return m_tiers; }

private:
    std::vector<OpportunityDifficultyTier> m_tiers;
};
