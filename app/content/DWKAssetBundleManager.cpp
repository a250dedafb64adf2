/*
 * Loads content bundles into one static cache and serves assets from it. DownloadAsset turns a
 * resource name into a file name and starts one of three routines: finish with the bundle already
 * kept, take the remote config's payload, or open the built-in copy. A load that runs to its end
 * raises onDownloadComplete once, after any new bundle went to the cache, so handlers can read it
 * at once. Cache and event are shared by all instances, while the routines belong to the component
 * that started them.
 */
#include "app/content/DWKAssetBundleManager.h"

#include <charconv>
#include <exception>

#include "app/content/ContentLoadLinks.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/RemoteConfigResource.h"
#include "backend/RemoteConfigService.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Sprite.h"
#include "engine/TextAsset.h"
#include "engine/content/BundleDownload.h"
#include "engine/content/ContentBundle.h"

namespace {

using Tarnby::Orvane::Services::RemoteConfigResource;
using Tarnby::Orvane::Services::RemoteConfigService;

// Null stands for a missing service manager, a missing service and a lookup that threw alike, so
// DownloadAsset has one test for using the built-in copy.
std::shared_ptr<RemoteConfigResource> FindResource(std::string_view name)
{
    try
    {
        Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
        RemoteConfigService* config = services ? services->GetService<RemoteConfigService>() : nullptr;
        return config ? config->GetResource(name) : nullptr;
    }
    catch (const std::exception& error)
    {
        engine::Console::Warning("Remote config lookup of \"" + std::string(name) + "\" failed: " + error.what());
        return nullptr;
    }
}

bool IsOnline()
{
    const IContentServerManager* server = SingletonsManager::p_instance()->GetSingleton<IContentServerManager>().Get();
    return server != nullptr && server->IsOnline();
}

// Accepts only text that is a decimal int from end to end: "3" gives 3, while "3a", an empty text
// and a number too large for int give 0.
int VersionNumber(const std::string& text)
{
    int version = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
    return error == std::errc() && end == text.data() + text.size() ? version : 0;
}

}  // namespace

DWKAssetBundleManager::BundleCache& DWKAssetBundleManager::Cache()
{
    static BundleCache s_cache;
    return s_cache;
}

const DWKAssetBundleManager::BundleCache& DWKAssetBundleManager::s_dictAssetBundleRefs() { return Cache(); }

engine::Event<bool>& DWKAssetBundleManager::onDownloadComplete()
{
    static engine::Event<bool> s_event;
    return s_event;
}

void DWKAssetBundleManager::ResetForNewRun()
{
    Cache().clear();
    onDownloadComplete().Clear();
}

std::string_view DWKAssetBundleManager::FileNameForResource(std::string_view resourceName)
{
    if (resourceName == LANGUAGES_RESOURCE)
        return LANGUAGES_FILE;
    if (resourceName == CORE_DATA_RESOURCE)
        return CORE_DATA_FILE;
    if (resourceName == AD_CAMPAIGN_RESOURCE)
        return AD_CAMPAIGN_FILE;
    return {};
}

void DWKAssetBundleManager::DownloadAsset(std::string_view assetToLoad)
{
    std::shared_ptr<RemoteConfigResource> resource = FindResource(assetToLoad);
    const std::string_view fileName = FileNameForResource(assetToLoad);
    // Set before a routine starts, since LoadLocalAssetBundle takes no argument and reads the file
    // name from here.
    if (!fileName.empty())
        m_currentBundleName = std::string(fileName);
    // A later login loads again what this run already holds; the first bundle stays (a payload
    // is taken once), so the one kept is used as it is.
    if (!fileName.empty() && Cache().contains(fileName))
        StartCoroutine(CompleteWithKept());
    else if (resource && IsOnline())
        StartCoroutine(DownloadAssetBundle(std::move(resource)));
    else
        StartCoroutine(LoadLocalAssetBundle());
}

engine::Routine DWKAssetBundleManager::DownloadAssetBundle(std::shared_ptr<RemoteConfigResource> data)
{
    const std::shared_ptr<engine::content::BundleDownload> payload = data ? data->Payload() : nullptr;
    std::unique_ptr<engine::content::ContentBundle> bundle;
    // A payload still on its way is not waited for; it counts as none, and the built-in copy is
    // loaded.
    if (payload && payload->IsDone())
        bundle = payload->TakeBundle();
    if (!bundle)
    {
        engine::Console::Warning("Bundle \"" + (data ? data->Name() : std::string()) +
                                 "\" has no downloaded payload; the built-in copy is loaded");
        // The local routine raises onDownloadComplete itself; going on past it would raise a
        // second time for one load.
        co_yield LoadLocalAssetBundle();
        co_return;
    }
    AddToCache(std::move(bundle), true);
    onDownloadComplete().Raise(true);
}

