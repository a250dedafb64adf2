/*
 * Connects the consent flow to the live backend, navigation and advertising. Each call looks its
 * target up afresh and falls back to a neutral answer, such as false, zero, null or an empty
 * string, when the target is absent, so callers need no checks of their own. Backend requests are
 * turned into polls that the caller repeats once a frame until they hold a value.
 */
#include "menus/consent/ConsentLinks.h"

#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "backend/ConsentService.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/advertising/Advertising.h"
#include "engine/App.h"

using Tarnby::Orvane::CoreObjectManager;
using Tarnby::Orvane::Services::ConsentAction;
using Tarnby::Orvane::Services::ConsentService;
using Tarnby::Orvane::Services::UserService;

namespace {

// Null when there is no service manager. Callers still have to check the result, which is also
// whatever the manager returns for T.
template <class T>
T* BackendService()
{
    const Tarnby::Orvane::IOnlineServiceManager* services = CoreObjectManager::ServiceManager();
    return services == nullptr ? nullptr : services->GetService<T>();
}

// The poll holds the operation by shared pointer, so the request stays alive as long as someone
// can still ask about it. A null operation counts as a finished failure, which lets waiting loops
// end.
template <class Operation>
ConsentRequestPoll PollOf(std::shared_ptr<Operation> operation)
{
    // The return type is spelled out because the branches return a bool and an empty optional,
    // which could not be deduced as one type.
    return [operation]() -> std::optional<bool> {
        if (!operation)
            return false;
        if (!operation->IsComplete())
            return std::nullopt;
        return operation->IsSuccessful();
    };
}

UITransitionManager* Transitions()
{
    AppManager* app = FindSingleton<AppManager>();
    return app == nullptr ? nullptr : app->TransitionManager();
}

}  // namespace

bool OrvaneConsentBackend::HasUserService() const { return BackendService<UserService>() != nullptr; }

bool OrvaneConsentBackend::HasCurrentUser() const
{
    const UserService* users = BackendService<UserService>();
    return users != nullptr && users->CurrentUser() != nullptr;
}

std::int64_t OrvaneConsentBackend::CurrentUserID() const
{
    const UserService* users = BackendService<UserService>();
    // Zero stands for no user, and callers test for an ID above zero.
    return users != nullptr && users->CurrentUser() ? users->CurrentUser()->OrvaneID() : 0;
}

ConsentRequestPoll OrvaneConsentBackend::CheckConsentStatus()
{
    ConsentService* service = BackendService<ConsentService>();
    return PollOf(service == nullptr ? nullptr : service->CheckConsentStatus());
}

ConsentRequestPoll OrvaneConsentBackend::UpdateConsent(ConsentAction action)
{
    ConsentService* service = BackendService<ConsentService>();
    // None is not an answer that can be sent, so it fails at once without reaching the service.
    if (service == nullptr || action == ConsentAction::None)
        return [] { return std::optional<bool>(false); };
    return PollOf(service->UpdateConsent(action));
}

const Tarnby::Orvane::Services::Consent* OrvaneConsentBackend::CurrentConsent() const
{
    const ConsentService* service = BackendService<ConsentService>();
    // Points at the service's own record, not a copy, so a caller that keeps it across frames
    // should copy it first.
    return service != nullptr && service->CurrentConsent() ? &*service->CurrentConsent() : nullptr;
}

std::string OrvaneConsentBackend::PlatformIdentifier() const
{
    return std::string(Tarnby::Orvane::Services::ConsentPlatform::ANDROID);
}

std::string LiveConsentGame::CurrentScreenName()
{
    UITransitionManager* transitions = Transitions();
    return transitions == nullptr ? std::string() : transitions->CurrentScreenName();
}

std::string LiveConsentGame::CurrentPopUpName()
{
    UITransitionManager* transitions = Transitions();
    return transitions == nullptr ? std::string() : transitions->CurrentPopUpName();
}

bool LiveConsentGame::IsPopupVisible()
{
    UITransitionManager* transitions = Transitions();
    return transitions != nullptr && transitions->IsPopupVisible();
}

void LiveConsentGame::ShowPopup(std::string_view name)
{
    // Without a transition manager the request is dropped, not queued.
    if (UITransitionManager* transitions = Transitions())
        transitions->ShowPopup(name);
}

void LiveConsentGame::BackPressed()
{
    if (UITransitionManager* transitions = Transitions())
        transitions->BackPressed();
}

void LiveConsentGame::SetConsentedToPersonalisedAds(bool consented)
{
    Tarnby::Advertising::Advertising::SetConsentedToPersonalisedAds(consented);
}

void LiveConsentGame::SetDoNotSell(bool doNotSell) { Tarnby::Advertising::Advertising::SetDoNotSell(doNotSell); }

void LiveConsentGame::InitialiseAdvertising()
{
    if (auto* advertising = FindSingleton<Tarnby::Advertising::Advertising>())
        advertising->Initialise();
}

void LiveConsentGame::OpenURL(const std::string& url) { engine::App::OpenURL(url); }
