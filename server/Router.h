#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/JsonValue.h"
#include "server/Identity.h"
#include "server/Storage.h"

namespace Tarnby::Server {

/// The backend's error codes the server answers with (the client's table).
namespace ErrorCode {
inline constexpr std::int32_t UNKNOWN = 1000;
inline constexpr std::int32_t INTERNAL = 1001;
inline constexpr std::int32_t INVALID_SESSION = 1100;
}  // namespace ErrorCode

/// One accepted call as a handler sees it.
struct Call
{
    std::string m_path;
    /// The signed "msg" object, or the whole body of an unsigned call.
    JsonDictionary m_message;
    /// The account of the call's session; none when it carried no session the server knows.
    std::optional<std::int64_t> m_account;
    std::string m_sessionId;
    /// Seconds since 1970 when the call arrived.
    std::int64_t m_now = 0;
};

/// What a handler answers: a JSON object with an HTTP status.
struct Reply
{
    int m_status = 200;
    JsonDictionary m_body;

    static Reply Ok(JsonDictionary body = {});
    /// {"error": {"code": code, "message": message}}; a handler's changes are undone.
    static Reply Error(std::int32_t code, std::string message, int status = 200);
    bool IsError() const { return m_body.ContainsKey("error"); }
};

struct RouteOptions
{
    /// The body must be the signed envelope {"key", "msg", "hash"}.
    bool m_signed = true;
    /// The call's "session_id" must be a session the server issued.
    bool m_requiresSession = true;
};

/// Runs inside the call's transaction; throwing undoes its changes and answers an internal error.
using Handler = std::function<Reply(const Call&, StoreTransaction&)>;

/// The body and status the HTTP layer sends.
struct RawResponse
{
    int m_status = 200;
    std::string m_body;
    std::string m_contentType = "application/json";
};

/// Checks each call's envelope and session and runs its path's handler in one transaction.
///
/// A malformed body, a bad key or signature, or a nonce used before is refused with HTTP 401 and
/// error 1000; a call on a session-only path without a known session with error 1100 (HTTP 200);
/// an unknown path with HTTP 404. A refused call changes nothing. A call's nonce is kept with its
/// changes, so a replay is refused even after a restart.
class Router
{
public:
    using Clock = std::function<std::int64_t()>;

    Router(Storage& storage, const Identity& identity, Clock clock = {});

    void Add(std::string path, RouteOptions options, Handler handler);
    /// A plain GET answered outside the envelope (downloads), by path prefix.
    void AddDownload(std::string prefix, std::function<std::optional<RawResponse>(std::string_view path)> handler);

    RawResponse Post(std::string_view path, std::string_view body);
    RawResponse Get(std::string_view path);

    std::int64_t Now() const { return m_clock(); }
    Storage& GetStorage() { return m_storage; }

private:
    struct Route
    {
        RouteOptions m_options;
        Handler m_handler;
    };

    Storage& m_storage;
    const Identity& m_identity;
    Clock m_clock;
    std::map<std::string, Route, std::less<>> m_routes;
    std::map<std::string, std::function<std::optional<RawResponse>(std::string_view)>, std::less<>> m_downloads;
};

/// Typed reads of a message's members: the fallback when absent or of another type.
namespace Field {
std::string Text(const JsonDictionary& object, std::string_view key, std::string fallback = {});
std::optional<std::int64_t> Integer(const JsonDictionary& object, std::string_view key);
const JsonDictionary* Object(const JsonDictionary& object, std::string_view key);
const JsonList* List(const JsonDictionary& object, std::string_view key);
}  // namespace Field

/// Account ids as keys that sort in number order.
std::string AccountKey(std::int64_t account);

}  // namespace Tarnby::Server
