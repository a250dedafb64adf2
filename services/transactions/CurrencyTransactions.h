#pragma once

#include <utility>
#include <vector>

#include "engine/Event.h"
#include "services/transactions/LocalTransactionService.h"

// Draft-token, IAP-point, super-draft and fame-level transactions.

/// Changes held draft tokens by id; a positive change counts as earned, any other as spent.
class ModifyDraftTokenCountsService : public LocalTransactionService
{
public:
    bool ModifyDraftTokenCounts(const std::vector<std::pair<int, int>>& increments);
    bool AddDraftToken(int tokenId, int increment) { return ModifyDraftTokenCounts({{tokenId, increment}}); }
    bool ProccessRequest();

    engine::Event<> DraftTokenAdded;

private:
    std::vector<std::pair<int, int>> m_increments;
};

class AddIAPPointsService : public LocalTransactionService
{
public:
    /// False, with nothing changed, when the points would pass the largest count.
    bool AddIAPPoints(int iapPointsValue);
    bool OnTaskProcess();

    int m_premiumAmount = 0;
};

class SetIAPPointsService : public LocalTransactionService
{
public:
    bool SetIAPPoints(int iapPointsValue);
};

/// Marks that the player has bought a super draft, which ends the forced first gold card.
class BoughtSuperDraftService : public LocalTransactionService
{
public:
    bool BoughtSuperDraft(Action callback = {});
    bool OnTaskProcess();

    Action m_callback;
};

class SetFameLevelService : public LocalTransactionService
{
public:
    static inline engine::Event<> FameLevelModified;
    /// The fame points start from 0 at the new level.
    bool SetFameLevel(int fameLevel);
};
