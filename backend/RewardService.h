#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/OnlineService.h"
#include "backend/Reward.h"
#include "core/json/JsonValue.h"

namespace Tarnby::Orvane::Services {

class UserService;

/// Claims backend rewards by guid and creates rewards for users. Both calls go out for the user
/// service's current user with a session; every status is passed through unchanged.
class RewardService : public OnlineService
{
public:
    struct RewardClaimedData
    {
        std::shared_ptr<Orvane::Reward> Reward;
        std::optional<Orvane::RequestStatus> RequestStatus;
    };

    using RewardClaimed = std::function<void(const std::optional<RequestStatus>& status,
                                             const std::shared_ptr<Reward>& reward)>;
    using RewardCreated = std::function<void(bool success, const std::optional<std::string>& guid)>;
    using ClaimOperation = AsyncOrvaneOperation<RewardClaimedData>;
    using CreateOperation = AsyncOrvaneOperation<std::optional<std::string>>;

    static constexpr const char* AwardURL = "/reward/award";
    static constexpr const char* CreateURL = "/reward/create";

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// The reward is read from the reply when the claim succeeded, else none. The callback may be
    /// empty.
    std::shared_ptr<ClaimOperation> ClaimReward(const std::string& guid, RewardClaimed onRewardClaimed = {});
    /// The new reward's guid: the reply's "guid" (none when it has no text there), or the empty
    /// text when the request failed.
    std::shared_ptr<CreateOperation> CreateReward(std::int64_t userId, std::int32_t amount, std::int32_t rewardItemType,
                                                  JsonValue rewardData, RewardCreated onRewardCreated = {});

private:
    std::shared_ptr<User> CurrentUser() const;

    std::shared_ptr<UserService> m_userService;
};

}  // namespace Tarnby::Orvane::Services
