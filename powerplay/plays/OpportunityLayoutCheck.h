#pragma once

#include <string>
#include <vector>

class OpportunitiesDataResource;
class OpportunityLayoutData;

/// What the content check asks of the play layouts beyond a clean read: layouts for every play of
/// the play table, the layouts the match tutorial forces, and in every layout a difficulty of 0
/// to 5, exactly one ball item, no more athletes per side than a side has on the court and every
/// spot on the court. One text per problem, naming the play, the layout (and its index in file
/// order) and the item; none when the layouts are sound. Missing data is reported missing.
std::vector<std::string> CheckOpportunityLayouts(const OpportunityLayoutData* layouts, const OpportunitiesDataResource* plays);
