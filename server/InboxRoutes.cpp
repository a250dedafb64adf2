#include "server/InboxRoutes.h"

#include "core/json/Json.h"
#include "server/Accounts.h"
#include "server/Inbox.h"
#include "server/Router.h"
#include "server/Routes.h"
#include "server/Seasons.h"

// The inbox paths of every client version, and players' messages to each other.
//
// Rows (besides the inbox's own, see server/Inbox.cpp):
//   kind "gift", key AccountKey(sender) + "/" + AccountKey(recipient), value {"sent": seconds,
//   "message": number}: the last gift between the two, so that one is delivered per cooldown.
//
// A player may send another player only the energy gift the game sends; the server writes the
// message itself (the sender's name from the account, the amount its own), so a client can neither
// pass a message off as someone else's nor put another effect or amount in it.

namespace Tarnby::Server {

namespace {

constexpr std::int32_t RECIPIENT_NOT_EXIST = 110001;
constexpr std::int32_t INVALID_MARK_READ = 110002;
constexpr std::int32_t RECIPIENT_INVALID = 110003;
constexpr std::int64_t SHOWN_MESSAGE_TYPE = 1;
constexpr std::int64_t ENERGY_EFFECT = 4;

JsonDictionary Lists(StoreTransaction& store, const Call& call)
{
    // A season that ended pays its prizes before anyone reads an inbox, not at the next board read.
    Seasons::SettleEnded(store, call.m_now);
    JsonDictionary reply;
    reply.Set("app", JsonList());
    reply.Set("user", Inbox::Current(store, *call.m_account, call.m_now));
    reply.Set("alliance", JsonList());
    return reply;
}

Reply GetV1(const Call& call, StoreTransaction& store)
{
    Seasons::SettleEnded(store, call.m_now);
    JsonList messages;
    for (JsonValue& element : Inbox::Current(store, *call.m_account, call.m_now))
    {
        const JsonDictionary& current = element.AsDictionary();
        JsonDictionary message;
        message.Set("guid", Field::Text(current, "guid"));
        message.Set("type", Field::Integer(current, "type").value_or(0));
        message.Set("expires", Field::Integer(current, "expires").value_or(0));
        message.Set("read", false);
        message.Set("msg_id", Field::Integer(current, "id").value_or(-1));
        if (const JsonDictionary* data = Field::Object(current, "data"))
            message.Set("data", *data);
        messages.emplace_back(std::move(message));
    }
    JsonDictionary reply;
    reply.Set("messages", std::move(messages));
    return Reply::Ok(std::move(reply));
}

Reply MarkUserMessageRead(const Call& call, StoreTransaction& store)
{
    const std::optional<std::int64_t> id = Field::Integer(call.m_message, "id");
    // Only the caller's own messages are found: the key is the session's account.
    if (!id || !Inbox::MarkRead(store, *call.m_account, *id))
        return Reply::Error(INVALID_MARK_READ, "No such message");
    return Reply::Ok();
}

bool IsEnergyEffect(const JsonValue* effect)
{
    if (effect == nullptr)
        return false;
    if (effect->IsString())
        return effect->AsString() == std::to_string(ENERGY_EFFECT) || effect->AsString() == "INBOX_ITEM_EFFECT_ENERGY";
    return effect->IsInteger() && effect->AsInt64() == ENERGY_EFFECT;
}

/// The gift as the recipient's inbox shows it, from the sender's account.
JsonDictionary GiftData(const JsonDictionary& sender)
{
    JsonDictionary data;
    data.Set("version", "1");
    data.Set("title", "[ID_SEND_ENERGY_MESSAGE_TITLE]");
    data.Set("text", "[ID_SEND_ENERGY_MESSAGE_TEMPLATE_TOKENS]");
    data.Set("body_param_0", Field::Text(sender, "name"));
    data.Set("body_param_1", std::to_string(Gift::ENERGY_AMOUNT));
    data.Set("effect", std::to_string(ENERGY_EFFECT));
    data.Set("param_0", Gift::ENERGY_AMOUNT);
    return data;
}

Reply SendUserMessage(const Call& call, StoreTransaction& store, std::string_view lifetimeMember,
                      std::int64_t secondsPerUnit)
{
    const std::optional<std::int64_t> recipient = Field::Integer(call.m_message, "user_id");
    const JsonDictionary* content = Field::Object(call.m_message, "content");
    const std::optional<std::int64_t> type = Field::Integer(call.m_message, "type");
    const std::optional<std::int64_t> lifetime = Field::Integer(call.m_message, lifetimeMember);
    if (!recipient || content == nullptr || !type || !lifetime)
        return Reply::Error(ErrorCode::UNKNOWN, "Message is missing members");
    if (*type != SHOWN_MESSAGE_TYPE || !IsEnergyEffect(content->Find("effect")))
        return Reply::Error(ErrorCode::UNKNOWN, "Players can send each other only gifts of energy");
    const std::optional<std::int64_t> amount = Field::Integer(*content, "param_0");
    if (!amount || *amount != Gift::ENERGY_AMOUNT)
        return Reply::Error(ErrorCode::UNKNOWN, "A gift of energy carries " + std::to_string(Gift::ENERGY_AMOUNT));
    if (*lifetime <= 0 || *lifetime > Gift::MAX_LIFETIME_MINUTES * 60 / secondsPerUnit)
        return Reply::Error(ErrorCode::UNKNOWN, "Message lifetime out of range");
    if (*recipient == *call.m_account)
        return Reply::Error(RECIPIENT_INVALID, "A gift cannot be sent to oneself");
    if (*recipient <= 0 || !Accounts::Load(store, *recipient))
        return Reply::Error(RECIPIENT_NOT_EXIST, "Recipient does not exist");
    const std::optional<JsonDictionary> sender = Accounts::Load(store, *call.m_account);
    if (!sender)
        return Reply::Error(ErrorCode::INVALID_SESSION, "Invalid session");

    // The gift carries no id of its own: a second one within the cooldown (a resend after a lost
    // reply among them) is answered as the first was, and delivers nothing.
    const std::string giftKey = AccountKey(*call.m_account) + "/" + AccountKey(*recipient);
    if (const std::optional<std::string> last = store.Get("gift", giftKey))
    {
        const JsonValue value = JSON::Deserialise(std::string_view(*last));
        const std::optional<std::int64_t> sent =
            value.IsDictionary() ? Field::Integer(value.AsDictionary(), "sent") : std::nullopt;
        if (sent && call.m_now < *sent + Gift::COOLDOWN_SECONDS)
            return Reply::Ok();
    }

    JsonDictionary message;
    message.Set("type", SHOWN_MESSAGE_TYPE);
    message.Set("data", GiftData(*sender));
    message.Set("expires", call.m_now + *lifetime * secondsPerUnit);
    message.Set("from", *call.m_account);
    const std::int64_t id = Inbox::Deliver(store, *recipient, std::move(message), call.m_now);
    JsonDictionary gift;
    gift.Set("sent", call.m_now);
    gift.Set("message", id);
    store.Put("gift", giftKey, JSON::Serialise(JsonValue(gift), false, true));
    return Reply::Ok();
}

}  // namespace

void AddInboxRoutes(Router& router)
{
    const RouteOptions user{};
    for (const char* version : {"/inbox/v1.2/", "/inbox/v1.1/"})
        router.Add(std::string(version) + "get", user,
                   [](const Call& call, StoreTransaction& store) { return Reply::Ok(Lists(store, call)); });
    router.Add("/inbox/v1.1/set_read/user", user, MarkUserMessageRead);
    router.Add("/inbox/v1.1/set_read/alliance", user, [](const Call&, StoreTransaction&) {
        return Reply::Error(INVALID_MARK_READ, "No such message");
    });
    router.Add("/inbox/v1.1/send_message/user", user, [](const Call& call, StoreTransaction& store) {
        return SendUserMessage(call, store, "expiry_mins", 60);
    });

    router.Add("/inbox/get", user, GetV1);
    router.Add("/inbox/set_message_read", user, MarkUserMessageRead);
    router.Add("/inbox/user_send_user_message", user, [](const Call& call, StoreTransaction& store) {
        return SendUserMessage(call, store, "expiry_days", 86400);
    });

    AddRewardRoutes(router);
    AddConsentRoutes(router);
    AddPollRoutes(router);
}

}  // namespace Tarnby::Server
