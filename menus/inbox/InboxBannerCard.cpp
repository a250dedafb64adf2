/*
 * Supplies what an inbox banner shows: a card at its last evolution and maximum level, and the
 * time left until the campaign ends. The card comes from the card database and the time from the
 * server clock. Callers must expect a null card or an empty text when the data behind them is
 * missing.
 */
#include "menus/inbox/InboxBannerCard.h"

#include <cstdint>

#include "app/DWKUtils.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/TimeService.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/AdCampaignBanner.h"
#include "economy/Banner.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "storage/playerstate/PlayerStateServices.h"

namespace {

// Subtracts as unsigned so that extreme values cannot cause signed overflow, then keeps the low 32
// bits as a signed number. With expiry 1000 and now 1060 this gives -60. The result is exact while
// the gap fits in 32 signed bits.
std::int32_t SecondsLeft(const AdCampaignBanner& banner)
{
    const std::int64_t now = PlayerStateServices::ServerTime();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(banner.Expiry_time) -
                                                                static_cast<std::uint64_t>(now)));
}

}  // namespace

std::shared_ptr<CardInstance> InboxBannerCard::PopulateCard(const Banner& banner)
{
    const CardDatabase* database = FindSingleton<CardDatabase>();
    if (!database)
        return nullptr;
    CardDatabase::CardDataPtr data = database->GetCardDataByCardID(banner.m_cardId);
    // A broken chain that loops must not hang the screen.
    for (int step = 0; data && data->GetNextEvoID() > 0 && step < 64; ++step) {
        CardDatabase::CardDataPtr next = database->GetCardDataByCardID(data->GetNextEvoID());
        // A link to an unknown card ends the walk at the last card found instead of losing it.
        if (!next)
            break;
        data = std::move(next);
    }
    // Reached with no data only if the banner's own card id is unknown.
    if (!data)
        data = database->GetCardDataByCardID(FALLBACK_CARD_ID);
    if (!data)
        return nullptr;
    return std::shared_ptr<CardInstance>(database->InstantiateCard(data->GetID(), data->GetMaxLevel()));
}

// Zero seconds left already counts as expired.
bool InboxBannerTime::HasExpired(const AdCampaignBanner& banner) { return SecondsLeft(banner) <= 0; }

std::string InboxBannerTime::GetTimeToExpiry(const AdCampaignBanner& banner)
{
    const Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    const auto* time = services ? services->GetService<Tarnby::Orvane::Services::TimeService>() : nullptr;
    // HasExpired does not ask for a reliable clock, so a banner can be unexpired and still have no
    // time text.
    if (!time || time->ServerTimeReliability() != Tarnby::Orvane::Services::TimeService::Reliability::TimeReliable)
        return {};
    const std::int32_t left = SecondsLeft(banner);
    return left > 0 ? DWKUtils::GetExpiryTimeFormattedAlternate(left, false) : std::string();
}
