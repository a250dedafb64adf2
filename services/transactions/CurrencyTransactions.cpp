#include "services/transactions/CurrencyTransactions.h"

#include <limits>

#include "storage/playerstate/UserState.h"

bool ModifyDraftTokenCountsService::ModifyDraftTokenCounts(const std::vector<std::pair<int, int>>& increments)
{
    m_increments = increments;
    return ProccessRequest();
}

bool ModifyDraftTokenCountsService::ProccessRequest()
{
    UserState* user = User();
    if (!user)
        return false;
    for (const auto& [tokenId, change] : m_increments)
        user->AddDraftToken(tokenId, change);
    Save();
    DraftTokenAdded.Raise();
    return true;
}

bool AddIAPPointsService::AddIAPPoints(int iapPointsValue)
{
    m_premiumAmount = iapPointsValue;
    return OnTaskProcess();
}

bool AddIAPPointsService::OnTaskProcess()
{
    UserState* user = User();
    if (!user)
        return false;
    const long long sum = static_cast<long long>(user->GetStat("IAP_POINTS")) + m_premiumAmount;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return false;
    user->AddStat("IAP_POINTS", m_premiumAmount);
    Save();
    return true;
}

bool SetIAPPointsService::SetIAPPoints(int iapPointsValue)
{
    UserState* user = User();
    if (user)
        user->SetIAPPoints(iapPointsValue);
    return user != nullptr;
}

bool BoughtSuperDraftService::BoughtSuperDraft(Action callback)
{
    m_callback = std::move(callback);
    return OnTaskProcess();
}

bool BoughtSuperDraftService::OnTaskProcess()
{
    UserState* user = User();
    if (user)
        user->OnBoughtSuperDraft();
    Invoke(m_callback);
    return user != nullptr;
}

bool SetFameLevelService::SetFameLevel(int fameLevel)
{
    UserState* user = User();
    if (!user)
        return false;
    user->SetFameLevel(fameLevel);
    user->SetFame(0);
    FameLevelModified.Raise();
    UpdateHud();
    return true;
}
