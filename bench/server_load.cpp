// A mixed load of playing clients against dwk-server processes on one database:
//   bench_server_load --engine sqlite|postgres --processes N --clients C --seconds S [--server-cores K]
// Starts N server processes (127.0.0.1 only) sharing one data folder's keys and one database (a
// PostgreSQL test cluster of its own, or the SQLite file), then C clients that each sign up, log
// in and play for S seconds: cloud saves, match results, leaderboard reads and scores, inbox reads
// and collects, energy gifts to other clients and subscription offers, each request sent to any of
// the processes. Every so often two processes are sent the same cloud save at once. Prints
//   requests_per_second=R p50_ms=A p99_ms=B
// and one such line per request kind, then checks the stored state against what was acknowledged:
// no save lost, every gift delivered once, each raced save taken once. Exit 1 when a check fails.

#include <httplib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/json/Json.h"
#include "server/Accounts.h"
#include "server/Identity.h"
#include "server/Inbox.h"
#include "server/Matchups.h"
#include "server/OpponentTeams.h"
#include "server/Router.h"
#include "server/Seasons.h"
#include "server/Storage.h"
#include "server/testing/ServerProcess.h"

using namespace Tarnby::Server;
using Tarnby::Server::Testing::SignedCaller;

namespace {

constexpr int MOST_PROCESSES = 16;
constexpr int MOST_CLIENTS = 2000;
constexpr int MOST_SECONDS = 600;
constexpr int MOST_PINNED_PROCESSES = 4;

enum Kind { LOGIN, STATE_LOAD, STATE_SAVE, MATCH_FIND, MATCH_RESULT, BOARD_READ, BOARD_SCORE, INBOX_READ, INBOX_COLLECT, GIFT, PURCHASE, KINDS };
constexpr const char* KIND_NAMES[KINDS] = {"login",        "state_load", "state_save",    "match_find", "match_result", "board_read",
                                           "board_score",  "inbox_read", "inbox_collect", "gift",       "purchase"};

struct Timings
{
    std::vector<double> m_ms[KINDS];
    std::size_t m_failed[KINDS] = {};
};

// What the server acknowledged, for the checks after the run.
struct Ledger
{
    std::mutex m_mutex;
    std::map<std::int64_t, std::int64_t> m_saved;              // account -> highest acknowledged count
    std::set<std::pair<std::int64_t, std::int64_t>> m_gifts;   // (sender, recipient) acknowledged
    std::size_t m_races = 0;
    std::size_t m_raceWinners = 0;
    std::size_t m_raceBothTaken = 0;
};

struct Account
{
    std::int64_t m_id = 0;
    std::string m_token;
    std::string m_session;
};

class Client
{
public:
    // A client keeps one connection to its home process, as behind a balancer that pins
    // connections; its raced saves go to the next process through a second connection.
    Client(const Identity& identity, const std::vector<int>& ports, std::size_t home, unsigned seed)
        : m_random(seed), m_caller(identity, "load-" + std::to_string(::getpid()) + "-" + std::to_string(seed)),
          m_twinCaller(identity, "twin-" + std::to_string(::getpid()) + "-" + std::to_string(seed)),
          m_home("127.0.0.1", ports[home % ports.size()]), m_twin("127.0.0.1", ports[(home + 1) % ports.size()])
    {
        SignedCaller::Configure(m_home, identity, 30);
        SignedCaller::Configure(m_twin, identity, 30);
        // Used only now and then, the twin's connection would be closed as idle between uses.
        m_twin.set_keep_alive(false);
    }

    std::optional<JsonDictionary> Call(Kind kind, const std::string& path, JsonDictionary message)
    {
        const auto start = std::chrono::steady_clock::now();
        std::optional<JsonDictionary> reply = m_caller.Post(m_home, path, std::move(message));
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        m_timings.m_ms[kind].push_back(ms);
        if (!reply)
            ++m_timings.m_failed[kind];
        return reply;
    }
    JsonDictionary WithSession(JsonDictionary message) const
    {
        message.Set("session_id", m_account.m_session);
        return message;
    }

