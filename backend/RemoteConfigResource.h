#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/PayloadDescription.h"
#include "core/json/JsonValue.h"

namespace engine::content {
class BundleDownload;
}

namespace Tarnby::Orvane::Services {

/// Where a resource's content came from.
enum class ResourceState : std::int32_t
{
    NotInitialised = 0,
    LoadedOffline = 1,
    LoadedOnline = 2,
};

enum class PayloadState : std::int32_t
{
    None = 0,
    Pending = 1,
    Error = 2,
    Downloaded = 3,
};

const char* ToString(ResourceState state);
const char* ToString(PayloadState state);

/// One named configuration resource of the backend: a version, string key values and optionally a
/// payload to download. Held by std::shared_ptr (its downloads keep a weak handle on it).
class RemoteConfigResource : public std::enable_shared_from_this<RemoteConfigResource>
{
public:
    /// Key values in the order the backend gave them.
    using KeyValues = std::vector<std::pair<std::string, std::string>>;
    using DownloadFinished = std::function<void()>;

    const std::string& Name() const { return m_name; }
    const std::string& Version() const { return m_version; }
    ResourceState State() const { return m_resourceState; }
    const KeyValues& ResourceData() const { return m_kvpData; }
    const std::optional<Services::PayloadDescription>& PayloadDescription() const { return m_payloadData; }
    /// The download started for the current description, or none.
    const std::shared_ptr<engine::content::BundleDownload>& Payload() const { return m_payload; }
    void SetPayload(std::shared_ptr<engine::content::BundleDownload> payload);

    /// Pending also covers "not started yet"; a download that could not start at all reports
    /// Error, so that a refresh waiting on it still settles.
    PayloadState PayloadLoadedState() const;
    std::string GetResourceValue(std::string_view key, const std::string& defaultSetting) const;

    /// Unless forced, does nothing without a description or while a download runs or has
    /// succeeded (a failed one is retried). A ".zip" address drops the description instead. The
    /// callback runs when the download finishes (at once when it cannot start), not at all when
    /// nothing is downloaded.
    void DownloadPayload(bool force, DownloadFinished onDownloadFinished);
    /// False, changing nothing, without a string "resource_name" and "resource_version". A
    /// payload with the same hash and CRC as the held one keeps the held one and its download.
    bool LoadFromDataTree(const JsonDictionary& dataTree, bool online);
    JsonDictionary ToDataTree() const;
    std::string ToString() const;

private:
    std::string m_name;
    std::string m_version;
    ResourceState m_resourceState = ResourceState::NotInitialised;
    KeyValues m_kvpData;
    std::optional<Services::PayloadDescription> m_payloadData;
    std::shared_ptr<engine::content::BundleDownload> m_payload;
    // The downloader refused the current description (it has no address).
    bool m_payloadFailedToStart = false;
};

}  // namespace Tarnby::Orvane::Services
