#include "services/RewardService.h"

#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "backend/User.h"
#include "backend/UserService.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "services/DWKServerManager.h"
#include "services/GameServiceLinks.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"

using Tarnby::Orvane::Request;

engine::Event<int>& RewardService::FameModified()
{
    static engine::Event<int> s_event;
    return s_event;
}

engine::Event<int>& RewardService::EnergyModified()
{
    static engine::Event<int> s_event;
    return s_event;
}

namespace {

bool Refused(const UserState& state, std::string_view stat, int amount)
{
    const long long sum = static_cast<long long>(state.GetStat(stat)) + amount;
    const bool currency = stat != "FAME_POINTS" && stat != "ENERGY";
    if (sum > std::numeric_limits<std::int32_t>::max() || (currency && amount < 0 && sum < 0)) {
        engine::Console::Warning("RewardService: " + std::to_string(amount) + " " + std::string(stat) + " on a balance of " +
                                 std::to_string(state.GetStat(stat)) + " is refused");
        return true;
    }
    return false;
}

}  // namespace

bool RewardService::AddReward(int fame, int cash, int numCards, int energy, int fp, int gold, ReplyCallback)
{
    if (const UserState* state = PlayerStateServices::FindUserState())
        if (Refused(*state, "FAME_POINTS", fame) || Refused(*state, "CASH", cash) || Refused(*state, "ENERGY", energy) ||
            Refused(*state, "FRIENDSHIP_POINTS", fp) || Refused(*state, "PREMIUM_CURRENCY", gold))
            return false;
    // The grant is saved when the outermost scope ends, with the caller's own changes if it has one.
    SaveManager::SaveScope saveScope;
    m_fame = fame;
    m_cash = cash;
    m_cards = numCards;
    m_energy = energy;
    m_friendshipPoints = fp;
    m_gold = gold;

    if (UserState* state = PlayerStateServices::FindUserState()) {
        state->AddStat("FAME_POINTS", fame);
        state->AddStat("CASH", cash);
        state->AddStat("ENERGY", energy);
        state->AddStat("FRIENDSHIP_POINTS", fp);
        state->AddStat("PREMIUM_CURRENCY", gold);
    }

    CardDatabase* database = FindSingleton<CardDatabase>();
    CardCollection* collection = FindSingleton<CardCollection>();
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (numCards > 0 && database && collection && server && database->GetNumCards() > 0) {
        for (int i = 0; i < numCards; ++i) {
            const int index = engine::Random::Range(0, database->GetNumCards());
            const auto& definition = database->Card_list()[static_cast<std::size_t>(index)];
            if (!definition)
                continue;
            // A refused card still counts as one of the picks.
            (void)collection->AddCardInstance(server->GetNextInventoryID(), definition->GetID());
        }
    }

    // Only a reward without fame refreshes the HUD here.
    if (fame == 0)
        if (auto* hud = FindSingleton<IRewardHud>()) {
            hud->UpdateFame();
            hud->UpdateUITexts();
        }
    return true;
}

std::shared_ptr<RewardService::ClaimOperation> RewardService::ClaimReward(const std::string& guid,
                                                                         RewardClaimed onRewardClaimed)
{
    std::shared_ptr<Tarnby::Orvane::User> user = m_userService ? m_userService->CurrentUser() : nullptr;
    auto request = std::make_shared<Request>("/reward/award", std::move(user));
    request->SetArgument("guid", JsonValue(guid));
    return SendOperation<ClaimOperation>(
        request,
        [](Request& done) {
            RewardClaimedData data;
            if (done.IsSuccessful())
                data.Reward = Tarnby::Orvane::Reward::CreateFromDataTree(done.ResponseData() ? &*done.ResponseData()
                                                                                             : nullptr);
            data.RequestStatus = done.Status();
            return data;
        },
        std::move(onRewardClaimed),
        [](const RewardClaimed& callback, const RewardClaimedData& data, Request&) {
            callback(data.RequestStatus, data.Reward);
        });
}