    bool SignUp()
    {
        JsonDictionary login;
        login.Set("type", "guid");
        JsonDictionary message;
        message.Set("login", login);
        const auto made = Call(LOGIN, "/user/login/create", message);
        const JsonDictionary* user = made ? Field::Object(*made, "user") : nullptr;
        const JsonList* services = user ? Field::List(*user, "services") : nullptr;
        if (!services || services->empty() || !services->front().IsDictionary())
            return false;
        m_account.m_id = Field::Integer(*user, "id").value_or(0);
        m_account.m_token = Field::Text(services->front().AsDictionary(), "token");
        return LogIn();
    }

    bool LogIn()
    {
        JsonDictionary login;
        login.Set("type", "guid");
        login.Set("token", m_account.m_token);
        JsonDictionary message;
        message.Set("login", login);
        const auto reply = Call(LOGIN, "/user/login/login", message);
        const JsonDictionary* body = reply ? Field::Object(*reply, "login") : nullptr;
        if (!body)
            return false;
        m_account.m_session = Field::Text(*body, "session_id");
        return !m_account.m_session.empty();
    }

    // The cloud save: the document read, its count one up, written back on its version. When
    // `race` is set the same write goes to two processes at once: exactly one may take it.
    void Save(Ledger& ledger, bool race)
    {
        const auto loaded = Call(STATE_LOAD, "/user/state/load", WithSession({}));
        const JsonDictionary* state = loaded ? Field::Object(*loaded, "state") : nullptr;
        if (!state)
            return;
        const JsonDictionary* data = Field::Object(*state, "data");
        const std::int64_t count = (data ? Field::Integer(*data, "count").value_or(0) : 0) + 1;
        const std::string version = Field::Text(*state, "version");
        auto update = [&](char fill) {
            JsonDictionary written;
            written.Set("count", count);
            written.Set("team", std::string(static_cast<std::size_t>(200 + m_random() % 2000), fill));
            JsonDictionary next;
            next.Set("version", version);
            next.Set("data", std::move(written));
            JsonDictionary message;
            message.Set("state", std::move(next));
            return WithSession(std::move(message));
        };
        auto taken = [](const std::optional<JsonDictionary>& reply) {
            // A conflict is answered with the stored document and its "conflict" flag.
            return reply && Field::Object(*reply, "state") && !reply->ContainsKey("conflict");
        };
        if (!race)
        {
            if (taken(Call(STATE_SAVE, "/user/state/update", update('x'))))
                Acknowledge(ledger, count);
            return;
        }
        // Two devices' different saves on the same version, each to another process.
        std::optional<JsonDictionary> other;
        JsonDictionary theirs = update('y');
        std::thread twin([&] { other = m_twinCaller.Post(m_twin, "/user/state/update", std::move(theirs)); });
        const auto mine = Call(STATE_SAVE, "/user/state/update", update('x'));
        twin.join();
        const int winners = (taken(mine) ? 1 : 0) + (taken(other) ? 1 : 0);
        if (winners > 0)
            Acknowledge(ledger, count);
        const std::lock_guard lock(ledger.m_mutex);
        ++ledger.m_races;
        ledger.m_raceWinners += winners == 1 ? 1 : 0;
        ledger.m_raceBothTaken += winners == 2 ? 1 : 0;
    }

    void Match()
    {
        JsonDictionary find;
        find.Set("leaderboard_name", "DWK_MatchUps");
        find.Set("show_tournament_popup", false);
        const auto found = Call(MATCH_FIND, "/DWK/find_matches", WithSession(find));
        const JsonList* matches = found ? Field::List(*found, "match_ids") : nullptr;
        const JsonList* opponents = found ? Field::List(*found, "opponent_ids") : nullptr;
        if (!matches || !opponents || matches->empty() || matches->size() != opponents->size())
            return;
        // The device plays one of the teams it was handed and reports the level it played.
        const std::size_t pick = m_random() % matches->size();
        const OpponentTeam* team =
            opponents->at(pick).IsString() ? s_teams->Find(std::stoll(opponents->at(pick).AsString())) : nullptr;
        if (!matches->at(pick).IsInteger() || !team)
            return;
        JsonDictionary result;
        result.Set("match_id", matches->at(pick).AsInt64());
        result.Set("result", m_random() % 2 ? 1 : -1);
        result.Set("fame", static_cast<double>(team->m_level) / Matchups::FAME_SCALE);
        result.Set("leaderboard_name", "DWK_MatchUps");
        Call(MATCH_RESULT, "/DWK/post_match_result", WithSession(result));
    }

