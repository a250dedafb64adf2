#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/Storage.h"

namespace Tarnby::Server::Testing {

/// The engine the server's tests run on: PostgreSQL when DWK_TEST_POSTGRES names a running test
/// cluster's folder (scripts/postgres-test-cluster.sh), else SQLite.
bool TestsUsePostgres();

/// A test server's storage kept for `folder`: the SQLite file in it, or on PostgreSQL a schema of
/// its own, named in the folder, so that opening it again (a restart) finds the same rows.
std::unique_ptr<Storage> OpenTestStorage(const std::filesystem::path& folder);

/// The test cluster's connection string (empty without one); its password file is set for libpq.
std::string TestPostgresConnection();

}  // namespace Tarnby::Server::Testing
