#pragma once

#include <string>
#include <vector>

#include "engine/Asset.h"

namespace Tarnby::Advertising {

/// Switches for trying ads out on a device. Nothing reads them.
class AdvertisingDebugSettings : public engine::Asset
{
public:
    bool m_forceBanners = false;
    bool m_disableBanners = false;
    bool m_forceInterstitials = false;
    bool m_disableInterstitials = false;
    bool m_forceVideos = false;
    bool m_disableVideos = false;
    bool m_unlimitedVideos = false;
    std::string m_phoneTestAdUnitId;
    std::string m_tabletTestAdUnitId;
};

struct AdIdentifier
{
    std::string identifierId;
    std::string identifierValue;
    bool enabled = false;
    std::string secretId;
    /// A per-build setting, empty here: no secret lives in the source.
    std::string secretValue;
};

/// Nothing reads them.
class AdIdentifiers : public engine::Asset
{
public:
    std::vector<AdIdentifier> m_identifiers;
};

}  // namespace Tarnby::Advertising
