#pragma once

#include <string_view>

namespace Tarnby::Orvane {

/// The sign-in provider names used in requests, replies and as a user's identity type.
class AuthType
{
public:
    static constexpr std::string_view Guid = "guid";
    static constexpr std::string_view Facebook = "facebook";
    static constexpr std::string_view Google = "google";
    static constexpr std::string_view AppleGameCentre = "apple_game_centre";
    /// The anonymous device identity is the guest type.
    static constexpr std::string_view Anonymous = "guid";
};

}  // namespace Tarnby::Orvane
