/*
 * Keeps a table from (name, version) to a callable that makes the service, and answers lookups by
 * running the matching callable. The single instance fills the table with the built-in services in
 * its constructor, so they are present before any caller can add or look up an entry. Later
 * registrations write to the same table, and both lookup forms end in the one that takes a key.
 */
#include "backend/ServiceFactory.h"

#include "backend/AWSServicesService.h"
#include "backend/AuthService.h"
#include "backend/ConsentService.h"
#include "backend/DeviceService.h"
#include "backend/LeaderboardService.h"
#include "backend/LeaderboardServiceV1.h"
#include "backend/LimitedTimeEventService.h"
#include "backend/OnlineService.h"
#include "backend/BlobService.h"
#include "backend/PrivateUserStateService.h"
#include "backend/PublicUserStateService.h"
#include "backend/RewardService.h"
#include "backend/SubscriptionService.h"
#include "backend/TimeService.h"
#include "backend/UserService.h"
#include "backend/MessagingService.h"
#include "backend/MessagingServiceV1.h"
#include "backend/MessagingServiceV1_1.h"
#include "backend/PollService.h"
#include "backend/RemoteConfigService.h"

namespace Tarnby::Orvane {

namespace {

// T needs a default constructor and must derive from OnlineService, or the conversion to
// Constructor does not compile. Nothing is built until the callable runs.
template <class T>
ServiceFactory::Constructor Make()
{
    return [] { return std::make_shared<T>(); };
}

}  // namespace

ServiceFactory& ServiceFactory::Instance()
{
    // Built on the first call, and only once even if several threads arrive together.
    static ServiceFactory s_instance;
    return s_instance;
}

// Keys match exactly, so each version of Messaging and Leaderboard has its own entry and class.
// ServiceVersionConfig's default list also names ScoreSubmission 1.0, which has no entry here and
// so gives null. Messaging 1.0, LimitedTimeEvent and Subscription are registered but not in that
// list.
ServiceFactory::ServiceFactory()
{
    RegisterServiceConstructor({"RemoteConfig", "1.0"}, Make<Services::RemoteConfigService>());
    RegisterServiceConstructor({"Messaging", "1.0"}, Make<Services::Deprecated::V1::MessagingService>());
    RegisterServiceConstructor({"Messaging", "1.1"}, Make<Services::Deprecated::V1_1::MessagingService>());
    RegisterServiceConstructor({"Messaging", "1.2"}, Make<Services::MessagingService>());
    RegisterServiceConstructor({"LimitedTimeEvent", "1.0"}, Make<Services::LimitedTimeEventService>());
    RegisterServiceConstructor({"Poll", "1.2"}, Make<Services::PollService>());
    RegisterServiceConstructor({"User", "1.0"}, Make<Services::UserService>());
    RegisterServiceConstructor({"Auth", "1.0"}, Make<Services::Auth::AuthService>());
    RegisterServiceConstructor({"PublicUserState", "1.0"}, Make<Services::PublicUserStateService>());
    RegisterServiceConstructor({"PrivateUserState", "1.0"}, Make<Services::PrivateUserStateService>());
    RegisterServiceConstructor({"Blob", "1.0"}, Make<Services::BlobService>());
    RegisterServiceConstructor({"Time", "1.0"}, Make<Services::TimeService>());
    RegisterServiceConstructor({"Consent", "1.0"}, Make<Services::ConsentService>());
    RegisterServiceConstructor({"Leaderboard", "1.0"}, Make<Services::Deprecated::V1::LeaderboardService>());
    RegisterServiceConstructor({"Leaderboard", "1.1"}, Make<Services::Leaderboard::LeaderboardService>());
    RegisterServiceConstructor({"Reward", "1.0"}, Make<Services::RewardService>());
    RegisterServiceConstructor({"Device", "1.0"}, Make<Services::DeviceService>());
    RegisterServiceConstructor({"AWSServices", "1.0"}, Make<Services::AWSServicesService>());
    RegisterServiceConstructor({"Subscription", "1.0"}, Make<Services::Subscription::SubscriptionService>());
}

void ServiceFactory::RegisterServiceConstructor(const ServiceVersion& key, Constructor constructor)
{
    // An existing entry is overwritten; services already made from it are unaffected.
    m_constructors[key] = std::move(constructor);
}

std::shared_ptr<OnlineService> ServiceFactory::ConstructService(const std::string& serviceName,
                                                                const std::string& version) const
{
    return ConstructService(ServiceVersion{serviceName, version});
}

std::shared_ptr<OnlineService> ServiceFactory::ConstructService(const ServiceVersion& key) const
{
    const auto found = m_constructors.find(key);
    // An empty callable may be registered. It counts as no constructor, since calling it would
    // throw std::bad_function_call.
    if (found == m_constructors.end() || !found->second)
        return nullptr;
    // The factory keeps no reference to the result; the caller owns it.
    return found->second();
}

}  // namespace Tarnby::Orvane
