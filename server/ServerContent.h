#pragma once

#include <filesystem>
#include <string>

namespace Tarnby::Server {

/// The game's content folder the server reads its tables and bundles from (read only).
struct ServerContent
{
    std::filesystem::path m_folder;
    /// Where clients reach this server ("https://host:port"), once it is known; the addresses of
    /// downloads are made from it. Empty: nothing is offered for download.
    std::string m_publicUrl;
};

}  // namespace Tarnby::Server