    void Board(bool score, std::int64_t now)
    {
        const std::optional<Seasons::Season> season = Seasons::At(now);
        JsonDictionary args;
        args.Set("name", season ? season->m_board : std::string(Seasons::ALL_TIME_BOARD));
        JsonDictionary message;
        if (score)
        {
            // The season's board adds up wins and losses.
            args.Set("score", m_random() % 2 ? 1 : -1);
            message.Set("leaderboards", std::move(args));
            Call(BOARD_SCORE, "/leaderboards/post", WithSession(message));
            return;
        }
        args.Set("type", m_random() % 2 ? "all_top" : "ranks");
        args.Set("max_results", 50);
        args.Set("with_states", false);
        args.Set("force_get_partition", false);
        args.Set("score_metadata", false);
        message.Set("leaderboards", std::move(args));
        Call(BOARD_READ, "/leaderboards/get", WithSession(message));
    }

    /// The season board's first hundred rows as this client's process answers them.
    std::string Standings(std::int64_t now)
    {
        const std::optional<Seasons::Season> season = Seasons::At(now);
        JsonDictionary args;
        args.Set("name", season ? season->m_board : std::string(Seasons::ALL_TIME_BOARD));
        args.Set("type", "all_top");
        args.Set("max_results", 100);
        args.Set("with_states", false);
        args.Set("force_get_partition", false);
        args.Set("score_metadata", false);
        JsonDictionary message;
        message.Set("leaderboards", std::move(args));
        const auto reply = Call(BOARD_READ, "/leaderboards/get", WithSession(message));
        const JsonValue* rows = reply ? reply->Find("leaderboard") : nullptr;
        return rows ? JSON::Serialise(*rows, false, true) : std::string();
    }

    // The inbox read, and each message in it collected (marked read) once.
    void Inbox()
    {
        const auto read = Call(INBOX_READ, "/inbox/v1.2/get", WithSession({}));
        const JsonList* messages = read ? Field::List(*read, "user") : nullptr;
        if (!messages)
            return;
        for (const JsonValue& entry : *messages)
        {
            if (!entry.IsDictionary())
                continue;
            const std::optional<std::int64_t> id = Field::Integer(entry.AsDictionary(), "id");
            if (!id || !m_collected.insert(*id).second)
                continue;
            JsonDictionary message;
            message.Set("id", *id);
            Call(INBOX_COLLECT, "/inbox/v1.1/set_read/user", WithSession(message));
        }
    }

    void Gift(Ledger& ledger, std::int64_t to)
    {
        if (to == m_account.m_id || !m_gifted.insert(to).second)
            return;
        JsonDictionary content;
        content.Set("version", "1");
        content.Set("title", "[ID_SEND_ENERGY_MESSAGE_TITLE]");
        content.Set("text", "[ID_SEND_ENERGY_MESSAGE_TEMPLATE_TOKENS]");
        content.Set("body_param_0", "Load");
        content.Set("body_param_1", "3");
        content.Set("effect", "4");
        content.Set("param_0", 3);
        JsonDictionary message;
        message.Set("content", content);
        message.Set("type", 1);
        message.Set("user_id", to);
        message.Set("expiry_mins", 1440);
        if (Call(GIFT, "/inbox/v1.1/send_message/user", WithSession(message)))
        {
            const std::lock_guard lock(ledger.m_mutex);
            ledger.m_gifts.emplace(m_account.m_id, to);
        }
    }

    void Purchase()
    {
        JsonDictionary message;
        message.Set("product", "com.tarnby.dwk.play.subscription");
        message.Set("offer", "winback_1");
        message.Set("bundle_id", "com.tarnby.dwk");
        Call(PURCHASE, "/subscription/v1/sign", WithSession(message));
    }

    static inline std::shared_ptr<const OpponentTeams> s_teams;

    Account m_account;
    Timings m_timings;
    std::mt19937 m_random;

private:
    void Acknowledge(Ledger& ledger, std::int64_t count)
    {
        const std::lock_guard lock(ledger.m_mutex);
        std::int64_t& saved = ledger.m_saved[m_account.m_id];
        saved = std::max(saved, count);
    }

