/*
 * Starts payload downloads and reports each one to its callback when it is done. DownloadPayload
 * turns an address into a configured BundleDownload and passes it to DownloadWWW, which queues it
 * and switches frame updates on. Update polls the client, takes finished entries off the queue and
 * calls back, then switches itself off once the queue is empty. Failed downloads take the same
 * path, so a callback has to examine the request it is given.
 */
#include "backend/WWWDownloader.h"

#include <algorithm>

#include "backend/ConnectionConfig.h"
#include "backend/CoreObjectManager.h"
#include "backend/LogID.h"
#include "backend/OrvaneManager.h"
#include "core/logging/Log.h"
#include "engine/App.h"
#include "engine/content/BundleDownload.h"
#include "engine/net/HttpClient.h"

namespace Tarnby::Orvane {

namespace {

// Folds only the letters A to Z, so the locale plays no part. The ending must close the whole
// address: "Rules.ZIP" matches ".zip", but "rules.zip?v=2" does not.
bool EndsWithIgnoringCase(std::string_view text, std::string_view ending)
{
    // Without this check a short text would put the start of the comparison before its first
    // character.
    if (text.size() < ending.size())
        return false;
    return std::equal(ending.begin(), ending.end(), text.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char a, char b) {
                          auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
                          return lower(a) == lower(b);
                      });
}

}  // namespace

// Covers a downloader destroyed without an earlier OnDestroy; running it twice does no harm.
WWWDownloader::~WWWDownloader() { OnDestroy(); }

void WWWDownloader::OnDestroy()
{
    // Another downloader may have been registered since, and its registration must stay.
    if (CoreObjectManager::Downloader() == this)
        CoreObjectManager::SetDownloader(nullptr);
}

// A client that was set is held by plain pointer, so it must outlive its use here.
engine::net::HttpClient& WWWDownloader::Client() const
{
    return m_client != nullptr ? *m_client : engine::net::HttpClient::Shared();
}

std::shared_ptr<engine::content::BundleDownload> WWWDownloader::DownloadPayload(
    std::string_view alias, const std::string& url, std::int32_t version, std::uint32_t crc, std::any context,
    DownloadFinished onDownloadFinished)
{
    // The callback runs before this call returns, so the caller has no handle yet at that point.
    if (url.empty())
    {
        Log::Warning(LogID::ORVANE, "[DownloadPayload]: No URL found in payloadDescription for {0}", alias);
        if (onDownloadFinished)
            onDownloadFinished(context, nullptr);
        return nullptr;
    }
    engine::content::BundleDownloadOptions options;
    options.m_url = url;
    // A payload changes what the game runs: never fetched in clear.
    options.m_requireHttps = true;
    // A payload on the backend's own server is checked against that server's own certificate.
    if (const OrvaneManager* manager = GetComponent<OrvaneManager>(); manager && manager->GetConnectionConfig())
        options.m_trustedCertificatesFile = manager->GetConnectionConfig()->TrustedCertificateFor(url);
    // Stays empty for addresses without the bundle ending, whose version and CRC are ignored as
    // well.
    std::filesystem::path cacheFolder;
    if (EndsWithIgnoringCase(url, BUNDLE_EXTENSION))
    {
        options.m_version = version;
        options.m_crc = crc;
        cacheFolder = m_cacheFolder.empty() ? engine::App::PersistentDataPath() / "PayloadCache" : m_cacheFolder;
    }
    auto request = std::make_shared<engine::content::BundleDownload>(Client(), std::move(options), cacheFolder);
    DownloadWWW(request, std::move(context), std::move(onDownloadFinished));
    return request;
}

std::shared_ptr<engine::content::BundleDownload> WWWDownloader::DownloadPayload(
    const Services::PayloadDescription& payloadDescription, std::any context, DownloadFinished onDownloadFinished)
{
    return DownloadPayload(payloadDescription.Alias(), payloadDescription.URL(), payloadDescription.Version(),
                           payloadDescription.CRC(), std::move(context), std::move(onDownloadFinished));
}

void WWWDownloader::DownloadWWW(std::shared_ptr<engine::content::BundleDownload> request, std::any context,
                                DownloadFinished onDownloadFinished)
{
    // A null request is dropped without calling back.
    if (request == nullptr)
        return;
    m_pending.push_back({std::move(request), std::move(context), std::move(onDownloadFinished)});
    // Needed each time, because Update switches itself off when the queue runs empty.
    SetNeedsUpdate(true);
}

void WWWDownloader::Update()
{
    // With nothing pending there is nothing to poll until the next download is asked for.
    if (m_pending.empty()) {
        SetNeedsUpdate(false);
        return;
    }
    Client().Poll();
    // By index: a callback may start another download, which joins the end of the list.
    for (std::size_t i = 0; i < m_pending.size();)
    {
        if (!m_pending[i].m_request->IsDone())
        {
            ++i;
            continue;
        }
        // Moved out and erased before the callback runs, since a callback that queues another
        // download may reallocate the list. The local copy also keeps the request alive during the
        // call; afterwards the raw pointer is valid only while someone else holds the handle. The
        // index stays put because the next entry slides into this place.
        Pending finished = std::move(m_pending[i]);
        m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(i));
        if (finished.m_onDownloadFinished)
            finished.m_onDownloadFinished(finished.m_context, finished.m_request.get());
    }
}

}  // namespace Tarnby::Orvane
