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
    m_userService = serviceManager.GetServiceShared<UserService>();
}

std::shared_ptr<User> RewardService::CurrentUser() const
{
    return m_userService ? m_userService->CurrentUser() : nullptr;
}

std::shared_ptr<RewardService::ClaimOperation> RewardService::ClaimReward(const std::string& guid,
                                                                         RewardClaimed onRewardClaimed)
{
    auto request = std::make_shared<Request>(AwardURL, CurrentUser());
    request->SetArgument("guid", guid);
    auto operation = std::make_shared<ClaimOperation>(request);
    std::weak_ptr<ClaimOperation> weakOperation = operation;
    request->SetCompleteCallback([weakOperation, callback = std::move(onRewardClaimed)](Request& r) {
        RewardClaimedData data;
        if (r.IsSuccessful())
            data.Reward = Reward::CreateFromDataTree(r.ResponseData() ? &*r.ResponseData() : nullptr);
        data.RequestStatus = r.Status();
        const std::shared_ptr<Reward> reward = data.Reward;
        if (auto op = weakOperation.lock())
            op->Complete(std::move(data));
        if (callback)
            callback(r.Status(), reward);
    });
    Send(request);
    return operation;
}

std::shared_ptr<RewardService::CreateOperation> RewardService::CreateReward(std::int64_t userId, std::int32_t amount,
                                                                           std::int32_t rewardItemType,
                                                                           JsonValue rewardData,
                                                                           RewardCreated onRewardCreated)
{
    auto request = std::make_shared<Request>(CreateURL, CurrentUser());
    JsonDictionary reward;
    reward.Set("user", userId);
    reward.Set("amount", amount);
    reward.Set("item", rewardItemType);
    reward.Set("data", std::move(rewardData));
    request->SetArgument("reward", std::move(reward));
    auto operation = std::make_shared<CreateOperation>(request);
    std::weak_ptr<CreateOperation> weakOperation = operation;
    request->SetCompleteCallback([weakOperation, callback = std::move(onRewardCreated)](Request& r) {
        const bool success = r.IsSuccessful();
        std::optional<std::string> guid = std::string();
        if (success)
        {
            std::string text;
            if (r.ResponseData() && Helpers::TryGetTypedValue(*r.ResponseData(), "guid", text))
                guid = std::move(text);
            else
                guid.reset();
        }
        if (auto op = weakOperation.lock())
            op->Complete(guid);
        if (callback)
            callback(success, guid);
    });
    Send(request);
    return operation;
}

}  // namespace Tarnby::Orvane::Services
