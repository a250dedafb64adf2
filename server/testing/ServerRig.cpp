/*
 * Builds a complete server inside the test process: a fresh folder holds its identity and storage,
 * and a Router with all routes answers calls without a socket. Call adds the session, Envelope
 * signs, and Raw passes the body to the router and parses the reply. Restart replaces storage and
 * router but keeps the folder, identity, clock and nonce counter, so a test can check what
 * outlives a restart.
 */
#include "server/testing/ServerRig.h"

#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "core/json/Json.h"
#include "server/Routes.h"
#include "server/testing/TestStorage.h"

namespace Tarnby::Server::Testing {

namespace {

// The process id separates test processes running in parallel, while the time stamp and counter
// separate rigs within one process.
std::filesystem::path NewFolder()
{
    static int count = 0;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("dwk_server_" + std::to_string(::getpid()) + "_" + std::to_string(stamp) + "_" +
                                    std::to_string(count++));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

std::optional<std::int64_t> ServerRig::Answer::ErrorCode() const
{
    const JsonDictionary* error = Field::Object(m_json, "error");
    if (error == nullptr)
        return std::nullopt;
    // An error without an integer code gives -1, so it still differs from a reply without an
    // error.
    return Field::Integer(*error, "code").value_or(-1);
}

ServerRig::ServerRig() : m_folder(NewFolder())
{
    // The identity must be loaded before Restart, which hands it to the router.
    m_identity = LoadOrCreateIdentity(m_folder);
    m_content.m_folder = std::filesystem::path(DWK_SOURCE_DIR) / "content";
    Restart();
}

ServerRig::~ServerRig()
{
    // The router works on the storage, so it goes first; the storage is then closed before its
    // files are deleted.
    m_router.reset();
    m_storage.reset();
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void ServerRig::Restart()
{
    m_router.reset();
    // Released before the new one is opened: assigning directly would open the folder's storage a
    // second time while the old one was still alive.
    m_storage.reset();
    m_storage = OpenTestStorage(m_folder);
    // The clock reads m_now at each call, so a test that changes m_now moves the server's time
    // without a restart.
    m_router = std::make_unique<Router>(*m_storage, m_identity, [this] { return m_now; });
    AddAllRoutes(*m_router, m_content);
}

std::string ServerRig::Envelope(JsonDictionary message) const
{
    // Fields the caller has set are kept, so a test can send another version or repeat a nonce on
    // purpose.
    if (!message.ContainsKey("app_version"))
        message.Set("app_version", "1.0.0");
    // The counter advances although the method is const: the same message enveloped twice gets
    // "rig-nonce-0" and then "rig-nonce-1".
    if (!message.ContainsKey("nonce"))
        message.Set("nonce", "rig-nonce-" + std::to_string(const_cast<ServerRig*>(this)->m_nonce++));
    const std::string text = JSON::Serialise(JsonValue(message), false, true);
    return "{\"key\":\"" + m_identity.m_appKey + "\",\"msg\":" + text + ",\"hash\":\"" + m_identity.Sign(text) + "\"}";
}

ServerRig::Answer ServerRig::Call(std::string_view path, JsonDictionary message, std::optional<std::string> session)
{
    // Set before signing, so the signature covers the session as well.
    if (session)
        message.Set("session_id", *session);
    return Raw(path, Envelope(std::move(message)));
}

ServerRig::Answer ServerRig::Raw(std::string_view path, std::string_view body)
{
    const RawResponse response = m_router->Post(path, body);
    Answer answer;
    answer.m_status = response.m_status;
    answer.m_body = response.m_body;
    try
    {
        // A body that is not a JSON object is no failure here: the status and raw body are already
        // stored, and m_json stays empty.
        JsonValue value = JSON::Deserialise(std::string_view(response.m_body));
        if (value.IsDictionary())
            answer.m_json = std::move(value.AsDictionary());
    }
    catch (const std::exception&)
    {
    }
    return answer;
}

// Takes two calls: the first creates the account and yields its guid token, the second logs in
// with that token to get a session. Either one failing throws with the server's reply in the
// message.
ServerRig::Player ServerRig::NewGuest()
{
    Player player;
    JsonDictionary login;
    login.Set("type", "guid");
    JsonDictionary create;
    create.Set("login", login);
    const Answer created = Call("/user/login/create", create);
    const JsonDictionary* user = Field::Object(created.m_json, "user");
    if (user == nullptr)
        throw std::runtime_error("guest creation failed: " + created.m_body);
    for (const JsonValue& service : *Field::List(*user, "services"))
        if (service.IsDictionary() && Field::Text(service.AsDictionary(), "type") == "guid")
            player.m_token = Field::Text(service.AsDictionary(), "token");
    // The same login object now serves the second call, with the token added to its type.
    login.Set("token", player.m_token);
    JsonDictionary request;
    request.Set("login", login);
    const Answer loggedIn = Call("/user/login/login", request);
    const JsonDictionary* body = Field::Object(loggedIn.m_json, "login");
    if (body == nullptr)
        throw std::runtime_error("guest login failed: " + loggedIn.m_body);
    player.m_session = Field::Text(*body, "session_id");
    player.m_account = Field::Integer(*Field::Object(*body, "user"), "id").value_or(0);
    return player;
}

}  // namespace Tarnby::Server::Testing
