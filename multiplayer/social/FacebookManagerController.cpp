/*
 * Runs Facebook initialisation, login and Graph calls as a state machine over one request queue.
 * Calls such as Login or API put a request into m_activeRequests and return; the current state
 * decides when it starts or completes. SDK callbacks do not switch states themselves: they set the
 * state's Next, and the controller's Update then runs Exit, the switch and Enter. The usual path
 * goes from pre-init through init, login and fetching the user to the logged-in state, where
 * ordinary requests are started. Failures pass through an error state that fails the whole queue
 * and returns to waiting for a login.
 */
#include "multiplayer/social/FacebookManagerController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/ImageConversion.h"
#include "engine/Screen.h"
#include "engine/Texture2D.h"
#include "services/FacebookManager.h"

namespace Tarnby::Social {

namespace {

using Type = FacebookRequest::RequestType;

/// The reply's JSON, or none when it is no JSON at all.
std::optional<JsonValue> Parse(const std::string& text)
{
    // Text that makes the parser throw and text that parses to a null value both end as none, so
    // callers have one case to test.
    try {
        JsonValue value = JSON::Deserialise(text);
        if (value.IsNull())
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Counts UTF-8 code points by skipping continuation bytes, whose top two bits are 10. "é" is the
// bytes C3 A9: C3 counts, A9 does not, so the result is 1.
std::size_t Characters(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// ----- states

void FacebookManagerController::StateBase::Enter()
{
    // States are reused, so the Next of an earlier visit must go, or the machine would leave again
    // at once. Overrides call this before they contact the SDK; otherwise an immediate callback's
    // Next would be wiped.
    Next = nullptr;
    if (m_owner.m_debugLogging)
        engine::Console::Info(std::string("FBStateMachine, Entering: ") + Name());
}

void FacebookManagerController::StateBase::Update() { m_owner.DropCompleted(); }

// Waits until the SDK turns out to be initialised already or a request needs it to be.
class FacebookManagerController::StatePreInit final : public StateBase
{
public:
    using StateBase::StateBase;
    const char* Name() const override { return "StatePreInit"; }
    void Update() override
    {
        StateBase::Update();
        if (m_owner.Sdk().IsInitialized()) {
            Next = NextAlreadyInitialised;
            m_owner.Sdk().ActivateApp();
        }
        // A queued login starts initialisation too, since it cannot proceed without it. The test
        // of Next keeps the already initialised path when that was chosen just above.
        if (!Next && (m_owner.HasQueued(Type::Init) || m_owner.HasQueued(Type::Login)))
            Next = NextNotInitialised;
    }

    StateBase* NextAlreadyInitialised = nullptr;
    StateBase* NextNotInitialised = nullptr;
};

// Starts the SDK once on entry, then idles until the first callback sets Next.
class FacebookManagerController::StateDoInit final : public StateBase
{
public:
    using StateBase::StateBase;
    const char* Name() const override { return "StateDoInit"; }
    void Enter() override
    {
        StateBase::Enter();
        // The lambdas capture this state, which the controller owns. The SDK may answer after both
        // are gone, so the weak token is checked before any member is touched.
        std::weak_ptr<bool> alive = m_owner.m_alive;
        m_owner.Sdk().Init(
            [this, alive] {
                if (!alive.lock())
                    return;
                m_owner.Sdk().ActivateApp();
                // A session that the SDK still holds skips the login step and goes straight to
                // fetching the user.
                Next = m_owner.Sdk().IsLoggedIn() ? NextLoggedIn : NextNotLoggedIn;
            },
            [this, alive](bool isGameShown) {
                if (alive.lock())
                    m_owner.OnHideApp(isGameShown);
            });
    }
    // Runs whichever way the login check went, so waiting Init requests complete before the next
    // state is entered. Login requests stay queued.
    void Exit() override { m_owner.CompleteQueued(Type::Init, std::nullopt); }

    StateBase* NextLoggedIn = nullptr;
    StateBase* NextNotLoggedIn = nullptr;
};

class FacebookManagerController::StateInitialisedNotLoggedIn final : public StateBase
{
public:
    using StateBase::StateBase;
    const char* Name() const override { return "StateInitialisedNotLoggedIn"; }
    void Update() override
    {
        // Dropping comes first for a reason: after a failed login the finished Login request is
        // still in the queue, and HasQueued would take it for a new one and start another login.
        StateBase::Update();
        if (!Next && m_owner.HasQueued(Type::Login))
            Next = NextDoLogin;
    }

    StateBase* NextDoLogin = nullptr;
};

// Shows the SDK login and waits for its answer. On success the Login requests stay queued, because
// the user data must be fetched before they count as done.
class FacebookManagerController::StateDoLogin final : public StateBase
{
public:
    using StateBase::StateBase;
    const char* Name() const override { return "StateDoLogin"; }
    void Enter() override
    {
        StateBase::Enter();
        // Clears the answer of an earlier attempt, since the same state object serves each login.
        m_result.reset();
        std::weak_ptr<bool> alive = m_owner.m_alive;
        m_owner.Sdk().LogInWithReadPermissions(FacebookHelpers::SplitPermissions(m_owner.m_requiredPermissions),
                                               [this, alive](const FacebookLoginResult& login) {
                                                   if (!alive.lock())
                                                       return;
                                                   m_result = FacebookResult::FromLogin(login);
                                                   // The SDK's own login status decides the way on; the
                                                   // login result is just kept for the waiting
                                                   // requests.
                                                   Next = m_owner.Sdk().IsLoggedIn() ? NextLoggedIn : NextFailed;
                                               });
    }
    void Exit() override
    {
        if (Next != NextFailed)
            return;
        // Waiting callers get the SDK's result first, then listeners hear of the failure. The
        // error state that follows would otherwise fail these requests without that result.
        m_owner.CompleteQueued(Type::Login, m_result);
        m_owner.LoginFailed.Raise();
    }

    std::optional<FacebookResult> m_result;
    StateBase* NextLoggedIn = nullptr;
    StateBase* NextFailed = nullptr;
};

// Serves two places in the machine. With m_doFullQuery it loads and stores the user after a login;
// without it, the small query merely tests whether the token is still accepted.
class FacebookManagerController::StateConnectGetUserData final : public StateBase
{
public:
    static constexpr std::string_view c_getCoreDataQuery = "/v2.0/me?fields=id,name,picture,permissions";
    static constexpr std::string_view c_checkAuthDataQuery = "/v2.0/me?fields=id";

    StateConnectGetUserData(FacebookManagerController& owner, bool doFullQuery)
        : StateBase(owner), m_doFullQuery(doFullQuery)
    {
    }
    const char* Name() const override { return "StateConnectGetUserData"; }
    void Enter() override
    {
        StateBase::Enter();
        m_result.reset();
        std::weak_ptr<bool> alive = m_owner.m_alive;
        m_owner.Sdk().GraphRequest(std::string(m_doFullQuery ? c_getCoreDataQuery : c_checkAuthDataQuery),
                                   FacebookHttpMethod::GET, std::nullopt, std::nullopt,
                                   [this, alive](const FacebookGraphResult& graph) {
                                       if (alive.lock())
                                           OnResult(FacebookResult::FromGraph(graph));
                                   });
    }
    void Exit() override
    {
        // Reports the failed query to the waiting Login requests; on success they wait for
        // StateLoggedIn::Enter.
        if (Next == NextFailed)
            m_owner.CompleteQueued(Type::Login, m_result);
    }

    std::optional<FacebookResult> m_result;
    bool m_doFullQuery = true;
    StateBase* NextGotUserData = nullptr;
    StateBase* NextFailed = nullptr;

private:
    void OnResult(FacebookResult result)
    {
        // Only the Error text decides between success and failure. A reply without an error but
        // without an id still moves on, and the stored user data stay unchanged.
        if (result.Error.empty()) {
            const std::optional<JsonValue> json = Parse(result.RawResult);
            const JsonDictionary* data = json && json->IsDictionary() ? &json->AsDictionary() : nullptr;
            if (m_doFullQuery && data && data->ContainsKey("id"))
                StoreUser(*data);
            Next = NextGotUserData;
        } else {
            Next = NextFailed;
        }
        m_result = std::move(result);
    }
    void StoreUser(const JsonDictionary& data)
    {
        // A missing member or one that is not a string becomes an empty string, so the lookups
        // below need no checks of their own.
        const auto text = [](const JsonValue* value) {
            return value && value->IsString() ? value->AsString() : std::string();
        };
        std::vector<std::string> granted, declined;
        // Without a permissions dictionary both lists stay empty, and SetupUserData replaces the
        // stored lists with them.
        if (const JsonValue* permissions = data.Find("permissions"); permissions && permissions->IsDictionary())
            FacebookHelpers::ParsePermissions(permissions->AsDictionary(), granted, declined);
        m_owner.SetupUserData(text(data.Find("id")), text(data.Find("name")),
                              text(FacebookHelpers::GetMemberFromSubTree(data, {"picture", "data", "url"})),
                              std::move(granted), std::move(declined));
    }
};

// The state in which queued requests are started. It is entered after a login and again after a
// token check that succeeded.
class FacebookManagerController::StateLoggedIn final : public StateBase
{
public:
    using StateBase::StateBase;
    const char* Name() const override { return "StateLoggedIn"; }
    void Enter() override
    {
        StateBase::Enter();
        // Completes the logins that brought the machine here, before the event. LoggedIn is raised
        // on each entry, so listeners also hear it after a successful token check.
        m_owner.CompleteQueued(Type::Login, std::nullopt);
        m_owner.LoggedIn.Raise();
    }
    void Update() override
    {
        // A request's callback may queue more; those start in the next frame.
        const std::vector<std::shared_ptr<FacebookRequest>> queue = m_owner.m_activeRequests;
        // The loop walks a copy, because Begin may run a callback that appends to m_activeRequests
        // and would invalidate iterators into it.
        for (const auto& request : queue) {
            if (!request->HasStarted)
                request->Begin(m_owner.Sdk());
            // A bad request may mean that the token has expired, so the machine goes to the token
            // check instead of logging out straight away.
            if (request->IsErrored && request->RequestError == FacebookRequestError::BadRequest)
                Next = NextStateBadRequest;
        }
        // Dropped after the scan: a request that failed since the last frame may already be
        // complete, and dropping it first would hide its error from the loop above.
        StateBase::Update();
    }

    StateBase* NextStateBadRequest = nullptr;
};

// A pass-through state: Enter does all the work and sets Next itself, so the controller leaves it
// within the same Update.
class FacebookManagerController::StateError final : public StateBase
{
public:
    StateError(FacebookManagerController& owner, bool notifyAuthError)
        : StateBase(owner), m_notifyAuthError(notifyAuthError)
    {
    }
    const char* Name() const override { return "StateError"; }
    void Enter() override
    {
        StateBase::Enter();
        if (m_notifyAuthError) {
            // The token is read and handed to the listeners before LogOut, so that they learn
            // which one was refused.
            const std::optional<FacebookAccessToken> token = m_owner.Sdk().CurrentAccessToken();
            m_owner.LoginInvalidated.Raise(token ? token->TokenString : std::string());
            m_owner.Sdk().LogOut();
        }
        // Fails all queued requests, including those not yet started. The copy keeps the loop
        // valid if a callback queues a new one.
        const std::vector<std::shared_ptr<FacebookRequest>> queue = m_owner.m_activeRequests;
        for (const auto& request : queue)
            request->CompleteAsFailure();
        Next = NextAfterError;
    }

    bool m_notifyAuthError = false;
    StateBase* NextAfterError = nullptr;
};

// ----- controller

IFacebookSdk& FacebookManagerController::Sdk()
{
    // Fetched on first use and then kept; an SDK that is already set is not replaced.
    if (!m_sdk)
        m_sdk = NativeSocial::Facebook();
    return *m_sdk;
}

void FacebookManagerController::CreateStates()
{
    // Moves the state into m_states, which owns it, and returns the raw pointer with its concrete
    // type, so that the Next fields can be set below.
    auto make = [this](auto state) {
        auto* raw = state.get();
        m_states.push_back(std::move(state));
        return raw;
    };
    auto* preInit = make(std::make_unique<StatePreInit>(*this));
    auto* doInit = make(std::make_unique<StateDoInit>(*this));
    auto* initialised = make(std::make_unique<StateInitialisedNotLoggedIn>(*this));
    auto* doLogin = make(std::make_unique<StateDoLogin>(*this));
    auto* getData = make(std::make_unique<StateConnectGetUserData>(*this, true));
    auto* loggedIn = make(std::make_unique<StateLoggedIn>(*this));
    auto* genericError = make(std::make_unique<StateError>(*this, false));
    auto* checkToken = make(std::make_unique<StateConnectGetUserData>(*this, false));
    auto* authError = make(std::make_unique<StateError>(*this, true));

    // The wiring must be complete before the first Enter, because a state copies these pointers
    // into Next, and a null one would leave the machine standing still.
    preInit->NextAlreadyInitialised = initialised;
    preInit->NextNotInitialised = doInit;
    doInit->NextLoggedIn = getData;
    doInit->NextNotLoggedIn = initialised;
    initialised->NextDoLogin = doLogin;
    doLogin->NextLoggedIn = getData;
    doLogin->NextFailed = genericError;
    getData->NextGotUserData = loggedIn;
    getData->NextFailed = genericError;
    // A bad request leads to checkToken. If the small query succeeds, the machine returns to
    // loggedIn; if it fails, authError logs out and ends in initialised.
    loggedIn->NextStateBadRequest = checkToken;
    checkToken->NextGotUserData = loggedIn;
    checkToken->NextFailed = authError;
    genericError->NextAfterError = initialised;
    authError->NextAfterError = initialised;

    // These plain pointers remain valid while m_states grows, since the vector moves the
    // unique_ptrs and not the states.
    m_statePreInit = preInit;
    m_stateDoInit = doInit;
    m_stateInitialised = initialised;
    m_stateDoLogin = doLogin;
    m_stateGetData = getData;
    m_stateLoggedIn = loggedIn;
    m_stateGenericError = genericError;
    m_stateCheckToken = checkToken;
    m_stateLoggedInAuthError = authError;
}

void FacebookManagerController::OnEnable()
{
    // The states are built once; enabling the component again continues from the current state.
    if (m_states.empty()) {
        CreateStates();
        m_currentState = m_statePreInit;
        m_currentState->Enter();
    }
    if (m_initOnStart && m_currentState == m_statePreInit)
        Initialise();
}

void FacebookManagerController::Update()
{
    StateBase* state = m_currentState;
    if (!state)
        return;
    // A callback may have set Next since the last frame. The state's own Update is then skipped,
    // so it cannot overrule that choice.
    if (!state->Next)
        state->Update();
    // Follows several transitions in one frame. A failed login, for example, goes from doLogin
    // through genericError to initialised, where Next is null and the loop ends.
    while (state->Next) {
        state->Exit();
        // Switched before Enter, so that callbacks and listeners called from StateLoggedIn::Enter
        // already see IsLoggedIn() as true.
        m_currentState = state->Next;
        m_currentState->Enter();
        state = m_currentState;
    }
}

bool FacebookManagerController::IsLoggedIn() const
{
    // The token check counts as logged in, so requests are still accepted during it; they wait in
    // the queue until StateLoggedIn runs again. Fetching the user after a login does not count
    // yet.
    return m_currentState && (m_currentState == m_stateLoggedIn || m_currentState == m_stateCheckToken);
}

void FacebookManagerController::Enqueue(std::shared_ptr<FacebookRequest> request)
{
    m_activeRequests.push_back(std::move(request));
}

bool FacebookManagerController::HasQueued(FacebookRequest::RequestType type) const
{
    // Completed requests still count here until DropCompleted has removed them.
    return std::any_of(m_activeRequests.begin(), m_activeRequests.end(),
                       [type](const auto& request) { return request->Type == type; });
}

void FacebookManagerController::CompleteQueued(FacebookRequest::RequestType type,
                                               const std::optional<FacebookResult>& result)
{
    // Complete may run a callback that queues another request; the copy keeps the iteration valid
    // and leaves newcomers alone.
    const std::vector<std::shared_ptr<FacebookRequest>> queue = m_activeRequests;
    for (const auto& request : queue)
        if (request->Type == type)
            request->Complete(result);
}

void FacebookManagerController::DropCompleted()
{
    std::erase_if(m_activeRequests, [](const auto& request) { return request->IsComplete; });
}

bool FacebookManagerController::Initialise(Callback callback)
{
    if (Sdk().IsInitialized() && callback)
        callback(nullptr);
    Enqueue(std::make_shared<FacebookRequest>(Type::Init, std::move(callback)));
    return true;
}

bool FacebookManagerController::Login(Callback callback)
{
    if (IsLoggedIn() && callback)
        callback(nullptr);
    Enqueue(std::make_shared<FacebookRequest>(Type::Login, std::move(callback)));
    return true;
}

bool FacebookManagerController::RequestFriends(Callback callback)
{
    // Returning false means that nothing was queued and the callback will not be called; the other
    // methods with this check work the same way.
    if (!IsLoggedIn())
        return false;
    // The reply may come after the controller is destroyed; the Ref lets the callback notice that
    // and do nothing.
    engine::Ref<FacebookManagerController> self(this);
    Enqueue(std::make_shared<FacebookAPIRequest>(
        "/me/friends", FacebookHttpMethod::GET, std::map<std::string, std::string>{{"fields", "id,name,picture"}},
        std::nullopt, [self, callback = std::move(callback)](FacebookRequest* request) {
            if (self)
                self->OnFriendDataReturned(request, callback);
        }));
    return true;
}

bool FacebookManagerController::RequestPermissions(const std::vector<std::string>& permissions, Callback callback)
{
    if (!IsLoggedIn())
        return false;
    std::string asked;
    for (const std::string& permission : permissions) {
        // Permissions already granted are not asked for again: with "a" granted, a request for "a"
        // and "b" sends just "b".
        if (std::find(m_grantedPermissions.begin(), m_grantedPermissions.end(), permission) != m_grantedPermissions.end())
            continue;
        if (!asked.empty())
            asked += ',';
        asked += permission;
    }
    engine::Ref<FacebookManagerController> self(this);
    Enqueue(std::make_shared<FacebookPermissionsRequest>(
        asked, [self, callback = std::move(callback)](FacebookRequest* request) {
            if (self)
                self->OnPermissionsFinished(request, callback);
        }));
    return true;
}

bool FacebookManagerController::Feed(FacebookFeedConfig config, Callback callback)
{
    if (!IsLoggedIn())
        return false;
    Enqueue(std::make_shared<FacebookFeedRequest>(std::move(config), std::move(callback)));
    return true;
}

bool FacebookManagerController::API(const std::string& endpoint, FacebookHttpMethod method,
                                    std::optional<std::map<std::string, std::string>> formData, Callback callback)
{
    if (!IsLoggedIn())
        return false;
    // An API request carries either plain fields or a form with binary parts; each overload leaves
    // the other one empty.
    Enqueue(std::make_shared<FacebookAPIRequest>(endpoint, method, std::move(formData), std::nullopt, std::move(callback)));
    return true;
}

bool FacebookManagerController::API(const std::string& endpoint, FacebookHttpMethod method, FacebookFormData formData,
                                    Callback callback)
{
    if (!IsLoggedIn())
        return false;
    Enqueue(std::make_shared<FacebookAPIRequest>(endpoint, method, std::nullopt, std::move(formData), std::move(callback)));
    return true;
}

bool FacebookManagerController::AppRequest(FacebookAppRequestConfig config, Callback callback)
{
    // The limits are inclusive and count characters, not bytes, so a message in accented or
    // non-Latin script is not cut short by its encoding.
    if (!IsLoggedIn() || Characters(config.Message) > MAX_APP_REQUEST_MESSAGE ||
        Characters(config.Data) > MAX_APP_REQUEST_DATA)
        return false;
    Enqueue(std::make_shared<FacebookAppRequest>(std::move(config), std::move(callback)));
    return true;
}

bool FacebookManagerController::TakeScreenShotAndSendToFacebook(const std::string& imageName, const std::string& message,
                                                                std::optional<engine::Rect> screenRect,
                                                                std::function<void()> onScreenShotTaken,
                                                                Callback callback)
{
    if (!IsLoggedIn())
        return false;
    // True means that the capture has been started; the picture is taken and queued later, inside
    // the coroutine.
    StartCoroutine(UploadScreenShot(imageName, message, screenRect, std::move(onScreenShotTaken), std::move(callback)));
    return true;
}

// The parameters are taken by value because the coroutine goes on after its caller has returned,
// when references would dangle.
engine::Routine FacebookManagerController::UploadScreenShot(std::string imageName, std::string message,
                                                            std::optional<engine::Rect> screenRect,
                                                            std::function<void()> onScreenShotTaken, Callback callback)
{
    // Waits until the frame has been drawn, since ReadPixels below copies what is on the screen.
    co_yield engine::WaitForEndOfFrame;

    const engine::Rect rect = screenRect.value_or(engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::Width()),
                                                               static_cast<float>(engine::Screen::Height())));
    // Fractions are cut off, so a rectangle 100.9 wide gives an image 100 pixels wide.
    const int width = static_cast<int>(std::trunc(rect.width));
    const int height = static_cast<int>(std::trunc(rect.height));
    engine::Texture2D image(width, height, engine::TextureFormat::RGB24, false);
    image.ReadPixels(rect, 0, 0, false);
    image.Apply(false);

    FacebookFormData form;
    form.AddBinaryData("image", engine::ImageConversion::EncodeToPNG(image), imageName, "image/png");
    form.AddField("message", message);
    API("/me/photos", FacebookHttpMethod::POST, std::move(form), std::move(callback));
    // Called once the upload is queued, not when it has finished; the result of the upload goes to
    // the other callback.
    if (onScreenShotTaken)
        onScreenShotTaken();
}

void FacebookManagerController::OnFriendDataReturned(FacebookRequest* request, const Callback& callback)
{
    if (request && request->Result && request->Result->Error.empty()) {
        const std::optional<JsonValue> json = Parse(request->Result->RawResult);
        const JsonValue* data = json && json->IsDictionary() ? json->AsDictionary().Find("data") : nullptr;
        // The old friends are cleared only once a real list has arrived, so a failed or malformed
        // reply leaves them in place.
        if (data && data->IsList()) {
            m_friends.clear();
            // An entry that is no dictionary is passed on as null, and entries that yield no
            // friend are left out.
            for (const JsonValue& element : data->AsList())
                if (auto friendData =
                        FacebookFriend::CreateFromDictionary(element.IsDictionary() ? &element.AsDictionary() : nullptr))
                    m_friends.push_back(std::move(*friendData));
        }
    }
    // Runs after m_friends has been updated, and on failure too, so the caller can read the new
    // list or inspect the error.
    if (callback)
        callback(request);
}

void FacebookManagerController::OnPermissionsFinished(FacebookRequest* request, const Callback& callback)
{
    if (request && request->Result && request->Result->Error.empty()) {
        const std::optional<JsonValue> json = Parse(request->Result->RawResult);
        std::vector<std::string> granted, declined;
        // Both lists are replaced together, and only if the reply could be read as permissions;
        // otherwise the known ones stay.
        if (json && json->IsDictionary() && FacebookHelpers::ParsePermissions(json->AsDictionary(), granted, declined))
            SetPermissions(std::move(granted), std::move(declined));
    }
    if (callback)
        callback(request);
}

void FacebookManagerController::SetPermissions(std::vector<std::string> granted, std::vector<std::string> declined)
{
    m_grantedPermissions = std::move(granted);
    m_declinedPermissions = std::move(declined);
}

void FacebookManagerController::SetupUserData(std::string id, std::string userName, std::string pictureURL,
                                              std::vector<std::string> granted, std::vector<std::string> declined)
{
    UserFBID = std::move(id);
    UserName = std::move(userName);
    UserPicture = std::move(pictureURL);
    SetPermissions(std::move(granted), std::move(declined));
}

FacebookManager* FacebookManagerController::Instance()
{
    static engine::Ref<FacebookManager> s_instance;
    // Looked up again whenever the cached reference is empty, for instance after the manager was
    // destroyed. The result is null if no manager is found.
    if (!s_instance)
        s_instance = FindSingleton<FacebookManager>();
    return s_instance.Get();
}

void FacebookManagerController::OnHideApp(bool) {}

}  // namespace Tarnby::Social
