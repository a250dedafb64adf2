#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

/// The text of a play-table fixture file in powerplay/testing (test suites know the source folder).
inline std::string ReadPlayFixture(std::string_view fileName)
{
    const std::filesystem::path path = std::filesystem::path(DWK_SOURCE_DIR) / "powerplay/testing" / fileName;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing fixture " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}
