#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/OnlineService.h"
#include "core/json/JsonValue.h"
#include "engine/Event.h"

namespace Tarnby::Orvane::Services {

class PrivateUserStateService;
class UserService;

/// Packages the private user state with the current user's sign-in methods into one cloud record
/// and hands it to WriteToCloud(jsonData), an empty hook for a subclass; reads a conflicting cloud
/// profile back for resolution. The record carries sign-in tokens: a subclass that stores or
/// sends it must treat it as a credential. Not in the default service list.
class CloudSaveService : public OnlineService
{
public:
    static constexpr std::string_view ProfileKey = "__PROFILE";
    static constexpr std::string_view UserStateKey = "key";
    static constexpr std::string_view UserData = "data";
    static constexpr std::string_view UserVersion = "version";
    static constexpr std::string_view UserAuth = "auth";
    static constexpr std::string_view UserAuthType = "type";
    static constexpr std::string_view UserAuthID = "id";
    static constexpr std::string_view UserAuthToken = "token";

    enum class ResolveChoice : std::int32_t
    {
        Client = 0,
        Server = 1,
        Cloud = 2,
    };

    class Profile
    {
    public:
        Profile(std::string key, std::int32_t version, JsonDictionary data)
            : m_key(std::move(key)), m_version(version), m_data(std::move(data))
        {
        }
        const std::string& Key() const { return m_key; }
        std::int32_t Version() const { return m_version; }
        const JsonDictionary& Data() const { return m_data; }

    private:
        std::string m_key;
        std::int32_t m_version = 0;
        JsonDictionary m_data;
    };

    static std::shared_ptr<CloudSaveService> CreateService();

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// Written into every record.
    std::int32_t Version() const { return m_version; }
    void SetVersion(std::int32_t version) { m_version = version; }
    /// None until a conflicting profile was read.
    const std::shared_ptr<Profile>& ConflictedProfile() const { return m_conflictedProfile; }
    bool HasConflict() const { return m_conflictedProfile != nullptr; }

    /// The private user state's local version and document; nothing without that service.
    void WriteToCloud();
    void WriteToCloud(const std::string& userStateKey, const JsonDictionary& data);
    /// Does nothing here. An override hides the other overloads: add `using CloudSaveService::WriteToCloud;`.
    virtual void WriteToCloud(const std::string& jsonData);

    /// Reads a conflicting profile text stored under `key`; anything but a readable "__PROFILE"
    /// record is ignored.
    void OnCloudDataConflicted(std::string_view key, std::string_view data);
    virtual void OnCloudDataConflicted(const std::shared_ptr<Profile>& profile);
    /// Writes the conflicted profile back and forgets it.
    void ResolveWithCloud();

    engine::Event<const std::shared_ptr<Profile>&> OnConflict;

private:
    /// "key", "version", "data", then "auth" with one entry per sign-in method of the current user.
    std::string BuildCloudRecord(const std::string& userStateKey, const JsonDictionary& data) const;

    std::int32_t m_version = 0;
    std::shared_ptr<Profile> m_conflictedProfile;
    std::shared_ptr<PrivateUserStateService> m_privateUserStateService;
    std::shared_ptr<UserService> m_userService;
};

}  // namespace Tarnby::Orvane::Services
