#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"
#include "engine/Event.h"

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

// What the inbox's effects and reward claims hand to managers built after it (found and skipped
// the same way).


/// The daily cup manager.
class IInboxDailyCup
{
public:
    virtual ~IInboxDailyCup() = default;
    /// Marks the running daily cup expired.
    virtual void ExpireCup() = 0;
};

/// The tour manager.
class IInboxTours
{
public:
    virtual ~IInboxTours() = default;
    virtual void ExpireAllTours() = 0;
};

/// The draft manager: the brand campaign's gift draft.
class IInboxDrafts
{
public:
    virtual ~IInboxDrafts() = default;
    /// Starts the "ad_campaign" draft unless a draft is under way.
    virtual void DraftAdCampaign() = 0;
};

/// The new-user sale.
class IInboxNewUserSale
{
public:
    virtual ~IInboxNewUserSale() = default;
    virtual void LaunchSale(const std::string& destination, bool fromInbox) = 0;
};

/// What one partitioned tournament prize text holds.
struct PartitionedRewards
{
    std::vector<int> m_cards;
    std::vector<int> m_inventoryItems;
    std::vector<int> m_draftTokens;
    int m_premiumCurrency = 0;
    int m_friendPoints = 0;
};

/// The event reward manager's reader of partitioned prize texts.
class IInboxPartitionedRewards
{
public:
    virtual ~IInboxPartitionedRewards() = default;
    /// Fills `rewards` from the "C:", "I:", "D:", "P:" and "F:" segments; false when the text
    /// cannot be read.
    virtual bool ParsePartitionedRewards(const std::string& json, PartitionedRewards& rewards) = 0;
};

/// The data controller's tournament prize popup.
class IInboxTournamentPrizePopup
{
public:
    virtual ~IInboxTournamentPrizePopup() = default;
    virtual void SetFinalTournamentRank(int rank) = 0;
    virtual void SetFinalTournamentTier(int tier) = 0;
    virtual void SetFinalTournamentPartition(int partition) = 0;
    /// The card ids of the prize cards.
    virtual void SetCardReward(const std::vector<int>& cardIds) = 0;
    virtual void SetPremiumCurrencyReward(int amount) = 0;
    virtual void SetFriendPointsReward(int amount) = 0;
    virtual void SetInventoryItemsReward(const std::vector<int>& sortedIds) = 0;
    virtual void SetDraftTokensReward(const std::vector<int>& sortedIds) = 0;
};

// What the inbox screen asks of managers built after it (found and skipped the same way).

/// The leaderboard manager: the running PvP event.
class IInboxLeaderboard
{
public:
    virtual ~IInboxLeaderboard() = default;
    /// Seconds until the running PvP event ends; 0 or less when none runs.
    virtual std::int64_t GetSecondsUntilPVPEventExpiry() const = 0;
};

/// What the inbox asks the screens to show. The inbox raises them where it once drew; the inbox's
/// presenter in the menus listens and does the screen work, in the same order. Nothing is shown
/// while no presenter is live.
struct InboxPresentationEvents
{
    /// Opens the popup scene of this name.
    static inline engine::Event<const std::string&> ShowPopup;
    /// Gold, cash or points changed: the HUD redraws its texts.
    static inline engine::Event<> HudTextsChanged;
    /// The store opens over the inbox on its subscription tab.
    static inline engine::Event<> SubscriptionStoreRequested;
    /// The brand campaign's bundle is in: the HUD takes its art.
    static inline engine::Event<> CampaignArtDownloaded;
};
