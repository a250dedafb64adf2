/*
 * Keeps the player's profile on the device and in the backend's private user state, and settles
 * differences between the two saves. Both profiles are read through one table of keys and
 * defaults. After a login the server profile is read and the server's player state is compared
 * with the local one; a difference leads to a popup, and the answer arrives in ChooseProfile. That
 * call restores the server save if asked, saves the profile and pushes the result through
 * CheckForCloudSync. Other managers are looked up at each use, and a missing one mostly just skips
 * its step.
 */
#include "storage/profile/CloudSaveManager.h"

#include <cstdio>
#include <exception>

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/PrivateUserStateService.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "store/KeyValueStorage.h"
#include "storage/SaveManager.h"
#include "store/SaveRecord.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveLinks.h"
#include "storage/profile/ZUNPlayerProfileConstants.h"

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Orvane::Services::PrivateUserStateService;
using Tarnby::Orvane::Services::UserService;
using Profile = CloudSaveManager::Profile;
using K = ZUNPlayerProfileConstants;

namespace {

// The default's type matters as well as its value: it is the type the profile holds when the key
// is not stored.
struct KeyDefault
{
    std::string m_key;
    Profile::Value m_default;
};

// The order of the rows is the order in which keys are applied, and it pairs keys with defaults by
// position. Integers are written as std::int32_t{...} so that the variant picks that alternative.
std::vector<KeyDefault> BuildTable()
{
    std::vector<KeyDefault> table = {
        {std::string(K::PLAYER_PROFILE_VERSION_NAME), K::PLAYER_PROFILE_VERSION},
        {std::string(K::PLAYER_PROFILE_LANGUAGE_SELECTION), std::string("Todo: defaultLanguage?")},
        {std::string(K::PLAYER_PROFILE_MUSIC_MUTE), K::PLAYER_PROFILE_MUSIC_MUTE_DEFAULT},
        {std::string(K::PLAYER_PROFILE_SOUNDFX_MUTE), K::PLAYER_PROFILE_SOUNDFX_MUTE_DEFAULT},
        {std::string(K::PLAYER_PROFILE_MONEY), K::DEFAULT_PLAYER_PROFILE_MONEY},
        {std::string(K::PLAYER_PROFILE_PREMIUM_MONEY), K::DEFAULT_PLAYER_PROFILE_PREMIUM_MONEY},
        {std::string(K::PLAYER_PROFILE_MATCHES_PLAYED), K::DEFAULT_PLAYER_PROFILE_MATCHES_PLAYED},
        {std::string(K::PLAYER_PROFILE_NEW_USER_FLOW_COMPLETE), K::DEFAULT_PLAYER_NEW_USER_FLOW_COMPLETE},
        {std::string(K::PLAYER_PROFILE_NEW_USER_FLOW_STAGE), K::DEFAULT_PLAYER_NEW_USER_FLOW_STAGE},
        {std::string(K::PLAYER_PROFILE_FRIENDS_INVITED), K::DEFAULT_PLAYER_INVITED_FRIENDS},
        {std::string(K::PLAYER_PROFILE_RATE_GAME_DISABLED), K::DEFUALT_RATE_GAME_DISABLED},
        {std::string(K::PLAYER_PROFILE_CONTROL_TYPE), K::DEFAULT_CONTROL_TYPE},
        {std::string(K::PLAYER_PROFILE_CONTROLS_FLIPPED), K::DEFAULT_CONTROL_FLIPPED},
        {std::string(K::PLAYER_PROFILE_MONEY_MULTIPLIER), K::DEFAULT_MONEY_MULTIPLIER},
        {std::string(K::PLAYER_PROFILE_SESSIONS_COUNT), K::DEFAULT_SESSIONS_COUNT},
        {std::string(K::PLAYER_PROFILE_XPROMO_LAST_ID), K::DEFAULT_XPROMO_LAST_ID},
        {std::string(K::PLAYER_PROFILE_XPROMO_LAST_DATE), K::DEFAULT_XPROMO_LAST_DATE},
        {std::string(K::PLAYER_PROFILE_ADVERTISING_DISABLED), K::DEFAULT_ADVERTISING_DISABLED},
        {std::string(K::PLAYER_PROFILE_VIDEO_AD_VIEWS), K::DEFAULT_VIDEO_AD_VIEW_COUNT},
        {std::string(K::PLAYER_PROFILE_VIDEO_AD_LAST_RESET_DATE), K::DEFAULT_VIDEO_AD_LAST_RESET_DATE},
        {std::string(K::PLAYER_PROFILE_INTERSTITIAL_AD_VIEWS), K::DEFAULT_INTERSTITIAL_AD_VIEW_COUNT},
        {std::string(K::PLAYER_PROFILE_INTERSTITIAL_AD_LAST_RESET_DATE), K::DEFAULT_INTERSTITIAL_AD_LAST_RESET_DATE},
        {std::string(K::PROFILE_TEAM_STRIP_COLOUR_PRIMARY), engine::Color(190.0f, 25.0f, 10.0f, 1.0f)},
        {std::string(K::PROFILE_TEAM_STRIP_COLOUR_SECONDARY), engine::Color(250.0f, 230.0f, 220.0f, 1.0f)},
        {std::string(K::SELL_SORT), std::int32_t{5}},
        {std::string(K::FEED_SORT), std::int32_t{2}},
        {std::string(K::TEAM_SORT), std::int32_t{0}},
        {std::string(K::EVOLVE_SORT), std::int32_t{2}},
        {std::string(K::PLAYERS_SELECT_SORT), std::int32_t{0}},
        {std::string(K::MERGE_MENU_SORT), std::int32_t{6}},
        {std::string(K::SELL_SORT_DIRECTION), std::int32_t{1}},
        {std::string(K::FEED_SORT_DIRECTION), std::int32_t{1}},
        {std::string(K::TEAM_SORT_DIRECTION), std::int32_t{1}},
        {std::string(K::EVOLVE_SORT_DIRECTION), std::int32_t{1}},
        {std::string(K::PLAYERS_SELECT_SORT_DIRECTION), std::int32_t{1}},
        {std::string(K::MERGE_MENU_SORT_DIRECTION), std::int32_t{1}},
        {std::string(K::PLAYER_TEAM_NAME), std::string()},
        {std::string(K::PLAYER_TEAM_NAME_VALIDATED), std::string()},
        {std::string(K::PLAYER_TEAM_NAME_DIRTY), false},
        {std::string(K::CARDS_OWNED), std::string()},
        {std::string(K::TOURNAMENTS_FINISHED_TIER_1), std::int32_t{0}},
        {std::string(K::TOURNAMENTS_FINISHED_TIER_2), std::int32_t{0}},
        {std::string(K::TOURNAMENTS_FINISHED_TIER_3), std::int32_t{0}},
        {std::string(K::CHAMPION_DRAFT_CONSECUTIVE_DUPS_KEY), std::int32_t{0}},
        {std::string(K::CHAMPION_DRAFT_MAX_CONSECUTIVE_DUPS_KEY), std::int32_t{1}},
        {std::string(K::AD_ID_TRACKING), std::string()},
        {std::string(K::GALLERY_CARDS), std::string()},
    };
    // One key per slot, with the index padded to two digits, so slot 3 is "last_drafted_card_03".
    // The buffer has room for the 18-character prefix, the digits and the terminator.
    for (int i = 0; i < K::LAST_DRAFTED_CARD_COUNT; ++i) {
        char key[32];
        std::snprintf(key, sizeof(key), "last_drafted_card_%02d", i);
        table.push_back({key, std::int32_t{-1}});
    }
    table.push_back({std::string(K::GAME_LOST_TIP_ID), std::int32_t{1}});
    table.push_back({std::string(K::NUM_CARDS_DRAFTED_KEY), std::int32_t{0}});
    table.push_back({std::string(K::SHOW_RING_INFO_BADGE), std::int32_t{1}});
    // The signed-in user's id replaces it at every load.
    table.push_back({std::string(Profile::OrvaneIDKey), std::string()});
    return table;
}

// Built on first use and then shared, so it does not depend on the order in which static objects
// are initialised.
const std::vector<KeyDefault>& Table()
{
    static const std::vector<KeyDefault> table = BuildTable();
    return table;
}

PrivateUserStateService* FindPrivateUserState()
{
    auto* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    return services ? services->GetService<PrivateUserStateService>() : nullptr;
}

UserService* FindUserService()
{
    auto* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    return services ? services->GetService<UserService>() : nullptr;
}

template <class T>
T* Find()
{
    return SingletonsManager::p_instance()->GetSingleton<T>().Get();
}

// Cloud saves are on for the account: the player state's flag, or (for the push) a social
// sign-in, or (for the conflict test) an authenticated login.
bool CloudSavesOn(bool forPush)
{
    // The player state's own flag settles it alone; the server manager is asked only when the flag
    // is off or no state is live. With neither available the answer is no.
    const UserState* state = PlayerStateServices::FindUserState();
    if (state && state->GUIDCloudSavesEnabled())
        return true;
    const ICloudSaveServerManager* server = Find<ICloudSaveServerManager>();
    return server && (forPush ? server->IsUserSociallyAuthenticated() : server->LoginAuthenticated());
}

// Progress in slot 0 must be above 5, so 5 is still too early and 6 is enough. Without a player
// state the answer is no.
bool PastFirstSteps()
{
    const UserState* state = PlayerStateServices::FindUserState();
    return state && state->GetNUFPathProgress(0) > 5;
}

// A member's text as a record reads it; null reads as empty.
std::string MemberText(const JsonValue& value)
{
    return value.IsNull() ? std::string() : SaveRecord::ValueText(value);
}

}  // namespace

