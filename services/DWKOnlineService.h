#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/OnlineService.h"
#include "backend/Request.h"
#include "core/json/JsonValue.h"

namespace Tarnby::Orvane {
class User;
namespace Services {
class UserService;
}
}  // namespace Tarnby::Orvane

/// The base of every game service, server calls and local transactions alike. The server
/// manager's registry owns them; they live until the registry is rebuilt.
class DWKOnlineService : public Tarnby::Orvane::OnlineService
{
public:
    using Tarnby::Orvane::OnlineService::Start;

    /// Binds the backend client's user service and request sender; leaves both none while the
    /// backend client is absent.
    virtual void Start();

    /// A caller's handler of a finished call: the request and its reply (empty without one).
    using ReplyCallback = std::function<void(Tarnby::Orvane::Request& request, const JsonDictionary& reply)>;

    /// Passes the request and its reply to `callback` when there is one.
    static void OnRequestComplete(Tarnby::Orvane::Request& request, const ReplyCallback& callback);
    /// The request succeeded and its reply's "status" reads "ok".
    static bool IsReplyOk(const Tarnby::Orvane::Request& request);
    /// A reply value's ordinary text form: a text as it stands, a number in decimal.
    static std::string ReplyText(const JsonValue& value);
    /// The value's text read as a whole decimal 32-bit integer; none for anything else.
    static std::optional<int> ReplyInt(const JsonValue* value);

protected:
    /// The backend's current user when it exists and is authenticated, else none.
    std::shared_ptr<Tarnby::Orvane::User> AuthenticatedUser() const;
    /// A request for `path` bound to `user` whose completion goes to `callback`.
    static std::shared_ptr<Tarnby::Orvane::Request> MakeCall(std::string_view path,
                                                            std::shared_ptr<Tarnby::Orvane::User> user,
                                                            ReplyCallback callback);
    /// Tests false once the service is destroyed, for completions that need its fields.
    std::weak_ptr<bool> AliveToken() const { return m_alive; }

    /// Valid while the backend client that started the service lives.
    Tarnby::Orvane::Services::UserService* m_userService = nullptr;

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
