#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace progression::testing {

/// Writes a core data bundle of these tables (name → XML text) into `folder` and installs it;
/// false when it does not open. The caller removes the folder and the bundle
/// (DataTableSource::SetCoreDataBundle(nullptr)).
bool InstallCoreTables(const std::filesystem::path& folder, const std::map<std::string, std::string>& tables);

/// A single-player matches table with one cup of four matches per entry, the entry being the
/// cup's zone; match i is played against opponent i % 3 and its cup's last match pays 10 × (cup + 1)
/// premium currency.
std::string CampaignMatches(const std::vector<int>& cupZones);

/// A story table of these (story id, panels) entries: each panel the coach speaking on the left,
/// taking input.
std::string StoryTable(const std::vector<std::pair<int, int>>& stories);

}  // namespace progression::testing
