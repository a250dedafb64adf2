/*
 * Keeps one shared mediation service in a static slot and fills it with a sandbox when Service()
 * finds it empty.
 */
#include "platform/ads/MediationService.h"

#include "platform/ads/SandboxMediationService.h"

namespace {

std::shared_ptr<IMediationService>& Installed()
{
    static std::shared_ptr<IMediationService> s_service;
    return s_service;
}

}  // namespace

std::shared_ptr<IMediationService> MediationServices::Service()
{
    auto& service = Installed();
    if (!service)
        service = std::make_shared<SandboxMediationService>();
    return service;
}

// Null only empties the slot; the sandbox is built by the next Service() call.
void MediationServices::SetService(std::shared_ptr<IMediationService> service) { Installed() = std::move(service); }
