/*
 * Forwards refresh requests and list reads to the backend messaging service through one
 * null-tolerant lookup, keeping no state but an empty fallback list.
 */
#include "rules/inbox/InboxMessaging.h"

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/MessagingService.h"

using Tarnby::Orvane::Services::MessagingService;

namespace {

MessagingService* Service()
{
    Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    return services ? services->GetService<MessagingService>() : nullptr;
}

}  // namespace

bool OrvaneInboxMessaging::RefreshMessages(std::function<void(bool)> completed, const std::string& platform)
{
    MessagingService* service = Service();
    if (!service)
        return false;
    service->RefreshMessages(std::move(completed), platform);
    return true;
}

const IInboxMessaging::MessageList& OrvaneInboxMessaging::Messages() const
{
    // The method returns a reference, so the empty fallback must outlive the call; a local list
    // would leave the caller with a dangling reference.
    static const MessageList s_none;
    const MessagingService* service = Service();
    return service ? service->AllMessages() : s_none;
}
