#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/json/JsonValue.h"

namespace Tarnby::Orvane::Services {

/// A downloadable payload as the backend describes it. Hash and CRC identify the content: a holder
/// whose payload has the same hash and CRC keeps what it loaded.
class PayloadDescription
{
public:
    PayloadDescription() = default;
    PayloadDescription(std::string guid, std::string alias, std::string url, std::string hash, std::int32_t id,
                       std::int32_t version, std::uint32_t crc);

    const std::string& GUID() const { return m_guid; }
    const std::string& Alias() const { return m_alias; }
    const std::string& URL() const { return m_url; }
    const std::string& Hash() const { return m_hash; }
    std::int32_t ID() const { return m_id; }
    std::int32_t Version() const { return m_version; }
    std::uint32_t CRC() const { return m_crc; }

    /// None when any of "guid", "id", "url", "hash", "alias", "crc", "version" is missing or of
    /// another kind. "crc" keeps the low 32 bits of the number.
    static std::optional<PayloadDescription> CreateFromDataTree(const JsonDictionary& dataTree);
    /// "guid", "id", "url", "hash", "alias", "crc", "version", in that order.
    JsonDictionary ToDataTree() const;
    std::string ToString() const;

    bool operator==(const PayloadDescription& other) const = default;

private:
    std::string m_guid;
    std::string m_alias;
    std::string m_url;
    std::string m_hash;
    std::int32_t m_id = 0;
    std::int32_t m_version = 0;
    std::uint32_t m_crc = 0;
};

}  // namespace Tarnby::Orvane::Services