// Gives callers text to parse, whichever way the member is held: a string comes back as it is, and
// another kind is serialised to JSON first. A missing service, a missing member and a null all
// give std::nullopt.
std::optional<std::string> CloudSaveManager::CloudMemberText(std::string_view key)
{
    PrivateUserStateService* service = FindPrivateUserState();
    if (!service)
        return std::nullopt;
    const std::optional<JsonValue> value = service->GetUserStateData(key);
    if (!value || value->IsNull())
        return std::nullopt;
    return value->IsString() ? value->AsString() : JSON::Serialise(*value, false, true);
}

// Same length and order as ProfileDefaults, since both are drawn from the one table; index i names
// the same row in each.
const std::vector<std::string>& CloudSaveManager::ProfileKeys()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> list;
        for (const KeyDefault& entry : Table())
            list.push_back(entry.m_key);
        return list;
    }();
    return keys;
}

const std::vector<Profile::Value>& CloudSaveManager::ProfileDefaults()
{
    static const std::vector<Profile::Value> defaults = [] {
        std::vector<Profile::Value> list;
        for (const KeyDefault& entry : Table())
            list.push_back(entry.m_default);
        return list;
    }();
    return defaults;
}

CloudSaveManager* CloudSaveManager::Instance()
{
    return SingletonsManager::p_instance()->GetSingleton<CloudSaveManager>().Get();
}

