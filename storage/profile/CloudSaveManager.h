#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/json/JsonValue.h"
#include "core/singletons/ComponentSingleton.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "storage/SaveManagerLinks.h"

namespace Tarnby::Orvane {
class User;
}

/// Owns the player profile: the device copy (`LocalProfile`, stored under "DWK:up" in the
/// key-value store) and, during a conflict check, the backend's copy (`ServerProfile`, the member
/// "DWK:up" of the private user state). It also checks at sign-in whether the backend holds a
/// different save, asks the player to choose through the "ProfileConflictPopup" popup, applies the
/// choice and pushes the save to the cloud. One live instance, found through the singleton
/// registry; the managers above it are reached through CloudSaveLinks.h and skipped while missing.
/// Main thread only.
class CloudSaveManager : public ComponentSingleton, public ISaveProfile
{
public:
    /// A small typed key-value record of settings and counters. Every written copy holds the two
    /// sign-in tokens only in the credential store's protected form; in memory they are plain.
    class Profile
    {
    public:
        // A stored value: bool, int32, int64, float, text, or colour.
        using Value = std::variant<bool, std::int32_t, std::int64_t, float, std::string, engine::Color>;
        /// Keys in the order they first went in.
        using Map = std::vector<std::pair<std::string, Value>>;

        static constexpr std::string_view OrvaneIDKey = "orvaneid";
        static constexpr std::string_view OrvaneAuthTypeKey = "orvane_auth_type";
        static constexpr std::string_view OrvaneAuthIDKey = "orvane_auth_id";
        static constexpr std::string_view OrvaneAuthTokenKey = "orvane_auth_token";
        static constexpr std::string_view OrvaneGuidAuthTypeKey = "orvane_guid_auth_type";
        static constexpr std::string_view OrvaneGuidAuthIDKey = "orvane_guid_auth_id";
        static constexpr std::string_view OrvaneGuidAuthTokenKey = "orvane_guid_auth_token";
        /// What ToString shows in place of a token.
        static constexpr std::string_view MASK = "****";

        /// Backend figures of a profile; nothing in the game fills them.
        class ProfileMetadata
        {
        public:
            std::int32_t PremiumCurrency = 0;
            std::int32_t SoftCurrency = 0;
            std::int32_t MatchCount = 0;
            std::int32_t TrainingPoints = 0;
            bool IsNewProfile() const { return MatchCount == 0; }
            /// "wallet" {"pc","sc","tp"} and "match_count", each only when present and numeric.
            void SetData(const JsonDictionary& data);
        };

        /// An empty map for that backend user.
        explicit Profile(std::int64_t orvaneID);
        /// The stored JSON text: an object becomes the map (protected tokens decrypted; one that
        /// does not decrypt is left out), anything else an empty map. The id is "orvaneid" when it
        /// reads as an int64, else none.
        /// `fromCloud`: the cloud's copy, whose tokens another device may have protected.
        explicit Profile(std::string_view serialisedProfile, bool fromCloud = false);

        /// The profile of a backend user: its id and its primary and first "guid" sign-ins. With
        /// no user given, the backend client's current user; none when there is no authenticated
        /// current user.
        static std::unique_ptr<Profile> GetCurrentProfile(std::shared_ptr<Tarnby::Orvane::User> u = nullptr);

        bool GetBool(std::string_view key) const;              // false when missing
        std::int32_t GetInt(std::string_view key) const;       // 0 when missing
        std::int64_t GetLong(std::string_view key) const;      // 0 when missing
        float GetFloat(std::string_view key) const;            // 0 when missing
        std::optional<std::string> GetString(std::string_view key) const;  // nullopt when missing
        void Set(std::string_view key, Value value);           // in memory until SaveLocalProfile
        std::int64_t OrvaneID() const;
        bool IsValid() const;

        /// The value under the key, or null; valid until the map changes.
        const Value* Find(std::string_view key) const;
        const Map& GetDeserialisedProfile() const { return m_deserialisedProfile; }
        /// The JSON text as stored: tokens in their protected form (left out when they cannot be
        /// protected).
        std::string SerialisedProfile() const;
        /// Rebuilds the backend user of the identity entries, or none without a complete primary.
        std::shared_ptr<Tarnby::Orvane::User> GetUser() const;
        /// The id and the map's JSON text with the tokens masked.
        std::string ToString() const;

        /// Profiles are equal when they belong to the same backend user.
        bool Equals(const Profile& other) const { return OrvaneID() == other.OrvaneID(); }
        friend bool operator==(const Profile& a, const Profile& b) { return a.Equals(b); }
        /// Both none, or both present and equal.
        static bool Equals(const Profile* a, const Profile* b);

        static std::string CurrentSystemLanguage() { return {}; }
        /// A value's text: "True"/"False", invariant numbers, a colour as "RGBA(r, g, b, a)".
        static std::string ValueText(const Value& value);

        ProfileMetadata Metadata;
        std::any AdditionalData;

    private:
        JsonDictionary ToJson(bool maskTokens) const;

        Map m_deserialisedProfile;
        std::optional<std::int64_t> m_orvaneID;
        // The stored text of the entries as they stand; every save asks for it, few change them.
        // Never kept while a token is held: its protected form is made fresh each time.
        mutable std::optional<std::string> m_serialised;
    };

    enum class State : std::int32_t
    {
        WaitingForAuth = 0,
        Ready = 1,
        Cleanup = 2,
    };

