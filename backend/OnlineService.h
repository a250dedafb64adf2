#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tarnby::Orvane {

class IOnlineServiceManager;
class IRequestManager;
class Request;

/// The base of every backend service. The manager creates the services, then starts each with
/// itself as request sender and service registry; the services live as long as the manager.
class OnlineService
{
public:
    virtual ~OnlineService() = default;

    /// None for services that write whole paths.
    virtual std::optional<std::string> ServiceURLName() const { return std::nullopt; }
    virtual std::optional<std::string> ServiceVersionString() const { return std::nullopt; }
    /// Called once after every service is created. Overrides look up their sibling services here.
    virtual void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager);

    /// "/name/version/subPart", "/name/subPart" without a version, or `subPart` as it stands
    /// without a name.
    std::string GetServiceURL(std::string_view subPart) const;

protected:
    /// Hands the request to the manager, or fails it at once as not ready before Start.
    void Send(const std::shared_ptr<Request>& request) const;

    /// Set by Start; valid as long as the manager that started the service.
    IRequestManager* m_requestManager = nullptr;
};

}  // namespace Tarnby::Orvane
