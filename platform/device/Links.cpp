#include "platform/device/Links.h"

namespace {

std::vector<std::shared_ptr<ISupportInfoProvider>>& Providers()
{
    static std::vector<std::shared_ptr<ISupportInfoProvider>> s_providers;
    return s_providers;
}

}  // namespace

void Links::RegisterSupportInfoProvider(std::shared_ptr<ISupportInfoProvider> provider)
{
    Providers().push_back(std::move(provider));
}

const std::vector<std::shared_ptr<ISupportInfoProvider>>& Links::SupportInfoProviders() { return Providers(); }

SupportArgs Links::CollectSupportArgs()
{
    SupportArgs args;
    // A provider may register another while it is asked: walk a copy.
    const auto providers = Providers();
    for (const auto& provider : providers)
        if (provider != nullptr)
            provider->AppendSupportArgs(args);
    return args;
}
