/*
 * Fetches the app's configuration resources from the backend, keeps a stored copy for the next
 * start and reports when their payload downloads have settled. A refresh runs from
 * RequestLatestConfig through the request's completion into OnConfigsRetreived, which builds a new
 * list, stores it, swaps it in and starts the downloads. Finished downloads, and the end of the
 * loop that starts them, lead to CheckLoadedStateAndNotify. There m_configPayloadsLoaded lets only
 * the first settled check report, so it has to be cleared before a new refresh.
 */
#include "backend/RemoteConfigService.h"

#include <exception>

#include "backend/Constants.h"
#include "backend/IRequestManager.h"
#include "backend/LogID.h"
#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "store/KeyValueStorage.h"

namespace Tarnby::Orvane::Services {

using Core::Storage::KeyValueStorage;

void RemoteConfigService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_configPayloadsLoaded = false;
    LoadOfflineResources();
}

// Replaces in place, so a repeated name keeps its first position but takes the last content: a/1,
// b/1, a/2 ends as a/2, b/1.
void RemoteConfigService::PutResource(ResourceMap& map, std::shared_ptr<RemoteConfigResource> resource)
{
    for (auto& held : map)
        if (held->Name() == resource->Name())
        {
            held = std::move(resource);
            return;
        }
    map.push_back(std::move(resource));
}

// The result is shared, not a snapshot: a later refresh that lists the same name rewrites this
// very object.
std::shared_ptr<RemoteConfigResource> RemoteConfigService::GetResource(std::string_view resourceName) const
{
    for (const auto& resource : m_resources)
        if (resource->Name() == resourceName)
            return resource;
    return nullptr;
}

void RemoteConfigService::LoadOfflineResources()
{
    // Cleared before anything is read, so each early return below leaves an empty list instead of
    // the earlier one.
    m_resources.clear();
    std::optional<std::string> text;
    try
    {
        text = KeyValueStorage::TryGetValue<std::string>(c_offlineResourcesKey);
    }
    catch (const std::exception& error)
    {
        Log::Error(LogID::ORVANE, "Offline remote config could not be read: {0}", error.what());
        return;
    }
    if (!text)
        return;
    JsonValue decoded;
    try
    {
        decoded = JSON::Deserialise(*text);
    }
    catch (const std::exception& error)
    {
        Log::Warning(LogID::ORVANE, "Offline remote config is not JSON: {0}", error.what());
        return;
    }
    if (!decoded.IsList())
        return;
    for (const JsonValue& element : decoded.AsList())
    {
        if (!element.IsDictionary())
            continue;
        auto resource = std::make_shared<RemoteConfigResource>();
        if (resource->LoadFromDataTree(element.AsDictionary(), false))
            PutResource(m_resources, std::move(resource));
    }
}

std::shared_ptr<RemoteConfigService::Operation> RemoteConfigService::RequestLatestConfig(bool forceGetAll,
                                                                                         ConfigsCallback onConfigsRetrieved)
{
    // Both flags drop before the outcome is known; a failed refresh leaves them false although the
    // old resources stay.
    m_configUpdated = false;
    m_configPayloadsLoaded = false;
    auto request = std::make_shared<Request>("/app_config/get");
    request->SetRequiresSession(false);
    request->SetArgument("app_version_num", m_appVersionForConfigs);
    request->SetArgument("platform", std::string(Constants::OrvanePlatform));
    if (!forceGetAll)
    {
        JsonDictionary versions;
        for (const auto& resource : m_resources)
            versions.Set(resource->Name(), resource->Version());
        request->SetArgument("resource_versions", std::move(versions));
    }
    auto handle = std::make_shared<Operation>(request);
    // The callback is stored on the request and the handle is built around that request, so a
    // strong capture would make a cycle. If the caller drops the handle, lock() gives null and
    // only the callback reports.
    std::weak_ptr<Operation> weakHandle = handle;
    // A service held by a shared handle (as the manager holds it) is checked before use; one held
    // otherwise must outlive its requests.
    std::weak_ptr<RemoteConfigService> self = weak_from_this();
    // Without a shared owner the weak pointer is expired from the outset, so this has to be noted
    // now to tell that case from a service destroyed later.
    const bool owned = !self.expired();
    request->SetCompleteCallback([this, self, owned, weakHandle, callback = std::move(onConfigsRetrieved)](Request& r) {
        if (owned && self.expired())
            return;
        OnConfigsRetreived(r, weakHandle.lock(), callback);
    });
    // The request can fail inside this call, so its completion callback must be set by now, and
    // the caller's callback may run before the handle is returned.
    m_requestManager->SendRequest(request);
    return handle;
}