engine::Routine DWKAssetBundleManager::CompleteWithKept()
{
    // Completed on a later frame, as a load is, so whoever starts it can listen first.
    co_yield engine::NextFrame;
    onDownloadComplete().Raise(true);
}

std::string DWKAssetBundleManager::BuiltInPath(std::string_view fileName)
{
    // GetURL("") is "/DWK/Android/"; substr(1) drops the leading slash, because joining an
    // absolute path with operator/ would discard ContentPath. The result is ContentPath, then
    // DWK/Android and the file name.
    return (engine::App::ContentPath() / GetURL("").substr(1) / fileName).string();
}

engine::Routine DWKAssetBundleManager::LoadLocalAssetBundle()
{
    // Copied before the wait: another DownloadAsset may change m_currentBundleName while the file
    // is being opened, and the error message must name this bundle.
    const std::string bundleName = m_currentBundleName;
    const std::string path = BuiltInPath(bundleName);
    const std::shared_ptr<engine::content::BundleOpenOperation> open = engine::content::ContentBundle::LoadFromFileAsync(path);
    co_yield open;
    std::unique_ptr<engine::content::ContentBundle> bundle = open->TakeBundle();
    if (!bundle)
    {
        // Whoever waits for this bundle must still go on: start-up then runs with what it has.
        engine::Console::Error("Built-in bundle \"" + bundleName + "\" could not be loaded from \"" + path + "\"");
        onDownloadComplete().Raise(false);
        co_return;
    }
    AddToCache(std::move(bundle));
    onDownloadComplete().Raise(true);
}

void DWKAssetBundleManager::AddToCache(std::shared_ptr<engine::content::ContentBundle> bundle, bool downloaded)
{
    // A copy, because `bundle` is moved into the entry before the name is used as the key.
    const std::string name = bundle->Name();
    if (Cache().contains(name))
        return;
    AssetBundleRef entry(name, VersionNumber(bundle->Version()));
    entry.assetBundle = std::move(bundle);
    entry.downloaded = downloaded;
    Cache().emplace(name, std::move(entry));
}

bool DWKAssetBundleManager::ReplaceDownloadedWithBuiltIn(std::string_view fileName)
{
    const auto found = Cache().find(fileName);
    if (found == Cache().end() || !found->second.downloaded)
        return false;
    // Opened and checked while the old entry is still in place, so a failure changes nothing. The
    // name must match because AddToCache files by the bundle's own name; another name would leave
    // `fileName` without an entry.
    engine::content::BundleOpenResult opened = engine::content::ContentBundle::LoadFromFile(BuiltInPath(fileName));
    if (!opened.m_bundle || opened.m_bundle->Name() != fileName)
    {
        engine::Console::Error("Built-in bundle \"" + std::string(fileName) + "\" could not take the downloaded one's place");
        return false;
    }
    // Must go before AddToCache, which ignores a name it already holds. The new entry gets
    // `downloaded` false by default, so a second call returns false. Whoever still holds the old
    // bundle's shared_ptr keeps it alive.
    Cache().erase(found);
    AddToCache(std::move(opened.m_bundle));
    return true;
}

std::shared_ptr<engine::TextAsset> DWKAssetBundleManager::GetDataTextAsset(std::string_view dataName) const
{
    const std::shared_ptr<engine::content::ContentBundle> bundle = GetAssetBundle(CORE_DATA_FILE);
    return bundle ? bundle->LoadAsset<engine::TextAsset>(dataName) : nullptr;
}

std::shared_ptr<engine::Sprite> DWKAssetBundleManager::GetSprite(std::string_view dataName) const
{
    const std::shared_ptr<engine::content::ContentBundle> bundle = GetAssetBundle(AD_CAMPAIGN_FILE);
    return bundle ? bundle->LoadAsset<engine::Sprite>(dataName) : nullptr;
}

std::shared_ptr<engine::content::ContentBundle> DWKAssetBundleManager::GetAssetBundle(std::string_view assetBundleName, int /*version*/)
{
    const auto found = Cache().find(assetBundleName);
    return found != Cache().end() ? found->second.assetBundle : nullptr;
}

// Joins plain text, so a base that ends in a slash gives a double one: "a/" becomes
// "a//DWK/Android/".
std::string DWKAssetBundleManager::GetURL(std::string_view baseURL) { return std::string(baseURL) + std::string(PLATFORM_FOLDER); }
