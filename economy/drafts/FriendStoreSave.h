#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/SaveRecord.h"

/// The friend store's current sale: its id, the inbox message that started it, when it ends,
/// the new-deals mark and which of its items the player has claimed. The friend store and its
/// popup change it.
///
/// Read and ReadOld do not reset: each member is read on its own, and one that is missing or
/// unreadable keeps what the record had and is logged.
class FriendStoreSave : public SaveRecord
{
public:
    /// Entries of a new record, and of an earlier-form claimed list that cannot be read.
    static constexpr std::size_t DEFAULT_CLAIMED_ENTRIES = 6;
    /// 3 September 2020 00:00 UTC: already past, so a reset record runs no sale.
    static constexpr std::int64_t RESET_SALE_EXPIRY_TIME = 1599091200;

    FriendStoreSave();

    std::string PrintState() override;
    /// "sale_id", "show_new_deals" (1 or 0), "expiry_time", "guid", then "claimed_list" as the
    /// text of the JSON array of the flags.
    std::string Save() override;
    void Read(std::string_view text) override;
    /// The earlier form keeps the claimed flags as the values of an object; when they cannot be
    /// read the list becomes six zeros and "Check FriendStore OLD READ" is logged.
    void ReadOld(std::string_view text) override;
    void Reset() override;
    bool ReportsChanges() const override { return true; }

    /// The sale's row in the friend sale table.
    std::int32_t SaleId = 0;
    bool ShowNewDeals = false;
    /// Server time in seconds when the sale ends (stored as a number the width of the value).
    std::int64_t SaleExpiryTime = 0;
    /// The inbox message that started the sale; the same message does not start it again.
    std::string SaleMessageGuid;
    /// One entry per item of the sale: 1 claimed, 0 not.
    std::vector<std::int32_t> ClaimedList;

private:
    void ReadCommonMembers(MemberReader& reader);
};
