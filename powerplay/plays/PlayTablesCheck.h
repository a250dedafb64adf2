#pragma once

#include <string>
#include <vector>

class CourtAreasDataResource;
class OpportunitiesDataResource;
class PositionsOpportunityDataResource;

/// What the content check asks of the loaded play tables beyond a clean read: a row for every
/// play id with the base type its handler needs, a play speed range the slow motion can use,
/// popup counts that are not negative, all three positions with chances in 0..1 and weights that
/// are not negative, and the five court zones in zone order. One text per problem, naming the
/// table, row and field; none when the tables are sound. A table that is none is reported missing.
std::vector<std::string> CheckPlayTables(const OpportunitiesDataResource* opportunities, const PositionsOpportunityDataResource* positions,
                                         const CourtAreasDataResource* courtAreas);
