/*
 * Links game services to the backend client and turns its loosely typed JSON replies into plain
 * values. MakeCall builds a request whose completion runs OnRequestComplete, which hands the
 * caller's callback the request and its reply, or an empty dictionary when there is none.
 * Callbacks can then test the outcome with IsReplyOk and read single values through ReplyText, on
 * which ReplyInt builds. AuthenticatedUser depends on the m_userService that Start sets.
 */
#include "services/DWKOnlineService.h"

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "core/json/Json.h"

#include <charconv>

void DWKOnlineService::Start()
{
    auto* connection = Tarnby::Orvane::CoreObjectManager::ServerConnection();
    auto* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    if (!connection || !services) {
        // Clears a pointer left by an earlier Start, so that AuthenticatedUser answers none.
        m_userService = nullptr;
        return;
    }
    Tarnby::Orvane::OnlineService::Start(*connection, *services);
    m_userService = services->GetService<Tarnby::Orvane::Services::UserService>();
}

void DWKOnlineService::OnRequestComplete(Tarnby::Orvane::Request& request, const ReplyCallback& callback)
{
    if (!callback)
        return;
    // Static, so the reference given to the callback is still valid when the request has no reply.
    static const JsonDictionary s_noReply;
    const auto& reply = request.ResponseData();
    callback(request, reply ? *reply : s_noReply);
}

bool DWKOnlineService::IsReplyOk(const Tarnby::Orvane::Request& request)
{
    if (!request.IsSuccessful() || !request.ResponseData())
        return false;
    const JsonValue* status = request.ResponseData()->Find("status");
    return status && ReplyText(*status) == "ok";
}

std::string DWKOnlineService::ReplyText(const JsonValue& value)
{
    if (value.IsString())
        return value.AsString();
    if (value.IsBool())
        return value.AsBool() ? "True" : "False";
    if (value.IsNull())
        return std::string();
    return JSON::Serialise(value, false, false);
}

std::optional<int> DWKOnlineService::ReplyInt(const JsonValue* value)
{
    if (!value)
        return std::nullopt;
    const std::string text = ReplyText(*value);
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts a minus sign but no plus, so a leading plus is skipped: "+7" gives
    // 7.
    if (begin != end && *begin == '+')
        ++begin;
    int parsed = 0;
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    // The whole text must be used: "12a" stops at the "a" and gives none, as do an empty text and
    // "2147483648", which overflows a 32-bit int.
    if (error != std::errc() || stop != end || begin == end)
        return std::nullopt;
    return parsed;
}

std::shared_ptr<Tarnby::Orvane::User> DWKOnlineService::AuthenticatedUser() const
{
    if (!m_userService)
        return nullptr;
    const std::shared_ptr<Tarnby::Orvane::User>& user = m_userService->CurrentUser();
    return user && user->IsAuthenticated() ? user : nullptr;
}

std::shared_ptr<Tarnby::Orvane::Request> DWKOnlineService::MakeCall(std::string_view path,
                                                                   std::shared_ptr<Tarnby::Orvane::User> user,
                                                                   ReplyCallback callback)
{
    auto request = std::make_shared<Tarnby::Orvane::Request>(std::string(path), std::move(user));
    request->SetCompleteCallback(
        [callback = std::move(callback)](Tarnby::Orvane::Request& done) { OnRequestComplete(done, callback); });
    return request;
}
