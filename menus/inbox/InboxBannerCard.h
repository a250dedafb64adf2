#pragma once

#include <memory>
#include <string>

class AdCampaignBanner;
class Banner;
class CardInstance;

/// The card an inbox banner shows: the final evolution of its card at that card's top level (card
/// 30 when the banner's card is unknown). The week's card and the tournament's prize need their
/// managers; until those exist the banner's own card id stands for them. None without a card
/// database.
struct InboxBannerCard
{
    static constexpr int FALLBACK_CARD_ID = 30;

    static std::shared_ptr<CardInstance> PopulateCard(const Banner& banner);
};

/// The brand campaign's countdown against the server time.
struct InboxBannerTime
{
    /// The expiry minus the server time, as a 32-bit difference, is 0 or less.
    static bool HasExpired(const AdCampaignBanner& banner);
    /// The time left, formatted, while the server time is reliable and before the expiry; else empty.
    static std::string GetTimeToExpiry(const AdCampaignBanner& banner);
};
