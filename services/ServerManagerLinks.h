#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/LiveCounter.h"

class DraftList;
class GameSettingsData;

// What the server manager asks of managers of the app shell and of later subsystems. Each is
// implemented by a component of its owner and found through the singleton registry by
// interface; while none is live, the step that needs it is skipped.

/// The transition manager: the screen on show and screen changes.
class IServerNavigation
{
public:
    virtual ~IServerNavigation() = default;
    /// The scene name of the current screen.
    virtual const std::string& CurrentScreenName() = 0;
    virtual void ChangeToScreen(std::string_view screenName, bool unloadResources, bool hudTabButton) = 0;
};

/// The data controller.
class IServerDataController
{
public:
    virtual ~IServerDataController() = default;
    /// Runs the content load again.
    virtual void LoadResources() = 0;
    /// The game settings table, or null before it is loaded.
    virtual const GameSettingsData* GetGameSettingsData() const = 0;
};

/// The server manager's side of the content load: the backend session and its draft lists.
class IContentServerManager
{
public:
    virtual ~IContentServerManager() = default;
    /// The backend client is ready and the connectivity ping works.
    virtual bool IsOnline() const = 0;
    /// Fills the athlete, evolution and cash id pools from the card database and the inventory
    /// items of the data controller. Each call replaces what an earlier call filled, so a repeated
    /// load leaves the pools as one load does.
    virtual void PopulateCardLists() = 0;
    /// Reads the draft lists of the core data bundle and the recently drafted ids of the player
    /// profile, handing the premium list on. Each call replaces what an earlier call read; lists
    /// that cannot be read are logged and the load goes on.
    virtual void LoadDraftLists() = 0;
};

/// The inbox manager.
class IServerInbox
{
public:
    virtual ~IServerInbox() = default;
    virtual void Initialize() = 0;
    /// Adds a local inbox item.
    virtual void DebugAddItem(int messageType, const std::string& titleString, const std::string& bodyString,
                              const std::string& bodyParam0, const std::string& bodyParam1,
                              const std::string& bodyParam2, const std::string& rewardGuid, int effect,
                              const std::string& effectParam0, const std::string& effectParam1, long long expiry,
                              const std::string& effectParam2, int itemType) = 0;
};

/// The Facebook account manager.
class IServerFacebookAccount
{
public:
    virtual ~IServerFacebookAccount() = default;
    virtual bool IsInitialised() const = 0;
    virtual void LogOut() = 0;
    /// A fresh Facebook sign-in to restore the player's profile.
    virtual void LogInForRestoreProfile() = 0;
};

/// The Google sign-in bridge.
class IServerGoogleSignIn
{
public:
    virtual ~IServerGoogleSignIn() = default;
    virtual bool IsInitialised() const = 0;
    virtual void SignOut() = 0;
    /// A fresh Google sign-in to restore the player's profile.
    virtual void SignInForRestore() = 0;
};

/// The challenge manager.
class IServerChallenges
{
public:
    /// The challenge event of earned friend points.
    static constexpr int EARN_X_FRIEND_POINTS = 9;

    virtual ~IServerChallenges() = default;
    virtual void LogEvent(int type, int amount, int numTimesToLog, bool autoSave) = 0;

    /// Found by interface many times a match: while only one lives, it is not searched for again.
    static int LiveCount() { return engine::LiveCounter<IServerChallenges>::Count(); }

private:
    [[no_unique_address]] engine::LiveCounter<IServerChallenges> m_liveCounter;
};

/// A holder of the premium draft list (the banner manager, the gallery). Every live one is given
/// the list each time the draft lists load.
class IPremiumDraftListHolder
{
public:
    virtual ~IPremiumDraftListHolder() = default;
    /// None when the lists hold no premium draft list.
    virtual void SetPremiumDraftList(std::shared_ptr<const DraftList> draftList) = 0;
};
