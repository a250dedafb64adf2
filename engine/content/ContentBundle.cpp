/*
 * Opens a bundle from a folder or a zip archive, checks its manifest and turns the listed files
 * into engine assets by name. The opening functions choose a source and hand it to Open, which
 * refuses the whole bundle when one entry is bad. A load then finds the entry, reads its bytes
 * through the source and passes them to the reader registered for the entry's type. The
 * asynchronous forms open or read on another thread, but leave logging and asset making to
 * Refresh, which runs when the operation is queried. Running reads share ownership of the source,
 * and the asset cache holds weak pointers, so a bundle can be unloaded while work goes on.
 */
#include "engine/content/ContentBundle.h"

#include <pugixml.hpp>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/Console.h"
#include "engine/ImageConversion.h"
#include "engine/ModelTemplate.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"

namespace engine::content {

using Bytes = std::vector<std::uint8_t>;

/// Assets made from a bundle, kept only while someone else holds them.
struct AssetCache
{
    // An entry outlives its asset: lock() then gives null, and the next successful load overwrites
    // the entry. The map has no lock of its own, so it must stay on the main thread.
    std::map<std::string, std::weak_ptr<Asset>, std::less<>> m_assets;
};

/// Where a bundle's files come from. Reads may come from several threads.
class BundleSource
{
public:
    virtual ~BundleSource() = default;
    virtual bool Has(const std::string& file) = 0;
    // On failure gives none and fills error. An empty file is a success with an empty vector, so
    // callers must test the optional and not the size.
    virtual std::optional<Bytes> Read(const std::string& file, std::string& error) = 0;
};

namespace {

// Guards the first allocation against a size an archive merely claims.
constexpr std::size_t MAX_RESERVE = 64u << 20;

// Needs no mutex: the root never changes after construction, and each read opens its own stream.
class FolderSource final : public BundleSource
{
public:
    explicit FolderSource(std::filesystem::path root) : m_root(std::move(root)) {}

    bool Has(const std::string& file) override
    {
        // The error_code overload does not throw for file system errors; a path that cannot be
        // examined counts as absent.
        std::error_code error;
        return std::filesystem::is_regular_file(m_root / file, error);
    }

    std::optional<Bytes> Read(const std::string& file, std::string& error) override
    {
        std::ifstream in(m_root / file, std::ios::binary);
        if (!in) {
            error = "cannot open " + file;
            return std::nullopt;
        }
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) {
            error = "cannot read " + file;
            return std::nullopt;
        }
        return bytes;
    }

private:
    std::filesystem::path m_root;
};

std::string ZipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied into a string before zip_error_fini
    // releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Owns the archive handle. Lookups and reads share that handle's state, so each public call holds
// the mutex from start to end, and parallel loads from one archive take turns.
class ZipSource final : public BundleSource
{
public:
    ZipSource(zip_t* archive, Bytes ownedBytes) : m_archive(archive), m_bytes(std::move(ownedBytes)) {}
    // Closes the archive without writing anything back. The destructor body runs before the
    // members are destroyed, so m_bytes is still there while the archive that reads from it is
    // closed.
    ~ZipSource() override { zip_discard(m_archive); }

    bool Has(const std::string& file) override
    {
        std::lock_guard lock(m_mutex);
        return zip_name_locate(m_archive, file.c_str(), 0) >= 0;
    }

    std::optional<Bytes> Read(const std::string& file, std::string& error) override
    {
        std::lock_guard lock(m_mutex);
        zip_int64_t index = zip_name_locate(m_archive, file.c_str(), 0);
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The index is tested first because a negative value would turn into a huge unsigned one
        // in the cast.
        if (index < 0 || zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
            error = "the archive has no " + file;
            return std::nullopt;
        }
        zip_file_t* entry = zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0);
        if (!entry) {
            error = "cannot open " + file + ": " + zip_strerror(m_archive);
            return std::nullopt;
        }
        Bytes bytes;
        // The size is only a hint, used when the archive states one. An entry claiming 4 GiB
        // reserves 64 MiB, and a truly larger one still loads because the vector grows as chunks
        // arrive.
        if (stat.valid & ZIP_STAT_SIZE)
            bytes.reserve(static_cast<std::size_t>(std::min<zip_uint64_t>(stat.size, MAX_RESERVE)));
        std::uint8_t chunk[16384];
        zip_int64_t got = 0;
        // zip_fread gives 0 at the end of the entry and a negative value on an error, so the two
        // are told apart after the loop.
        while ((got = zip_fread(entry, chunk, sizeof(chunk))) > 0)
            bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < 0) {
            // The message belongs to the open entry and has to be copied before zip_fclose.
            error = "cannot read " + file + ": " + zip_file_strerror(entry);
            zip_fclose(entry);
            return std::nullopt;
        }
        zip_fclose(entry);
        return bytes;
    }

