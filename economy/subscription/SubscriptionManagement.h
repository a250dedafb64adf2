#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/SaveRecord.h"

/// The VIP subscription: its window, the gold of each daily reward message, and the message
/// flags. The subscription manager and its popup change and read it.
///
/// Read and ReadOld (the same) reset first, then read each member on its own: one that is
/// missing or unreadable keeps its default and is logged. A text that lacks a start or an end
/// reads as no subscription.
class SubscriptionManagement : public SaveRecord
{
public:
    static constexpr std::int64_t ONE_DAY = 86400;

    std::string PrintState() override;
    /// "start_time", "end_time", "last_msg_sent", "daily_gold", then "had_sub_enabled_msg",
    /// "has_purchased_sub_once", "final_message_issued" (1 or 0). TimeBetweenDays is not written.
    std::string Save() override;
    void Read(std::string_view text) override;
    void ReadOld(std::string_view text) override { Read(text); }
    void Reset() override;
    bool ReportsChanges() const override { return true; }

    /// The subscription window in seconds; 0 when there is none.
    std::int64_t StartTime = 0;
    std::int64_t ExpiryTime = 0;
    /// Time of the last daily reward message.
    std::int64_t LastMessageIssuedTime = 0;
    std::int32_t DailyGoldReward = 0;
    /// Seconds between daily reward messages; not saved.
    std::int64_t TimeBetweenDays = ONE_DAY;
    /// The message that the subscription has ended was issued (true when there is none).
    bool FinalMessageIssued = false;
    bool HasHadSubscriptionUnlockedMessage = false;
    bool HasPurchasedSubscriptionOnce = false;
};
