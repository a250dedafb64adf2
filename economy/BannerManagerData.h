#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "economy/AdCampaignBanner.h"
#include "economy/Banner.h"
#include "store/SaveRecord.h"
#include "storage/records/SaleBanner.h"

/// The banners of the inbox and store: the sale banner, the brand campaign's countdown, the
/// banner on show, and one held back while the first-purchase offer shows. The banner manager
/// sets them from inbox messages.
///
/// Read and ReadOld do not reset: each banner is read on its own, and one that is missing or
/// unreadable keeps what the record had and is logged.
class BannerManagerData : public SaveRecord
{
public:
    static constexpr const char* SALE_BANNER_KEY = "sale_banner";
    static constexpr const char* AD_CAMPAIGN_BANNER_KEY = "ad_campaign_banner";
    static constexpr const char* CURRENT_BANNER_KEY = "banner";
    /// Optional: older texts lack it.
    static constexpr const char* SAVED_BANNER_KEY = "saved_banner";
    static constexpr const char* FIRST_OFFER_TITLE = "[ID_FirstTimeBuyerBannerTitle]";
    static constexpr const char* FIRST_OFFER_BODY = "[ID_FirstTimeBuyerBannerBody]";
    static constexpr const char* FIRST_OFFER_LINK = "com.tarnby.dwk/store";
    static constexpr const char* FIRST_OFFER_BACKGROUND = "Cheerleader";
    static constexpr const char* DEFAULT_BANNER_TITLE = "[ID_LEGENDARY_RARE]";
    static constexpr const char* DEFAULT_BANNER_BODY = "[ID_DEFAULT_BANNER_BODY]";
    static constexpr const char* DEFAULT_BANNER_LINK = "com.tarnby.dwk/draft";

    std::string PrintState() override;
    /// "sale_banner" and "ad_campaign_banner" as texts of their banners, then "banner" as the
    /// text of the current banner only when there is one, and "saved_banner" likewise.
    std::string Save() override;
    /// A "banner" that is absent or null leaves the current banner as it is, and likewise
    /// "saved_banner" the banner held back.
    void Read(std::string_view text) override;
    /// The earlier form holds the three banners as objects.
    void ReadOld(std::string_view text) override { Read(text); }
    /// The sale banner's expiry 0 (its flag is left), the campaign's expiry 0 and link empty, and
    /// the current banner the first-purchase offer (its tokens and countdown flag are left).
    void Reset() override;
    /// The banner manager reports every change it makes, as does the inbox screen when it names
    /// the banner's card.
    bool ReportsChanges() const override { return true; }

    /// "name=value," for each token of the current banner; empty without a token map.
    std::string PrintTokens() const;

    ::SaleBanner SaleBanner;
    ::AdCampaignBanner AdCampaignBanner;
    /// None after a first purchase with nothing held back.
    std::optional<Banner> CurrentBanner;
    /// Held back until the first purchase; saved so that a restart does not lose it.
    std::optional<Banner> SavedBanner;
};