Profile* CloudSaveManager::LocalProfile() { return m_localProfile.get(); }

const Profile* CloudSaveManager::LocalProfile() const { return m_localProfile.get(); }

// Must be filled together with the default values before ApplyStoredValues runs, which uses one
// index for both lists.
void CloudSaveManager::FillDefaultKeyValues() { m_storedKeys = ProfileKeys(); }

void CloudSaveManager::FillDefaultValues() { m_defaultValues = ProfileDefaults(); }

// Turns a stored member into the type the profile keeps for the key at this index. Most keys
// become text, even when the JSON holds a number. An index past the end gives an empty key and so
// is read as text too.
Profile::Value CloudSaveManager::GetValueType(std::size_t id, const JsonValue& obj) const
{
    const std::string_view key = id < m_storedKeys.size() ? std::string_view(m_storedKeys[id]) : std::string_view();
    // The strip colours keep the kind found in the JSON: booleans and integers stay so, and
    // doubles narrow to float. Anything else is read as text.
    if (key == ZUNPlayerProfileConstants::PROFILE_TEAM_STRIP_COLOUR_PRIMARY ||
        key == ZUNPlayerProfileConstants::PROFILE_TEAM_STRIP_COLOUR_SECONDARY) {
        switch (obj.Kind()) {
        case EJsonKind::BOOLEAN:
            return obj.AsBool();
        case EJsonKind::INTEGER:
            return obj.AsInt64();
        case EJsonKind::DOUBLE:
            return static_cast<float>(obj.AsDouble());
        default:
            return MemberText(obj);
        }
    }
    // A null counts as not dirty. ApplyStoredValues does not pass one on, because it has already
    // put the default in its place.
    if (key == ZUNPlayerProfileConstants::PLAYER_TEAM_NAME_DIRTY)
        return !obj.IsNull() && SaveRecord::ParseBool(obj);
    return MemberText(obj);
}

