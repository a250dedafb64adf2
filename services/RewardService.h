#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/Reward.h"
#include "backend/RequestStatus.h"
#include "engine/Event.h"
#include "services/DWKOnlineService.h"

/// Grants currencies, stats and random cards on the device, and claims a reward the backend holds
/// for the player. Not the backend client's own reward service.
class RewardService : public DWKOnlineService
{
public:
    struct RewardClaimedData
    {
        /// None when the claim failed.
        std::shared_ptr<Tarnby::Orvane::Reward> Reward;
        std::optional<Tarnby::Orvane::RequestStatus> RequestStatus;
    };
    using ClaimOperation = Tarnby::Orvane::AsyncOrvaneOperation<RewardClaimedData>;
    using RewardClaimed = std::function<void(const std::optional<Tarnby::Orvane::RequestStatus>& status,
                                             const std::shared_ptr<Tarnby::Orvane::Reward>& reward)>;

    /// Adds the amounts to the player state, which clamps them to its caps, and `numCards` random cards
    /// with consecutive inventory ids. The balances go through the Wallet: it refuses (logged, nothing
    /// changed, false) a currency spend larger than the balance and a sum past the 32-bit range, as
    /// does fame past that range; energy taken beyond what is left stops at 0. `callback` is never called. A grant is saved
    /// once, at the end of the call or of the caller's save scope.
    bool AddReward(int fame, int cash, int numCards, int energy, int fp, int gold, ReplyCallback callback = {});
    /// Claims the reward of that guid; the backend decides whether the user may.
    std::shared_ptr<ClaimOperation> ClaimReward(const std::string& guid, RewardClaimed onRewardClaimed = {});

    static engine::Event<int>& FameModified();
    static engine::Event<int>& EnergyModified();

    int m_fame = 0;
    int m_cash = 0;
    int m_cards = 0;
    int m_energy = 0;
    int m_friendshipPoints = 0;
    int m_gold = 0;
};
