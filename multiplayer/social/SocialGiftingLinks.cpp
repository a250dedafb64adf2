/*
 * Passes each request of the gifting code on to the backend, the game's own singletons or the
 * social SDK, and keeps no state between calls. Backend services come through the Service helper,
 * singletons through FindSingleton, and both may come back null. A null lookup ends in a neutral
 * result: an empty list or name, false, no setting, or no action. A caller therefore needs no
 * checks of its own, but it learns of a missing service only from the methods that return
 * something.
 */
#include "multiplayer/social/SocialGiftingLinks.h"

#include "app/navigation/UITransitionManager.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/MessagingService.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "core/singletons/SingletonsManager.h"
#include "gamedata/tables/GameSettingsData.h"
#include "platform/social/NativeSocial.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"

using Tarnby::Orvane::Services::MessagingService;
using Tarnby::Orvane::Services::UserService;

namespace {

// Null when there is no service manager yet, otherwise whatever GetService gives, so callers test
// one pointer for both cases.
template <class T>
T* Service()
{
    Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    return services ? services->GetService<T>() : nullptr;
}

}  // namespace

const ISocialGiftingLinks::Users& GameSocialGiftingLinks::Friends() const
{
    // Friends returns a reference, so the empty fallback has to outlive the call; a temporary
    // would dangle.
    static const Users s_none;
    const UserService* users = Service<UserService>();
    return users ? users->CurrentUserFriends() : s_none;
}

std::string GameSocialGiftingLinks::SenderName() const
{
    const UserService* users = Service<UserService>();
    return users && users->CurrentUser() ? users->CurrentUser()->Name() : std::string();
}

bool GameSocialGiftingLinks::SendUserMessageWithPush(std::int64_t destinationUserId, const JsonDictionary& content,
                                                     std::int32_t messageType, std::int32_t messageLengthInMinutes,
                                                     const std::string& pushTitle, const std::string& pushMessage,
                                                     const std::string& pushDeeplink, SentCallback callback)
{
    MessagingService* messaging = Service<MessagingService>();
    // The callback is dropped without running here, so on false the caller must not wait for an
    // answer.
    if (!messaging)
        return false;
    messaging->SendUserMessageWithPush(destinationUserId, content, messageType, messageLengthInMinutes, pushTitle,
                                       pushMessage, pushDeeplink, std::move(callback));
    // True means that the request was handed over, not that it was delivered; the outcome comes
    // through the callback.
    return true;
}

std::optional<std::string> GameSocialGiftingLinks::GameSetting(std::string_view name) const
{
    const auto* dataController = FindSingleton<IServerDataController>();
    const GameSettingsData* settings = dataController ? dataController->GetGameSettingsData() : nullptr;
    return settings ? settings->GetGameSettingsEventValue(name) : std::nullopt;
}

void GameSocialGiftingLinks::AddFriendPoints(int fp)
{
    // The points travel as the fifth amount, with the other amounts zero. Without a server manager
    // they are dropped and the caller is not told.
    if (auto* server = FindSingleton<DWKServerManager>())
        server->AddReward(0, 0, 0, 0, fp, 0);
}

void GameSocialGiftingLinks::LogChallenge(int type, int amount, int numTimesToLog, bool autoSave)
{
    if (auto* challenges = FindSingleton<IServerChallenges>())
        challenges->LogEvent(type, amount, numTimesToLog, autoSave);
}

void GameSocialGiftingLinks::ChangeToScreen(std::string_view screenName)
{
    if (auto* navigation = FindSingleton<IServerNavigation>())
        navigation->ChangeToScreen(screenName, false, false);
}

void GameSocialGiftingLinks::ClosePopup(std::string_view popupName)
{
    if (auto* transitions = FindSingleton<UITransitionManager>())
        transitions->ClosePopup(popupName);
}

bool GameSocialGiftingLinks::SocialLoggedIn() const { return NativeSocial::Facebook()->IsLoggedIn(); }

void GameSocialGiftingLinks::OpenAppRequest(const std::string& message, const std::string& title)
{
    FacebookAppRequestArgs args;
    args.RequestForm = FacebookAppRequestArgs::Form::UnTyped;
    args.Message = message;
    args.Title = title;
    NativeSocial::Facebook()->AppRequest(args, {});
}

void GameSocialGiftingLinks::RequestPicture(const std::string& url, PictureCallback callback)
{
    // The callback moves into the closure because the reply may come after this method has
    // returned.
    NativeSocial::Facebook()->GraphRequest(url, FacebookHttpMethod::GET, std::nullopt, std::nullopt,
                                           [callback = std::move(callback)](const FacebookGraphResult& result) {
                                               // Calling an empty std::function throws, so a caller
                                               // that passed none is skipped.
                                               if (callback)
                                                   callback(result.Error.empty() ? result.Texture : nullptr);
                                           });
}

std::string GameSocialGiftingLinks::GraphBaseUrl() const
{
    std::string base = GameSetting("facebook_graph_base_url").value_or(std::string(DEFAULT_GRAPH_BASE_URL));
    // The emptiness test must come first, since back() on an empty string is undefined. The
    // closing slash lets a path such as "5002/picture" be appended directly.
    if (base.empty() || base.back() != '/')
        base += '/';
    return base;
}