// Sets every key of the table on the profile, so none is left unset. A null dictionary means that
// all keys take their defaults, and stored members not in the table are ignored.
void CloudSaveManager::ApplyStoredValues(Profile& profile, const JsonDictionary* stored, std::int64_t orvaneID) const
{
    for (std::size_t i = 0; i < m_storedKeys.size(); ++i) {
        const std::string& key = m_storedKeys[i];
        const JsonValue* member = stored ? stored->Find(key) : nullptr;
        // An absent member, a null and an empty string are treated alike: the default applies.
        if (!member || MemberText(*member).empty()) {
            // The id has no useful fixed default, so the caller's id fills the gap. A stored id
            // that is not empty is taken as it stands.
            if (key == Profile::OrvaneIDKey)
                profile.Set(key, orvaneID);
            else
                profile.Set(key, m_defaultValues[i]);
            continue;
        }
        profile.Set(key, GetValueType(i, *member));
    }
}

void CloudSaveManager::LoadLocalProfile()
{
    UserService* users = FindUserService();
    const std::shared_ptr<Tarnby::Orvane::User> user = users ? users->CurrentUser() : nullptr;
    // Without a current user nothing is loaded, and a profile from an earlier load stays in place.
    if (!user)
        return;
    m_localProfile = Profile::GetCurrentProfile(user);
    FillDefaultKeyValues();
    FillDefaultValues();

    const std::string text = KeyValueStorage::GetValue(PROFILE_KEY, std::string()).ToText();
    JsonValue parsed;
    // Both forms of an empty profile skip the parser, so a new player gets the defaults without a
    // warning.
    if (!text.empty() && text != EMPTY_PROFILE_TEXT) {
        try {
            parsed = JSON::Deserialise(text);
        } catch (const std::exception& error) {
            engine::Console::Warning(std::string("Stored profile is no JSON; defaults apply: ") + error.what());
        }
    }
    // After failed parsing, or with JSON that is not an object, the value is no dictionary; null
    // is passed and all keys fall back to their defaults.
    ApplyStoredValues(*m_localProfile, parsed.IsDictionary() ? &parsed.AsDictionary() : nullptr, user->OrvaneID());
}

// Saving before any load first loads the profile, so what is written holds the stored values and
// not a blank set. If no user is signed in there is still no profile, and only the flush happens.
void CloudSaveManager::SaveLocalProfile()
{
    if (!m_localProfile)
        LoadLocalProfile();
    if (m_localProfile) {
        std::string text = m_localProfile->SerialisedProfile();
        // An unchanged profile is not written again: it would only lengthen the journal.
        if (!KeyValueStorage::HoldsText(PROFILE_KEY, text))
            KeyValueStorage::SetValue(PROFILE_KEY, std::move(text));
    }
    // Runs even when the profile is unchanged, because other keys may be waiting; ChooseProfile
    // relies on it for the last user id.
    KeyValueStorage::Flush();
}

void CloudSaveManager::SaveServerProfile()
{
    PrivateUserStateService* service = FindPrivateUserState();
    if (!service || !m_localProfile)
        return;
    // Stored as one JSON string holding the serialised profile, not as a nested object.
    // CloudMemberText returns such a string unchanged.
    service->SetUserStateData(PROFILE_KEY, JsonValue(m_localProfile->SerialisedProfile()));
}

// Keeps the server's profile beside the local one, so that comparing does not alter the player's
// data. If nothing can be read, the previous server profile stays.
void CloudSaveManager::LoadServerProfileForConflict()
{
    if (std::unique_ptr<Profile> profile = ReadServerProfile())
        m_serverProfile = std::move(profile);
}

// Replaces the local profile in memory only; writing it to the device takes a later
// SaveLocalProfile.
void CloudSaveManager::LoadServerProfile()
{
    if (std::unique_ptr<Profile> profile = ReadServerProfile())
        m_localProfile = std::move(profile);
}