private:
    std::mutex m_mutex;
    zip_t* m_archive;
    Bytes m_bytes;   // the archive of a bundle from memory reads from these
};

// Manifest paths stay inside the bundle: relative, '/'-separated, no empty, "." or ".." parts.
bool IsSafeRelativePath(std::string_view file)
{
    // A backslash is refused because Windows treats it as a separator, which the split on '/'
    // below would miss. A NUL would cut the name short where ZipSource passes it on as a C string.
    if (file.empty() || file.front() == '/' || file.find('\\') != std::string_view::npos
        || file.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The comparison includes the end so that a trailing slash is caught: for "a/" the second
    // round starts at 2, the size, finds an empty part and refuses the path.
    while (start <= file.size()) {
        std::size_t end = file.find('/', start);
        if (end == std::string_view::npos)
            end = file.size();
        std::string_view part = file.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Gives -1 for a character that is not a hex digit; PercentDecode checks for that before it
// combines two digits.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> PercentDecode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text: "%4" fails here, while "%41" gives 4 * 16 + 1 =
        // 65, the letter A.
        if (i + 2 >= text.size() || HexValue(text[i + 1]) < 0 || HexValue(text[i + 2]) < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
        // Skips the two digits; the loop's own increment steps past the last of them.
        i += 2;
    }
    // An encoded "%00" would end the path early wherever it is used as a C string, so the whole
    // text is refused.
    if (out.find('\0') != std::string::npos)
        return std::nullopt;
    return out;
}

// Leaves m_bundle null, which is what callers test to recognise a failure.
BundleOpenResult Failure(std::string reason)
{
    BundleOpenResult result;
    result.m_error = std::move(reason);
    return result;
}

void LogOpenFailure(std::string_view location, const std::string& error)
{
    Console::Error("ContentBundle: cannot open " + (location.empty() ? std::string("a bundle from memory") : std::string(location))
                   + ": " + error);
}

void LogReadFailure(const std::string& bundleName, const std::string& assetName, const std::string& error)
{
    Console::Error("ContentBundle " + bundleName + ": asset \"" + assetName + "\" cannot be read: " + error);
}

std::map<std::string, AssetReader, std::less<>>& Readers()
{
    // Built on the first call, so a registration made during static initialisation still finds the
    // built-in readers. Later changes to the map are not locked and belong on the main thread,
    // where MakeAsset reads it.
    static std::map<std::string, AssetReader, std::less<>> s_readers = {
        {std::string(ContentBundle::TEXT_TYPE),
         [](const std::string& name, std::span<const std::uint8_t> bytes) -> std::shared_ptr<Asset> {
             return std::make_shared<TextAsset>(name, std::string(bytes.begin(), bytes.end()));
         }},
        // A PNG or JPEG file shown whole, pivot in the middle.
        {std::string(ContentBundle::SPRITE_TYPE),
         [](const std::string& name, std::span<const std::uint8_t> bytes) -> std::shared_ptr<Asset> {
             auto texture = ImageConversion::Decode(bytes, name);
             if (!texture)
                 return nullptr;
             // The size is taken before the texture is moved into the sprite. A 200 by 100 image
             // gives the rectangle 0, 0, 200, 100.
             const Rect whole{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
             return std::make_shared<Sprite>(name, std::move(texture), whole);
         }},
        {std::string(ContentBundle::TEXTURE_TYPE),
         [](const std::string& name, std::span<const std::uint8_t> bytes) -> std::shared_ptr<Asset> {
             return ImageConversion::Decode(bytes, name);
         }},
        {std::string(ContentBundle::JSON_ASSET_TYPE),
         [](const std::string& name, std::span<const std::uint8_t> bytes) -> std::shared_ptr<Asset> {
             // The view borrows the bytes without copying them and has no terminating NUL; it is
             // valid only for the duration of this call.
             return AssetFiles::Read(".json", name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
         }},
    };
    return s_readers;
}

std::shared_ptr<Asset> Cached(const std::shared_ptr<AssetCache>& cache, const std::string& name)
{
    // No cache, an unknown name and an expired asset all give null, and in each case the caller
    // makes the asset anew. lock() returns an owning pointer, so a live asset cannot vanish before
    // the caller uses it.
    if (!cache)
        return nullptr;
    auto it = cache->m_assets.find(name);
    return it == cache->m_assets.end() ? nullptr : it->second.lock();
}

// Runs on the main thread: readers make engine objects.
std::shared_ptr<Asset> MakeAsset(const std::string& bundleName, const BundleAssetInfo& info, const Bytes& bytes,
                                 const std::shared_ptr<AssetCache>& cache)
{
    // Looks again even though LoadAsset already has: two asynchronous loads of one asset may both
    // have read its bytes, and the second must give the object the first one made, if that is
    // still held.
    if (std::shared_ptr<Asset> live = Cached(cache, info.m_name))
        return live;
    auto& readers = Readers();
    auto reader = readers.find(info.m_type);
    if (reader == readers.end()) {
        Console::Error("ContentBundle " + bundleName + ": no reader for asset \"" + info.m_name + "\" of type " + info.m_type);
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    // An exception from a reader becomes a logged failure here, so one bad file does not unwind
    // through the caller that merely queried an operation.
    try {
        asset = reader->second(info.m_name, bytes);
    } catch (const std::exception& error) {
        Console::Error("ContentBundle " + bundleName + ": asset \"" + info.m_name + "\" of type " + info.m_type
                       + " could not be made: " + error.what());
        return nullptr;
    }
    if (!asset) {
        Console::Error("ContentBundle " + bundleName + ": asset \"" + info.m_name + "\" of type " + info.m_type
                       + " could not be made");
        return nullptr;
    }
    // The cache is null when the bundle was unloaded before an asynchronous load finished; the
    // asset is then made but not remembered. Failures return earlier and are not stored, so a
    // later load tries again.
    if (cache)
        cache->m_assets[info.m_name] = asset;
    return asset;
}

}  // namespace

void ContentBundle::RegisterAssetType(std::string type, AssetReader reader)
{
    // An empty std::function would throw when called, so it is ignored and the present reader of
    // that type stays.
    if (!reader)
        return;
    Readers()[std::move(type)] = std::move(reader);
}

bool ContentBundle::UnregisterAssetType(std::string_view type)
{
    // Built-in types can be removed as well. Assets already made are unaffected, and a live cached
    // one is still returned, since the cache is consulted before the readers.
    auto& readers = Readers();
    auto it = readers.find(type);
    if (it == readers.end())
        return false;
    readers.erase(it);
    return true;
}

std::optional<std::filesystem::path> ContentBundle::PathFromLocation(std::string_view pathOrUrl)
{
    constexpr std::string_view FILE_SCHEME = "file://";
    if (pathOrUrl.size() >= FILE_SCHEME.size()
        && std::equal(FILE_SCHEME.begin(), FILE_SCHEME.end(), pathOrUrl.begin(),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); })) {
        std::string_view rest = pathOrUrl.substr(FILE_SCHEME.size());
        if (rest.starts_with("localhost/"))
            rest.remove_prefix(std::string_view("localhost").size());
        if (!rest.starts_with('/'))
            return std::nullopt;
        // The query or fragment is cut before decoding, so an encoded mark remains part of the
        // name: "/a%3Fb?x" becomes "/a%3Fb" and then "/a?b".
        if (std::size_t cut = rest.find_first_of("?#"); cut != std::string_view::npos)
            rest = rest.substr(0, cut);
        std::optional<std::string> decoded = PercentDecode(rest);
        if (!decoded)
            return std::nullopt;
        return std::filesystem::path(*decoded);
    }
    // A plain path is not percent-decoded, so a '%' in a file name keeps its meaning.
    if (pathOrUrl.empty() || pathOrUrl.find("://") != std::string_view::npos)
        return std::nullopt;
    return std::filesystem::path(std::string(pathOrUrl));
}

BundleOpenResult ContentBundle::LoadFromFile(std::string_view pathOrUrl)
{
    // The silent variant does the work and the failure is logged here, on the caller's thread. The
    // asynchronous form runs the same variant and logs in BundleOpenOperation::Refresh.
    BundleOpenResult result = TryLoadFromFile(pathOrUrl);
    if (!result.m_bundle)
        LogOpenFailure(pathOrUrl, result.m_error);
    return result;
}

BundleOpenResult ContentBundle::LoadFromMemory(std::vector<std::uint8_t> bytes, std::optional<std::uint32_t> expectedCrc)
{
    BundleOpenResult result = TryLoadFromMemory(std::move(bytes), expectedCrc);
    if (!result.m_bundle)
        LogOpenFailure({}, result.m_error);
    return result;
}

std::shared_ptr<BundleOpenOperation> ContentBundle::LoadFromFileAsync(std::string pathOrUrl)
{
    // The lambda copies the path, so the original can be moved into the operation on the next
    // line. The explicit launch policy rules out deferred work that would run only when the result
    // is asked for.
    std::future<BundleOpenResult> work = std::async(std::launch::async, [pathOrUrl] { return TryLoadFromFile(pathOrUrl); });
    return std::make_shared<BundleOpenOperation>(std::move(work), std::move(pathOrUrl));
}

std::shared_ptr<BundleOpenOperation> ContentBundle::LoadFromMemoryAsync(std::vector<std::uint8_t> bytes,
                                                                        std::optional<std::uint32_t> expectedCrc)
{
    // The lambda has to be mutable to move its captured bytes on. The checksum is computed on the
    // worker as well, not on the calling thread.
    std::future<BundleOpenResult> work = std::async(
        std::launch::async, [bytes = std::move(bytes), expectedCrc]() mutable { return TryLoadFromMemory(std::move(bytes), expectedCrc); });
    return std::make_shared<BundleOpenOperation>(std::move(work), std::string());
}

BundleOpenResult ContentBundle::TryLoadFromFile(std::string_view pathOrUrl)
{
    std::optional<std::filesystem::path> path = PathFromLocation(pathOrUrl);
    if (!path)
        return Failure("not a local path or file:// URL");

    // Shared by both checks below and not inspected: a path that cannot be examined fails both and
    // is reported as missing.
    std::error_code error;
    if (std::filesystem::is_directory(*path, error))
        return Open(std::make_unique<FolderSource>(*path), path->string());
    if (!std::filesystem::is_regular_file(*path, error))
        return Failure("no such file or folder");

    int code = 0;
    // ZIP_CHECKCONS makes libzip run stricter consistency checks, so some damaged archives fail
    // here and not at a later read. The code is used only when no archive comes back.
    zip_t* archive = zip_open(path->c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        return Failure("not a readable zip archive (" + ZipErrorText(code) + ")");
    return Open(std::make_unique<ZipSource>(archive, Bytes{}), path->string());
}

BundleOpenResult ContentBundle::TryLoadFromMemory(std::vector<std::uint8_t> bytes, std::optional<std::uint32_t> expectedCrc)
{
    if (expectedCrc) {
        uLong crc = crc32(0L, Z_NULL, 0);
        std::size_t done = 0;
        while (done < bytes.size()) {
            // crc32 takes its length as a uInt, so large buffers go in pieces of at most 1 GiB,
            // each continuing from the previous value. A buffer of 2.5 GiB takes three rounds: 1,
            // 1 and 0.5.
            uInt piece = static_cast<uInt>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
            crc = crc32(crc, bytes.data() + done, piece);
            done += piece;
        }
        if (static_cast<std::uint32_t>(crc) != *expectedCrc)
            return Failure("CRC mismatch");
    }
    // Comes after the checksum, so empty input with a nonzero expected CRC is reported as a
    // mismatch instead.
    if (bytes.empty())
        return Failure("no data");

    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It still belongs to the vector, which must
    // therefore outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Failure(text);
    }
    // On success the archive takes over the source. On failure the source is still ours, hence the
    // zip_source_free below.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        zip_source_free(source);
        return Failure("not a readable zip archive (" + text + ")");
    }
    zip_error_fini(&error);
    // The buffer of a vector stays where it is when the vector is moved.
    return Open(std::make_unique<ZipSource>(archive, std::move(bytes)), {});
}

// Opens all or nothing. On an early return the half-built bundle and the source are destroyed,
// which also closes a zip archive.
BundleOpenResult ContentBundle::Open(std::shared_ptr<BundleSource> source, std::string location)
{
    const std::string manifestFile(MANIFEST_FILE_NAME);
    std::string error;
    std::optional<Bytes> manifestBytes = source->Read(manifestFile, error);
    if (!manifestBytes)
        return Failure("no manifest " + manifestFile + " (" + error + ")");

    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(manifestBytes->data(), manifestBytes->size());
    if (!parsed)
        return Failure("the manifest is not valid XML: " + std::string(parsed.description()));
    pugi::xml_node root = document.child("bundle");
    if (!root)
        return Failure("the manifest has no <bundle> element");

    // The constructor is private, so std::make_unique cannot call it; a member function can use
    // new directly.
    std::unique_ptr<ContentBundle> bundle(new ContentBundle());
    bundle->m_name = root.attribute("name").as_string();
    bundle->m_version = root.attribute("version").as_string();
    bundle->m_location = std::move(location);
    if (bundle->m_name.empty())
        return Failure("the manifest gives no bundle name");

    for (pugi::xml_node node : root.children("asset")) {
        // A missing type attribute falls back to text. The temporary string gives as_string a
        // terminated default and lives until info has copied the result.
        BundleAssetInfo info{node.attribute("name").as_string(), node.attribute("type").as_string(std::string(TEXT_TYPE).c_str()),
                             node.attribute("file").as_string()};
        if (info.m_name.empty())
            return Failure("an asset has no name");
        // The default above covers only a missing attribute; type="" arrives here as an empty
        // string.
        if (info.m_type.empty())
            info.m_type = TEXT_TYPE;
        // Checked before Has, so the source is not asked about a path that leaves the bundle.
        if (!IsSafeRelativePath(info.m_file))
            return Failure("asset \"" + info.m_name + "\" has no file or a path outside the bundle");
        // Compares with the entries accepted so far, exactly and by case. Without unique names,
        // lookups and the cache, which go by name, could confuse two files.
        if (bundle->FindAsset(info.m_name))
            return Failure("asset \"" + info.m_name + "\" is listed twice");
        if (!source->Has(info.m_file))
            return Failure("asset \"" + info.m_name + "\" lists " + info.m_file + ", which the bundle lacks");
        bundle->m_assets.push_back(std::move(info));
    }
    // Set only once the whole manifest has passed, since a non-null source is what marks the
    // bundle as loaded.
    bundle->m_source = std::move(source);
    bundle->m_cache = std::make_shared<AssetCache>();
    return {std::move(bundle), {}};
}

ContentBundle::~ContentBundle() = default;

bool ContentBundle::Contains(std::string_view assetName) const
{
    return FindAsset(assetName) != nullptr;
}

std::vector<std::string> ContentBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    names.reserve(m_assets.size());
    for (const BundleAssetInfo& info : m_assets)
        names.push_back(info.m_name);
    return names;
}

