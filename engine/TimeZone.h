#pragma once

#include <optional>
#include <string>

namespace engine {

/// The device's local time zone by name.
class TimeZone
{
public:
    /// The zone's name for its standard (not daylight-saving) time as the system reports it,
    /// such as "CET"; "UTC" when the system names none.
    static std::string LocalStandardName();
    /// Empty goes back to the system's zone.
    static void SetLocalStandardNameOverride(std::optional<std::string> name);
};

}  // namespace engine
