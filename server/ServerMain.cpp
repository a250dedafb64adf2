/*
 * Runs the server process from its command line to a clean stop. RunServer checks the options,
 * blocks the stop signals, then opens the identity and storage, builds the router and binds the
 * port. Once the port is known it writes the connection file and serves until a signal or a
 * failure ends Run. The result is 2 for bad options, 1 for a failure to start or an exception, and
 * 0 after a stop.
 */
#include "server/ServerMain.h"

#include <pthread.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <iostream>
#include <optional>
#include <thread>

#include "server/BackendServer.h"
#include "server/Identity.h"
#include "server/Router.h"
#include "server/Routes.h"
#include "server/ServerContent.h"
#include "server/Storage.h"

namespace Tarnby::Server {

namespace {

// The first match wins. A name that is the last argument has no value after it and counts as not
// given.
const char* Option(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

int Usage()
{
    std::cerr << "usage: dwk-server --data DIR [--port N] [--content DIR] [--storage sqlite|postgres]\n"
                 "                  [--postgres CONNECTION] [--clock-offset SECONDS]\n"
                 "  serves the game's backend on https://127.0.0.1:N (0 or none: a free port) and\n"
                 "  writes DIR/connection.json, the file `dwk --connection` reads\n"
                 "  --storage sqlite (the default) keeps the state in DIR/dwk-server.sqlite;\n"
                 "  --storage postgres in the PostgreSQL database that CONNECTION names (a libpq\n"
                 "  connection string such as \"host=127.0.0.1 port=5432 user=dwk dbname=dwk\"; the\n"
                 "  password goes in PGPASSWORD or a password file, never in the string), which\n"
                 "  several server processes may share when they share DIR's keys as well\n"
                 "  developer option: --clock-offset SECONDS runs the server's clock that far ahead\n"
                 "  (or behind), e.g. to end a season in a test\n";
    return 2;
}

}  // namespace

int RunServer(int argc, char** argv, const std::filesystem::path& defaultContent)
{
    const char* data = Option(argc, argv, "--data");
    if (data == nullptr)
        return Usage();
    int port = 0;
    if (const char* text = Option(argc, argv, "--port"))
    {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        // A number too large for long is clamped by strtol to its limit, so the range check
        // refuses it as well.
        if (*end != '\0' || value < 0 || value > 65535)
            return Usage();
        port = static_cast<int>(value);
    }
    long long clockOffset = 0;
    if (const char* text = Option(argc, argv, "--clock-offset"))
    {
        char* end = nullptr;
        clockOffset = std::strtoll(text, &end, 10);
        // Within about a century either way, so the clock cannot overflow.
        if (end == text || *end != '\0' || clockOffset < -3'200'000'000LL || clockOffset > 3'200'000'000LL)
            return Usage();
    }
    const std::string engine = Option(argc, argv, "--storage") ? Option(argc, argv, "--storage") : "sqlite";
    const char* postgres = Option(argc, argv, "--postgres");
    // The second half compares two yes-or-no answers: a connection string must be given with
    // postgres and must not be given with sqlite.
    if ((engine != "sqlite" && engine != "postgres") || ((engine == "postgres") != (postgres != nullptr)))
        return Usage();
    // A password in the command line is shown to every user of the machine.
    if (postgres && std::strstr(postgres, "password") != nullptr)
    {
        std::cerr << "dwk-server: put the database password in PGPASSWORD or a password file, not in --postgres\n";
        return 2;
    }
    ServerContent content;
    content.m_folder = Option(argc, argv, "--content") ? Option(argc, argv, "--content") : defaultContent;

    // Ctrl-C and a stop request are taken by one thread that waits for them, so the server is
    // stopped outside a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to happen before any thread starts, because new threads inherit this mask. A thread
    // without it could take the signal and end the process by the default action.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that goes away while its reply is written ends that connection, not the server.
    std::signal(SIGPIPE, SIG_IGN);

    try
    {
        const std::filesystem::path folder(data);
        const Identity identity = LoadOrCreateIdentity(folder);
        const std::unique_ptr<Storage> storage =
            postgres ? OpenPostgresStorage(postgres) : OpenSqliteStorage(folder / "dwk-server.sqlite");
        // The offset is copied into the clock, so every time the router hands out is shifted by
        // the same amount.
        Router router(*storage, identity, [clockOffset] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() +
                   clockOffset;
        });
        AddAllRoutes(router, content);
        BackendServer server(router, identity);
        // With port 0 the system picks a free one, so the address below is made from the bound
        // port and not from the option.
        const int bound = server.Bind(port);
        if (bound < 0)
        {
            std::cerr << "dwk-server: cannot listen on 127.0.0.1:" << port << "\n";
            return 1;
        }
        const std::string url = "https://127.0.0.1:" + std::to_string(bound);
        // The routes were added with a reference to content before the address existed. It is
        // filled in here, before Run begins to serve calls.
        content.m_publicUrl = url;
        WriteConnectionFile(identity, folder, url);
        // Because the signals are blocked, one that arrived before this thread existed stays
        // pending, and sigwait takes it at once.
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.Stop();
        });
        std::cout << "dwk-server: serving on " << url << ", data in " << (postgres ? "PostgreSQL and " : "") << folder.string()
                  << ", settings in "
                  << (folder / "connection.json").string() << std::endl;
        server.Run();
        if (stopper.joinable())
        {
            // Run can also end on its own (the socket failed): wake the waiting thread.
            pthread_kill(stopper.native_handle(), SIGTERM);
            // The thread uses server and stopSignals by reference, so it must finish before they
            // go out of scope. Destroying a std::thread that is still joinable would also
            // terminate the process.
            stopper.join();
        }
        std::cout << "dwk-server: stopped" << std::endl;
        return 0;
    }
    catch (const std::exception& error)
    {
        // Errors thrown while opening the identity or storage end up here as one line of text
        // instead of an abort.
        std::cerr << "dwk-server: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace Tarnby::Server
