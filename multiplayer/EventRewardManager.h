#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/BannerLinks.h"
#include "core/singletons/ComponentSingleton.h"
#include "engine/Ref.h"
#include "rules/inbox/InboxLinks.h"
#include "menus/playmenu/PlayMenuLinks.h"
#include "gamedata/tables/EventRewardTier.h"
#include "services/GameServiceLinks.h"

class Card;
class CardInstance;
class EventRewards;

/// The prize tiers of the current and the previous PvP event, flat (kept in the EventRewards
/// save record) and grouped by league partition (rebuilt from each tier message), the tier
/// lookup by rank, and the reader of the compact reward text of tier and prize messages. A
/// single component on the data controller; main thread only.
class EventRewardManager : public ComponentSingleton,
                           public IPlayMenuEventRewards,
                           public IInboxEventRewards,
                           public IInboxPartitionedRewards,
                           public IServerEventRewards,
                           public IBannerEventRewards,
                           public IEventRewardTierRewards
{
public:
    /// The save manager's record unless a test or the scene gives one.
    std::shared_ptr<::EventRewards> EventRewards;
    std::vector<int> mpCycleCardIds;

    /// The tier list of the partition (index = partition; -1 gives index 0); none without
    /// partitioned lists, beyond them or for another negative partition. Valid until the lists change.
    const std::vector<EventRewardTier>* GetPartitionedRewardTiers(int partition) const override;
    /// As GetPartitionedRewardTiers on the previous event's lists, except that -1 gives index 0
    /// only when it holds a tier.
    const std::vector<EventRewardTier>* GetPreviousPartitionedRewardTiers(int partition) const;

    /// New tiers from a tier message; the current ones become the previous ones.
    void ParseRewardsFromOrvaneMessage(const JsonList& data) override;
    void AddRewardTier(EventRewardTier tier);
    /// Groups the tiers by partition in message order; partitions no tier names get empty
    /// lists, and tiers with a negative partition are left out.
    static void MapRewardTierPartitions(const std::vector<EventRewardTier>& rewards,
                                        std::vector<std::vector<EventRewardTier>>& partitionedRewards);
    /// The index of the partition's tier that holds the rank, else the last tier; -1 for an
    /// absent or empty partition.
    int GetTierForRank(int rank, int partition) const;

    /// Reads a compact reward text ("C:", "P:", "I:", "D:", "F:" in that order). Every output
    /// is written: a text that is not well formed is logged and gives empty lists and zeros,
    /// and false.
    static bool ParsePartitionedRewards(std::string_view rewards, std::vector<std::int32_t>& cardIds,
                                        std::vector<std::int32_t>& inventoryIds, std::vector<std::int32_t>& draftTokenIds,
                                        std::int32_t& premiumCurrency, std::int32_t& friendPoints);
    bool ParsePartitionedRewards(const std::string& json, PartitionedRewards& rewards) override;
    bool ReadPartitionedRewards(std::string_view rewards, std::vector<std::int32_t>& cardIds, std::vector<std::int32_t>& inventoryIds,
                                std::vector<std::int32_t>& draftTokenIds, std::int32_t& premiumCurrency,
                                std::int32_t& friendPoints) const override
    {
        return ParsePartitionedRewards(rewards, cardIds, inventoryIds, draftTokenIds, premiumCurrency, friendPoints);
    }

    /// The draft list's cards above evolution level 2, for the mode select screen to cycle.
    std::vector<int> StartCyclingMPCardDisplay(const std::string& draftListName);
    /// Empties the current tiers, flat and partitioned; the previous ones stay.
    void Clear() override;

    Card* GetCurrentBestCard() const { return m_currentTournamentPrizeCard.Get(); }
    const std::shared_ptr<CardInstance>& GetCurrentBestCardInstance() const override { return m_currentTournamentPrizeCardInstance; }

private:
    ::EventRewards* FindRecord() const;
    const ::EventRewards* Record() const;
    /// The record, reported changed; none without one.
    ::EventRewards* ChangedRecord();

    std::shared_ptr<CardInstance> m_currentTournamentPrizeCardInstance;
    engine::Ref<Card> m_currentTournamentPrizeCard;
    std::vector<int> m_mpCycleCardIds;
    std::vector<int> m_mpCycleRemainingCardIds;
};
