/*
 * Chooses the storage engine for the server tests from DWK_TEST_POSTGRES, read anew at each call.
 * The folder decides which data is opened: it holds either the SQLite file or the name of a
 * PostgreSQL schema.
 */
#include "server/testing/TestStorage.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace Tarnby::Server::Testing {

namespace {

std::filesystem::path ClusterFolder()
{
    const char* folder = std::getenv("DWK_TEST_POSTGRES");
    // A variable set to nothing counts as unset, so the tests then run on SQLite.
    return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path();
}

// A missing or unreadable file gives an empty string, which the callers take as "not there".
std::string ReadFirstLine(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

bool TestsUsePostgres() { return !ClusterFolder().empty(); }

std::string TestPostgresConnection()
{
    const std::filesystem::path cluster = ClusterFolder();
    if (cluster.empty())
        return {};
    // The cluster's password stays in its own file, as libpq reads it.
    ::setenv("PGPASSFILE", (cluster / "pgpass").c_str(), 1);
    const std::string connection = ReadFirstLine(cluster / "connection");
    if (connection.empty())
        throw std::runtime_error("the test cluster in " + cluster.string() + " has no connection file");
    return connection;
}

std::unique_ptr<Storage> OpenTestStorage(const std::filesystem::path& folder)
{
    if (!TestsUsePostgres())
        return OpenSqliteStorage(folder / "dwk-server.sqlite");
    const std::filesystem::path named = folder / "postgres-schema";
    std::string schema = ReadFirstLine(named);
    // The first opening of a folder makes up a random name such as "test_" plus hex digits, so
    // test servers sharing the cluster stay apart; later openings read the name back.
    if (schema.empty()) {
        std::random_device device;
        std::ostringstream name;
        name << "test_" << std::hex << device() << device();
        schema = name.str();
        // The temporary stream closes at the end of this statement, so the name is on disk before
        // the schema is opened.
        std::ofstream(named) << schema << "\n";
    }
    return OpenPostgresStorage(TestPostgresConnection(), schema, 16);
}

}  // namespace Tarnby::Server::Testing
