/*
 * Turns social-network operations into request objects: Begin hands a request's data to the SDK,
 * and the answer comes back through a callback that leads to Complete, which stores the result,
 * derives the error state and then notifies the caller. The m_alive flag ties those callbacks to
 * the request's lifetime, and IsComplete makes the first completion win over later ones. The
 * helpers at the end read JSON replies into friends and into lists of granted and declined
 * permissions.
 */
#include "multiplayer/social/FacebookRequest.h"

#include <sstream>

namespace Tarnby::Social {

namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

const char* TypeName(FacebookRequest::RequestType type)
{
    switch (type) {
    case FacebookRequest::RequestType::Init: return "Init";
    case FacebookRequest::RequestType::Login: return "Login";
    case FacebookRequest::RequestType::Graph: return "Graph";
    case FacebookRequest::RequestType::Feed: return "Feed";
    case FacebookRequest::RequestType::AppRequest: return "AppRequest";
    case FacebookRequest::RequestType::Permissions: return "Permissions";
    }
    return "";
}

const char* ErrorName(FacebookRequestError error)
{
    switch (error) {
    case FacebookRequestError::BadRequest: return "BadRequest";
    case FacebookRequestError::Forbidden: return "Forbidden";
    case FacebookRequestError::Unknown: return "Unknown";
    case FacebookRequestError::LoginInvalidated: return "LoginInvalidated";
    }
    return "";
}

// Gives a pointer instead of a copy, so use it only while the map lives unchanged. A missing key
// and a value of another type both give null.
const std::string* StringAt(const JsonDictionary& map, std::string_view key)
{
    const JsonValue* value = map.Find(key);
    return value && value->IsString() ? &value->AsString() : nullptr;
}

}  // namespace

FacebookResult FacebookResult::FromLogin(const FacebookLoginResult& login)
{
    FacebookResult result;
    result.Error = login.Error;
    return result;
}

FacebookResult FacebookResult::FromGraph(const FacebookGraphResult& graph)
{
    return {graph.Error, graph.ErrorCode, graph.RawResult, graph.Texture};
}

const std::map<std::int32_t, FacebookRequestError> FacebookRequest::RequestErrorTypes = {
    {400, FacebookRequestError::BadRequest},
    {403, FacebookRequestError::Forbidden},
    {1001, FacebookRequestError::LoginInvalidated},
};

void FacebookRequest::Begin(IFacebookSdk&) { HasStarted = true; }

// The code is stored in every case, but one below 400 that is not in the table changes nothing
// else: 190 leaves RequestError and IsErrored as they were, while 403 gives Forbidden and 500
// gives Unknown.
void FacebookRequest::SetErrorCode(std::int32_t code)
{
    m_errorCode = code;
    if (const auto kind = RequestErrorTypes.find(code); kind != RequestErrorTypes.end()) {
        RequestError = kind->second;
        IsErrored = true;
    } else if (code >= 400) {
        RequestError = FacebookRequestError::Unknown;
        IsErrored = true;
    }
}

void FacebookRequest::Complete(std::optional<FacebookResult> result)
{
    if (IsComplete)
        return;
    Result = std::move(result);
    // Set before the callback runs, so a callback that completes the request again cannot cause a
    // second notification.
    IsComplete = true;
    // Only the error text decides about failure; a code without a text stays in Result and does
    // not reach SetErrorCode.
    if (Result && !Result->Error.empty()) {
        // Needed here because SetErrorCode leaves the flag alone for low codes. A login error has
        // code 0 and so becomes 400, BadRequest.
        IsErrored = true;
        SetErrorCode(Result->ErrorCode != 0 ? Result->ErrorCode : static_cast<std::int32_t>(FacebookRequestError::BadRequest));
    }
    if (m_onCompleteCallback)
        m_onCompleteCallback(this);
}

void FacebookRequest::CompleteAsFailure()
{
    if (IsComplete)
        return;
    IsComplete = true;
    Result.reset();
    IsErrored = true;
    SetErrorCode(static_cast<std::int32_t>(FacebookRequestError::BadRequest));
    if (m_onCompleteCallback)
        m_onCompleteCallback(this);
}

// The lambda holds a weak reference to m_alive, which dies with the request, so lock then gives
// null and `this` is not touched. A strong copy would keep the flag alive and defeat the check.
IFacebookSdk::GraphCallback FacebookRequest::Completer()
{
    return [this, alive = std::weak_ptr<bool>(m_alive)](const FacebookGraphResult& graph) {
        if (alive.lock())
            Complete(FacebookResult::FromGraph(graph));
    };
}

