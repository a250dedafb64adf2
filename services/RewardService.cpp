#include "services/RewardService.h"

#include <algorithm>
#include <cstdint>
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
#include "services/transactions/Wallet.h"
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

constexpr std::string_view OPERATION = "RewardService";

// Fame is a progress counter, not a balance the wallet holds: only its range can refuse it.
bool FameRefused(const UserState& state, int fame)
{
    const long long sum = static_cast<long long>(state.GetStat("FAME_POINTS")) + fame;
    if (sum <= std::numeric_limits<std::int32_t>::max())
        return false;
    engine::Console::Warning(std::string(OPERATION) + ": " + std::to_string(fame) + " FAME_POINTS on a balance of " +
                             std::to_string(state.GetStat("FAME_POINTS")) + " is refused");
    return true;
}

WalletChange RewardChange(const UserState& state, int cash, int energy, int fp, int gold)
{
    // Energy taken beyond what is left stops at 0, as the energy counter always took it.
    const std::int64_t energyDelta =
        energy < 0 ? -std::min<std::int64_t>(-std::int64_t{energy}, std::max(state.GetStat("ENERGY"), 0)) : energy;
    WalletChange change;
    change.By("CASH", cash).By("ENERGY", energyDelta).By("FRIENDSHIP_POINTS", fp).By("PREMIUM_CURRENCY", gold);
    return change;
}

}  // namespace

bool RewardService::AddReward(int fame, int cash, int numCards, int energy, int fp, int gold, ReplyCallback)
{
    UserState* state = PlayerStateServices::FindUserState();
    if (state && FameRefused(*state, fame))
        return false;
    // The grant is saved when the outermost scope ends, with the caller's own changes if it has one.
    SaveManager::SaveScope saveScope;
    // The balances go through the wallet, which checks every line before it changes any; a
    // missing player state grants no balances, as before.
    if (state) {
        const EWalletRefusal refusal = Wallet::Apply(state, RewardChange(*state, cash, energy, fp, gold), OPERATION);
        if (refusal == EWalletRefusal::NONE)
            state->AddStat("FAME_POINTS", fame);
        else if (refusal != EWalletRefusal::NO_PLAYER_STATE)
            return false;
    }
    m_fame = fame;
    m_cash = cash;
    m_cards = numCards;
    m_energy = energy;
    m_friendshipPoints = fp;
    m_gold = gold;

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
