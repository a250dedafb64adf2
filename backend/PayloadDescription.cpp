/*
 * Converts a payload description from and to the backend's JSON form. Reading is all or nothing,
 * while writing puts back the same seven members, so a description that was read, written and read
 * again compares equal.
 */
#include "backend/PayloadDescription.h"

#include "backend/Helpers.h"
#include "backend/LogID.h"
#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane::Services {

namespace {

/// Any integer's low 32 bits; the backend may send the CRC signed or unsigned.
std::optional<std::uint32_t> ReadCrc(const JsonDictionary& dataTree)
{
    const JsonValue* value = dataTree.Find("crc");
    // A CRC sent as text is refused, not parsed.
    if (value == nullptr || !value->IsNumber())
        return std::nullopt;
    if (value->IsInteger())
        return static_cast<std::uint32_t>(value->AsUInt64());
    // Reached by numbers not stored as integers; the helper decides whether they convert, and a
    // failure rejects the whole payload.
    std::int64_t number = 0;
    if (!Helpers::TryGetTypedValue<std::int64_t>(dataTree, "crc", 0, number))
        return std::nullopt;
    // Going through the unsigned type keeps the low bits of a negative number: -1 becomes
    // 4294967295.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(number));
}

}  // namespace

// Four strings and then two integers of one type follow each other, so swapped arguments compile
// without complaint. The order also differs from that of the JSON members.
PayloadDescription::PayloadDescription(std::string guid, std::string alias, std::string url, std::string hash,
                                       std::int32_t id, std::int32_t version, std::uint32_t crc)
    : m_guid(std::move(guid)), m_alias(std::move(alias)), m_url(std::move(url)), m_hash(std::move(hash)), m_id(id),
      m_version(version), m_crc(crc)
{
}

std::optional<PayloadDescription> PayloadDescription::CreateFromDataTree(const JsonDictionary& dataTree)
{
    // Logged before any check, so a tree that is then rejected can still be seen.
    Log::Verbose(LogID::ORVANE, "{0}", JSON::Serialise(JsonValue(dataTree), false, true));
    PayloadDescription description;
    // The first failure ends the chain; the half-filled description is local and is dropped.
    if (!Helpers::TryGetTypedValue<std::string>(dataTree, "guid", description.m_guid) ||
        !Helpers::TryGetTypedValue<std::int32_t>(dataTree, "id", description.m_id) ||
        !Helpers::TryGetTypedValue<std::string>(dataTree, "url", description.m_url) ||
        !Helpers::TryGetTypedValue<std::string>(dataTree, "hash", description.m_hash) ||
        !Helpers::TryGetTypedValue<std::string>(dataTree, "alias", description.m_alias))
        return std::nullopt;
    const std::optional<std::uint32_t> crc = ReadCrc(dataTree);
    if (!crc)
        return std::nullopt;
    description.m_crc = *crc;
    if (!Helpers::TryGetTypedValue<std::int32_t>(dataTree, "version", description.m_version))
        return std::nullopt;
    return description;
}

JsonDictionary PayloadDescription::ToDataTree() const
{
    JsonDictionary tree;
    tree.Set("guid", m_guid);
    tree.Set("id", m_id);
    tree.Set("url", m_url);
    tree.Set("hash", m_hash);
    tree.Set("alias", m_alias);
    // Written unsigned, even when the backend sent the same bits as a negative number.
    tree.Set("crc", m_crc);
    tree.Set("version", m_version);
    return tree;
}

std::string PayloadDescription::ToString() const
{
    // Version and CRC are left out, so descriptions that differ only there print alike.
    return StringUtils::Format("[PayloadDescription: GUID={0}, Alias={1}, URL={2}, Hash={3}, ID={4}]", m_guid, m_alias,
                               m_url, m_hash, m_id);
}

}  // namespace Tarnby::Orvane::Services
