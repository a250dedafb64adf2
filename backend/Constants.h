#pragma once

#include <string_view>

namespace Tarnby::Orvane {

class Constants
{
public:
    /// The platform value sent to the backend.
    static constexpr std::string_view OrvanePlatform = "android";
};

}  // namespace Tarnby::Orvane