void RemoteConfigService::OnConfigsRetreived(Request& request, std::shared_ptr<Operation> handle,
                                             ConfigsCallback callback)
{
    const JsonValue* resources =
        request.IsSuccessful() && request.ResponseData() ? request.ResponseData()->Find("resources") : nullptr;
    if (resources == nullptr || !resources->IsList())
    {
        if (handle)
            handle->Complete(false);
        if (callback)
            callback(false);
        return;
    }

    ResourceMap loaded;
    JsonList offlineCopy;
    for (const JsonValue& element : resources->AsList())
    {
        if (!element.IsDictionary())
            continue;
        const JsonValue* name = element.AsDictionary().Find("resource_name");
        if (name == nullptr || !name->IsString())
            continue;
        // Reusing the held object lets an unchanged payload keep its finished download; a new
        // object would fetch it again.
        std::shared_ptr<RemoteConfigResource> resource = GetResource(name->AsString());
        if (resource == nullptr)
            resource = std::make_shared<RemoteConfigResource>();
        if (!resource->LoadFromDataTree(element.AsDictionary(), true))
            continue;
        // The stored copy is taken before the move below empties the pointer.
        offlineCopy.emplace_back(resource->ToDataTree());
        PutResource(loaded, std::move(resource));
    }

    try
    {
        KeyValueStorage::SetValue(c_offlineResourcesKey, JSON::Serialise(JsonValue(std::move(offlineCopy)), false, true));
        KeyValueStorage::Flush();
    }
    catch (const std::exception& error)
    {
        // The refresh still counts: only the copy for the next offline start is missing.
        Log::Error(LogID::ORVANE, "Remote config could not be stored: {0}", error.what());
    }

    // Swapped in before the downloads start, because both the download loop and the settled check
    // read m_resources.
    m_resources = std::move(loaded);
    DownloadConfigPayloads(true, std::move(handle), std::move(callback));
}

std::shared_ptr<RemoteConfigService::Operation> RemoteConfigService::DownloadConfigPayloads(
    ConfigsCallback onPayloadsRetrieved)
{
    auto handle = std::make_shared<Operation>(nullptr);
    DownloadConfigPayloads(false, handle, std::move(onPayloadsRetrieved));
    return handle;
}

void RemoteConfigService::DownloadConfigPayloads(bool online, std::shared_ptr<Operation> handle,
                                                 ConfigsCallback callback)
{
    std::weak_ptr<RemoteConfigService> self = weak_from_this();
    const bool owned = !self.expired();
    // A copy: a download that finishes at once may not change what is walked.
    const ResourceMap resources = m_resources;
    for (const auto& resource : resources)
        resource->DownloadPayload(false, [this, self, owned, online, handle, callback] {
            if (owned && self.expired())
                return;
            CheckLoadedStateAndNotify(online, handle, callback);
        });
    // Resources with nothing to download never call back, so without this check a list made up of
    // them would never report.
    CheckLoadedStateAndNotify(online, handle, callback);
}

void RemoteConfigService::CheckLoadedStateAndNotify(bool online, const std::shared_ptr<Operation>& handle,
                                                    const ConfigsCallback& callback)
{
    if (m_configPayloadsLoaded)
        return;
    // An empty list counts as settled and successful. Downloaded, Error and Pending together still
    // wait; Downloaded, Error and None settle and report false.
    bool settled = true;
    bool failed = false;
    for (const auto& resource : m_resources)
    {
        const PayloadState state = resource->PayloadLoadedState();
        settled = settled && state != PayloadState::Pending;
        failed = failed || state == PayloadState::Error;
    }
    if (!settled)
        return;
    if (online)
        m_configUpdated = true;
    // Set before reporting, so a check triggered from within the callback returns early and the
    // callback already sees the payloads as loaded.
    m_configPayloadsLoaded = true;
    if (handle)
        handle->Complete(!failed);
    if (callback)
        callback(!failed);
}

}  // namespace Tarnby::Orvane::Services
