#pragma once

#include <optional>
#include <string>
#include <vector>

class DWKAssetBundleManager;

/// What the content check asks of the store catalogue beyond a clean read: every product reads,
/// external ids are distinct, the store popup's lists hold at least 4 "STANDARD", 3 "SALE",
/// 3 "BONUS" and 1 "FIRST_TIME" product, both subscription products are there, and the
/// "FLASH_SALE" bundles 0 to 5 each have a product. One text per problem; none when sound.
std::vector<std::string> CheckProductCatalogue(const std::optional<std::string>& text);
/// The catalogue of the loaded core data bundle; a missing one is reported.
std::vector<std::string> CheckProductCatalogue(DWKAssetBundleManager* bundles);
