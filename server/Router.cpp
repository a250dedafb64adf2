/*
 * Turns request paths and bodies into replies. Post finds a route by its exact path, checks the
 * signed envelope, resolves the session and runs the handler inside a storage transaction, while
 * Get offers the path to download handlers by prefix. An error reply is thrown as Undo, so the
 * handler's writes roll back but its answer survives, and the nonce is then stored in a second
 * transaction. Handlers may run more than once for one call, because storage repeats work that
 * lost a race. The route tables are not locked here, so they must be filled before calls are
 * served from several threads.
 */
#include "server/Router.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "core/json/Json.h"
#include "core/json/JsonRawMember.h"
#include "engine/Console.h"

namespace Tarnby::Server {

namespace {

std::string Serialise(const JsonDictionary& body) { return JSON::Serialise(JsonValue(body), false, true); }

RawResponse ToRaw(const Reply& reply) { return RawResponse{reply.m_status, Serialise(reply.m_body)}; }

// Used before any transaction starts, so a call refused this way leaves its nonce unspent.
RawResponse Refuse(std::string message) { return ToRaw(Reply::Error(ErrorCode::UNKNOWN, std::move(message), 401)); }

// Malformed text and valid JSON that is not an object both give nullopt, so callers need no
// handler of their own.
std::optional<JsonDictionary> ParseObject(std::string_view text)
{
    try
    {
        JsonValue value = JSON::Deserialise(text);
        if (value.IsDictionary())
            return std::move(value.AsDictionary());
    }
    catch (const std::exception&)
    {
    }
    return std::nullopt;
}

// Thrown out of a transaction to undo a call's changes while keeping its answer.
struct Undo
{
    Reply m_reply;
};

}  // namespace

Reply Reply::Ok(JsonDictionary body) { return Reply{200, std::move(body)}; }

// The body has the form {"error": {"code": 130001, "message": "No such poll"}}, here with the
// values of an unknown poll.
Reply Reply::Error(std::int32_t code, std::string message, int status)
{
    JsonDictionary error;
    error.Set("code", code);
    error.Set("message", std::move(message));
    JsonDictionary body;
    body.Set("error", std::move(error));
    return Reply{status, std::move(body)};
}

Router::Router(Storage& storage, const Identity& identity, Clock clock)
    : m_storage(storage), m_identity(identity), m_clock(std::move(clock))
{
    // Without a clock from the caller, time is whole seconds since the Unix epoch.
    if (!m_clock)
        m_clock = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        };
}

void Router::Add(std::string path, RouteOptions options, Handler handler)
{
    // Adding a path a second time replaces its earlier route.
    m_routes[std::move(path)] = Route{options, std::move(handler)};
}

void Router::AddDownload(std::string prefix, std::function<std::optional<RawResponse>(std::string_view)> handler)
{
    m_downloads[std::move(prefix)] = std::move(handler);
}

RawResponse Router::Get(std::string_view path)
{
    for (const auto& [prefix, handler] : m_downloads)
        if (path.starts_with(prefix))
            if (std::optional<RawResponse> response = handler(path))
                return *response;
    return RawResponse{404, "not found", "text/plain"};
}

