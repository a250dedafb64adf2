#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "engine/FrameTask.h"
#include "engine/AsyncOperation.h"
#include "engine/content/ContentBundle.h"

namespace engine::net {
class HttpClient;
class HttpRequest;
}  // namespace engine::net

namespace engine::content {

struct BundleDownloadOptions
{
    std::string m_url;
    /// With a version (and a cache folder), the download is cached under its address and version.
    std::optional<std::int32_t> m_version;
    /// CRC-32 of the archive's bytes; a mismatch fails the download.
    std::optional<std::uint32_t> m_crc;
    std::optional<float> m_timeoutSeconds;
    /// Only an https address is fetched or served from the cache (see net::IsSecureAddress).
    bool m_requireHttps = false;
    /// PEM file of the certificates to trust instead of the system's; empty: the system's.
    std::string m_trustedCertificatesFile;
};

/// Downloads a packed bundle (a zip archive) and opens it. The HTTP part advances when the client is
/// polled; checking, caching and opening run on another thread. A cached copy of the same address
/// and version is opened without the network; a cached copy that fails its check is fetched again.
/// Caching a version removes the address's other cached versions except the one last opened in
/// this run (the one in use).
class BundleDownload final : public AsyncOperation
{
public:
    BundleDownload(net::HttpClient& client, BundleDownloadOptions options, std::filesystem::path cacheFolder = {});
    ~BundleDownload() override;
    BundleDownload(const BundleDownload&) = delete;
    BundleDownload& operator=(const BundleDownload&) = delete;

    const std::string& Url() const { return m_options.m_url; }
    /// Why it failed (network, HTTP status, CRC, not a bundle); empty while running and on success.
    const std::string& Error() const;
    /// The bundle once done, owned by the download until taken; none while running or on failure.
    ContentBundle* Bundle() const;
    std::unique_ptr<ContentBundle> TakeBundle();
    /// Whether the bundle came from the cache rather than the network.
    bool FromCache() const;
    /// Where a download of this address and version is cached; empty without a version or folder.
    std::filesystem::path CachePath() const;

private:
    struct Opened
    {
        BundleOpenResult m_result;
        bool m_fromCache = false;
    };

    void Refresh() const override;
    void StartNetwork() const;
    void Finish(Opened opened) const;

    net::HttpClient& m_client;
    BundleDownloadOptions m_options;
    std::filesystem::path m_cacheFolder;

    mutable FrameTask<Opened> m_cacheWork;     // opening a cached copy
    mutable std::unique_ptr<net::HttpRequest> m_request;
    mutable FrameTask<Opened> m_openWork;      // checking, caching and opening a download
    mutable BundleOpenResult m_result;
    mutable bool m_fromCache = false;
};

}  // namespace engine::content
