#pragma once

#include "services/ServerManagerLinks.h"

// What the content load asks of managers that are not part of the app shell (the server manager's
// side is IContentServerManager in services/ServerManagerLinks.h). Each is implemented
// by a component of its owner and found through the singleton registry by interface; while none
// is live, the step that needs it is skipped with a debug line and the load goes on.

/// The ad-campaign manager's side of the ad-campaign bundle.
class IContentAdCampaign
{
public:
    virtual ~IContentAdCampaign() = default;
    /// Completion of the ad-campaign bundle: `loaded` is false when it could not be loaded.
    virtual void DownloadAdCampaignComplete(bool loaded) = 0;
};

/// The store manager's side of start-up.
class IContentStore
{
public:
    virtual ~IContentStore() = default;
    /// Reads the store catalogue and starts the purchasing service.
    virtual void initCatalog() = 0;
};

/// The flash sale's side of start-up, after the store catalogue.
class IContentFlashSale
{
public:
    virtual ~IContentFlashSale() = default;
    /// Reads the confirmation setting, listens for new cards and takes the sale products.
    virtual void Initialise() = 0;
};

/// The new-user sale's side of start-up, after the flash sale.
class IContentNewUserSale
{
public:
    virtual ~IContentNewUserSale() = default;
    /// Takes the sale products of the catalogue.
    virtual void Initialise() = 0;
};

/// The tour manager's side of start-up, after the save data were read.
class IContentTours
{
public:
    virtual ~IContentTours() = default;
    /// Binds the manager to its save record.
    virtual void InitializeVarsValues() = 0;
};

/// The daily cup's side of start-up, after the save is read.
class IContentDailyCup
{
public:
    virtual ~IContentDailyCup() = default;
    /// Takes the saved rewards and builds the saved opponents' decks.
    virtual void initializeLists() = 0;
};
