/*
 * Loads tiers of difficulty weights and picks the tier that applies to a stat value. A tier counts
 * from its own stat value upward until a higher one takes over, and the lookup scans the whole
 * list, so the file need not be sorted.
 */
#include "gamedata/tables/OpportunityDifficultyDataResource.h"

#include <string>

#include "gamedata/tables/RapidXmlHelpers.h"

namespace {

bool ReadRow(const pugi::xml_node& row, OpportunityDifficultyTier& tier)
{
    if (!row.first_attribute() || !RapidXmlHelpers::GetIntValueFromAttributes("stat_value", row, tier.StatValue))
        return false;
    // Attribute names count from 1: weight "diff_1" lands at index 0 and "diff_5" at index 4.
    for (int i = 1; i <= OpportunityDifficultyDataResource::NUM_DIFFICULTY_WEIGHTS; ++i)
    {
        float weight = 0.0f;
        if (!RapidXmlHelpers::GetFloatValueFromAttributes("diff_" + std::to_string(i), row, weight))
            return false;
        tier.DifficultyWeights.push_back(weight);
    }
    return true;
}

}  // namespace

bool OpportunityDifficultyDataResource::AllocateFromXml()
{
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, m_tiers,
                                 [](const pugi::xml_document& document, std::vector<OpportunityDifficultyTier>& tiers) {
                                     const auto nodes = DataTableLoader::SelectRows(document, PATH);
                                     if (nodes.empty())
                                         return false;
                                     // Cleared only after rows were found, which is what lets a
                                     // document without rows keep the former tiers.
                                     tiers.clear();
                                     return DataTableLoader::ReadListRows(TABLE_NAME, nodes, tiers, ReadRow);
                                 });
}

const OpportunityDifficultyTier* OpportunityDifficultyDataResource::GetOpportunityDifficultyTier(int statValue) const
{
    const OpportunityDifficultyTier* best = nullptr;
    for (const OpportunityDifficultyTier& tier : m_tiers)
    {
        // With tiers 0, 50 and 80, a stat value of 79 gives tier 50. The strict comparison keeps
        // the first of two equal tiers.
        if (tier.StatValue >= 0 && tier.StatValue <= statValue && (best == nullptr || tier.StatValue > best->StatValue))
            best = &tier;
    }
    // Reached for a stat value of -1, for example; the last tier is the last in the file, not the
    // highest.
    if (best == nullptr && !m_tiers.empty())
        best = &m_tiers.back();
    return best;
}
