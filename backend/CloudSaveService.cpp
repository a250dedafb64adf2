#include "backend/CloudSaveService.h"

#include <exception>

#include "backend/Helpers.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/LogID.h"
#include "backend/PrivateUserStateService.h"
#include "backend/UserService.h"
#include "core/json/Json.h"
#include "core/logging/Log.h"

namespace Tarnby::Orvane::Services {

namespace {

JsonValue OptionalText(const std::optional<std::string>& text) { return text ? JsonValue(*text) : JsonValue(); }

}  // namespace

std::shared_ptr<CloudSaveService> CloudSaveService::CreateService() { return std::make_shared<CloudSaveService>(); }

void CloudSaveService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_privateUserStateService = serviceManager.GetServiceShared<PrivateUserStateService>();
    m_userService = serviceManager.GetServiceShared<UserService>();
}

void CloudSaveService::WriteToCloud()
{
    if (m_privateUserStateService == nullptr)
        return;
    WriteToCloud(m_privateUserStateService->LocalDataKey(), m_privateUserStateService->LocalData());
}

std::string CloudSaveService::BuildCloudRecord(const std::string& userStateKey, const JsonDictionary& data) const
{
    JsonList auth;
    if (const std::shared_ptr<User> user = m_userService ? m_userService->CurrentUser() : nullptr)
        for (const std::shared_ptr<UserAuthService>& method : user->AllAuthServices())
        {
            if (method == nullptr)
                continue;
            JsonDictionary entry;
            entry.Set(UserAuthType, OptionalText(method->Type()));
            entry.Set(UserAuthID, OptionalText(method->ID()));
            entry.Set(UserAuthToken, OptionalText(method->Token()));
            auth.emplace_back(std::move(entry));
        }
    JsonDictionary record;
    record.Set(UserStateKey, userStateKey);
    record.Set(UserVersion, m_version);
    record.Set(UserData, data);
    record.Set(UserAuth, std::move(auth));
    return JSON::Serialise(JsonValue(std::move(record)), false, false);
}

void CloudSaveService::WriteToCloud(const std::string& userStateKey, const JsonDictionary& data)
{
    WriteToCloud(BuildCloudRecord(userStateKey, data));
}

void CloudSaveService::WriteToCloud(const std::string& /*jsonData*/) {}

void CloudSaveService::OnCloudDataConflicted(std::string_view key, std::string_view data)
{
    if (key != ProfileKey)
        return;
    JsonValue parsed;
    try
    {
        parsed = JSON::Deserialise(data);
    }
    catch (const std::exception&)
    {
        return;
    }
    if (!parsed.IsDictionary())
        return;
    const JsonDictionary& tree = parsed.AsDictionary();
    std::string profileKey;
    std::int64_t version = 0;
    JsonDictionary profileData;
    if (!Helpers::TryGetTypedValue(tree, UserStateKey, profileKey) || !Helpers::TryGetTypedValue(tree, UserVersion, version) ||
        !Helpers::TryGetTypedValue(tree, UserData, profileData))
        return;
    // Read as 64-bit, kept in 32: larger values wrap.
    const auto version32 = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(version)));
    m_conflictedProfile = std::make_shared<Profile>(std::move(profileKey), version32, std::move(profileData));
    const std::shared_ptr<Profile> profile = m_conflictedProfile;
    OnCloudDataConflicted(profile);
    OnConflict.Raise(profile);
}

void CloudSaveService::OnCloudDataConflicted(const std::shared_ptr<Profile>& /*profile*/) {}

void CloudSaveService::ResolveWithCloud()
{
    if (m_conflictedProfile == nullptr)
    {
        Log::Warning(LogID::ORVANE, "No conflicted profile");
        return;
    }
    const std::shared_ptr<Profile> profile = m_conflictedProfile;
    WriteToCloud(profile->Key(), profile->Data());
    m_conflictedProfile.reset();
}

}  // namespace Tarnby::Orvane::Services
