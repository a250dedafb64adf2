/*
 * Supplies the hash for service keys and builds the default service list, afresh on each call.
 */
#include "backend/ServiceVersionConfig.h"

#include <functional>

namespace Tarnby::Orvane {

// Different pairs can share a hash: ("A_B", "1") and ("A", "B_1") both join to "A_B_1". Equality
// compares the two fields separately and still tells them apart.
std::size_t ServiceVersionConfig::ServiceVersion::GetHashCode() const
{
    return std::hash<std::string>{}(Service + "_" + Version);
}

std::shared_ptr<ServiceVersionConfig> ServiceVersionConfig::DefaultConfig()
{
    auto config = std::make_shared<ServiceVersionConfig>();
    config->SelectedServices = {
        {"User", "1.0"},         {"Auth", "1.0"},       {"Time", "1.0"},          {"Leaderboard", "1.0"},
        {"Leaderboard", "1.1"},  {"ScoreSubmission", "1.0"}, {"Reward", "1.0"},  {"RemoteConfig", "1.0"},
        {"PublicUserState", "1.0"}, {"PrivateUserState", "1.0"}, {"Device", "1.0"}, {"Blob", "1.0"},
        {"AWSServices", "1.0"},  {"Messaging", "1.1"},  {"Messaging", "1.2"},     {"Poll", "1.2"},
        {"Consent", "1.0"},
    };
    return config;
}

}  // namespace Tarnby::Orvane