const BundleAssetInfo* ContentBundle::FindAsset(std::string_view assetName) const
{
    // The pointer refers into m_assets, which does not change after Open, so it stays valid as
    // long as the bundle lives, even after Unload.
    auto it = std::find_if(m_assets.begin(), m_assets.end(),
                           [&](const BundleAssetInfo& info) { return info.m_name == assetName; });
    return it == m_assets.end() ? nullptr : &*it;
}

std::optional<std::vector<std::uint8_t>> ContentBundle::LoadBytes(std::string_view assetName) const
{
    const BundleAssetInfo* info = FindAsset(assetName);
    if (!info || !m_source)
        return std::nullopt;
    std::string error;
    // Bytes are not cached: every call reads the file again. A missing name has returned silently
    // above; only a failed read is logged.
    std::optional<Bytes> bytes = m_source->Read(info->m_file, error);
    if (!bytes)
        LogReadFailure(m_name, info->m_name, error);
    return bytes;
}

std::optional<std::string> ContentBundle::LoadText(std::string_view assetName) const
{
    std::optional<Bytes> bytes = LoadBytes(assetName);
    if (!bytes)
        return std::nullopt;
    // Copies the bytes one for one, so line endings, a byte order mark or embedded NULs come
    // through unchanged.
    return std::string(bytes->begin(), bytes->end());
}