// Returns null only when the backend holds no profile text. Text that does not parse still gives a
// profile, filled with defaults, so a caller can't tell the two apart by the pointer.
std::unique_ptr<Profile> CloudSaveManager::ReadServerProfile()
{
    const std::optional<std::string> text = CloudMemberText(PROFILE_KEY);
    if (!text || text->empty())
        return nullptr;
    auto profile = std::make_unique<Profile>(*text, true);
    FillDefaultKeyValues();
    FillDefaultValues();
    JsonValue parsed;
    try {
        parsed = JSON::Deserialise(*text);
    } catch (const std::exception&) {
        // The profile's constructor has logged it; every key takes its default.
    }
    // The profile's own id stands in when its text has none; the signed-in user's id is not used
    // here.
    ApplyStoredValues(*profile, parsed.IsDictionary() ? &parsed.AsDictionary() : nullptr, profile->OrvaneID());
    return profile;
}

bool CloudSaveManager::GetLocalProfileBool(std::string_view key) const
{
    return m_localProfile && m_localProfile->GetBool(key);
}

engine::Event<> CloudSaveManager::m_onServerProfileChosen;

void CloudSaveManager::Start() { Initialise(); }

engine::Routine CloudSaveManager::Load() { co_yield engine::NextFrame; }

// Guid sign-ins leave at once, without a conflict test and without hiding the loading screen. For
// others the screen is hidden here only when there is no conflict; otherwise the popup is
// requested.
void CloudSaveManager::OnOrvaneLogin()
{
    UserService* users = FindUserService();
    const std::shared_ptr<Tarnby::Orvane::User> user = users ? users->CurrentUser() : nullptr;
    if (user && user->PrimaryAuthService() && user->PrimaryAuthService()->Type() == "guid")
        return;
    LoadServerProfileForConflict();
    if (HasConflict())
        ShowConflictPopup();
    else if (auto* app = Find<ICloudSaveAppManager>())
        app->HideGenericLoadingScreen();
}

// Compares cash, premium currency and team matches played; one difference is enough, so 500 cash
// on the server against 700 here is a conflict. It is not a pure query: it may open the popup
// about a missing cloud save. Errors count as no conflict.
bool CloudSaveManager::HasConflict()
{
    try {
        const std::optional<std::string> text = CloudMemberText(USER_STATE_KEY);
        // No text gives a null value and leads to the branch for a missing save. Malformed text
        // throws instead and so ends in the catch, without a popup.
        const JsonValue parsed = text ? JSON::Deserialise(*text) : JsonValue();
        if (parsed.IsDictionary()) {
            const UserState* state = PlayerStateServices::FindUserState();
            if (!state)
                return false;
            const JsonDictionary& server = parsed.AsDictionary();
            // All three are read before any is compared: a state lacking one is no conflict.
            const std::int64_t cash = SaveRecord::ParseLong(server.At("cash"));
            const std::int64_t premium = SaveRecord::ParseLong(server.At("premium_currency"));
            const std::int64_t matches = SaveRecord::ParseLong(server.At("team_matches_played"));
            return cash != state->GetCash() || premium != state->GetPremiumCurrency() ||
                   matches != state->GetTeamMatchesPlayed();
        }
        // Reached when the backend has no state object. The player is told only if cloud saves are
        // on, which here includes an authenticated login, and the first steps are done.
        if (CloudSavesOn(false) && PastFirstSteps()) {
            if (auto* transitions = Find<ICloudSaveTransitions>())
                transitions->ShowPopup(NO_CLOUD_SAVE_POPUP);
        }
    } catch (const std::exception& error) {
        engine::Console::Info(std::string("Cloud conflict test found no comparable save: ") + error.what());
    }
    return false;
}

void CloudSaveManager::ShowConflictPopup()
{
    if (!HasConflict() || m_popupActive)
        return;
    // Set until the popup closes, so a polling checker asks only once.
    m_popupActive = true;
    // The popup may have to wait for another one to close, so the request goes on in a coroutine
    // and this call returns at once.
    StartCoroutine(ShowPopupWhenFree());
}

