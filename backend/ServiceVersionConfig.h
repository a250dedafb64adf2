#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace Tarnby::Orvane {

/// The services the manager creates, in order.
class ServiceVersionConfig : public engine::Asset
{
public:
    /// A service name and version; equal when both texts are equal (ordinal), so "1.0" and "1"
    /// are different versions.
    struct ServiceVersion
    {
        std::string Service;
        std::string Version;

        bool operator==(const ServiceVersion& other) const = default;
        /// The hash of "Service_Version".
        std::size_t GetHashCode() const;
    };

    struct ServiceVersionHash
    {
        std::size_t operator()(const ServiceVersion& key) const { return key.GetHashCode(); }
    };

    std::vector<ServiceVersion> SelectedServices;

    /// A new configuration with the built-in default list.
    static std::shared_ptr<ServiceVersionConfig> DefaultConfig();
};

}  // namespace Tarnby::Orvane
