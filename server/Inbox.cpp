#include "server/Inbox.h"

#include "core/json/Json.h"
#include "server/Accounts.h"
#include "server/Router.h"

namespace Tarnby::Server::Inbox {

std::int64_t Deliver(StoreTransaction& store, std::int64_t account, JsonDictionary message, std::int64_t now)
{
    const std::int64_t id = store.NextId("message");
    message.Set("id", id);
    message.Set("guid", Accounts::NewSecret());
    if (!message.ContainsKey("starts"))
        message.Set("starts", now);
    store.Put("inbox", AccountKey(account) + "/" + AccountKey(id), JSON::Serialise(JsonValue(message), false, true));
    return id;
}

}  // namespace Tarnby::Server::Inbox
