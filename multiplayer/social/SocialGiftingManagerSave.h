#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/SaveRecord.h"

/// One friend's gift cooldown.
struct FriendTimerPair
{
    std::string FriendId;
    /// Despite the name, the server time in seconds at which the cooldown ends.
    std::int64_t TimeRemaining = 0;

    bool operator==(const FriendTimerPair&) const = default;
};

/// For each friend, the time until which no new gift can be sent to them. The social gifting
/// manager adds, reads and removes the cooldowns.
class SocialGiftingManagerSave : public SaveRecord
{
public:
    /// Seconds a friend stays on cooldown after a gift.
    static constexpr std::int64_t COOLDOWN_TIME = 86400;
    static constexpr const char* FRIENDS_KEY = "friends";

    std::string PrintState() override;
    /// {"friends": "id:end,id:end,..."}; an empty list gives the empty text.
    std::string Save() override;
    /// Without "friends" nothing changes. Otherwise the list is replaced by the pieces of the
    /// text that are exactly "id:end"; other pieces are dropped, and one whose end is no
    /// integer is dropped with a warning.
    void Read(std::string_view text) override;
    void ReadOld(std::string_view text) override { Read(text); }
    /// Keeps running cooldowns: the list is left as it is.
    void Reset() override {}
    /// The gifting manager reports each cooldown it adds or removes.
    bool ReportsChanges() const override { return true; }

    std::vector<FriendTimerPair> FriendCoolDownList;
};
