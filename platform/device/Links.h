#pragma once

#include <memory>
#include <vector>

#include "platform/device/ISupportInfoProvider.h"

/// The app's outbound links, as far as the backend client takes part in them.
class Links
{
public:
    /// Appends the provider (no duplicate check); the list lives for the run.
    static void RegisterSupportInfoProvider(std::shared_ptr<ISupportInfoProvider> provider);
    /// The registered providers, in registration order.
    static const std::vector<std::shared_ptr<ISupportInfoProvider>>& SupportInfoProviders();
    /// Every provider's arguments, asked in registration order (a later value replaces an earlier).
    static SupportArgs CollectSupportArgs();
};
