#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/device/ISupportInfoProvider.h"

/// The app's outbound web addresses: the maker's more-games page, the rate-this-game redirect
/// and the customer-support page, whose query carries what the registered providers add.
/// The hosts come from LinksConfig. Main thread only.
class Links
{
public:
    /// Appends the provider (no duplicate check); the list lives for the run and starts with a
    /// DefaultSupportInfoProvider.
    static void RegisterSupportInfoProvider(std::shared_ptr<ISupportInfoProvider> provider);
    /// The registered providers, in registration order.
    static const std::vector<std::shared_ptr<ISupportInfoProvider>>& SupportInfoProviders();
    /// Clears the shared argument map and lets every provider add to it, in registration order
    /// (a later value replaces an earlier). The map is valid until the next call; not reentrant.
    static const SupportArgs& CollectSupportArgs();

    /// The backend web host, "/services/xpromo/moregames/play?games=" and the app's short name in
    /// lower case.
    static std::string MoreGames();
    /// The backend web host, "/services/links/play/" and the project's short name in lower case.
    static std::string RateGame();
    /// The support site, "?" and every collected argument as key=value joined by "&", the values
    /// escaped for a query.
    static std::string CustomerSupport();
};
