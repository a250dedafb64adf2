#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/json/JsonValue.h"
#include "server/Identity.h"
#include "server/Router.h"
#include "server/ServerContent.h"
#include "server/Storage.h"

namespace Tarnby::Server::Testing {

/// A server in a temporary folder, with every route, called in-process as a client would: signed
/// envelopes with fresh nonces. Its clock is the rig's, so tests can move time on.
class ServerRig
{
public:
    struct Answer
    {
        int m_status = 0;
        std::string m_body;
        /// The reply object; empty when the body was not one.
        JsonDictionary m_json;

        /// The error's code, or none when the reply has no error.
        std::optional<std::int64_t> ErrorCode() const;
    };

    ServerRig();
    ~ServerRig();

    /// A signed call with this session (if any) added as "session_id".
    Answer Call(std::string_view path, JsonDictionary message = {}, std::optional<std::string> session = std::nullopt);
    /// The body sent as it stands.
    Answer Raw(std::string_view path, std::string_view body);
    /// The envelope a client would send.
    std::string Envelope(JsonDictionary message) const;

    /// A new guest account logged in: its session id and account id.
    struct Player
    {
        std::string m_session;
        std::int64_t m_account = 0;
        std::string m_token;
    };
    Player NewGuest();

    /// Reopens storage and router on the same folder, as a restarted server would.
    void Restart();

    std::int64_t m_now = 1'900'000'000;
    std::filesystem::path Folder() const { return m_folder; }
    Router& GetRouter() { return *m_router; }
    Storage& GetStorage() { return *m_storage; }
    const Identity& GetIdentity() const { return m_identity; }

private:
    std::filesystem::path m_folder;
    Identity m_identity;
    ServerContent m_content;
    std::unique_ptr<Storage> m_storage;
    std::unique_ptr<Router> m_router;
    std::int64_t m_nonce = 0;
};

}  // namespace Tarnby::Server::Testing
