#include "backend/RemoteConfigResource.h"

#include "backend/CoreObjectManager.h"
#include "backend/Helpers.h"
#include "backend/LogID.h"
#include "backend/WWWDownloader.h"
#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "core/util/StringUtils.h"
#include "engine/content/BundleDownload.h"

namespace Tarnby::Orvane::Services {

namespace {

bool EndsWith(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

}  // namespace

const char* ToString(ResourceState state)
{
    switch (state)
    {
    case ResourceState::NotInitialised: return "NotInitialised";
    case ResourceState::LoadedOffline: return "LoadedOffline";
    case ResourceState::LoadedOnline: return "LoadedOnline";
    }
    return "NotInitialised";
}

const char* ToString(PayloadState state)
{
    switch (state)
    {
    case PayloadState::None: return "None";
    case PayloadState::Pending: return "Pending";
    case PayloadState::Error: return "Error";
    case PayloadState::Downloaded: return "Downloaded";
    }
    return "None";
}

void RemoteConfigResource::SetPayload(std::shared_ptr<engine::content::BundleDownload> payload)
{
    m_payload = std::move(payload);
    m_payloadFailedToStart = false;
}

PayloadState RemoteConfigResource::PayloadLoadedState() const
{
    if (!m_payloadData)
        return PayloadState::None;
    if (m_payload == nullptr)
        return m_payloadFailedToStart ? PayloadState::Error : PayloadState::Pending;
    if (!m_payload->Error().empty())
        return PayloadState::Error;
    return m_payload->IsDone() ? PayloadState::Downloaded : PayloadState::Pending;
}

std::string RemoteConfigResource::GetResourceValue(std::string_view key, const std::string& defaultSetting) const
{
    for (const auto& [name, value] : m_kvpData)
        if (name == key)
            return value;
    return defaultSetting;
}

void RemoteConfigResource::DownloadPayload(bool force, DownloadFinished onDownloadFinished)
{
    if (!force)
    {
        if (!m_payloadData)
            return;
        if (m_payload != nullptr && m_payload->Error().empty())
            return;
    }
    if (!m_payloadData)
        return;
    if (EndsWith(m_payloadData->URL(), ".zip"))
    {
        m_payloadData.reset();
        SetPayload(nullptr);
        return;
    }
    WWWDownloader* downloader = CoreObjectManager::Downloader();
    if (downloader == nullptr)
    {
        Log::Error(LogID::ORVANE, "[DownloadPayload]: no payload downloader for {0}", m_payloadData->Alias());
        m_payload.reset();
        m_payloadFailedToStart = true;
        if (onDownloadFinished)
            onDownloadFinished();
        return;
    }
    std::weak_ptr<RemoteConfigResource> self = weak_from_this();
    m_payload.reset();
    // Refused at once when there is no address: mark it before the callback checks the state.
    m_payloadFailedToStart = true;
    std::shared_ptr<engine::content::BundleDownload> download = downloader->DownloadPayload(
        *m_payloadData, self, [callback = std::move(onDownloadFinished)](const std::any&, engine::content::BundleDownload*) {
            if (callback)
                callback();
        });
    if (download != nullptr)
        SetPayload(std::move(download));
}

bool RemoteConfigResource::LoadFromDataTree(const JsonDictionary& dataTree, bool online)
{
    std::string version;
    std::string name;
    if (!Helpers::TryGetTypedValue<std::string>(dataTree, "resource_version", version) ||
        !Helpers::TryGetTypedValue<std::string>(dataTree, "resource_name", name))
        return false;
    m_version = std::move(version);
    m_name = std::move(name);
    if (const JsonValue* keyValues = dataTree.Find("key_values"); keyValues != nullptr && keyValues->IsDictionary())
    {
        m_kvpData.clear();
        for (const auto& [key, value] : keyValues->AsDictionary())
            if (value.IsString())
                m_kvpData.emplace_back(key, value.AsString());
    }
    m_resourceState = online ? ResourceState::LoadedOnline : ResourceState::LoadedOffline;

    std::optional<Services::PayloadDescription> description;
    if (const JsonValue* payload = dataTree.Find("payload"); payload != nullptr && payload->IsDictionary())
        description = PayloadDescription::CreateFromDataTree(payload->AsDictionary());
    // The same content at the same address keeps what was fetched; content that moved is fetched
    // from where it is now (the held address may no longer answer).
    if (description && m_payloadData && m_payloadData->Hash() == description->Hash() &&
        m_payloadData->CRC() == description->CRC() && m_payloadData->URL() == description->URL())
        return true;
    m_payloadData = std::move(description);
    SetPayload(nullptr);
    return true;
}

JsonDictionary RemoteConfigResource::ToDataTree() const
{
    JsonDictionary tree;
    tree.Set("resource_name", m_name);
    tree.Set("resource_version", m_version);
    JsonDictionary keyValues;
    for (const auto& [key, value] : m_kvpData)
        keyValues.Set(key, value);
    tree.Set("key_values", std::move(keyValues));
    if (m_payloadData)
        tree.Set("payload", m_payloadData->ToDataTree());
    return tree;
}

std::string RemoteConfigResource::ToString() const
{
    JsonDictionary keyValues;
    for (const auto& [key, value] : m_kvpData)
        keyValues.Set(key, value);
    return StringUtils::Format(
        "[RemoteConfigResource: Name={0}, Version={1}, State={2}, ResourceData={3}, PayloadDescription={4}]", m_name,
        m_version, Services::ToString(m_resourceState), JSON::Serialise(JsonValue(std::move(keyValues)), false, true),
        m_payloadData ? m_payloadData->ToString() : std::string());
}

}  // namespace Tarnby::Orvane::Services
