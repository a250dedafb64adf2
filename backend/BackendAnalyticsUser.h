#pragma once

#include <cstdint>
#include <optional>

#include "platform/analytics/AnalyticsLinks.h"

namespace Tarnby::Orvane {

/// The backend's side of the analytics' system segmentation: the id of the current user of the
/// service manager in CoreObjectManager, which installs it together with that manager.
class BackendAnalyticsUser final : public IAnalyticsUserLinks
{
public:
    static BackendAnalyticsUser& Instance();
    std::optional<std::int64_t> CurrentOrvaneID() const override;
};

}  // namespace Tarnby::Orvane
