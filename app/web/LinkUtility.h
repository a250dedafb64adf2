#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Support links from the backend, pointed at the support site of the backend environment the game
/// is connected to.
class LinkUtility
{
public:
    /// The link with http made https and, when the configured server address names a test or
    /// staging environment, "//support." made "//support-test." or "//support-staging.". None for an
    /// empty link, without a configured server address, and for a link that is not https to one of
    /// the configured link hosts (the backend's web host and the support site, with its test and
    /// staging variants): callers then open nothing.
    static std::optional<std::string> GetOrvaneNetworkURL(std::string_view url);
};