std::string FacebookRequest::ToString() const
{
    std::ostringstream text;
    text << "[FacebookRequest: Type=" << TypeName(Type) << ", IsComplete=" << Bool(IsComplete)
         << ", Result=" << (Result ? Result->RawResult : std::string()) << ", HasStarted=" << Bool(HasStarted)
         << ", ErrorCode=" << m_errorCode << ", RequestError=" << (RequestError ? ErrorName(*RequestError) : "")
         << ", IsErrored=" << Bool(IsErrored) << "]";
    return text.str();
}

// The version goes directly before the endpoint, which must bring its own leading slash: "/me"
// becomes "/v2.0/me".
FacebookAPIRequest::FacebookAPIRequest(const std::string& endpoint, FacebookHttpMethod method,
                                       std::optional<std::map<std::string, std::string>> dictionaryData,
                                       std::optional<FacebookFormData> formData, Callback callback)
    : FacebookRequest(RequestType::Graph, std::move(callback)), m_endpoint(std::string(c_versionString) + endpoint),
      m_httpMethod(method), m_formData(std::move(formData)), m_dictionaryData(std::move(dictionaryData))
{
}

void FacebookAPIRequest::Begin(IFacebookSdk& sdk)
{
    HasStarted = true;
    // Form data wins: when both kinds of data were given, the dictionary is not sent.
    if (m_formData)
        sdk.GraphRequest(m_endpoint, m_httpMethod, m_formData, std::nullopt, Completer());
    else
        sdk.GraphRequest(m_endpoint, m_httpMethod, std::nullopt, m_dictionaryData, Completer());
}

void FacebookFeedRequest::Begin(IFacebookSdk& sdk)
{
    HasStarted = true;
    const FacebookFeedConfig& c = m_feedConfig;
    // The strings are matched by position, and the compiler would not notice two of them swapped,
    // so keep this order.
    sdk.FeedShare({c.ToID, c.Link, c.LinkName, c.LinkCaption, c.LinkDescription, c.PictureURL, c.MediaSource},
                  Completer());
}

// The overload chosen sets AppRequestBehaviour, which later decides what Begin sends. Here the
// filters, exclusions and recipient limit stay unset.
FacebookAppRequestConfig::FacebookAppRequestConfig(std::string message, std::int32_t actionType, std::string objectId,
                                                   std::vector<std::string> to, std::string data,
                                                   std::string friendSelectorTitle)
    : Message(std::move(message)), ActionType(actionType), ObjectId(std::move(objectId)), To(std::move(to)),
      Data(std::move(data)), FriendSelectorTitle(std::move(friendSelectorTitle)),
      AppRequestBehaviour(AppRequestType::TypedWithTo)
{
}

FacebookAppRequestConfig::FacebookAppRequestConfig(std::string message, std::int32_t actionType, std::string objectId,
                                                   std::vector<std::string> filters, std::vector<std::string> excludeIds,
                                                   std::optional<std::int32_t> maxRecipients, std::string data,
                                                   std::string friendSelectorTitle)
    : Message(std::move(message)), ActionType(actionType), ObjectId(std::move(objectId)), Filters(std::move(filters)),
      ExcludeIDs(std::move(excludeIds)), MaxRecipients(maxRecipients), Data(std::move(data)),
      FriendSelectorTitle(std::move(friendSelectorTitle)), AppRequestBehaviour(AppRequestType::TypedWithFilters)
{
}

FacebookAppRequestConfig::FacebookAppRequestConfig(std::string message, std::vector<std::string> to,
                                                   std::vector<std::string> filters, std::vector<std::string> excludeIds,
                                                   std::optional<std::int32_t> maxRecipients, std::string data,
                                                   std::string friendSelectorTitle)
    : Message(std::move(message)), To(std::move(to)), Filters(std::move(filters)), ExcludeIDs(std::move(excludeIds)),
      MaxRecipients(maxRecipients), Data(std::move(data)), FriendSelectorTitle(std::move(friendSelectorTitle)),
      AppRequestBehaviour(AppRequestType::UnTyped)
{
}

void FacebookAppRequest::Begin(IFacebookSdk& sdk)
{
    HasStarted = true;
    const FacebookAppRequestConfig& c = m_config;
    FacebookAppRequestArgs args;
    args.RequestForm = c.AppRequestBehaviour;
    args.Message = c.Message;
    args.Data = c.Data;
    args.Title = c.FriendSelectorTitle;
    // Copies only the fields that belong to the form, so a config field foreign to it does not
    // reach the SDK.
    switch (c.AppRequestBehaviour) {
    case FacebookAppRequestConfig::AppRequestType::TypedWithTo:
        args.ActionType = c.ActionType;
        args.ObjectId = c.ObjectId;
        args.To = c.To;
        break;
    case FacebookAppRequestConfig::AppRequestType::TypedWithFilters:
        args.ActionType = c.ActionType;
        args.ObjectId = c.ObjectId;
        args.Filters = c.Filters;
        args.ExcludeIds = c.ExcludeIDs;
        args.MaxRecipients = c.MaxRecipients;
        break;
    case FacebookAppRequestConfig::AppRequestType::UnTyped:
        args.To = c.To;
        args.Filters = c.Filters;
        args.ExcludeIds = c.ExcludeIDs;
        args.MaxRecipients = c.MaxRecipients;
        break;
    }
    sdk.AppRequest(args, Completer());
}

