#include "engine/content/BundleDownload.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>

#include "engine/Console.h"
#include "engine/crypto/Crypto.h"
#include "engine/net/HttpClient.h"

namespace engine::content {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string HexPrefix(const std::array<std::uint8_t, 32>& digest, std::size_t bytes)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes && i < digest.size(); ++i) {
        out.push_back(DIGITS[digest[i] >> 4]);
        out.push_back(DIGITS[digest[i] & 0x0F]);
    }
    return out;
}

std::optional<Bytes> ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}

bool WriteSynced(const std::filesystem::path& path, const Bytes& bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0 && ok) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        ok = written > 0;
        if (ok) {
            data += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// The last version of each cached address opened in this run: the one the game uses now.
std::mutex s_inUseMutex;
std::map<std::string, std::int32_t, std::less<>> s_inUse;

std::optional<std::int32_t> VersionInUse(const std::string& stem)
{
    std::lock_guard lock(s_inUseMutex);
    auto it = s_inUse.find(stem);
    return it == s_inUse.end() ? std::nullopt : std::optional<std::int32_t>(it->second);
}

void MarkInUse(const std::string& stem, std::int32_t version)
{
    std::lock_guard lock(s_inUseMutex);
    s_inUse[stem] = version;
}

// The address part of a cache file name ("<address hash>_<version>.bundle"); empty for none.
std::string CacheStem(const std::filesystem::path& cached)
{
    const std::string name = cached.filename().string();
    const std::size_t cut = name.rfind('_');
    return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

// Removes the address's other cached versions, keeping the one just cached and the one in use.
void PruneCache(const std::filesystem::path& cached, std::optional<std::int32_t> inUse)
{
    const std::string stem = CacheStem(cached);
    if (stem.empty())
        return;
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(cached.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(stem) || !name.ends_with(".bundle") || entry.path() == cached)
            continue;
        if (inUse && name == stem + std::to_string(*inUse) + ".bundle")
            continue;
        stale.push_back(entry.path());
    }
    for (const auto& path : stale)
        std::filesystem::remove(path, error);
}

}  // namespace

BundleDownload::BundleDownload(net::HttpClient& client, BundleDownloadOptions options, std::filesystem::path cacheFolder)
    : m_client(client), m_options(std::move(options)), m_cacheFolder(std::move(cacheFolder))
{
    if (m_options.m_requireHttps && !net::IsSecureAddress(m_options.m_url)) {
        Opened refused;
        refused.m_result.m_error = "the address must be https";
        Finish(std::move(refused));
        return;
    }
    std::filesystem::path cached = CachePath();
    std::error_code error;
    if (cached.empty() || !std::filesystem::is_regular_file(cached, error)) {
        StartNetwork();
        return;
    }
    m_cacheWork = FrameTask(std::async(std::launch::async, [cached, crc = m_options.m_crc] {
        Opened opened;
        opened.m_fromCache = true;
        std::optional<Bytes> bytes = ReadWholeFile(cached);
        if (bytes)
            opened.m_result = ContentBundle::TryLoadFromMemory(std::move(*bytes), crc);
        if (!opened.m_result.m_bundle) {
            std::error_code ignored;
            std::filesystem::remove(cached, ignored);
        }
        return opened;
    }));
}

BundleDownload::~BundleDownload() = default;

std::filesystem::path BundleDownload::CachePath() const
{
    if (m_cacheFolder.empty() || !m_options.m_version)
        return {};
    const std::string& url = m_options.m_url;
    auto digest = crypto::Sha256({reinterpret_cast<const std::uint8_t*>(url.data()), url.size()});
    return m_cacheFolder / (HexPrefix(digest, 16) + "_" + std::to_string(*m_options.m_version) + ".bundle");
}

void BundleDownload::StartNetwork() const
{
    net::HttpRequestOptions options;
    options.m_url = m_options.m_url;
    options.m_timeoutSeconds = m_options.m_timeoutSeconds;
    options.m_requireHttps = m_options.m_requireHttps;
    options.m_trustedCertificatesFile = m_options.m_trustedCertificatesFile;
    m_request = m_client.Send(std::move(options));
}

void BundleDownload::Refresh() const
{
    if (Finished())
        return;

    if (m_cacheWork.Valid()) {
        if (!m_cacheWork.Due())
            return;
        Opened opened = m_cacheWork.Get();
        if (opened.m_result.m_bundle) {
            Finish(std::move(opened));
            return;
        }
        // A damaged cached copy is gone by now; fetch it again.
        StartNetwork();
    }

    if (m_request) {
        if (!m_request->IsDone())
            return;
        if (m_request->Result() != net::HttpResult::Success) {
            Opened failed;
            failed.m_result.m_error = m_request->Error();
            m_request.reset();
            Finish(std::move(failed));
            return;
        }
        std::filesystem::path cached = CachePath();
        const std::optional<std::int32_t> inUse = cached.empty() ? std::nullopt : VersionInUse(CacheStem(cached));
        m_openWork = FrameTask(std::async(std::launch::async, [bytes = m_request->ResponseBody(), crc = m_options.m_crc, cached,
                                                     folder = m_cacheFolder, inUse]() mutable {
            // The download is written beside its cache place first and moved in once it opens.
            std::filesystem::path temp;
            if (!cached.empty()) {
                std::error_code error;
                std::filesystem::create_directories(folder, error);
                temp = cached;
                temp += "." + crypto::NewGuid() + ".tmp";
                if (!WriteSynced(temp, bytes)) {
                    std::filesystem::remove(temp, error);
                    temp.clear();
                }
            }
            Opened opened;
            opened.m_result = ContentBundle::TryLoadFromMemory(std::move(bytes), crc);
            if (!temp.empty()) {
                std::error_code error;
                if (opened.m_result.m_bundle)
                    std::filesystem::rename(temp, cached, error);
                if (!opened.m_result.m_bundle || error)
                    std::filesystem::remove(temp, error);
                else
                    PruneCache(cached, inUse);
            }
            return opened;
        }));
        m_request.reset();
    }

    if (m_openWork.Due())
        Finish(m_openWork.Get());
}

void BundleDownload::Finish(Opened opened) const
{
    m_result = std::move(opened.m_result);
    m_fromCache = opened.m_fromCache && m_result.m_bundle;
    if (m_result.m_bundle && m_options.m_version && !CachePath().empty())
        MarkInUse(CacheStem(CachePath()), *m_options.m_version);
    if (!m_result.m_bundle)
        Console::Error("BundleDownload: " + m_options.m_url + " failed: " + m_result.m_error);
    MarkDone();
}

const std::string& BundleDownload::Error() const
{
    Refresh();
    return m_result.m_error;
}

ContentBundle* BundleDownload::Bundle() const
{
    Refresh();
    return m_result.m_bundle.get();
}

std::unique_ptr<ContentBundle> BundleDownload::TakeBundle()
{
    Refresh();
    return std::move(m_result.m_bundle);
}

bool BundleDownload::FromCache() const
{
    Refresh();
    return m_fromCache;
}

}  // namespace engine::content
