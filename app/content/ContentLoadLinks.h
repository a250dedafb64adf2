#pragma once

// What the content load asks of managers that are not part of the app shell. Each is implemented
// by a component of its owner and found through the singleton registry by interface; while none
// is live, the step that needs it is skipped with a debug line and the load goes on.

/// The game's backend session and its draft lists, kept by the server manager.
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
    /// profile, handing the premium list on. Each call replaces what an earlier call read. False
    /// (logged by the server manager) when the lists could not be read; the load goes on.
    virtual bool LoadDraftLists() = 0;
};

/// The ad-campaign manager's side of the ad-campaign bundle.
class IContentAdCampaign
{
public:
    virtual ~IContentAdCampaign() = default;
    /// Completion of the ad-campaign bundle: `loaded` is false when it could not be loaded.
    virtual void DownloadAdCampaignComplete(bool loaded) = 0;
};
