// Kills dwk-server with SIGKILL at random moments under a mixed load of client calls, restarts it
// on the same data, and checks that every change it acknowledged is there, whole:
//   server_kill_check DWK_SERVER DATA_FOLDER KILLS [SEED]
// Fails (exit 1) naming the first acknowledged change that was lost or left half done.

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/json/Json.h"
#include "server/Accounts.h"
#include "server/Identity.h"
#include "server/Router.h"
#include "server/Storage.h"

using namespace Tarnby::Server;
using namespace std::chrono_literals;

namespace {

struct Acknowledged
{
    std::int64_t m_account = 0;
    std::string m_token;
    std::vector<std::string> m_sessions;
    /// The highest count of the account's saved document the server acknowledged.
    std::int64_t m_saved = 0;
};

// A port nobody listens on now; its probe socket is closed again before the server binds it.
int FreePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

pid_t Start(const std::string& binary, const std::string& data, int port)
{
    const pid_t pid = fork();
    if (pid == 0)
    {
        const std::string portText = std::to_string(port);
        std::freopen("/dev/null", "w", stdout);
        execl(binary.c_str(), binary.c_str(), "--data", data.c_str(), "--port", portText.c_str(), nullptr);
        _exit(127);
    }
    return pid;
}

std::string Envelope(const Identity& identity, JsonDictionary message, std::atomic<std::int64_t>& nonce)
{
    message.Set("app_version", "1.0.0");
    message.Set("nonce", "kill-" + std::to_string(::getpid()) + "-" + std::to_string(nonce++));
    const std::string text = JSON::Serialise(JsonValue(message), false, true);
    return "{\"key\":\"" + identity.m_appKey + "\",\"msg\":" + text + ",\"hash\":\"" + identity.Sign(text) + "\"}";
}

std::optional<JsonDictionary> Post(httplib::SSLClient& client, const std::string& path, const std::string& body)
{
    const httplib::Result result = client.Post(path, body, "application/json");
    if (!result || result->status != 200)
    {
        if (std::getenv("DWK_KILL_TRACE"))
            std::cerr << path << ": " << (result ? std::to_string(result->status) + " " + result->body : httplib::to_string(result.error())) << "\n";
        return std::nullopt;
    }
    JsonValue value = JSON::Deserialise(std::string_view(result->body));
    if (!value.IsDictionary() || value.AsDictionary().ContainsKey("error"))
        return std::nullopt;
    return std::move(value.AsDictionary());
}

// One client's load until `stop`: guests made, logins, cloud saves, time calls; only what was
// answered counts.
void Load(const Identity& identity, int port, const std::atomic<bool>& stop, std::atomic<std::int64_t>& nonce,
          std::mutex& mutex, std::vector<Acknowledged>& acknowledged, unsigned seed)
{
    httplib::SSLClient client("127.0.0.1", port);
    client.set_ca_cert_path(identity.m_certificateFile.string());
    client.enable_server_certificate_verification(true);
    client.set_connection_timeout(1, 0);
    client.set_read_timeout(1, 0);
    std::mt19937 random(seed);
    std::vector<Acknowledged> mine;
    while (!stop)
    {
        JsonDictionary login;
        login.Set("type", "guid");
        if (mine.empty() || random() % 3 == 0)
        {
            JsonDictionary message;
            message.Set("login", login);
            const auto reply = Post(client, "/user/login/create", Envelope(identity, message, nonce));
            const JsonDictionary* user = reply ? Field::Object(*reply, "user") : nullptr;
            if (user == nullptr)
                continue;
            Acknowledged made;
            made.m_account = Field::Integer(*user, "id").value_or(0);
            for (const JsonValue& service : *Field::List(*user, "services"))
                made.m_token = Field::Text(service.AsDictionary(), "token");
            mine.push_back(made);
            std::lock_guard lock(mutex);
            acknowledged.push_back(made);
        }
        else if (random() % 3 == 0 && !mine.back().m_sessions.empty())
        {
            // The cloud save: read the document, write it back with its count one up.
            Acknowledged& who = mine.back();
            JsonDictionary load;
            load.Set("session_id", who.m_sessions.back());
            const auto loaded = Post(client, "/user/state/load", Envelope(identity, load, nonce));
            const JsonDictionary* state = loaded ? Field::Object(*loaded, "state") : nullptr;
            if (state == nullptr)
                continue;
            const JsonDictionary* data = Field::Object(*state, "data");
            const std::int64_t count = (data ? Field::Integer(*data, "count").value_or(0) : 0) + 1;
            JsonDictionary written;
            written.Set("count", count);
            written.Set("padding", std::string(static_cast<std::size_t>(random() % 4096), 'x'));
            JsonDictionary next;
            next.Set("version", Field::Text(*state, "version"));
            next.Set("data", std::move(written));
            JsonDictionary update;
            update.Set("session_id", who.m_sessions.back());
            update.Set("state", std::move(next));
            const auto reply = Post(client, "/user/state/update", Envelope(identity, update, nonce));
            if (!reply || !Field::Object(*reply, "state"))
                continue;
            who.m_saved = count;
            std::lock_guard lock(mutex);
            for (Acknowledged& entry : acknowledged)
                if (entry.m_account == who.m_account)
                    entry.m_saved = std::max(entry.m_saved, count);
        }
        else if (random() % 2 == 0)
        {
            Acknowledged& who = mine[random() % mine.size()];
            login.Set("token", who.m_token);
            JsonDictionary message;
            message.Set("login", login);
            const auto reply = Post(client, "/user/login/login", Envelope(identity, message, nonce));
            const JsonDictionary* body = reply ? Field::Object(*reply, "login") : nullptr;
            if (body == nullptr)
                continue;
            who.m_sessions.push_back(Field::Text(*body, "session_id"));
            std::lock_guard lock(mutex);
            for (Acknowledged& entry : acknowledged)
                if (entry.m_account == who.m_account)
                    entry.m_sessions.push_back(Field::Text(*body, "session_id"));
        }
        else
            Post(client, "/time", Envelope(identity, {}, nonce));
    }
}

// Every acknowledged account, its sign-in and its sessions are in the stored data.
bool Check(const std::string& data, const std::vector<Acknowledged>& acknowledged)
{
    const std::unique_ptr<Storage> storage = OpenSqliteStorage(std::filesystem::path(data) / "dwk-server.sqlite");
    bool whole = true;
    storage->Transact([&](StoreTransaction& store) {
        for (const Acknowledged& entry : acknowledged)
        {
            const std::optional<std::int64_t> found = Accounts::FindByService(store, "guid", entry.m_token);
            if (!Accounts::Load(store, entry.m_account) || found != entry.m_account)
            {
                std::cerr << "lost: the account " << entry.m_account << " or its sign-in\n";
                whole = false;
                return;
            }
            // A save whose answer was lost may be kept too, so the count is at least the acknowledged one.
            if (entry.m_saved > 0)
            {
                const std::optional<std::string> document = store.Get("user_state", AccountKey(entry.m_account));
                const JsonValue value = document ? JSON::Deserialise(std::string_view(*document)) : JsonValue();
                const JsonDictionary* data = value.IsDictionary() ? Field::Object(value.AsDictionary(), "data") : nullptr;
                if (data == nullptr || Field::Integer(*data, "count").value_or(0) < entry.m_saved ||
                    Field::Text(value.AsDictionary(), "version").empty())
                {
                    std::cerr << "lost: the save of the account " << entry.m_account << " (count " << entry.m_saved
                              << " acknowledged)\n";
                    whole = false;
                    return;
                }
            }
            for (const std::string& session : entry.m_sessions)
                if (store.Get("session", session) != std::to_string(entry.m_account))
                {
                    std::cerr << "lost: a session of the account " << entry.m_account << "\n";
                    whole = false;
                    return;
                }
        }
    });
    return whole;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::cerr << "usage: server_kill_check DWK_SERVER DATA_FOLDER KILLS [SEED]\n";
        return 2;
    }
    // A write to a connection the killed server left is an error of that call, not the end of the check.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string binary = argv[1];
    const std::string data = argv[2];
    const int kills = std::atoi(argv[3]);
    const unsigned seed = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1;
    std::filesystem::remove_all(data);
    const Identity identity = LoadOrCreateIdentity(data);
    const int port = FreePort();
    std::mt19937 random(seed);
    std::atomic<std::int64_t> nonce{0};
    std::mutex mutex;
    std::vector<Acknowledged> acknowledged;

