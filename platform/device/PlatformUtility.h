#pragma once

#include <string>

/// The platforms a build or a setting can target, as a bit set, and tests against this build's one.
class PlatformUtility
{
public:
    enum class Platform : int
    {
        Unknown = 0,
        Android = 1,
        iOS = 2,
        XBoxOne = 4,
        PS4 = 8,
        PC = 16,
        Switch = 32,
        tvOS = 64,
        PS5 = 128,
        XboxSeries = 256,
        Everything = -1,
    };

    /// The single-bit members.
    static constexpr int TotalPlatformCount = 9;

    static Platform GetActivePlatform() { return Platform::Android; }
    static bool IsValidForActivePlatform(Platform target);
    static bool IsAllPlatform(Platform target);
    static bool IsNoPlatform(Platform target);
    /// "Unknown" for 0, else the names of the set platform bits, lowest first, joined by ", ".
    static std::string ToString(Platform target);
};

constexpr PlatformUtility::Platform operator|(PlatformUtility::Platform a, PlatformUtility::Platform b)
{
    return static_cast<PlatformUtility::Platform>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr PlatformUtility::Platform operator&(PlatformUtility::Platform a, PlatformUtility::Platform b)
{
    return static_cast<PlatformUtility::Platform>(static_cast<int>(a) & static_cast<int>(b));
}
