#pragma once

#include <functional>
#include <string_view>

// What the save manager asks of managers above the storage layer. Each is implemented by a
// component of its owner and found through the singleton registry by interface; while none is
// live, the save manager skips the step that needs it.

/// The player profile ("DWK:up"), kept by the profile and cloud-save manager.
class ISaveProfile
{
public:
    virtual ~ISaveProfile() = default;
    /// Builds the local profile from the store's "DWK:up" text for the current backend user.
    virtual void LoadLocalProfile() = 0;
    /// Writes the local profile's text under "DWK:up" and flushes the store.
    virtual void SaveLocalProfile() = 0;
    /// Sets "DWK:up" of the private user state to the local profile's text.
    virtual void SaveServerProfile() = 0;
    virtual bool HasLocalProfile() const = 0;
    /// The local profile's flag; false when the key is missing.
    virtual bool GetLocalProfileBool(std::string_view key) const = 0;
    /// The after-login step (the cloud conflict check).
    virtual void OnOrvaneLogin() = 0;
};

/// The audio manager's mute switches; each also stores its flag in the profile.
class ISaveAudio
{
public:
    virtual ~ISaveAudio() = default;
    virtual void MuteMusic(bool muted) = 0;
    virtual void MuteSfx(bool muted) = 0;
};

/// The game's backend session.
class ISaveServer
{
public:
    /// Called once with whether the login machine finished with success.
    using LoginFinished = std::function<void(bool succeeded)>;

    virtual ~ISaveServer() = default;
    /// Logs in with the sign-in keys in the store. "auth_service_token" may be stored protected:
    /// read it through engine::crypto::CredentialStore::Unprotect, which passes a plain one through.
    virtual void DoLogin(LoginFinished callback) = 0;
    virtual bool RepairDeck(std::string_view deckName) = 0;
};

/// The HUD's alias text.
class ISaveHud
{
public:
    virtual ~ISaveHud() = default;
    /// Shows the stored "stored_orvane_id" as the player's alias.
    virtual void UpdateUserAlias() = 0;
};

/// The card collection's repairs.
class ISaveCardCollection
{
public:
    virtual ~ISaveCardCollection() = default;
    virtual void FixCardCollection() = 0;
    /// Repairs a broken collection itself.
    virtual bool CheckIfCollectionBroken() = 0;
};
