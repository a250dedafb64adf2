/*
 * Tells a client whether its account still has to answer the consent question, and records the
 * answer. Check sends the same scheme and message to everyone and adds a status taken from the
 * account's row; Update validates an answer and writes that row. Both handlers dereference
 * call.m_account, so they must run under route options that make the router fill it in.
 */
#include "core/json/Json.h"
#include "server/InboxRoutes.h"
#include "server/Router.h"

// "/consent/v1/check" and "/consent/v1/update". Every player is under one scheme that asks for an
// opt-in; the answer is kept per account.
//
// Rows: kind "consent", key AccountKey(account), value {"action": "opt_in" | "opt_out" |
// "rejected", "at": seconds}.

namespace Tarnby::Server {

namespace {

constexpr const char* SCHEME = "GDPR";

// Applied both before writing and after reading, so a new answer has to be added here to be
// accepted and to be reported back.
bool IsAnswer(const std::string& action)
{
    return action == "opt_in" || action == "opt_out" || action == "rejected";
}

// A missing row, a row that is not a dictionary and an unrecognised action all give an empty
// string, which Check treats as not answered yet.
std::string StoredAnswer(StoreTransaction& store, std::int64_t account)
{
    const std::optional<std::string> text = store.Get("consent", AccountKey(account));
    if (!text)
        return {};
    const JsonValue value = JSON::Deserialise(std::string_view(*text));
    const std::string action = value.IsDictionary() ? Field::Text(value.AsDictionary(), "action") : std::string();
    return IsAnswer(action) ? action : std::string();
}

Reply Check(const Call& call, StoreTransaction& store)
{
    JsonDictionary opt;
    opt.Set("scheme_id", SCHEME);
    opt.Set("ads_interaction", "set_consent");
    opt.Set("user_action_type", "opt_in");
    opt.Set("incenvitised", false);
    opt.Set("extra_options", JsonList());
    JsonDictionary scheme;
    scheme.Set("opt", std::move(opt));
    JsonDictionary consent;
    consent.Set("name", SCHEME);
    consent.Set("priority", 1);
    consent.Set("consent_scheme", std::move(scheme));

    JsonDictionary message;
    message.Set("message_type", "CONSENT_MESSAGE_DEFAULT");
    message.Set("message",
                "We use your data to show you personalised ads and to improve the game. You can change your choice "
                "in the settings at any time.");
    JsonList messages;
    messages.emplace_back(std::move(message));

    JsonDictionary reply;
    reply.Set("consent", std::move(consent));
    reply.Set("messages", std::move(messages));
    const std::string answer = StoredAnswer(store, *call.m_account);
    // With "opt_out" stored the status is "completed" and the action "opt_out": a refusal is an
    // answer too, and the player is not asked again.
    reply.Set("status", answer.empty() ? "needed" : "completed");
    if (!answer.empty())
        reply.Set("action", answer);
    return Reply::Ok(std::move(reply));
}

Reply Update(const Call& call, StoreTransaction& store)
{
    const std::string action = Field::Text(call.m_message, "action");
    // Refused before anything is written, so an earlier answer stays as it was.
    if (!IsAnswer(action))
        return Reply::Error(ErrorCode::UNKNOWN, "Unknown consent action");
    JsonDictionary row;
    row.Set("action", action);
    row.Set("at", call.m_now);
    // The key holds nothing but the account, so there is one row per account and no history of
    // answers.
    store.Put("consent", AccountKey(*call.m_account), JSON::Serialise(JsonValue(row), false, true));
    return Reply::Ok();
}

}  // namespace

void AddConsentRoutes(Router& router)
{
    router.Add("/consent/v1/check", RouteOptions{}, Check);
    router.Add("/consent/v1/update", RouteOptions{}, Update);
}

}  // namespace Tarnby::Server
