/*
 * Packs the content bundles the client can fetch into ZIP archives in memory, each with its
 * version, CRC and MD5. Find matches a file name against the OFFERS table and has Build read the
 * folder on first use, then serves the stored archive from a map shared by all callers. Pack
 * writes the ZIP format by hand, without compression. Sorted files and a fixed time stamp make
 * equal folders give equal archives, so the checksums change only with the content.
 */
#include "server/Payloads.h"

#include "server/Rows.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <regex>

#include "engine/crypto/Crypto.h"

namespace Tarnby::Server::Payloads {

namespace {

// One row of OFFERS. Find uses the row's position plus one as the payload id, so languages are 1,
// core data 2 and the ad campaign 3; reordering the table would change the ids.
struct Offer
{
    std::string_view m_resource;
    std::string_view m_file;
};

// The client's resource names and the bundle folders under content/DWK/Android.
constexpr Offer OFFERS[] = {
    {"DWKLanguages", "languages_android.bundle"},
    {"DWKCoreData", "coredata_android.bundle"},
    {"DWKAdCampaign", "adcampaign_android.bundle"},
};

std::filesystem::path BundleFolder(const ServerContent& content, std::string_view file)
{
    return content.m_folder / "DWK" / "Android" / std::string(file);
}

// ZIP stores numbers with the low byte first, on any machine: 0x0102 is written as 02 01.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// An empty file gives an empty list, which Build packs like any other; nothing is returned only if
// the file does not open.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}


std::string ManifestVersion(const std::vector<std::uint8_t>& manifest)
{
    // Finds the first bundle tag with a version, looking no further than the end of that tag. The
    // word boundary after the name keeps a tag such as bundles from matching. Static, so the
    // pattern is compiled once.
    static const std::regex VERSION(R"re(<bundle\b[^>]*\bversion="([^"]*)")re");
    const std::string text(manifest.begin(), manifest.end());
    std::smatch match;
    return std::regex_search(text, match, VERSION) ? match[1].str() : std::string();
}

// Reads a whole bundle folder into a payload. A missing folder, a file that does not open, a
// failed directory walk or a missing manifest gives null, so a partial archive is never handed
// out.
std::shared_ptr<const Payload> Build(const ServerContent& content, const Offer& offer, std::int32_t id)
{
    const std::filesystem::path folder = BundleFolder(content, offer.m_file);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return nullptr;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (!it->is_regular_file(error))
            continue;
        std::optional<std::vector<std::uint8_t>> bytes = ReadFile(it->path());
        if (!bytes)
            return nullptr;
        // Names are relative to the bundle and use forward slashes on every platform, as ZIP entry
        // names require.
        files.emplace_back(std::filesystem::relative(it->path(), folder).generic_string(), std::move(*bytes));
    }
    // The loop also stops on a walk error, so this test tells a broken walk from a finished one.
    if (error)
        return nullptr;
    // The order of a directory walk is unspecified; sorting gives the archive the same bytes each
    // time.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The full relative name is compared, so only a bundle.xml at the top of the folder counts as
    // the manifest.
    const auto manifest = std::find_if(files.begin(), files.end(), [](const auto& f) { return f.first == "bundle.xml"; });
    if (manifest == files.end())
        return nullptr;

    auto payload = std::make_shared<Payload>();
    payload->m_resource = std::string(offer.m_resource);
    payload->m_file = std::string(offer.m_file);
    payload->m_id = id;
    payload->m_version = ManifestVersion(manifest->second);
    try
    {
        // std::stoi throws on text that does not start with a number or is out of range. The
        // number then keeps its default, and the version text is still set.
        payload->m_versionNumber = std::stoi(payload->m_version);
    }
    catch (const std::exception&)
    {
    }
    payload->m_archive = Pack(files);
    // Both checksums cover the finished archive, so they must follow Pack.
    payload->m_crc = Crc32(payload->m_archive);
    payload->m_hash = LowerHex(engine::crypto::Md5(payload->m_archive));
    return payload;
}

}  // namespace

std::vector<std::string_view> Files()
{
    std::vector<std::string_view> files;
    for (const Offer& offer : OFFERS)
        files.push_back(offer.m_file);
    return files;
}

std::shared_ptr<const Payload> Find(const ServerContent& content, std::string_view file)
{
    // The content is read only while the server runs, so each bundle is packed once.
    static std::mutex s_mutex;
    static std::map<std::pair<std::string, std::string>, std::shared_ptr<const Payload>> s_packed;
    for (std::size_t i = 0; i < std::size(OFFERS); ++i)
    {
        if (OFFERS[i].m_file != file)
            continue;
        // Held through Build as well, so two first requests for a bundle do not both pack it;
        // requests for other bundles wait meanwhile.
        const std::lock_guard lock(s_mutex);
        // The content folder is part of the key, so servers with different content in one process
        // do not share archives.
        const auto key = std::make_pair(content.m_folder.string(), std::string(file));
        if (const auto found = s_packed.find(key); found != s_packed.end())
            return found->second;
        std::shared_ptr<const Payload> payload = Build(content, OFFERS[i], static_cast<std::int32_t>(i + 1));
        // A failed build is not stored, so the next request tries again.
        if (payload)
            s_packed.emplace(key, payload);
        return payload;
    }
    return nullptr;
}

std::uint32_t Crc32(std::span<const std::uint8_t> bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    std::size_t offset = 0;
    while (offset < bytes.size())
    {
        // zlib takes the length as a uInt, so large input goes through in pieces of at most 1 GiB,
        // each continuing the previous CRC. Empty input skips the loop and gives 0.
        const auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size() - offset, 1u << 30));
        crc = crc32(crc, bytes.data() + offset, piece);
        offset += piece;
    }
    return static_cast<std::uint32_t>(crc);
}

