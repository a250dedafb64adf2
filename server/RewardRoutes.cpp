#include "server/InboxRoutes.h"
#include "server/Rewards.h"
#include "server/Router.h"

// "/reward/award": the caller's reward, released once and answered again to a claim sent again. The rows are server/Rewards.cpp's. The client's
// "/reward/create" (a reward for any user with any amount) is not served: rewards are made only by
// the server's own rules.

namespace Tarnby::Server {

namespace {

constexpr std::int32_t REWARD_NOT_VALID = 30010;

Reply Award(const Call& call, StoreTransaction& store)
{
    Rewards::ClaimResult claim = Rewards::ClaimOnce(store, *call.m_account, Field::Text(call.m_message, "guid"), call.m_now);
    switch (claim.m_outcome)
    {
    case Rewards::Claim::Released: return Reply::Ok(std::move(claim.m_reward));
    case Rewards::Claim::NotValid: break;
    }
    return Reply::Error(REWARD_NOT_VALID, "Reward not valid");
}

}  // namespace

void AddRewardRoutes(Router& router) { router.Add("/reward/award", RouteOptions{}, Award); }

}  // namespace Tarnby::Server
