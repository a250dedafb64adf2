#pragma once

#include <filesystem>

namespace Tarnby::Server {

/// The server's command line: parses it, serves until a signal, and returns the exit status.
int RunServer(int argc, char** argv, const std::filesystem::path& defaultContent);

}  // namespace Tarnby::Server