    /// The texts that mean "no stored profile".
    static constexpr std::string_view EMPTY_PROFILE_TEXT = "{  }";
    static constexpr std::string_view PROFILE_KEY = "DWK:up";
    static constexpr std::string_view USER_STATE_KEY = "DWK:us";
    static constexpr std::string_view CONFLICT_POPUP = "ProfileConflictPopup";
    static constexpr std::string_view NO_CLOUD_SAVE_POPUP = "noCloudSaveDetectedPopup";
    /// Store key of the account that made the last choice, as decimal text.
    static constexpr std::string_view LAST_ORVANE_ID_KEY = "last_orvane_id";
    static constexpr std::string_view CHOICE_SERVER = "server";
    static constexpr std::string_view CHOICE_LOCAL = "local";

    /// Raised after a profile choice has been applied.
    static engine::Event<> m_onServerProfileChosen;
    /// Nothing raises it.
    engine::Event<const Profile*> OnCloudConflictResolved;

    State CurrentState() const { return m_currentState; }
    virtual bool IsFacebookConnected() { return false; }
    /// Runs when the component starts.
    virtual void Initialise() { m_currentState = State::WaitingForAuth; }
    void OnServiceReady(bool success)
    {
        if (success)
            m_currentState = State::Ready;
    }
    /// Waits one frame.
    virtual engine::Routine Load();

    /// The pull at sign-in: for any account but an anonymous "guid" one, loads the backend's
    /// profile and requests the conflict popup when the saves differ; otherwise hides the loading
    /// screen.
    void OnOrvaneLogin() override;
    /// The backend's "DWK:us" differs from the device's in cash, premium currency or team matches
    /// played. No backend state (or one that is no object) is no conflict, and shows
    /// "noCloudSaveDetectedPopup" when cloud saves are on and the new-user flow is past step 5.
    /// Any error in the test is no conflict.
    bool HasConflict();
    bool ShouldShowConflictPopup() { return HasConflict() && !m_popupActive; }
    /// On a conflict and with no request or popup open: marks the popup active and opens it once
    /// no other popup is visible.
    virtual void ShowConflictPopup();
    /// The popup calls it when it goes; a new request may follow.
    void ConflictPopupClosed() { m_popupActive = false; }
    bool PopupActive() const { return m_popupActive; }

    /// Applies the player's choice, "server" or "local": the server copy restores every record
    /// first; then the account id is noted, the profile saved, the save pushed, the team strip and
    /// inbox reloaded, and m_onServerProfileChosen raised. An error ends the sequence at that step.
    /// False when the restore failed: nothing further happens, so the cloud copy is not overwritten.
    bool ChooseProfile(std::string_view profile);
    virtual void OnCloudProfileChosen(const Profile* profile) { (void)profile; }
    virtual void ShowUI() {}
    void ClearCachedProfiles() {}
    void Log(std::string_view text) { (void)text; }

    /// The cloud push: when cloud saves are on for the account (the player state's flag, or a
    /// social sign-in) and path 0 of the new-user flow is past step 5, saves every record into the
    /// private user state and synchronises it. True when it pushed.
    static bool CheckForCloudSync();
    /// The private user state's member as text (a JSON string as it stands, other JSON as text),
    /// or none when it or the service is absent.
    static std::optional<std::string> CloudMemberText(std::string_view key);

    /// The live instance (found through the singleton registry), or null.
    static CloudSaveManager* Instance();

    /// The device copy, or null until LoadLocalProfile ran for a signed-in backend user.
    Profile* LocalProfile();
    const Profile* LocalProfile() const;
    void SetLocalProfile(std::unique_ptr<Profile> profile) { m_localProfile = std::move(profile); }
    /// The backend copy of the last conflict check, or null.
    Profile* ServerProfile() { return m_serverProfile.get(); }
    const Profile* ServerProfile() const { return m_serverProfile.get(); }
    void SetServerProfile(std::unique_ptr<Profile> profile) { m_serverProfile = std::move(profile); }

    /// For the current backend user: the stored "DWK:up" values over the defaults. Without a
    /// current user nothing changes.
    void LoadLocalProfile() override;   // ISaveProfile
    void SaveLocalProfile() override;   // ISaveProfile: stores "DWK:up", flushes the store
    /// The local profile's text as the private user state's "DWK:up".
    void SaveServerProfile() override;
    bool HasLocalProfile() const override { return m_localProfile != nullptr; }
    bool GetLocalProfileBool(std::string_view key) const override;

    /// The private user state's "DWK:up" into ServerProfile; nothing when it is absent or empty.
    void LoadServerProfileForConflict();
    /// As LoadServerProfileForConflict, into LocalProfile.
    void LoadServerProfile();

    /// The profile's keys, and position for position their defaults.
    void FillDefaultKeyValues();
    void FillDefaultValues();
    const std::vector<std::string>& StoredKeys() const { return m_storedKeys; }
    const std::vector<Profile::Value>& DefaultValues() const { return m_defaultValues; }
    /// A stored member as the key at position `id` keeps it: the strip colours as read, the dirty
    /// flag as a bool, anything else as its text.
    Profile::Value GetValueType(std::size_t id, const JsonValue& obj) const;

    /// The profile's key list and defaults (101 entries, in stored order).
    static const std::vector<std::string>& ProfileKeys();
    static const std::vector<Profile::Value>& ProfileDefaults();

protected:
    void Start() override;

private:
    engine::Routine ShowPopupWhenFree();
    std::unique_ptr<Profile> ReadServerProfile();
    /// Every list key from the stored members, or its default when missing or empty ("orvaneid"
    /// takes `orvaneID`).
    void ApplyStoredValues(Profile& profile, const JsonDictionary* stored, std::int64_t orvaneID) const;

    std::unique_ptr<Profile> m_localProfile;
    std::unique_ptr<Profile> m_serverProfile;
    std::vector<std::string> m_storedKeys;
    std::vector<Profile::Value> m_defaultValues;
    State m_currentState = State::WaitingForAuth;
    bool m_popupActive = false;
};