// Checks once a frame until no popup is visible, then opens the conflict popup and ends. The
// transition manager is looked up again each frame, as it may go away while waiting.
engine::Routine CloudSaveManager::ShowPopupWhenFree()
{
    // A request stopped before the popup opened leaves the way free for the next one.
    struct Pending
    {
        // The coroutine's frame can be destroyed after the manager has gone, so the destructor
        // goes through a weak reference and not through this.
        engine::Ref<CloudSaveManager> m_manager;
        bool m_shown = false;
        ~Pending()
        {
            if (CloudSaveManager* manager = m_manager.Get(); manager && !m_shown)
                manager->m_popupActive = false;
        }
    } pending{engine::Ref<CloudSaveManager>(this)};

    while (true) {
        ICloudSaveTransitions* transitions = Find<ICloudSaveTransitions>();
        if (!transitions) {
            engine::Console::Warning("No transition manager: the profile conflict popup is not shown");
            // Leaving with m_shown still false lets Pending clear the active flag, so a later call
            // can try again.
            co_return;
        }
        if (!transitions->IsPopupVisible()) {
            // From here on Pending leaves the active flag set when the coroutine ends, as the open
            // popup now stands for the request.
            pending.m_shown = true;
            transitions->ShowPopup(CONFLICT_POPUP);
            co_return;
        }
        co_yield engine::NextFrame;
    }
}

// Any choice other than the server's keeps the device save. False means that the server save was
// wanted but not restored; in that case nothing is saved or pushed. Errors after the restore are
// logged, and the answer is still true.
bool CloudSaveManager::ChooseProfile(std::string_view profile)
{
    if (profile == CHOICE_SERVER) {
        bool restored = false;
        try {
            SaveManager* saves = Find<SaveManager>();
            restored = saves && saves->ReadDataServer();
        } catch (const std::exception& error) {
            engine::Console::Error(std::string("The cloud save was not restored: ") + error.what());
        }
        if (!restored) {
            engine::Console::Error("The cloud save could not be restored; the device save stays and is not pushed");
            // Leaving before the push matters: going on would send the device save over the cloud
            // save the player has just chosen.
            return false;
        }
    }
    try {
        UserService* users = FindUserService();
        const std::shared_ptr<Tarnby::Orvane::User> user = users ? users->CurrentUser() : nullptr;
        // Caught below, so without a user all the following steps are skipped together.
        if (!user)
            throw std::runtime_error("no backend user");
        // Set before SaveLocalProfile, whose flush then writes this id out as well.
        KeyValueStorage::SetValue(LAST_ORVANE_ID_KEY, std::to_string(user->OrvaneID()));
        SaveLocalProfile();
        CheckForCloudSync();
        if (auto* controller = Find<ICloudSaveDataController>())
            controller->SetUniformEquipData();
        if (auto* inbox = Find<ICloudSaveInbox>())
            inbox->LoadSavedData();
        // Raised last, so listeners find the strip and the inbox already refreshed. It is also
        // raised when the device save was chosen.
        m_onServerProfileChosen.Raise();
    } catch (const std::exception& error) {
        engine::Console::Warning(std::string("Applying the profile choice stopped: ") + error.what());
    }
    return true;
}

// True means that a push was started, not that the backend has it; the synchronisation may finish
// later. False covers a missing save manager, cloud saves being off, the first steps not being
// done, and an error.
bool CloudSaveManager::CheckForCloudSync()
{
    // Declared outside the try block so that the catch can still clear the waiting flag.
    ICloudSaveTransitions* transitions = nullptr;
    try {
        SaveManager* saves = Find<SaveManager>();
        if (!saves || !CloudSavesOn(true) || !PastFirstSteps())
            return false;
        transitions = Find<ICloudSaveTransitions>();
        if (transitions)
            transitions->SetWaitingForCloudSync(true);
        // The save data must be handed over before the synchronisation starts, or the sync would
        // send the older state.
        saves->SaveDataServer();
        // The sync service clears the waiting flag when it is done. Without one nobody else would,
        // so it is cleared here.
        if (auto* sync = Find<ICloudSyncService>())
            sync->CloudSync(false, {});
        else if (transitions)
            transitions->SetWaitingForCloudSync(false);
        return true;
    } catch (const std::exception& error) {
        engine::Console::Error(std::string("Cloud push failed: ") + error.what());
        if (transitions)
            transitions->SetWaitingForCloudSync(false);
        return false;
    }
}