// Works in two steps: log in with the wanted permissions, then ask the graph for their state. A
// login error completes the request at once; a successful login leaves that to the second answer.
void FacebookPermissionsRequest::Begin(IFacebookSdk& sdk)
{
    HasStarted = true;
    // The lambda keeps a plain pointer, so the SDK object must still exist when the login answers.
    IFacebookSdk* graph = &sdk;
    sdk.LogInWithReadPermissions(
        FacebookHelpers::SplitPermissions(m_permissionsRequested),
        [this, graph, alive = std::weak_ptr<bool>(m_alive)](const FacebookLoginResult& login) {
            // Checked before `this` is used; Completer brings its own guard for the second call.
            if (!alive.lock())
                return;
            if (!login.Error.empty())
                Complete(FacebookResult::FromLogin(login));
            else
                graph->GraphRequest(std::string(FacebookAPIRequest::c_versionString) + "/me/permissions",
                                    FacebookHttpMethod::GET, std::nullopt, std::nullopt, Completer());
        });
}

std::optional<FacebookFriend> FacebookFriend::CreateFromDictionary(const JsonDictionary* map)
{
    // Only an absent id rejects the entry; one that is present but not a string, such as 5, gives
    // a friend with an empty ID.
    if (!map || !map->ContainsKey("id"))
        return std::nullopt;
    FacebookFriend result;
    if (const std::string* id = StringAt(*map, "id"))
        result.ID = *id;
    if (const std::string* name = StringAt(*map, "name"))
        result.Name = *name;
    // Absent levels are skipped, so the address is found under picture, data, url and also
    // directly under picture, url. A level that is present but not a map leaves PictureURL empty.
    if (const JsonValue* url = FacebookHelpers::GetMemberFromSubTree(*map, {"picture", "data", "url"});
        url && url->IsString())
        result.PictureURL = url->AsString();
    return result;
}

std::string FacebookFriend::ToString() const
{
    return "[FacebookFriend: Name=" + Name + ", ID=" + ID + ", PictureURL=" + PictureURL + "]";
}

const JsonValue* FacebookHelpers::GetMemberFromSubTree(const JsonDictionary& map, const std::vector<std::string>& levels)
{
    if (levels.empty())
        return nullptr;
    const JsonDictionary* current = &map;
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
        const JsonValue* value = current->Find(levels[i]);
        if (!value)
            continue;
        if (!value->IsDictionary())
            return nullptr;
        current = &value->AsDictionary();
    }
    return current->Find(levels.back());
}

// On false both lists keep their old contents; on true they are replaced. Only the first element
// is probed for the expected shape; malformed later ones are skipped one by one.
bool FacebookHelpers::ParsePermissions(const JsonDictionary& map, std::vector<std::string>& granted,
                                       std::vector<std::string>& declined)
{
    const JsonValue* data = map.Find("data");
    if (!data || !data->IsList() || data->AsList().empty())
        return false;
    const JsonValue& first = data->AsList().front();
    if (!first.IsDictionary() || !first.AsDictionary().ContainsKey("permission") ||
        !first.AsDictionary().ContainsKey("status"))
        return false;
    ParsePermissionsInternal(data->AsList(), granted, declined);
    return true;
}

void FacebookHelpers::ParsePermissionsInternal(const JsonList& list, std::vector<std::string>& granted,
                                               std::vector<std::string>& declined)
{
    granted.clear();
    declined.clear();
    for (const JsonValue& element : list) {
        if (!element.IsDictionary())
            continue;
        const std::string* status = StringAt(element.AsDictionary(), "status");
        const std::string* permission = StringAt(element.AsDictionary(), "permission");
        if (!status || !permission)
            continue;
        // A status other than these two puts the permission in neither list. Order and duplicates
        // are kept.
        if (*status == "granted")
            granted.push_back(*permission);
        else if (*status == "declined")
            declined.push_back(*permission);
    }
}

std::vector<std::string> FacebookHelpers::SplitPermissions(const std::string& text)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // For "a,,b" end is 1, 2 and 4: "a" is taken, the empty piece is dropped, "b" is taken, and
    // start becomes 5, past the size of 4. Spaces are not trimmed.
    while (start <= text.size()) {
        // Without min, npos + 1 would wrap to 0 after the last piece and the loop would start
        // over.
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

}  // namespace Tarnby::Social
