/*
 * Answers questions about a platform bit set by masking its integer value, either against the
 * active platform or against the nine known bits.
 */
#include "platform/device/PlatformUtility.h"

#include <array>

namespace {

// Nine platforms give (1 << 9) - 1 = 511, so bits above the ninth never affect the all and none
// tests.
constexpr int ALL_PLATFORM_BITS = (1 << PlatformUtility::TotalPlatformCount) - 1;

// Position n names the bit 1 << n, so the order must follow the enum values.
constexpr std::array<const char*, PlatformUtility::TotalPlatformCount> NAMES = {
    "Android", "iOS", "XBoxOne", "PS4", "PC", "Switch", "tvOS", "PS5", "XboxSeries"};

}  // namespace

bool PlatformUtility::IsValidForActivePlatform(Platform target)
{
    return (static_cast<int>(target) & static_cast<int>(GetActivePlatform())) != 0;
}

bool PlatformUtility::IsAllPlatform(Platform target)
{
    return (static_cast<int>(target) & ALL_PLATFORM_BITS) == ALL_PLATFORM_BITS;
}

bool PlatformUtility::IsNoPlatform(Platform target) { return (static_cast<int>(target) & ALL_PLATFORM_BITS) == 0; }

std::string PlatformUtility::ToString(Platform target)
{
    if (target == Platform::Unknown)
        return "Unknown";
    std::string text;
    for (int bit = 0; bit < TotalPlatformCount; ++bit) {
        if ((static_cast<int>(target) & (1 << bit)) == 0)
            continue;
        if (!text.empty())
            text += ", ";
        text += NAMES[static_cast<std::size_t>(bit)];
    }
    return text;
}