// Writes, for each file, a local header, the name and the raw bytes, and collects the matching
// central directory entry on the side. The directory and the end record follow after the last
// file. Files keep the order given, and an empty list yields just the 22-byte end record. Sizes
// and offsets are 32-bit fields and the file count a 16-bit one, with no ZIP64 records.
std::vector<std::uint8_t> Pack(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files)
{
    // A fixed time stamp (1980-01-01) keeps the archive, and so its CRC, the same for the same files.
    constexpr std::uint32_t TIME = 0;
    constexpr std::uint32_t DATE = (1u << 5) | 1u;
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> directory;
    for (const auto& [name, bytes] : files)
    {
        // Taken before the header is written, since the directory must point at its start. A first
        // file named "a" with 3 bytes takes 30 + 1 + 3 bytes, so the second starts at 34.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = Crc32(bytes);
        const auto size = static_cast<std::uint32_t>(bytes.size());
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        Put32(out, 0x04034B50);
        Put16(out, 20);
        Put16(out, 0);
        // Method 0 means stored, which is why the compressed and plain sizes below are the same
        // value.
        Put16(out, 0);
        Put16(out, TIME);
        Put16(out, DATE);
        Put32(out, crc);
        Put32(out, size);
        Put32(out, size);
        Put16(out, nameSize);
        Put16(out, 0);
        out.insert(out.end(), name.begin(), name.end());
        out.insert(out.end(), bytes.begin(), bytes.end());

        Put32(directory, 0x02014B50);
        Put16(directory, 20);
        Put16(directory, 20);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, TIME);
        Put16(directory, DATE);
        Put32(directory, crc);
        Put32(directory, size);
        Put32(directory, size);
        Put16(directory, nameSize);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put32(directory, 0);
        Put32(directory, offset);
        directory.insert(directory.end(), name.begin(), name.end());
    }
    // Must be read before the directory is appended, because the end record gives the place where
    // it starts.
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out.insert(out.end(), directory.begin(), directory.end());
    Put32(out, 0x06054B50);
    Put16(out, 0);
    Put16(out, 0);
    // The count appears twice, for this disk and for the whole archive, which are the same in a
    // single-part ZIP.
    Put16(out, static_cast<std::uint32_t>(files.size()));
    Put16(out, static_cast<std::uint32_t>(files.size()));
    Put32(out, static_cast<std::uint32_t>(directory.size()));
    Put32(out, directoryOffset);
    Put16(out, 0);
    return out;
}

}  // namespace Tarnby::Server::Payloads
