#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"
#include "platform/social/NativeSocial.h"

namespace Tarnby::Social {

/// What an SDK call answered: a login (error text only) or a graph, feed or app-request reply.
struct FacebookResult
{
    /// Empty unless the call failed.
    std::string Error;
    /// The graph's error code when it gave one, else 0.
    std::int32_t ErrorCode = 0;
    std::string RawResult;
    std::shared_ptr<engine::Texture2D> Texture;

    static FacebookResult FromLogin(const FacebookLoginResult& login);
    static FacebookResult FromGraph(const FacebookGraphResult& graph);
};

enum class FacebookRequestError
{
    BadRequest = 400,
    Forbidden = 403,
    Unknown = 1000,
    LoginInvalidated = 1001,
};

/// One queued call of the social-network wrapper. It completes once, calling its callback with
/// itself. Init and Login requests are completed by the wrapper's state changes; the others by
/// the SDK's answer to Begin.
class FacebookRequest
{
public:
    enum class RequestType
    {
        Init = 0,
        Login = 1,
        Graph = 2,
        Feed = 3,
        AppRequest = 4,
        Permissions = 5,
    };
    /// Gets the request, or none when the operation finished without one.
    using Callback = std::function<void(FacebookRequest* request)>;

    static const std::map<std::int32_t, FacebookRequestError> RequestErrorTypes;

    FacebookRequest(RequestType type, Callback callback) : Type(type), m_onCompleteCallback(std::move(callback)) {}
    virtual ~FacebookRequest() = default;

    /// Marks the request started; the subclasses also make their SDK call.
    virtual void Begin(IFacebookSdk& sdk);
    /// Nothing once complete. A result with an error text marks the request errored, with the
    /// graph's code when it gave one, else 400.
    void Complete(std::optional<FacebookResult> result);
    /// Nothing once complete; else complete, errored with 400 and no result.
    void CompleteAsFailure();

    std::int32_t ErrorCode() const { return m_errorCode; }
    /// A known code sets its kind, any other from 400 on Unknown; both mark the request errored.
    void SetErrorCode(std::int32_t code);
    std::string ToString() const;

    const RequestType Type;
    bool IsComplete = false;
    std::optional<FacebookResult> Result;
    bool HasStarted = false;
    std::optional<FacebookRequestError> RequestError;
    bool IsErrored = false;

protected:
    /// The SDK's answer completes the request, unless the request went first.
    IFacebookSdk::GraphCallback Completer();

    /// Lets SDK answers that come after the request is gone do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

private:
    Callback m_onCompleteCallback;
    std::int32_t m_errorCode = 0;
};

class FacebookAPIRequest final : public FacebookRequest
{
public:
    static constexpr std::string_view c_versionString = "/v2.0";

    FacebookAPIRequest(const std::string& endpoint, FacebookHttpMethod method,
                       std::optional<std::map<std::string, std::string>> dictionaryData,
                       std::optional<FacebookFormData> formData, Callback callback);
    void Begin(IFacebookSdk& sdk) override;

    const std::string m_endpoint;
    const FacebookHttpMethod m_httpMethod;
    const std::optional<FacebookFormData> m_formData;
    const std::optional<std::map<std::string, std::string>> m_dictionaryData;
};

struct FacebookFeedConfig
{
    std::string ToID, Link, LinkName, LinkCaption, LinkDescription, PictureURL, MediaSource;
    /// Kept with the config; the SDK is not given these.
    std::string ActionName, ActionLink, Reference;
    std::optional<std::map<std::string, std::vector<std::string>>> Properties;
};

class FacebookFeedRequest final : public FacebookRequest
{
public:
    FacebookFeedRequest(FacebookFeedConfig config, Callback callback)
        : FacebookRequest(RequestType::Feed, std::move(callback)), m_feedConfig(std::move(config))
    {
    }
    void Begin(IFacebookSdk& sdk) override;

    const FacebookFeedConfig m_feedConfig;
};

struct FacebookAppRequestConfig
{
    using AppRequestType = FacebookAppRequestArgs::Form;

    /// Addressed to `to`.
    FacebookAppRequestConfig(std::string message, std::int32_t actionType, std::string objectId,
                             std::vector<std::string> to, std::string data, std::string friendSelectorTitle);
    /// Addressed by filters.
    FacebookAppRequestConfig(std::string message, std::int32_t actionType, std::string objectId,
                             std::vector<std::string> filters, std::vector<std::string> excludeIds,
                             std::optional<std::int32_t> maxRecipients, std::string data, std::string friendSelectorTitle);
    /// Without an action type.
    FacebookAppRequestConfig(std::string message, std::vector<std::string> to, std::vector<std::string> filters,
                             std::vector<std::string> excludeIds, std::optional<std::int32_t> maxRecipients,
                             std::string data, std::string friendSelectorTitle);

    std::string Message;
    std::optional<std::int32_t> ActionType;
    std::string ObjectId;
    std::vector<std::string> To;
    std::vector<std::string> Filters;
    std::vector<std::string> ExcludeIDs;
    std::optional<std::int32_t> MaxRecipients;
    std::string Data;
    std::string FriendSelectorTitle;
    AppRequestType AppRequestBehaviour;
};

class FacebookAppRequest final : public FacebookRequest
{
public:
    FacebookAppRequest(FacebookAppRequestConfig config, Callback callback)
        : FacebookRequest(RequestType::AppRequest, std::move(callback)), m_config(std::move(config))
    {
    }
    void Begin(IFacebookSdk& sdk) override;

    const FacebookAppRequestConfig m_config;
};

class FacebookPermissionsRequest final : public FacebookRequest
{
public:
    FacebookPermissionsRequest(std::string permissions, Callback callback)
        : FacebookRequest(RequestType::Permissions, std::move(callback)), m_permissionsRequested(std::move(permissions))
    {
    }
    void Begin(IFacebookSdk& sdk) override;

    const std::string m_permissionsRequested;
    std::vector<std::string> PermissionsResult;
};

struct FacebookFriend
{
    std::string Name, ID, PictureURL;

    /// None without "id"; a missing name is empty, a non-string id or name none or empty.
    static std::optional<FacebookFriend> CreateFromDictionary(const JsonDictionary* map);
    std::string ToString() const;
};

struct FacebookHelpers
{
    /// Walks the levels but the last; an absent level stays where it is, a present one must be a
    /// map. The last level's value in the map reached, or none.
    static const JsonValue* GetMemberFromSubTree(const JsonDictionary& map, const std::vector<std::string>& levels);
    /// False unless "data" is a list whose first element has "permission" and "status".
    static bool ParsePermissions(const JsonDictionary& map, std::vector<std::string>& granted,
                                 std::vector<std::string>& declined);
    static void ParsePermissionsInternal(const JsonList& list, std::vector<std::string>& granted,
                                         std::vector<std::string>& declined);
    /// The text split at ",", empty pieces dropped.
    static std::vector<std::string> SplitPermissions(const std::string& text);
};

}  // namespace Tarnby::Social
