#pragma once

#include <string>
#include <string_view>

/// The app's and the device's parameters, as far as the backend client reads them.
class Parameters
{
public:
    /// What a parameter holds when the platform has no value for it.
    static constexpr std::string_view UnknownParamString = "unknown";

    /// The app's build version text; empty until the app sets it.
    static const std::string& AppVersion();
    /// The build version of the project configuration, set once at start-up (and by tests).
    static void SetAppVersion(std::string version);
};
