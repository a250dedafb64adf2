#pragma once

#include <cstdint>
#include <string>

#include "core/json/JsonValue.h"

namespace Tarnby::Orvane::Services {
class Message;
}

// What the inbox hands backend messages to. Each is implemented by a manager of its owner and
// found through the singleton registry by interface; while none is live, that step is skipped.

/// The banner manager: banners announced by inbox messages.
class IInboxBanners
{
public:
    virtual ~IInboxBanners() = default;
    /// A sale banner that runs until `expiry` (server seconds).
    virtual void SaleBannerReceived(std::int64_t expiry) = 0;
    virtual void SetNewBanner(const Tarnby::Orvane::Services::Message& message) = 0;
    virtual void AdCampaignBannerReceived(const Tarnby::Orvane::Services::Message& message) = 0;
};

/// The friend store: a sale started by an inbox message.
class IInboxFriendStore
{
public:
    virtual ~IInboxFriendStore() = default;
    /// `expiry` in server seconds; `saleId` is the row of the friend sale table.
    virtual void NewSaleStart(const std::string& messageGuid, std::int32_t expiry, std::int32_t saleId) = 0;
};

/// The event reward manager: prize tiers of a new PvP season.
class IInboxEventRewards
{
public:
    virtual ~IInboxEventRewards() = default;
    /// Keeps the current tiers as the previous ones and reads the new ones from the list.
    virtual void ParseRewardsFromOrvaneMessage(const JsonList& tiers) = 0;
};

/// The match-up manager.
class IInboxMatchUps
{
public:
    virtual ~IInboxMatchUps() = default;
    /// Empties the current match-ups.
    virtual void ClearMatchups() = 0;
};

/// The PvP record keeper.
class IInboxPvpRecords
{
public:
    virtual ~IInboxPvpRecords() = default;
    /// Adds the record the message's data describes, unless the list is full or it has expired.
    virtual void AddRecord(const Tarnby::Orvane::Services::Message& message) = 0;
};
