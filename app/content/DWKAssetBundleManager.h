#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace engine {
class Sprite;
class TextAsset;
namespace content {
class ContentBundle;
}
}  // namespace engine

namespace Tarnby::Orvane::Services {
class RemoteConfigResource;
}

/// Loads the game's three content bundles (languages, core data, ad campaign) and serves their
/// assets. Online, a bundle listed in the backend's remote config comes from that resource's
/// downloaded payload; otherwise, or when the payload brings no bundle, the copy in the app's
/// built-in folder "DWK/Android/" under App::ContentPath() is loaded. Loaded bundles stay in one
/// cache for the run, keyed by the name each bundle carries, which is its file name.
///
/// A component on the data controller's object; main thread only. The loads are routines of this
/// component, so they stop when it is destroyed.
class DWKAssetBundleManager : public engine::Behaviour
{
public:
    // Resource names under which the remote config lists the bundles, and the bundles' file
    // names: a stem, the platform name "android" and the bundle extension.
    static constexpr std::string_view LANGUAGES_RESOURCE = "DWKLanguages";
    static constexpr std::string_view CORE_DATA_RESOURCE = "DWKCoreData";
    static constexpr std::string_view AD_CAMPAIGN_RESOURCE = "DWKAdCampaign";
    static constexpr std::string_view LANGUAGES_FILE = "languages_android.bundle";
    static constexpr std::string_view CORE_DATA_FILE = "coredata_android.bundle";
    static constexpr std::string_view AD_CAMPAIGN_FILE = "adcampaign_android.bundle";
    static constexpr std::string_view PLATFORM_FOLDER = "/DWK/Android/";

    /// A cached bundle with its version.
    struct AssetBundleRef
    {
        AssetBundleRef(std::string bundleName, int bundleVersion) : name(std::move(bundleName)), version(bundleVersion) {}
        std::string name;
        int version = 0;
        std::shared_ptr<engine::content::ContentBundle> assetBundle;
        /// It came from a remote-config payload, not from the built-in folder.
        bool downloaded = false;
    };
    using BundleCache = std::map<std::string, AssetBundleRef, std::less<>>;

    /// Every bundle loaded in this run by its own name. Entries are never replaced, except a
    /// downloaded one by ReplaceDownloadedWithBuiltIn.
    static const BundleCache& s_dictAssetBundleRefs();
    /// Raised once after each bundle load with whether a bundle was loaded and cached; a load
    /// that found no bundle in its payload nor in the built-in folder raises it with false, so
    /// whoever waits for the bundle goes on. Handlers are called over the list as it stood.
    static engine::Event<bool>& onDownloadComplete();

    /// Starts loading the bundle listed under that resource name; returns at once.
    void DownloadAsset(std::string_view assetToLoad);
    /// The download routine: the bundle of the resource's finished payload, else the built-in one.
    engine::Routine DownloadAssetBundle(std::shared_ptr<Tarnby::Orvane::Services::RemoteConfigResource> data);
    /// The built-in load routine for the file named by CurrentBundleName() when it starts.
    engine::Routine LoadLocalAssetBundle();
    /// A load of a bundle already cached: it completes with what is kept.
    engine::Routine CompleteWithKept();

    /// The text asset of the cached core data bundle; none before that bundle is in or when it
    /// has no such asset.
    std::shared_ptr<engine::TextAsset> GetDataTextAsset(std::string_view dataName) const;
    /// The sprite of the cached ad-campaign bundle, or none.
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view dataName) const;
    /// The cached bundle of that name, or none; the version is not used.
    static std::shared_ptr<engine::content::ContentBundle> GetAssetBundle(std::string_view assetBundleName, int version = 0);
    /// `baseURL` followed by "/DWK/Android/".
    static std::string GetURL(std::string_view baseURL);
    /// The bundle file name of a resource name, or empty for a name that is none of the three.
    static std::string_view FileNameForResource(std::string_view resourceName);

    /// When the bundle cached under that file name was downloaded: opens the built-in copy at
    /// once (blocking) and caches it in its place. False, and the cache unchanged, when the
    /// cached one is built-in already, there is none, or the built-in copy does not open.
    static bool ReplaceDownloadedWithBuiltIn(std::string_view fileName);

    const std::string& CurrentBundleName() const { return m_currentBundleName; }

    /// Empties the cache and the completion list, as a new run starts with them; for tests.
    static void ResetForNewRun();

private:
    static BundleCache& Cache();
    /// Caches the bundle unless its name is cached already (the first one stays).
    static void AddToCache(std::shared_ptr<engine::content::ContentBundle> bundle, bool downloaded = false);
    static std::string BuiltInPath(std::string_view fileName);

    std::string m_currentBundleName;
};
