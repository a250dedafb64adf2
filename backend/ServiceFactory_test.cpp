/*
 * Checks how services build their URLs, how the factory finds, makes and replaces them, and how
 * version keys compare and hash. The factory tests share the one process-wide instance, so
 * whatever a test registers stays for those that run after it. A test that registers something
 * should therefore use a name no real service has, as RegistrationAddsOrReplaces does.
 */
#include "backend/ServiceFactory.h"

#include <gtest/gtest.h>

#include <unordered_set>

#include "backend/OnlineService.h"
#include "backend/AWSServicesService.h"
#include "backend/ConsentService.h"
#include "backend/DeviceService.h"
#include "backend/LeaderboardService.h"
#include "backend/LeaderboardServiceV1.h"
#include "backend/LimitedTimeEventService.h"
#include "backend/RewardService.h"
#include "backend/SubscriptionService.h"
#include "backend/TimeService.h"
#include "backend/UserService.h"

namespace Tarnby::Orvane {
namespace {

// A service whose URL name and version are given by the test, either of which may be absent. It
// also serves as a recognisable product for the registration test.
class NamedService : public OnlineService
{
public:
    NamedService(std::optional<std::string> name, std::optional<std::string> version)
        : m_name(std::move(name)), m_version(std::move(version))
    {
    }
    std::optional<std::string> ServiceURLName() const override { return m_name; }
    std::optional<std::string> ServiceVersionString() const override { return m_version; }

private:
    std::optional<std::string> m_name;
    std::optional<std::string> m_version;
};

// With neither name nor version the sub-part comes back unchanged, without a leading slash. With a
// name the path starts with a slash, and a missing version drops out together with its separator:
// "inbox" and "list" give "/inbox/list".
TEST(OnlineServiceTest, ServiceUrlJoinsNameVersionAndSubPart)
{
    EXPECT_EQ(NamedService(std::nullopt, std::nullopt).GetServiceURL("get"), "get");
    EXPECT_EQ(NamedService("consent", "v1").GetServiceURL("get"), "/consent/v1/get");
    EXPECT_EQ(NamedService("poll", "v1.2").GetServiceURL("all"), "/poll/v1.2/all");
    EXPECT_EQ(NamedService("inbox", std::nullopt).GetServiceURL("list"), "/inbox/list");
}

TEST(ServiceFactoryTest, ConstructsOnlyRegisteredPairs)
{
    ServiceFactory& factory = ServiceFactory::Instance();
    // This pair is in the default service list yet has no constructor, so null is the expected
    // answer.
    EXPECT_EQ(factory.ConstructService("ScoreSubmission", "1.0"), nullptr);
    const auto user = factory.ConstructService("User", "1.0");
    EXPECT_NE(dynamic_cast<Services::UserService*>(user.get()), nullptr);
    // The first service is still held here, so a second one cannot reuse its address: different
    // pointers prove that a new object was made.
    EXPECT_NE(user, factory.ConstructService("User", "1.0"));
    EXPECT_EQ(factory.ConstructService("User", "1"), nullptr);
}

// True when version "1.0" of the name yields a T. An unregistered name gives null, which the cast
// passes on, so the answer is false. The temporary service lives until the comparison is done.
// Other versions, such as Leaderboard 1.1, need a direct lookup.
template <class T>
bool Makes(const char* name)
{
    return dynamic_cast<T*>(ServiceFactory::Instance().ConstructService(name, "1.0").get()) != nullptr;
}

TEST(ServiceFactoryTest, TheAccountAndClockServicesAreRegistered)
{
    EXPECT_TRUE(Makes<Services::TimeService>("Time"));
    EXPECT_TRUE(Makes<Services::ConsentService>("Consent"));
    EXPECT_TRUE(Makes<Services::RewardService>("Reward"));
    EXPECT_TRUE(Makes<Services::DeviceService>("Device"));
    EXPECT_TRUE(Makes<Services::AWSServicesService>("AWSServices"));
    EXPECT_TRUE(Makes<Services::Subscription::SubscriptionService>("Subscription"));
    EXPECT_EQ(Services::ConsentService().GetServiceURL("check"), "/consent/v1/check");
    EXPECT_EQ(Services::Subscription::SubscriptionService().GetServiceURL("sign"), "/subscription/v1/sign");
    // No prefix is added here, unlike for the two services above, so the sub-part has to carry its
    // own slash.
    EXPECT_EQ(Services::TimeService().GetServiceURL("/time"), "/time");
}

TEST(ServiceFactoryTest, TheTwoLeaderboardVersionsAndTheEventServiceAreRegistered)
{
    ServiceFactory& factory = ServiceFactory::Instance();
    const auto v1 = factory.ConstructService("Leaderboard", "1.0");
    const auto current = factory.ConstructService("Leaderboard", "1.1");
    EXPECT_NE(dynamic_cast<Services::Deprecated::V1::LeaderboardService*>(v1.get()), nullptr);
    EXPECT_NE(dynamic_cast<Services::Leaderboard::LeaderboardService*>(current.get()), nullptr);
    // The old class must not pass for the current one, otherwise swapped registrations could go
    // unnoticed. The URLs differ too: the old service sends its path as given, the current one
    // puts "/leaderboard/v1/" before it.
    EXPECT_EQ(dynamic_cast<Services::Leaderboard::LeaderboardService*>(v1.get()), nullptr);
    EXPECT_EQ(v1->GetServiceURL("/leaderboards/get"), "/leaderboards/get");
    EXPECT_EQ(current->GetServiceURL("score/submit"), "/leaderboard/v1/score/submit");
    EXPECT_TRUE(Makes<Services::LimitedTimeEventService>("LimitedTimeEvent"));
}

TEST(ServiceFactoryTest, RegistrationAddsOrReplaces)
{
    ServiceFactory& factory = ServiceFactory::Instance();
    factory.RegisterServiceConstructor({"FactoryTestA", "2.0"}, [] { return std::make_shared<NamedService>("a", "v2"); });
    // Same key as the line before, so the second constructor must win and the name read back is
    // "b".
    factory.RegisterServiceConstructor({"FactoryTestA", "2.0"}, [] { return std::make_shared<NamedService>("b", "v2"); });
    const auto service = factory.ConstructService({"FactoryTestA", "2.0"});
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->ServiceURLName(), "b");
}

TEST(ServiceVersionConfigTest, VersionsCompareAsTexts)
{
    using ServiceVersion = ServiceVersionConfig::ServiceVersion;
    EXPECT_EQ((ServiceVersion{"Poll", "1.2"}), (ServiceVersion{"Poll", "1.2"}));
    EXPECT_NE((ServiceVersion{"Poll", "1.0"}), (ServiceVersion{"Poll", "1"}));
    // Pins the exact text that is hashed: name, underscore, version.
    EXPECT_EQ((ServiceVersion{"Poll", "1.2"}).GetHashCode(), std::hash<std::string>{}("Poll_1.2"));
}

TEST(ServiceVersionConfigTest, DefaultListNamesTheBuiltInServicesInOrder)
{
    const auto config = ServiceVersionConfig::DefaultConfig();
    ASSERT_EQ(config->SelectedServices.size(), 17u);
    EXPECT_EQ(config->SelectedServices.front(), (ServiceVersionConfig::ServiceVersion{"User", "1.0"}));
    // Checks a middle entry as well as both ends, so a reordering that keeps the count is more
    // likely to show.
    EXPECT_EQ(config->SelectedServices[5], (ServiceVersionConfig::ServiceVersion{"ScoreSubmission", "1.0"}));
    EXPECT_EQ(config->SelectedServices.back(), (ServiceVersionConfig::ServiceVersion{"Consent", "1.0"}));
    // A plain configuration starts empty; only DefaultConfig fills the list.
    EXPECT_TRUE(ServiceVersionConfig().SelectedServices.empty());
}

}  // namespace
}  // namespace Tarnby::Orvane
