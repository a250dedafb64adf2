#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentBundle.h"

namespace engine::testing {

/// Path inside the bundle → file content.
using BundleFiles = std::map<std::string, std::string>;

/// The text of a bundle.xml listing these assets.
std::string MakeBundleManifest(std::string_view name, std::string_view version,
                               const std::vector<content::BundleAssetInfo>& assets);

void WriteBundleFolder(const std::filesystem::path& root, const BundleFiles& files);
/// Entries are stored uncompressed, so a test can find and damage their bytes.
void WriteBundleZip(const std::filesystem::path& path, const BundleFiles& files);
std::vector<std::uint8_t> BundleZipBytes(const BundleFiles& files);

}  // namespace engine::testing