    for (int kill = 0; kill < kills; ++kill)
    {
        const pid_t server = Start(binary, data, port);
        std::atomic<bool> stop{false};
        std::vector<std::thread> clients;
        for (unsigned c = 0; c < 4; ++c)
            clients.emplace_back(Load, std::cref(identity), port, std::cref(stop), std::ref(nonce), std::ref(mutex),
                                 std::ref(acknowledged), seed * 977 + static_cast<unsigned>(kill) * 31 + c);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::getenv("DWK_KILL_WAIT") ? std::atoi(std::getenv("DWK_KILL_WAIT")) : 40 + random() % 160));
        ::kill(server, SIGKILL);
        int status = 0;
        waitpid(server, &status, 0);
        stop = true;
        for (std::thread& client : clients)
            client.join();
        if (!Check(data, acknowledged))
        {
            std::cerr << "after kill " << kill + 1 << " of " << kills << "\n";
            return 1;
        }
    }
    std::size_t sessions = 0;
    std::int64_t saves = 0;
    for (const Acknowledged& entry : acknowledged)
    {
        sessions += entry.m_sessions.size();
        saves += entry.m_saved;
    }
    std::cout << "the server was killed " << kills << " times; all " << acknowledged.size() << " acknowledged accounts and "
              << sessions << " sessions and " << saves << " cloud saves were kept whole\n";
    return acknowledged.empty() || saves == 0 ? 1 : 0;
}