std::shared_ptr<Asset> ContentBundle::LoadAsset(std::string_view assetName) const
{
    const BundleAssetInfo* info = FindAsset(assetName);
    if (!info || !m_source)
        return nullptr;
    // Looking here first saves the read when someone still holds the asset.
    if (std::shared_ptr<Asset> live = Cached(m_cache, info->m_name))
        return live;
    std::optional<Bytes> bytes = LoadBytes(assetName);
    if (!bytes)
        return nullptr;
    return MakeAsset(m_name, *info, *bytes, m_cache);
}

std::shared_ptr<AssetLoadOperation> ContentBundle::LoadAssetAsync(std::string_view assetName) const
{
    // An unloaded bundle takes the same way out as a missing name. The cache is not consulted
    // before the read; if the asset is live, the bytes are still read for Bytes(), and MakeAsset
    // later returns the live object.
    const BundleAssetInfo* info = FindAsset(assetName);
    if (!info || !m_source)
        return std::make_shared<AssetLoadOperation>(std::string(assetName), m_name);
    // The read holds its own reference to the source, so an unload meanwhile cannot pull it away.
    std::future<std::optional<Bytes>> work = std::async(
        std::launch::async, [source = m_source, file = info->m_file]() -> std::optional<Bytes> {
            std::string error;
            std::optional<Bytes> bytes = source->Read(file, error);
            // The future carries the message to AssetLoadOperation::Refresh, which catches it and
            // logs, so the worker itself does not log.
            if (!bytes)
                throw std::runtime_error(error);
            return bytes;
        });
    return std::make_shared<AssetLoadOperation>(*info, m_name, m_cache, std::move(work));
}

