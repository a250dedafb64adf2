/*
 * Builds the check and update requests for the consent backend and turns their outcome into the
 * operations' results. Both requests carry the platform and are created for the current user. A
 * successful check replaces m_currentConsent, and a later update writes the player's answer into
 * that stored consent before its request goes out. The user service is looked up in Start and, if
 * still absent, again by either call.
 */
#include "backend/ConsentService.h"

#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/LogID.h"
#include "backend/Request.h"
#include "backend/UserService.h"
#include "core/logging/Log.h"
#include "core/util/Exceptions.h"
#include "engine/Console.h"

namespace Tarnby::Orvane::Services {

void ConsentService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_serviceManager = &serviceManager;
    m_currentConsent.reset();
    LookUpUserService();
}

void ConsentService::LookUpUserService()
{
    if (m_serviceManager != nullptr)
        m_userService = m_serviceManager->GetServiceShared<UserService>();
}

std::shared_ptr<User> ConsentService::CurrentUser() const
{
    return m_userService ? m_userService->CurrentUser() : nullptr;
}

std::shared_ptr<ConsentService::CheckOperation> ConsentService::CheckConsentStatus(CheckCallback onCompleteCallback)
{
    engine::Console::Info(std::string("[ORVANE CONSENT SERVICE] Service manager missing: ") +
                          (m_serviceManager == nullptr ? "True" : "False"));
    if (m_userService == nullptr)
    {
        engine::Console::Info("[ORVANE CONSENT SERVICE] User service not found yet: looking it up");
        LookUpUserService();
    }
    auto request = std::make_shared<Request>(GetServiceURL(CheckSubPath), CurrentUser());
    request->SetArgument("platform", ConsentPlatformIdentifier());
    return SendOperation<CheckOperation>(request, [this](Request& r) {
        std::optional<Consent> result;
        // A failed request skips this block, so m_currentConsent keeps its value while the result
        // is none. A successful one overwrites it even with an empty result: a reply without data,
        // or one that FromCheckReply turns down, clears the stored consent.
        if (r.IsSuccessful())
        {
            if (r.ResponseData())
                result = Consent::FromCheckReply(*r.ResponseData());
            m_currentConsent = result;
        }
        return result;
    }, std::move(onCompleteCallback));
}

std::shared_ptr<ConsentService::UpdateOperation> ConsentService::UpdateConsent(ConsentAction action,
                                                                              UpdateCallback onCompleteCallback)
{
    if (m_userService == nullptr)
        LookUpUserService();
    // None has a wire text of its own, "none", so ToOrvaneString would accept it; this check is
    // what keeps it from being sent.
    if (action == ConsentAction::None)
    {
        Log::Error(LogID::ORVANE,
                   "Consent updates must have a valid consent action. You can't say the user hasn't provided an action.");
        throw ArgumentException("[ORVANE CONSENT SERVICE] Invalid consent arg provided. Check your code!");
    }
    // Throws before anything changes for a value outside the enumeration.
    std::string wireAction = ConsentHelpers::ToOrvaneString(action);
    // Without a stored consent the answer is still sent, but nothing is kept locally.
    if (m_currentConsent)
        m_currentConsent->SetUserAction(action);
    auto request = std::make_shared<Request>(GetServiceURL(UpdateSubPath), CurrentUser());
    request->SetArgument("platform", ConsentPlatformIdentifier());
    request->SetArgument("action", std::move(wireAction));
    return SendOperation<UpdateOperation>(request, [](Request& r) { return r.IsSuccessful(); },
                                          std::move(onCompleteCallback));
}

}  // namespace Tarnby::Orvane::Services
