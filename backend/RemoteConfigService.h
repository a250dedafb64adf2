#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/OnlineService.h"
#include "backend/RemoteConfigResource.h"

namespace Tarnby::Orvane::Services {

/// The backend's configuration resources for the app. Keeps the last reply in the key-value store
/// so the resources are there offline at the next start, downloads their payloads and reports
/// once every payload has settled.
class RemoteConfigService : public OnlineService, public std::enable_shared_from_this<RemoteConfigService>
{
public:
    using Operation = AsyncOrvaneOperation<bool>;
    using ConfigsCallback = std::function<void(bool)>;
    /// In the order the backend (or the offline copy) listed them; names are distinct.
    using ResourceMap = std::vector<std::shared_ptr<RemoteConfigResource>>;

    static constexpr std::string_view c_offlineResourcesKey = "orvn:rc:r";

    /// Loads the offline copy; downloads nothing.
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// None when no resource has that name. Valid until the next successful refresh drops it.
    std::shared_ptr<RemoteConfigResource> GetResource(std::string_view resourceName) const;

    /// The handle and then the callback report true when every payload settled without an error.
    /// Fails at once (503) while the manager is not ready; the held resources then stay.
    std::shared_ptr<Operation> RequestLatestConfig(bool forceGetAll, ConfigsCallback onConfigsRetrieved = {});
    /// Downloads the payloads of the resources held now (the offline ones, say).
    std::shared_ptr<Operation> DownloadConfigPayloads(ConfigsCallback onPayloadsRetrieved = {});

    std::int32_t AppVersionForConfigs() const { return m_appVersionForConfigs; }
    void SetAppVersionForConfigs(std::int32_t version) { m_appVersionForConfigs = version; }
    bool ConfigPayloadsLoaded() const { return m_configPayloadsLoaded; }
    bool ConfigLoadedFromServer() const { return m_configUpdated; }
    const ResourceMap& Resources() const { return m_resources; }

private:
    void LoadOfflineResources();
    void OnConfigsRetreived(Request& request, std::shared_ptr<Operation> handle, ConfigsCallback callback);
    void DownloadConfigPayloads(bool online, std::shared_ptr<Operation> handle, ConfigsCallback callback);
    void CheckLoadedStateAndNotify(bool online, const std::shared_ptr<Operation>& handle,
                                   const ConfigsCallback& callback);
    static void PutResource(ResourceMap& map, std::shared_ptr<RemoteConfigResource> resource);

    std::int32_t m_appVersionForConfigs = 0;
    bool m_configUpdated = false;
    bool m_configPayloadsLoaded = false;
    ResourceMap m_resources;
};

}  // namespace Tarnby::Orvane::Services
