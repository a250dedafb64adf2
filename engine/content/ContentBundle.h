#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FrameTask.h"
#include "engine/Asset.h"
#include "engine/AsyncOperation.h"

namespace engine::content {

/// One entry of a bundle's manifest.
struct BundleAssetInfo
{
    std::string m_name;   // what callers ask for
    std::string m_type;   // "text", "sprite" or the name of a typed asset
    std::string m_file;   // path inside the bundle, '/'-separated
};

class BundleSource;
class ContentBundle;
struct AssetCache;

/// Makes the asset of one manifest type from its file's bytes, on the main thread. None, or an
/// exception, when the bytes do not make one.
using AssetReader = std::function<std::shared_ptr<Asset>(const std::string& assetName, std::span<const std::uint8_t> bytes)>;

struct BundleOpenResult
{
    std::unique_ptr<ContentBundle> m_bundle;   // none when the open failed
    std::string m_error;                        // why it failed; empty on success
};

/// Opens a bundle off the main thread. A failure is logged when the operation is first seen done.
class BundleOpenOperation final : public AsyncOperation
{
public:
    explicit BundleOpenOperation(std::future<BundleOpenResult> work, std::string location);
    ~BundleOpenOperation() override;

    /// The bundle once done, owned by the operation until taken; none while running or on failure.
    ContentBundle* Bundle() const;
    std::unique_ptr<ContentBundle> TakeBundle();
    /// Why the open failed; empty while running and on success.
    const std::string& Error() const;

private:
    void Refresh() const override;

    mutable FrameTask<BundleOpenResult> m_work;
    mutable BundleOpenResult m_result;
    std::string m_location;
};

/// Reads one asset of a bundle off the main thread; the asset object is made on the main thread
/// when the operation is first seen done. The bundle may be unloaded meanwhile.
class AssetLoadOperation final : public AsyncOperation
{
public:
    AssetLoadOperation(BundleAssetInfo info, std::string bundleName, std::weak_ptr<AssetCache> cache,
                       std::future<std::optional<std::vector<std::uint8_t>>> work);
    /// An operation that is done at once: the bundle has no such asset.
    AssetLoadOperation(std::string assetName, std::string bundleName);
    ~AssetLoadOperation() override;

    const std::string& AssetName() const { return m_info.m_name; }
    /// The asset's bytes once done; none while running, for a missing asset or a read error.
    const std::optional<std::vector<std::uint8_t>>& Bytes() const;
    std::optional<std::string> Text() const;
    /// The asset as ContentBundle::LoadAsset gives it; none while running or when there is none.
    const std::shared_ptr<Asset>& GetAsset() const;
    template <class T>
    std::shared_ptr<T> GetAsset() const
    {
        return std::dynamic_pointer_cast<T>(GetAsset());
    }

private:
    void Refresh() const override;

    BundleAssetInfo m_info;
    std::string m_bundleName;
    std::weak_ptr<AssetCache> m_cache;
    mutable FrameTask<std::optional<std::vector<std::uint8_t>>> m_work;
    mutable std::optional<std::vector<std::uint8_t>> m_bytes;
    mutable std::shared_ptr<Asset> m_asset;
};

/// A content bundle: a folder, or a zip archive of one, holding a manifest "bundle.xml" and the
/// files it lists (the layout is in content/README.md). Assets are fetched by name.
class ContentBundle
{
public:
    static constexpr std::string_view MANIFEST_FILE_NAME = "bundle.xml";
    static constexpr std::string_view TEXT_TYPE = "text";
    /// A PNG or JPEG file as a Sprite over the whole image.
    static constexpr std::string_view SPRITE_TYPE = "sprite";
    /// A PNG or JPEG file as a Texture2D.
    static constexpr std::string_view TEXTURE_TYPE = "texture";
    /// A model, animator controller or clip by the JSON file's "kind" (see AssetFiles).
    static constexpr std::string_view JSON_ASSET_TYPE = "engineAsset";

    /// A folder or a zip archive, by path or by "file://" URL. A failure is logged and returned.
    static BundleOpenResult LoadFromFile(std::string_view pathOrUrl);
    /// A zip archive in memory, such as a download. With an expected CRC-32 (of the bytes as given),
    /// a mismatch fails the open.
    static BundleOpenResult LoadFromMemory(std::vector<std::uint8_t> bytes,
                                           std::optional<std::uint32_t> expectedCrc = std::nullopt);
    /// As LoadFromFile and LoadFromMemory, done on another thread.
    static std::shared_ptr<BundleOpenOperation> LoadFromFileAsync(std::string pathOrUrl);
    static std::shared_ptr<BundleOpenOperation> LoadFromMemoryAsync(std::vector<std::uint8_t> bytes,
                                                                    std::optional<std::uint32_t> expectedCrc = std::nullopt);

    /// Readers by manifest type. "text" (a TextAsset), "sprite", "texture" and "engineAsset" are
    /// there from the start; a type with
    /// no reader gives no asset. A reader replaces one of the same type.
    static void RegisterAssetType(std::string type, AssetReader reader);
    static bool UnregisterAssetType(std::string_view type);

    /// A "file://" URL as a local path; a plain path stays as it is; none for any other scheme.
    static std::optional<std::filesystem::path> PathFromLocation(std::string_view pathOrUrl);

    ~ContentBundle();
    ContentBundle(const ContentBundle&) = delete;
    ContentBundle& operator=(const ContentBundle&) = delete;

    const std::string& Name() const { return m_name; }
    const std::string& Version() const { return m_version; }
    /// Where it was opened from; empty for a bundle from memory.
    const std::string& Location() const { return m_location; }

    bool Contains(std::string_view assetName) const;
    /// The manifest's entries in manifest order.
    const std::vector<BundleAssetInfo>& Assets() const { return m_assets; }
    std::vector<std::string> GetAllAssetNames() const;
    const BundleAssetInfo* FindAsset(std::string_view assetName) const;

    /// The asset's bytes; none when the bundle has no such asset or it cannot be read (logged).
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view assetName) const;
    /// The asset's bytes as text.
    std::optional<std::string> LoadText(std::string_view assetName) const;
    /// The asset made by its type's reader. While anyone holds it, loading it again gives the same
    /// object. None for a missing name, a read error, a type with no reader, or bytes that the
    /// reader refuses (each logged, except the missing name).
    std::shared_ptr<Asset> LoadAsset(std::string_view assetName) const;
    /// None as well when the asset is of another type.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName) const
    {
        return std::dynamic_pointer_cast<T>(LoadAsset(assetName));
    }
    /// The bytes are read on another thread; a missing asset gives an operation that is done at once.
    std::shared_ptr<AssetLoadOperation> LoadAssetAsync(std::string_view assetName) const;

    /// Closes the folder or archive; every later load gives none.
    void Unload();
    bool IsLoaded() const { return m_source != nullptr; }

private:
    friend class BundleDownload;
    ContentBundle() = default;
    // These never log, so they can run on any thread.
    static BundleOpenResult TryLoadFromFile(std::string_view pathOrUrl);
    static BundleOpenResult TryLoadFromMemory(std::vector<std::uint8_t> bytes, std::optional<std::uint32_t> expectedCrc);
    static BundleOpenResult Open(std::shared_ptr<BundleSource> source, std::string location);

    std::shared_ptr<BundleSource> m_source;
    std::shared_ptr<AssetCache> m_cache;
    std::string m_name;
    std::string m_version;
    std::string m_location;
    std::vector<BundleAssetInfo> m_assets;
};

}  // namespace engine::content
