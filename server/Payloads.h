#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/ServerContent.h"

namespace Tarnby::Server::Payloads {

/// One of the game's content bundles as the server hands it out: the bundle's folder packed as a
/// zip archive, with what the client checks it by.
struct Payload
{
    /// The remote-config resource the client looks the bundle up by ("DWKCoreData").
    std::string m_resource;
    /// The bundle's folder name, also the last part of its download address.
    std::string m_file;
    std::int32_t m_id = 0;
    /// The manifest's version, as text and as a number (0 when it is not one).
    std::string m_version;
    std::int32_t m_versionNumber = 0;
    std::vector<std::uint8_t> m_archive;
    std::uint32_t m_crc = 0;
    /// MD5 of the archive, lowercase hexadecimal.
    std::string m_hash;
};

/// The download path of a payload, below the server's address.
inline constexpr std::string_view DOWNLOAD_PREFIX = "/payload/";

/// The bundles the server offers, in a fixed order.
std::vector<std::string_view> Files();

/// The payload of one of the offered bundles, packed at the first call and kept; none for any
/// other name, or when its folder cannot be read. Safe from several threads.
std::shared_ptr<const Payload> Find(const ServerContent& content, std::string_view file);

/// A zip archive (entries stored, not compressed) of the files, by their paths inside it.
std::vector<std::uint8_t> Pack(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files);

/// CRC-32 as zip archives use it.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace Tarnby::Server::Payloads
