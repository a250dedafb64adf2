#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Rect.h"
#include "multiplayer/social/FacebookRequest.h"

class FacebookManager;

namespace Tarnby::Social {

/// The social network's SDK turned into a queue of requests served by a state machine: it
/// initialises the SDK, logs in with the configured read permissions, fetches the user's data, and
/// only then runs the queued graph, feed, app and permission requests. A rejected request makes it
/// check the token again; when that fails too the login is dropped and every open request fails.
/// SDK answers only record results; the states change in the per-frame update. Main thread only.
class FacebookManagerController : public engine::Behaviour
{
public:
    class StateBase
    {
    public:
        explicit StateBase(FacebookManagerController& owner) : m_owner(owner) {}
        virtual ~StateBase() = default;
        /// Clears Next.
        virtual void Enter();
        virtual void Exit() {}
        /// Drops completed requests.
        virtual void Update();
        virtual const char* Name() const = 0;

        FacebookManagerController& m_owner;
        StateBase* Next = nullptr;
    };

    using Callback = FacebookRequest::Callback;
    static constexpr std::size_t MAX_APP_REQUEST_MESSAGE = 60;
    static constexpr std::size_t MAX_APP_REQUEST_DATA = 255;

    bool Initialise(Callback callback = {});
    bool Login(Callback callback = {});
    // Logged in only: otherwise false and nothing queued.
    bool RequestFriends(Callback callback = {});
    bool RequestPermissions(const std::vector<std::string>& permissions, Callback callback = {});
    bool Feed(FacebookFeedConfig config, Callback callback = {});
    bool API(const std::string& endpoint, FacebookHttpMethod method,
             std::optional<std::map<std::string, std::string>> formData, Callback callback = {});
    bool API(const std::string& endpoint, FacebookHttpMethod method, FacebookFormData formData, Callback callback = {});
    /// Also false for a message over 60 or data over 255 characters.
    bool AppRequest(FacebookAppRequestConfig config, Callback callback = {});
    /// At the end of the frame, uploads a PNG of `screenRect` (the whole screen without one) to
    /// "me/photos" with the message; `onScreenShotTaken` runs once the upload is queued.
    bool TakeScreenShotAndSendToFacebook(const std::string& imageName, const std::string& message,
                                         std::optional<engine::Rect> screenRect,
                                         std::function<void()> onScreenShotTaken, Callback callback = {});

    void SetPermissions(std::vector<std::string> granted, std::vector<std::string> declined);
    void SetupUserData(std::string id, std::string userName, std::string pictureURL, std::vector<std::string> granted,
                       std::vector<std::string> declined);
    const std::vector<std::string>& UserGrantedPermissions() const { return m_grantedPermissions; }
    const std::vector<std::string>& UserDeclinedPermissions() const { return m_declinedPermissions; }
    const std::vector<FacebookFriend>& Friends() const { return m_friends; }
    bool IsLoggedIn() const;
    /// The current state's name; empty before the first enable.
    std::string CurrentStateName() const { return m_currentState ? m_currentState->Name() : ""; }
    const std::vector<std::shared_ptr<FacebookRequest>>& ActiveRequests() const { return m_activeRequests; }
    /// The game's account component from the registry, cached once found.
    static FacebookManager* Instance();
    void OnHideApp(bool isGameShown);
    /// None uses NativeSocial's.
    void SetSdk(std::shared_ptr<IFacebookSdk> sdk) { m_sdk = std::move(sdk); }

    std::string m_requiredPermissions;
    bool m_initOnStart = false;
    bool m_debugLogging = false;
    std::string UserFBID;
    std::string UserName;
    std::string UserPicture;

    engine::Event<> LoggedIn;
    engine::Event<> LoginFailed;
    /// The rejected access token: a credential, never logged.
    engine::Event<const std::string&> LoginInvalidated;

protected:
    void OnEnable() override;
    void Update() override;

private:
    class StatePreInit;
    class StateDoInit;
    class StateInitialisedNotLoggedIn;
    class StateDoLogin;
    class StateConnectGetUserData;
    class StateLoggedIn;
    class StateError;

    IFacebookSdk& Sdk();
    void Enqueue(std::shared_ptr<FacebookRequest> request);
    bool HasQueued(FacebookRequest::RequestType type) const;
    void CompleteQueued(FacebookRequest::RequestType type, const std::optional<FacebookResult>& result);
    void DropCompleted();
    void CreateStates();
    void OnFriendDataReturned(FacebookRequest* request, const Callback& callback);
    void OnPermissionsFinished(FacebookRequest* request, const Callback& callback);
    engine::Routine UploadScreenShot(std::string imageName, std::string message, std::optional<engine::Rect> screenRect,
                                     std::function<void()> onScreenShotTaken, Callback callback);

    std::shared_ptr<IFacebookSdk> m_sdk;
    std::vector<std::string> m_grantedPermissions;
    std::vector<std::string> m_declinedPermissions;
    std::vector<std::shared_ptr<FacebookRequest>> m_activeRequests;
    StateBase* m_currentState = nullptr;
    std::vector<FacebookFriend> m_friends;
    std::vector<std::unique_ptr<StateBase>> m_states;
    StateBase* m_statePreInit = nullptr;
    StateBase* m_stateDoInit = nullptr;
    StateBase* m_stateInitialised = nullptr;
    StateBase* m_stateDoLogin = nullptr;
    StateBase* m_stateGetData = nullptr;
    StateBase* m_stateLoggedIn = nullptr;
    StateBase* m_stateGenericError = nullptr;
    StateBase* m_stateCheckToken = nullptr;
    StateBase* m_stateLoggedInAuthError = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Tarnby::Social