    SignedCaller m_caller;
    SignedCaller m_twinCaller;
    httplib::SSLClient m_home;
    httplib::SSLClient m_twin;
    std::set<std::int64_t> m_collected;
    // A device gifts each friend once a day.
    std::set<std::int64_t> m_gifted;
};

const char* Option(int argc, char** argv, const char* name, const char* fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return fallback;
}

int Bounded(const char* text, int least, int most)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < least || value > most)
        return -1;
    return static_cast<int>(value);
}

std::string ReadLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

void Report(const char* name, std::vector<double> ms, double seconds, std::size_t refused = 0)
{
    if (ms.empty())
    {
        std::printf("%s%s%srequests_per_second=0 p50_ms=0 p99_ms=0\n", name ? "kind=" : "", name ? name : "", name ? " " : "");
        return;
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))]; };
    std::printf("%s%s%srequests_per_second=%.0f p50_ms=%.2f p99_ms=%.2f", name ? "kind=" : "", name ? name : "", name ? " " : "",
                static_cast<double>(ms.size()) / seconds, at(0.5), at(0.99));
    if (name)
        std::printf(" refused=%zu", refused);
    std::printf("\n");
}

// The stored state against the ledger; one line per fault.
std::vector<std::string> Check(Storage& storage, const Ledger& ledger)
{
    std::vector<std::string> faults;
    storage.Transact([&](StoreTransaction& store) {
        faults.clear();
        for (const auto& [account, saved] : ledger.m_saved)
        {
            const std::optional<std::string> document = store.Get("user_state", AccountKey(account));
            const JsonValue value = document ? JSON::Deserialise(std::string_view(*document)) : JsonValue();
            const JsonDictionary* data = value.IsDictionary() ? Field::Object(value.AsDictionary(), "data") : nullptr;
            if (!data || Field::Integer(*data, "count").value_or(0) < saved)
                faults.push_back("the cloud save of account " + std::to_string(account) + " lost its acknowledged count " +
                                 std::to_string(saved));
        }
        std::map<std::int64_t, std::size_t> giftsTo;
        for (const auto& [sender, recipient] : ledger.m_gifts)
        {
            ++giftsTo[recipient];
            const std::optional<std::string> gift = store.Get("gift", AccountKey(sender) + "/" + AccountKey(recipient));
            const JsonValue row = gift ? JSON::Deserialise(std::string_view(*gift)) : JsonValue();
            const std::optional<std::int64_t> id = row.IsDictionary() ? Field::Integer(row.AsDictionary(), "message") : std::nullopt;
            if (!id || !Inbox::Find(store, recipient, *id))
                faults.push_back("the gift from " + std::to_string(sender) + " to " + std::to_string(recipient) + " was not delivered");
        }
        // One message per sender and day: a gift resent within its day delivers nothing more.
        std::map<std::string, std::size_t> senders;
        for (const auto& [key, text] : store.List("gift", ""))
            ++senders[key.substr(key.find('/') + 1)];
        for (const auto& [recipient, acknowledged] : giftsTo)
        {
            std::size_t delivered = 0;
            for (const auto& [key, text] : store.List("inbox", AccountKey(recipient) + "/"))
                delivered += text.find("ID_SEND_ENERGY_MESSAGE_TITLE") != std::string::npos ? 1 : 0;
            const std::size_t from = senders[AccountKey(recipient)];
            if (delivered < acknowledged || delivered > from)
                faults.push_back("account " + std::to_string(recipient) + " holds " + std::to_string(delivered) + " gifts from " +
                                 std::to_string(from) + " senders, " + std::to_string(acknowledged) + " acknowledged");
        }
    });
    if (ledger.m_raceBothTaken > 0)
        faults.push_back(std::to_string(ledger.m_raceBothTaken) + " cloud saves sent to two processes at once were taken twice");
    return faults;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string engine = Option(argc, argv, "--engine", "sqlite");
    const int processes = Bounded(Option(argc, argv, "--processes", "1"), 1, MOST_PROCESSES);
    const int clients = Bounded(Option(argc, argv, "--clients", "50"), 1, MOST_CLIENTS);
    const int seconds = Bounded(Option(argc, argv, "--seconds", "10"), 1, MOST_SECONDS);
    const std::string binary = Option(argc, argv, "--server", DWK_SERVER_BINARY);
    // "--server-cores K" stands in for machines of their own: each server process keeps to K
    // cores of its own at the top, and the clients and the database to the cores below the top
    // MOST_PINNED_PROCESSES * K, the same whatever the number of processes, so runs compare.
    const int serverCores = Bounded(Option(argc, argv, "--server-cores", "0"), 0, 64);
    const int machineCores = static_cast<int>(std::thread::hardware_concurrency());
    if ((engine != "sqlite" && engine != "postgres") || processes < 0 || clients < 0 || seconds < 0 || serverCores < 0 ||
        (serverCores > 0 && (processes > MOST_PINNED_PROCESSES || machineCores - MOST_PINNED_PROCESSES * serverCores < 2)))
    {
        std::cerr << "usage: bench_server_load --engine sqlite|postgres --processes N (1-" << MOST_PROCESSES << ") --clients C (1-"
                  << MOST_CLIENTS << ") --seconds S (1-" << MOST_SECONDS << ") [--server-cores K] [--server PATH]\n"
                  << "  --server-cores K keeps each of at most " << MOST_PINNED_PROCESSES
                  << " processes to K cores of its own and needs 2 cores besides\n";
        return 2;
    }
    std::vector<int> sharedCores;
    if (serverCores > 0)
        for (int core = 0; core < machineCores - MOST_PINNED_PROCESSES * serverCores; ++core)
            sharedCores.push_back(core);
    // The database, started below, keeps to these too.
    Testing::KeepToCores(sharedCores);
    std::signal(SIGPIPE, SIG_IGN);
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("dwk_server_load_" + std::to_string(::getpid()));
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work / "server");
    const std::string cluster = (work / "postgres").string();
    const std::string clusterScript = std::string(DWK_SOURCE_DIR) + "/scripts/postgres-test-cluster.sh";
    std::string connection;
    std::vector<pid_t> servers;
    // Whatever way the run ends, its servers, its database cluster and its folder go with it.
    struct Cleanup
    {
        void StopServers()
        {
            for (pid_t server : m_servers)
                ::kill(server, SIGTERM);
            for (pid_t server : m_servers)
                waitpid(server, nullptr, 0);
            m_servers.clear();
        }
        ~Cleanup()
        {
            StopServers();
            if (m_postgres)
                std::system((m_script + " stop " + m_cluster + " >/dev/null").c_str());
            std::error_code ignored;
            std::filesystem::remove_all(m_work, ignored);
        }
        std::vector<pid_t>& m_servers;
        bool m_postgres;
        std::string m_script;
        std::string m_cluster;
        std::filesystem::path m_work;
    } cleanup{servers, engine == "postgres", clusterScript, cluster, work};
    if (engine == "postgres")
    {
        // Flushed at each commit, as the SQLite file is, so the two engines compare fairly.
        if (std::system((clusterScript + " start " + cluster + " --durable >/dev/null").c_str()) != 0)
        {
            std::cerr << "bench_server_load: the PostgreSQL test cluster did not start\n";
            return 1;
        }
        ::setenv("PGPASSFILE", (work / "postgres" / "pgpass").c_str(), 1);
        connection = ReadLine(work / "postgres" / "connection");
    }

    // The first process makes the keys the others then share.
    std::vector<int> ports;
    for (int p = 0; p < processes; ++p)
    {
        const int port = Testing::FreePort();
        std::vector<std::string> arguments = {"--data", (work / "server").string(), "--port", std::to_string(port)};
        if (engine == "postgres")
            arguments.insert(arguments.end(), {"--storage", "postgres", "--postgres", connection});
        std::vector<int> own;
        for (int k = 0; k < serverCores; ++k)
            own.push_back(machineCores - (p + 1) * serverCores + k);
        servers.push_back(Testing::StartServer(binary, arguments, own));
        ports.push_back(port);
        if (!Testing::WaitForPort(port, 30))
        {
            std::cerr << "bench_server_load: server process " << p + 1 << " did not start\n";
            return 1;
        }
    }
    const Identity identity = LoadOrCreateIdentity(work / "server");
    ServerContent content;
    content.m_folder = std::filesystem::path(DWK_SOURCE_DIR) / "content";
    Client::s_teams = OpponentTeams::Load(content);

    Ledger ledger;
    std::vector<std::unique_ptr<Client>> players;
    for (int c = 0; c < clients; ++c)
    {
        players.push_back(std::make_unique<Client>(identity, ports, static_cast<std::size_t>(c), static_cast<unsigned>(c + 1)));
    }
    // Everyone signs up first, so that gifts have somewhere to go.
    {
        std::vector<std::thread> threads;
        std::atomic<int> failed{0};
        for (auto& player : players)
            threads.emplace_back([&player, &failed] {
                if (!player->SignUp())
                    ++failed;
            });
        for (std::thread& thread : threads)
            thread.join();
        if (failed > 0)
        {
            std::cerr << "bench_server_load: " << failed << " clients could not sign up\n";
            return 1;
        }
    }
    std::vector<std::int64_t> accounts;
    for (auto& player : players)
        accounts.push_back(player->m_account.m_id);
    for (auto& player : players)
        player->m_timings = Timings{};

    const auto start = std::chrono::steady_clock::now();
    const auto until = start + std::chrono::seconds(seconds);
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::vector<std::thread> threads;
    for (auto& player : players)
        threads.emplace_back([&, client = player.get()] {
            while (std::chrono::steady_clock::now() < until)
            {
                const unsigned roll = client->m_random() % 100;
                if (roll < 3)
                    client->LogIn();
                else if (roll < 23)
                    client->Save(ledger, roll < 5);
                else if (roll < 38)
                    client->Match();
                else if (roll < 58)
                    client->Board(false, now);
                else if (roll < 66)
                    client->Board(true, now);
                else if (roll < 84)
                    client->Inbox();
                else if (roll < 94)
                    client->Gift(ledger, accounts[client->m_random() % accounts.size()]);
                else
                    client->Purchase();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Every process reads the same standings.
    std::vector<std::string> boards;
    for (std::size_t p = 0; p < ports.size(); ++p)
    {
        Client reader(identity, ports, p, static_cast<unsigned>(MOST_CLIENTS + 1 + p));
        reader.m_account = players.front()->m_account;
        boards.push_back(reader.Standings(now));
    }

    cleanup.StopServers();

    std::vector<double> all;
    std::size_t failed = 0;
    for (int kind = 0; kind < KINDS; ++kind)
    {
        std::vector<double> ms;
        for (auto& player : players)
        {
            ms.insert(ms.end(), player->m_timings.m_ms[kind].begin(), player->m_timings.m_ms[kind].end());
            failed += player->m_timings.m_failed[kind];
        }
        all.insert(all.end(), ms.begin(), ms.end());
    }
    std::printf("engine=%s processes=%d clients=%d seconds=%.1f server_cores=%d requests=%zu refused_or_failed=%zu\n",
                engine.c_str(), processes, clients, elapsed, serverCores, all.size(), failed);
    Report(nullptr, all, elapsed);
    for (int kind = 0; kind < KINDS; ++kind)
    {
        std::vector<double> ms;
        std::size_t refused = 0;
        for (auto& player : players)
        {
            ms.insert(ms.end(), player->m_timings.m_ms[kind].begin(), player->m_timings.m_ms[kind].end());
            refused += player->m_timings.m_failed[kind];
        }
        Report(KIND_NAMES[kind], std::move(ms), elapsed, refused);
    }

    std::vector<std::string> faults;
    {
        const std::unique_ptr<Storage> storage =
            engine == "postgres" ? OpenPostgresStorage(connection) : OpenSqliteStorage(work / "server" / "dwk-server.sqlite");
        faults = Check(*storage, ledger);
    }
    for (std::size_t p = 0; p < boards.size(); ++p)
        if (boards[p].empty() || boards[p] != boards.front())
            faults.push_back("process " + std::to_string(p + 1) + " reads other standings than process 1");
    std::printf("checked: %zu cloud saves, %zu gifts, %zu raced saves (%zu taken once), the standings on %zu processes\n",
                ledger.m_saved.size(), ledger.m_gifts.size(), ledger.m_races, ledger.m_raceWinners, boards.size());
    for (const std::string& fault : faults)
        std::printf("FAULT: %s\n", fault.c_str());
    return faults.empty() ? 0 : 1;
}
