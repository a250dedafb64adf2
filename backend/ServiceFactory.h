#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "backend/ServiceVersionConfig.h"

namespace Tarnby::Orvane {

class OnlineService;

/// Makes services by (name, version). The registrations of the built-in services are made once,
/// when the instance is first used; more can be added or replaced before the manager is enabled.
class ServiceFactory
{
public:
    using ServiceVersion = ServiceVersionConfig::ServiceVersion;
    using Constructor = std::function<std::shared_ptr<OnlineService>()>;

    /// Lives for the whole run.
    static ServiceFactory& Instance();

    void RegisterServiceConstructor(const ServiceVersion& key, Constructor constructor);
    /// A new service, or none when the pair has no constructor.
    std::shared_ptr<OnlineService> ConstructService(const std::string& serviceName, const std::string& version) const;
    std::shared_ptr<OnlineService> ConstructService(const ServiceVersion& key) const;

private:
    ServiceFactory();

    std::unordered_map<ServiceVersion, Constructor, ServiceVersionConfig::ServiceVersionHash> m_constructors;
};

}  // namespace Tarnby::Orvane