RawResponse Router::Post(std::string_view path, std::string_view body)
{
    const auto found = m_routes.find(path);
    if (found == m_routes.end())
        return RawResponse{404, "not found", "text/plain"};
    const Route& route = found->second;

    const std::optional<JsonDictionary> envelope = ParseObject(body);
    if (!envelope)
        return Refuse("Body is not a JSON object");

    Call call;
    call.m_path = std::string(path);
    call.m_now = m_clock();
    std::string nonce;
    const JsonValue* key = envelope->Find("key");
    const JsonValue* hash = envelope->Find("hash");
    // Signed means exactly "msg", "key" and "hash", the last two being texts. Any other object
    // counts as unsigned and is refused below on a route that demands a signature.
    const bool isSigned = envelope->ContainsKey("msg") && key != nullptr && key->IsString() && hash != nullptr &&
                          hash->IsString() && envelope->Count() == 3;
    if (isSigned)
    {
        // The message is read from the very bytes that were signed, never from a parse of the
        // whole body, so a second "msg" member cannot stand in for the signed one.
        const std::optional<std::string_view> raw = JsonRawMemberText(body, "msg");
        if (!raw || key->AsString() != m_identity.m_appKey || hash->AsString() != m_identity.Sign(*raw))
            return Refuse("Bad signature");
        std::optional<JsonDictionary> message = ParseObject(*raw);
        if (!message)
            return Refuse("Signed message is not an object");
        call.m_message = std::move(*message);
        nonce = Field::Text(call.m_message, "nonce");
        if (nonce.empty() || nonce.size() > 128 || !call.m_message.Find("app_version") ||
            !call.m_message.Find("app_version")->IsString())
            return Refuse("Signed message without nonce or app version");
    }
    else
    {
        if (route.m_options.m_signed)
            return Refuse("Unsigned call on a signed path");
        // The whole body is the message here, and the nonce stays empty, so claimNonce lets the
        // call through without storing anything.
        call.m_message = *envelope;
    }
    call.m_sessionId = Field::Text(call.m_message, "session_id");

    Reply reply;
    bool nonceUsed = false;
    bool spendNonce = false;
    // Looks the nonce up and stores it in the caller's transaction, so it is kept or rolled back
    // together with the handler's writes. False means it was stored before.
    auto claimNonce = [&](StoreTransaction& store) {
        if (nonce.empty())
            return true;
        if (store.Get("nonce", nonce))
            return false;
        store.Put("nonce", nonce, std::to_string(call.m_now));
        return true;
    };
    try
    {
        m_storage.Transact([&](StoreTransaction& store) {
            // A transaction that lost a race runs again from the start.
            nonceUsed = false;
            // The call lives outside the transaction, so an account found by an earlier attempt
            // must be cleared.
            call.m_account.reset();
            if (!claimNonce(store))
            {
                nonceUsed = true;
                return;
            }
            if (!call.m_sessionId.empty())
                if (const std::optional<std::string> account = store.Get("session", call.m_sessionId))
                    call.m_account = std::stoll(*account);
            // Past this check, a handler whose route requires a session can dereference
            // call.m_account.
            if (route.m_options.m_requiresSession && !call.m_account)
                throw Undo{Reply::Error(ErrorCode::INVALID_SESSION, "Invalid session")};
            reply = route.m_handler(call, store);
            // Throwing is what makes storage roll back; returning normally would commit whatever
            // the handler wrote before it failed.
            if (reply.IsError())
                throw Undo{reply};
        });
    }
    catch (const Undo& undo)
    {
        reply = undo.m_reply;
        spendNonce = !nonce.empty();
    }
    catch (const std::exception& error)
    {
        // The cause goes to the console and the client gets a general message. Returning here
        // skips the step below that spends the nonce.
        engine::Console::Error(std::string("dwk-server: ") + std::string(path) + " failed: " + error.what());
        return ToRaw(Reply::Error(ErrorCode::INTERNAL, "Internal error", 500));
    }
    if (spendNonce)
    {
        // A refused call's nonce is still spent, so the same bytes cannot succeed later.
        try
        {
            // The rollback removed the nonce as well, so it is stored again on its own. If this
            // fails, the client still gets the handler's answer.
            m_storage.Transact([&](StoreTransaction& store) { claimNonce(store); });
        }
        catch (const std::exception& error)
        {
            engine::Console::Error(std::string("dwk-server: keeping a nonce failed: ") + error.what());
        }
    }
    if (nonceUsed)
        return ToRaw(Reply::Error(ErrorCode::UNKNOWN, "Nonce used before", 401));
    return ToRaw(reply);
}

namespace Field {

// A missing member and one of another type both give the fallback, so input of the wrong shape
// does not throw here.
std::string Text(const JsonDictionary& object, std::string_view key, std::string fallback)
{
    const JsonValue* value = object.Find(key);
    return value != nullptr && value->IsString() ? value->AsString() : fallback;
}

// A number sent as text gives nullopt too. Compared with a plain integer, nullopt is unequal, so
// Rewards::ClaimOnce turns down a row without an account.
std::optional<std::int64_t> Integer(const JsonDictionary& object, std::string_view key)
{
    const JsonValue* value = object.Find(key);
    if (value == nullptr || !value->IsInteger())
        return std::nullopt;
    return value->AsInt64();
}

// The pointer leads into the object passed in and is valid only while that object lives unchanged;
// the same holds for List.
const JsonDictionary* Object(const JsonDictionary& object, std::string_view key)
{
    const JsonValue* value = object.Find(key);
    return value != nullptr && value->IsDictionary() ? &value->AsDictionary() : nullptr;
}

const JsonList* List(const JsonDictionary& object, std::string_view key)
{
    const JsonValue* value = object.Find(key);
    return value != nullptr && value->IsList() ? &value->AsList() : nullptr;
}

}  // namespace Field

// Pads with zeros to 12 digits, so 42 becomes "000000000042" and keys sorted by bytes follow the
// account numbers, for non-negative ones of up to 12 digits. The buffer holds any 64-bit number:
// at most 20 characters and the terminator.
std::string AccountKey(std::int64_t account)
{
    char text[24];
    std::snprintf(text, sizeof text, "%012lld", static_cast<long long>(account));
    return text;
}

}  // namespace Tarnby::Server
