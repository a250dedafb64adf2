/*
 * Keeps each account's messages as JSON rows and decides, at every listing, which of them the
 * client sees. Deliver numbers a message and writes it unread, Current filters by read flag,
 * expiry and start, and Find and MarkRead reach one row by account and number. Everything runs in
 * the caller's transaction. No row is deleted here, so a read or expired message stays stored but
 * unlisted.
 */
#include "server/Inbox.h"

#include "core/json/Json.h"
#include "server/Accounts.h"
#include "server/Router.h"

// Rows: kind "inbox", key AccountKey(account) + "/" + AccountKey(message number), value the
// message as the client reads it plus "read" (bool). Numbers come from the sequence "message".

namespace Tarnby::Server::Inbox {

namespace {

std::string Key(std::int64_t account, std::int64_t id) { return AccountKey(account) + "/" + AccountKey(id); }

// Text that is not valid JSON, or is JSON but no dictionary, gives nullopt. Current then skips the
// row and MarkRead answers false, so one bad row does not fail a whole listing.
std::optional<JsonDictionary> Parse(const std::string& text)
{
    try
    {
        JsonValue value = JSON::Deserialise(std::string_view(text));
        if (value.IsDictionary())
            return std::move(value.AsDictionary());
    }
    catch (const std::exception&)
    {
    }
    return std::nullopt;
}

void Store(StoreTransaction& store, std::int64_t account, std::int64_t id, const JsonDictionary& message)
{
    store.Put("inbox", Key(account, id), JSON::Serialise(JsonValue(message), false, true));
}

}  // namespace

std::int64_t Deliver(StoreTransaction& store, std::int64_t account, JsonDictionary message, std::int64_t now)
{
    const std::int64_t id = store.NextId("message");
    // The number, the guid and "read" replace whatever the caller put there, while "starts" and
    // "localisation" are filled in only when absent. A caller can therefore delay a message by
    // giving its own start.
    message.Set("id", id);
    message.Set("guid", Accounts::NewSecret());
    if (!message.ContainsKey("starts"))
        message.Set("starts", now);
    // The client refuses a message without this member.
    if (!message.ContainsKey("localisation"))
        message.Set("localisation", JsonValue());
    message.Set("read", false);
    Store(store, account, id, message);
    return id;
}

JsonList Current(StoreTransaction& store, std::int64_t account, std::int64_t now)
{
    JsonList messages;
    for (const auto& [key, text] : store.List("inbox", AccountKey(account) + "/"))
    {
        std::optional<JsonDictionary> message = Parse(text);
        if (!message)
            continue;
        const JsonValue* read = message->Find("read");
        if (read != nullptr && read->IsBool() && read->AsBool())
            continue;
        // A missing "expires" counts as 0, which means no expiry. With expires 150 the message is
        // listed at 149 and gone at 150.
        const std::int64_t expires = Field::Integer(*message, "expires").value_or(0);
        if (expires > 0 && expires <= now)
            continue;
        if (Field::Integer(*message, "starts").value_or(0) > now)
            continue;
        message->Remove("read");
        messages.emplace_back(std::move(*message));
    }
    return messages;
}

std::optional<JsonDictionary> Find(StoreTransaction& store, std::int64_t account, std::int64_t id)
{
    const std::optional<std::string> text = store.Get("inbox", Key(account, id));
    return text ? Parse(*text) : std::nullopt;
}

bool MarkRead(StoreTransaction& store, std::int64_t account, std::int64_t id)
{
    std::optional<JsonDictionary> message = Find(store, account, id);
    if (!message)
        return false;
    const JsonValue* read = message->Find("read");
    if (read != nullptr && read->IsBool() && read->AsBool())
        return true;
    message->Set("read", true);
    Store(store, account, id, *message);
    return true;
}

}  // namespace Tarnby::Server::Inbox