void ContentBundle::Unload()
{
    // Drops only the bundle's own reference: a running read keeps the source until it ends. Names
    // and entries remain, so Contains and FindAsset still answer while loads give none.
    m_source.reset();
    m_cache.reset();
}

BundleOpenOperation::BundleOpenOperation(std::future<BundleOpenResult> work, std::string location)
    : m_work(FrameTask(std::move(work))), m_location(std::move(location))
{
}

BundleOpenOperation::~BundleOpenOperation() = default;

// Called by the getters, so it is const and writes to mutable members. The result is stored and a
// failure logged before MarkDone, so an operation seen as done already has its outcome.
void BundleOpenOperation::Refresh() const
{
    if (!m_work.Due())
        return;
    m_result = m_work.Get();
    if (!m_result.m_bundle)
        LogOpenFailure(m_location, m_result.m_error);
    MarkDone();
}

ContentBundle* BundleOpenOperation::Bundle() const
{
    Refresh();
    return m_result.m_bundle.get();
}

std::unique_ptr<ContentBundle> BundleOpenOperation::TakeBundle()
{
    Refresh();
    // Ownership leaves the operation, so Bundle() and a second take give null afterwards while
    // Error() stays empty. A null bundle alone therefore does not mean that the open failed.
    return std::move(m_result.m_bundle);
}

