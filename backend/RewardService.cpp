/*
 * Sends reward claims and creations as requests and turns each reply into a typed result. Start
 * must run first, because it fetches the user service from which both calls take their user. Each
 * call gives SendOperation two functions: one builds the operation's data from the finished
 * request, the other passes that data to the caller's callback. The operation handle and the
 * callback therefore report the same result.
 */
#include "backend/RewardService.h"

#include "backend/Helpers.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/Request.h"
#include "backend/UserService.h"

namespace Tarnby::Orvane::Services {

void RewardService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    // Shared ownership keeps the user service alive for as long as this service holds it.
    m_userService = serviceManager.GetServiceShared<UserService>();
}

std::shared_ptr<User> RewardService::CurrentUser() const
{
    // Asked anew for each call, so a request carries the user who is current when it is created.
    // Without a user service the request is built with a null user.
    return m_userService ? m_userService->CurrentUser() : nullptr;
}

std::shared_ptr<RewardService::ClaimOperation> RewardService::ClaimReward(const std::string& guid,
                                                                         RewardClaimed onRewardClaimed)
{
    auto request = std::make_shared<Request>(AwardURL, CurrentUser());
    request->SetArgument("guid", guid);
    // A successful request without a reply object passes a null tree and so gives no reward; a
    // failed one skips the reading entirely.
    return SendOperation<ClaimOperation>(request, [](Request& r) {
        RewardClaimedData data;
        if (r.IsSuccessful())
            data.Reward = Reward::CreateFromDataTree(r.ResponseData() ? &*r.ResponseData() : nullptr);
        // Copied on success and failure alike, so a holder of the operation can see why no reward
        // came.
        data.RequestStatus = r.Status();
        return data;
    }, std::move(onRewardClaimed), [](const auto& callback, const RewardClaimedData& data, Request& r) {
        callback(r.Status(), data.Reward);
    });
}

std::shared_ptr<RewardService::CreateOperation> RewardService::CreateReward(std::int64_t userId, std::int32_t amount,
                                                                           std::int32_t rewardItemType,
                                                                           JsonValue rewardData,
                                                                           RewardCreated onRewardCreated)
{
    auto request = std::make_shared<Request>(CreateURL, CurrentUser());
    JsonDictionary reward;
    // Keys are set in the order in which they appear in the body. The value under "data" is moved
    // in as it is, so it may be any JSON value.
    reward.Set("user", userId);
    reward.Set("amount", amount);
    reward.Set("item", rewardItemType);
    reward.Set("data", std::move(rewardData));
    request->SetArgument("reward", std::move(reward));
    return SendOperation<CreateOperation>(request, [](Request& r) {
        const bool success = r.IsSuccessful();
        // Three results are kept apart: a failed request keeps this empty text, a reply such as
        // {"guid":"new-1"} gives "new-1", and a success without a text guid, such as {"id":5},
        // gives none.
        std::optional<std::string> guid = std::string();
        if (success)
        {
            std::string text;
            if (r.ResponseData() && Helpers::TryGetTypedValue(*r.ResponseData(), "guid", text))
                guid = std::move(text);
            else
                guid.reset();
        }
        return guid;
    }, std::move(onRewardCreated), [](const auto& callback, const auto& guid, Request& r) {
        // Success is passed separately, so a missing guid after a successful request is not taken
        // for a failure.
        callback(r.IsSuccessful(), guid);
    });
}

}  // namespace Tarnby::Orvane::Services
