/*
 * Registers itself as tables, clock and user state locator when built and answers from its public
 * fields, which a test may change at any time. The destructor sets the three to null and does not
 * bring back what was registered before, so lifetimes should not overlap.
 */
#include "storage/testing/FakePlayerStateServices.h"

namespace storage::testing {

// Eleven rows, ids 0 to 10. Types repeat on purpose of the table's shape: ids 1, 7 and 10 are all
// DraftTypePremium.
FakePlayerStateServices::FakePlayerStateServices()
    : m_draftTokenTypes{DraftType::DraftTypeFriend,    DraftType::DraftTypePremium, DraftType::DraftTypeSuper,
                        DraftType::DraftTypeChampion,  DraftType::DraftTypeFriend5, DraftType::DraftTypeAllGold,
                        DraftType::DraftTypeAdCampaign, DraftType::DraftTypePremium, DraftType::DraftTypeFriend,
                        DraftType::DraftTypeSuper,     DraftType::DraftTypePremium}
{
    PlayerStateServices::SetTables(this);
    PlayerStateServices::SetServerClock(this);
    PlayerStateServices::SetUserStateLocator(this);
}

FakePlayerStateServices::~FakePlayerStateServices()
{
    PlayerStateServices::SetTables(nullptr);
    PlayerStateServices::SetServerClock(nullptr);
    PlayerStateServices::SetUserStateLocator(nullptr);
}

std::optional<DraftType> FakePlayerStateServices::GetDraftTokenType(std::int32_t itemId) const
{
    // With the table as built, 10 is the last id that has a row; -1 and 11 give nothing.
    if (itemId < 0 || static_cast<std::size_t>(itemId) >= m_draftTokenTypes.size())
        return std::nullopt;
    return m_draftTokenTypes[static_cast<std::size_t>(itemId)];
}

}  // namespace storage::testing