const std::string& BundleOpenOperation::Error() const
{
    Refresh();
    return m_result.m_error;
}

AssetLoadOperation::AssetLoadOperation(BundleAssetInfo info, std::string bundleName, std::weak_ptr<AssetCache> cache,
                                       std::future<std::optional<std::vector<std::uint8_t>>> work)
    : m_info(std::move(info)), m_bundleName(std::move(bundleName)), m_cache(std::move(cache)), m_work(FrameTask(std::move(work)))
{
}

AssetLoadOperation::AssetLoadOperation(std::string assetName, std::string bundleName)
    : m_bundleName(std::move(bundleName))
{
    // Only the name is filled in, for AssetName(). Nothing is logged, matching the silent
    // treatment of missing names in LoadAsset.
    m_info.m_name = std::move(assetName);
    MarkDone();
}

AssetLoadOperation::~AssetLoadOperation() = default;

void AssetLoadOperation::Refresh() const
{
    if (!m_work.Due())
        return;
    // A failed read arrives as an exception and leaves m_bytes empty, so no asset is made, yet
    // MarkDone still runs and the operation ends.
    try {
        m_bytes = m_work.Get();
    } catch (const std::exception& error) {
        LogReadFailure(m_bundleName, m_info.m_name, error.what());
    }
    // The lock gives null once the bundle has dropped its cache; the asset is then made without
    // being remembered. If the reader refuses the bytes, m_bytes still holds them for the caller.
    if (m_bytes)
        m_asset = MakeAsset(m_bundleName, m_info, *m_bytes, m_cache.lock());
    MarkDone();
}

const std::shared_ptr<Asset>& AssetLoadOperation::GetAsset() const
{
    Refresh();
    // The operation owns a reference to the asset, so while it exists, other loads from the same
    // loaded bundle find that object in the cache.
    return m_asset;
}

const std::optional<std::vector<std::uint8_t>>& AssetLoadOperation::Bytes() const
{
    Refresh();
    return m_bytes;
}

std::optional<std::string> AssetLoadOperation::Text() const
{
    // Inside this class Bytes is the method and hides the namespace alias, which is why the vector
    // type is spelled out. Calling it also runs Refresh, so Text needs no call of its own.
    const std::optional<std::vector<std::uint8_t>>& bytes = Bytes();
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine::content
