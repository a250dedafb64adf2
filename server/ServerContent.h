#pragma once

#include <filesystem>

namespace Tarnby::Server {

/// The game's content folder the server reads its tables and bundles from (read only).
struct ServerContent
{
    std::filesystem::path m_folder;
};

}  // namespace Tarnby::Server
