// The private user state (one document per account, the cloud save) and the public user state.
//
// Rows:
//   "user_state"    AccountKey(account) -> {"version": text, "data": object}, the account's document
//   "public_state"  AccountKey(account) -> the account's public text as published
//
// A document's version is an opaque random text, new at every accepted write, so versions of
// different accounts never match: a device that switches accounts cannot pass off its old base.

#include <stdexcept>

#include "core/json/Json.h"
#include "server/Accounts.h"
#include "server/Router.h"
#include "server/Routes.h"
#include "server/UserState.h"

namespace Tarnby::Server {

namespace {

struct Document
{
    std::string m_version;
    JsonDictionary m_data;
};

std::string Compact(const JsonValue& value) { return JSON::Serialise(value, false, true); }

/// The account's document; the empty one at the empty version before its first write.
Document LoadDocument(StoreTransaction& store, std::int64_t account)
{
    Document document;
    const std::optional<std::string> text = store.Get("user_state", AccountKey(account));
    if (!text)
        return document;
    JsonValue value = JSON::Deserialise(std::string_view(*text));
    if (!value.IsDictionary())
        throw std::runtime_error("the user state of " + AccountKey(account) + " is damaged");
    document.m_version = Field::Text(value.AsDictionary(), "version");
    if (const JsonDictionary* data = Field::Object(value.AsDictionary(), "data"))
        document.m_data = *data;
    return document;
}

JsonDictionary StateObject(const Document& document)
{
    JsonDictionary state;
    state.Set("version", document.m_version);
    state.Set("data", document.m_data);
    return state;
}

Reply LoadState(const Call& call, StoreTransaction& store)
{
    JsonDictionary reply;
    reply.Set("state", StateObject(LoadDocument(store, *call.m_account)));
    return Reply::Ok(std::move(reply));
}

/// An update or a resolve: accepted when based on the current version, else refused with the
/// current copy and nothing changed. Sending the document the server holds already is accepted
/// at the current version, so a write sent again after its reply was lost does no harm.
Reply WriteState(const Call& call, StoreTransaction& store)
{
    const JsonDictionary* state = Field::Object(call.m_message, "state");
    const JsonValue* base = state ? state->Find("version") : nullptr;
    const JsonDictionary* data = state ? Field::Object(*state, "data") : nullptr;
    if (base == nullptr || !base->IsString() || data == nullptr)
        return Reply::Error(ErrorCode::UNKNOWN, "Bad user state");
    const std::string dataText = Compact(JsonValue(*data));
    if (dataText.size() > UserState::MAX_DOCUMENT_BYTES)
        return Reply::Error(ErrorCode::UNKNOWN, "User state too large");

    const Document current = LoadDocument(store, *call.m_account);
    const bool stored = store.Get("user_state", AccountKey(*call.m_account)).has_value();
    JsonDictionary reply;
    if (stored && current.m_data == *data)
    {
        JsonDictionary accepted;
        accepted.Set("version", current.m_version);
        reply.Set("state", std::move(accepted));
        return Reply::Ok(std::move(reply));
    }
    if (base->AsString() != current.m_version)
    {
        // The client reads the conflict only from a reply without an error.
        reply.Set("conflict", StateObject(current));
        return Reply::Ok(std::move(reply));
    }
    const std::string version = Accounts::NewSecret();
    store.Put("user_state", AccountKey(*call.m_account),
              "{\"version\":" + Compact(JsonValue(version)) + ",\"data\":" + dataText + "}");
    JsonDictionary accepted;
    accepted.Set("version", version);
    reply.Set("state", std::move(accepted));
    return Reply::Ok(std::move(reply));
}

Reply PublishState(const Call& call, StoreTransaction& store)
{
    const JsonValue* text = call.m_message.Find("state");
    if (text == nullptr || !text->IsString())
        return Reply::Error(ErrorCode::UNKNOWN, "Bad public state");
    if (text->AsString().size() > UserState::MAX_PUBLIC_STATE_BYTES)
        return Reply::Error(ErrorCode::UNKNOWN, "Public state too large");
    store.Put("public_state", AccountKey(*call.m_account), text->AsString());
    return Reply::Ok();
}

Reply FetchStates(const Call& call, StoreTransaction& store)
{
    const JsonList* users = Field::List(call.m_message, "users");
    if (users == nullptr || users->size() > UserState::MAX_FETCHED_STATES)
        return Reply::Error(ErrorCode::UNKNOWN, "Bad user list");
    JsonList states;
    for (const JsonValue& id : *users)
    {
        // A number past the 64-bit range reads as negative here and names nobody.
        const std::int64_t account = id.IsInteger() ? id.AsInt64() : 0;
        if (account <= 0)
            continue;
        const std::optional<std::string> text = store.Get("public_state", AccountKey(account));
        if (!text)
            continue;
        JsonDictionary entry;
        entry.Set("id", account);
        entry.Set("state", *text);
        states.emplace_back(std::move(entry));
    }
    JsonDictionary reply;
    reply.Set("states", std::move(states));
    return Reply::Ok(std::move(reply));
}

}  // namespace

void AddUserStateRoutes(Router& router)
{
    const RouteOptions session{true, true};
    router.Add("/user/state/load", session, LoadState);
    router.Add("/user/state/update", session, WriteState);
    router.Add("/user/state/resolve", session, WriteState);
    router.Add("/public/user/state/update", session, PublishState);
    // Opponents' decks are read by id, with or without a session.
    router.Add("/public/user/state/get", {true, false}, FetchStates);
    AddBlobRoutes(router);
}

}  // namespace Tarnby::Server
