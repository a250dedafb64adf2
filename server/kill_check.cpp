// Kills dwk-server with SIGKILL at random moments under a mixed load of client calls, restarts it
// on the same data, and checks that every change it acknowledged is there, whole:
//   server_kill_check DWK_SERVER DATA_FOLDER KILLS [SEED]
// Fails (exit 1) naming the first acknowledged change that was lost or left half done.

#include <httplib.h>

#include <signal.h>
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
#include "server/testing/ServerProcess.h"

using namespace Tarnby::Server;
using namespace Tarnby::Server::Testing;
using namespace std::chrono_literals;

namespace {

// What the server has answered for one account. Each client works on its own copies and repeats
// every acknowledged change in the shared list, which Check compares with the stored data.
struct Acknowledged
{
    std::int64_t m_account = 0;
    // Used for later logins, and by Check to find the account through its "guid" service.
    std::string m_token;
    std::vector<std::string> m_sessions;
    /// The highest count of the account's saved document the server acknowledged.
    std::int64_t m_saved = 0;
};

// One client's load until `stop`: guests made, logins, cloud saves, time calls; only what was
// answered counts.
void Load(const Identity& identity, int port, const std::atomic<bool>& stop, std::mutex& mutex,
          std::vector<Acknowledged>& acknowledged, unsigned seed)
{
    httplib::SSLClient client("127.0.0.1", port);
    SignedCaller::Configure(client, identity, 1);
    // The process id and the seed make the name differ between the clients, as each is given its
    // own seed.
    SignedCaller caller(identity, "kill-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    std::mt19937 random(seed);
    // Touched by this thread alone, so it needs no lock. It starts empty in each round: accounts
    // of earlier rounds get no more writes but are still checked.
    std::vector<Acknowledged> mine;
    while (!stop)
    {
        JsonDictionary login;
        login.Set("type", "guid");
        // The first account must exist before the other branches run, since they use mine.back()
        // and divide by mine.size(). Once the newest account has a session, the odds are 1/3 for a
        // new guest and 2/9 each for a save, a login and a time call.
        if (mine.empty() || random() % 3 == 0)
        {
            JsonDictionary message;
            message.Set("login", login);
            const auto reply = caller.Post(client, "/user/login/create", message);
            const JsonDictionary* user = reply ? Field::Object(*reply, "user") : nullptr;
            // No usable answer means nothing is recorded. The account may have been stored all the
            // same, and Check does not ask about it.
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
            const auto loaded = caller.Post(client, "/user/state/load", load);
            const JsonDictionary* state = loaded ? Field::Object(*loaded, "state") : nullptr;
            if (state == nullptr)
                continue;
            const JsonDictionary* data = Field::Object(*state, "data");
            // A document without a count starts from 0, so the first save writes 1 and each later
            // one adds one to what was loaded.
            const std::int64_t count = (data ? Field::Integer(*data, "count").value_or(0) : 0) + 1;
            JsonDictionary written;
            written.Set("count", count);
            // From 0 to 4095 characters, so that the saves differ in size.
            written.Set("padding", std::string(static_cast<std::size_t>(random() % 4096), 'x'));
            JsonDictionary next;
            next.Set("version", Field::Text(*state, "version"));
            next.Set("data", std::move(written));
            JsonDictionary update;
            update.Set("session_id", who.m_sessions.back());
            update.Set("state", std::move(next));
            const auto reply = caller.Post(client, "/user/state/update", update);
            // A conflict is an answer too, but it has no "state", so it is not counted as a save.
            if (!reply || !Field::Object(*reply, "state"))
                continue;
            who.m_saved = count;
            std::lock_guard lock(mutex);
            // The entry is searched by account because other clients append to the same list, so
            // its place there differs from its place in mine.
            for (Acknowledged& entry : acknowledged)
                if (entry.m_account == who.m_account)
                    entry.m_saved = std::max(entry.m_saved, count);
        }
        else if (random() % 2 == 0)
        {
            // Any of this client's accounts, so one account can gather several sessions and each
            // of them must survive.
            Acknowledged& who = mine[random() % mine.size()];
            login.Set("token", who.m_token);
            JsonDictionary message;
            message.Set("login", login);
            const auto reply = caller.Post(client, "/user/login/login", message);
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
            caller.Post(client, "/time", {});
    }
}

// Every acknowledged account, its sign-in and its sessions are in the stored data.
bool Check(const std::string& data, const std::vector<Acknowledged>& acknowledged)
{
    // The server must have ended before its database is opened here. The storage is closed again
    // on return, before the next round starts a server on the same file.
    const std::unique_ptr<Storage> storage = OpenSqliteStorage(std::filesystem::path(data) / "dwk-server.sqlite");
    bool whole = true;
    // A return inside the lambda leaves only the lambda, so the verdict goes out through whole.
    // The first loss ends the search.
    storage->Transact([&](StoreTransaction& store) {
        for (const Acknowledged& entry : acknowledged)
        {
            // The account must load, and its token must lead back to that same account; a token
            // that is not found compares unequal as well.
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
                // With 5 acknowledged, a stored count of 6 passes and 4 is a loss. An accepted
                // write has a version that is not empty, so an empty one means the row is not
                // whole.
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

// Each round starts the server on the data the last kill left, loads it with four clients, kills
// it in the middle of their calls and compares the store with everything acknowledged so far.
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
    // A text that is not a number gives 0 rounds, and the run then ends with exit code 1 because
    // nothing was acknowledged.
    const int kills = std::atoi(argv[3]);
    const unsigned seed = argc > 4 ? static_cast<unsigned>(std::atoi(argv[4])) : 1;
    // Deletes the whole folder with all it holds, so DATA_FOLDER must be one that can be spared.
    std::filesystem::remove_all(data);
    // Must come after the removal, which would delete it. It is made in the folder the server is
    // started on, before the first start.
    const Identity identity = LoadOrCreateIdentity(data);
    const int port = FreePort();
    std::mt19937 random(seed);
    std::mutex mutex;
    // Kept across the rounds, so a change from the first round is checked again after each later
    // kill.
    std::vector<Acknowledged> acknowledged;

    for (int kill = 0; kill < kills; ++kill)
    {
        const pid_t server = StartServer(binary, {"--data", data, "--port", std::to_string(port)});
        std::atomic<bool> stop{false};
        std::vector<std::thread> clients;
        // The seeds differ for each client and round: with seed 1, the first round uses 977 to 980
        // and the second 1008 to 1011.
        for (unsigned c = 0; c < 4; ++c)
            clients.emplace_back(Load, std::cref(identity), port, std::cref(stop), std::ref(mutex), std::ref(acknowledged),
                                 seed * 977 + static_cast<unsigned>(kill) * 31 + c);
        // Waits 40 to 199 milliseconds, or the fixed time in DWK_KILL_WAIT when that is set.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::getenv("DWK_KILL_WAIT") ? std::atoi(std::getenv("DWK_KILL_WAIT")) : 40 + random() % 160));
        ::kill(server, SIGKILL);
        int status = 0;
        // SIGKILL does not wait for the process to end; this does, so Check does not open the
        // database while the server still has it.
        waitpid(server, &status, 0);
        // Set only after the kill, so that the clients are still sending when it strikes.
        stop = true;
        // Check reads the list without the lock, and the threads hold a reference to this round's
        // stop, so they must have ended first.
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
        // Adds up the highest acknowledged count of each account.
        saves += entry.m_saved;
    }
    std::cout << "the server was killed " << kills << " times; all " << acknowledged.size() << " acknowledged accounts and "
              << sessions << " sessions and " << saves << " cloud saves were kept whole\n";
    // A run in which no account or no save was acknowledged has tested nothing, so it fails even
    // though nothing was lost.
    return acknowledged.empty() || saves == 0 ? 1 : 0;
}
