/*
 * Keeps a campaign's end time in seconds with its link, turns it into a countdown text and
 * round-trips both members through JSON. The countdown and the expiry test share one 32-bit
 * difference against the server time, while the text is also held back until that time counts as
 * reliable.
 */
#include "economy/AdCampaignBanner.h"

#include "app/DWKUtils.h"
#include "backend/OrvaneManager.h"
#include "backend/TimeService.h"
#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "store/SaveRecord.h"
#include "storage/playerstate/PlayerStateServices.h"

namespace {

// The low 32 bits of the difference, as the countdown has always been taken.
std::int32_t SecondsLeft(std::int64_t expiry)
{
    // Subtracting as unsigned wraps instead of overflowing: expiry 100 at server time 160 gives
    // 2^64 - 60, whose low 32 bits read back as -60.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(expiry) -
                                                                static_cast<std::uint64_t>(PlayerStateServices::ServerTime())));
}

}  // namespace

void AdCampaignBanner::Initialise(std::int64_t time, std::string deeplink)
{
    Deeplink = std::move(deeplink);
    Expiry_time = time / 1000;
}

std::string AdCampaignBanner::Save() const
{
    JsonDictionary members;
    members.Set("expiry", Expiry_time);
    members.Set("deeplink", Deeplink);
    return JSON::Serialise(JsonValue(std::move(members)), false, false);
}

void AdCampaignBanner::Load(std::string_view text)
{
    const JsonValue root = JSON::Deserialise(text);
    if (!root.IsDictionary())
        throw SaveRecordValueError("The ad-campaign banner text is not a JSON object.");
    SaveRecord::MemberReader reader(root.AsDictionary(), "AdCampaignBanner");
    reader.Read("expiry", Expiry_time);
    reader.Read("deeplink", Deeplink);
}

std::string AdCampaignBanner::GetTimeToExpiry() const
{
    using Tarnby::Orvane::Services::TimeService;
    const auto* backend = FindSingleton<Tarnby::Orvane::OrvaneManager>();
    const TimeService* time = backend ? backend->GetService<TimeService>() : nullptr;
    if (time == nullptr || time->ServerTimeReliability() != TimeService::Reliability::TimeReliable)
        return std::string();
    const std::int64_t now = PlayerStateServices::ServerTime();
    if (Expiry_time <= now)
        return std::string();
    return DWKUtils::GetExpiryTimeFormattedAlternate(SecondsLeft(Expiry_time), false);
}

// Asks nothing about the reliability of the server time, unlike GetTimeToExpiry, and an expiry
// equal to now counts as expired.
bool AdCampaignBanner::HasExpired() const { return SecondsLeft(Expiry_time) <= 0; }
