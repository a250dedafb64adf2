#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The brand campaign's countdown on the inbox screen: when the campaign ends and the in-game
/// link it opens. Plain data, held by value by the banner record.
class AdCampaignBanner
{
public:
    AdCampaignBanner() = default;

    /// Stores the link and `time` (milliseconds) in seconds, truncated toward zero.
    void Initialise(std::int64_t time, std::string deeplink);

    /// The time left as DWKUtils::GetExpiryTimeFormattedAlternate gives it, while the server time
    /// is reliable and the campaign has not ended; the empty text otherwise.
    std::string GetTimeToExpiry() const;
    /// The expiry minus the server time, as a 32-bit difference, is 0 or less.
    bool HasExpired() const;

    /// {"expiry": Expiry_time, "deeplink": Deeplink} as compact JSON.
    std::string Save() const;
    /// Reads both members; one that is missing or unreadable keeps its value and is logged.
    /// Throws SaveRecordValueError when the text is no JSON object, before anything changes.
    void Load(std::string_view text);

    /// Server time in seconds; 0 or less for no campaign.
    std::int64_t Expiry_time = 0;
    std::string Deeplink;
};
