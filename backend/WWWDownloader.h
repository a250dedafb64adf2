#pragma once

#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/PayloadDescription.h"
#include "engine/Behaviour.h"

namespace engine::content {
class BundleDownload;
}
namespace engine::net {
class HttpClient;
}

namespace Tarnby::Orvane {

/// Downloads remote payloads (packed content bundles) next to the backend manager. A finished
/// download is handed to its callback in the first frame that finds it done.
class WWWDownloader : public engine::Behaviour
{
public:
    using DownloadFinished = std::function<void(const std::any& context, engine::content::BundleDownload* request)>;

    /// Addresses with this ending (any letter case) are cached by version and checked by CRC.
    static constexpr std::string_view BUNDLE_EXTENSION = ".zip";

    ~WWWDownloader() override;

    /// Starts the download of a payload and returns it at once. Without an address it logs a
    /// warning, calls back with none and returns none. The download is owned by the downloader
    /// and the returned handle.
    std::shared_ptr<engine::content::BundleDownload> DownloadPayload(std::string_view alias, const std::string& url,
                                                                     std::int32_t version, std::uint32_t crc,
                                                                     std::any context, DownloadFinished onDownloadFinished);
    /// The same for a payload description (its alias, address, version and CRC).
    std::shared_ptr<engine::content::BundleDownload> DownloadPayload(const Services::PayloadDescription& payloadDescription,
                                                                     std::any context, DownloadFinished onDownloadFinished);
    /// Waits for a download made elsewhere in the same way.
    void DownloadWWW(std::shared_ptr<engine::content::BundleDownload> request, std::any context,
                     DownloadFinished onDownloadFinished);

    /// The client the downloads use; the engine's shared one unless set.
    void SetHttpClient(engine::net::HttpClient& client) { m_client = &client; }
    /// Where versioned downloads are cached; the persistent data folder's "PayloadCache" unless set.
    void SetCacheFolder(std::filesystem::path folder) { m_cacheFolder = std::move(folder); }
    std::size_t PendingDownloads() const { return m_pending.size(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Pending
    {
        std::shared_ptr<engine::content::BundleDownload> m_request;
        std::any m_context;
        DownloadFinished m_onDownloadFinished;
    };

    engine::net::HttpClient& Client() const;

    std::vector<Pending> m_pending;
    engine::net::HttpClient* m_client = nullptr;
    std::filesystem::path m_cacheFolder;
};

}  // namespace Tarnby::Orvane
