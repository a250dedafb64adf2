#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/io/Files.h"

/// The text of a play-table fixture file in powerplay/testing (test suites know the source folder).
inline std::string ReadPlayFixture(std::string_view fileName)
{
    const std::filesystem::path path = std::filesystem::path(DWK_SOURCE_DIR) / "powerplay/testing" / fileName;
    std::optional<std::string> text = engine::io::ReadAllText(path);
    if (!text)
        throw std::runtime_error("missing fixture " + path.string());
    return std::move(*text);
}
