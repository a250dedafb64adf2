#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/json/JsonValue.h"
#include "core/singletons/ComponentSingleton.h"
#include "economy/Banner.h"
#include "rules/inbox/InboxLinks.h"
#include "services/GameServiceLinks.h"
#include "services/ServerManagerLinks.h"
#include "services/transactions/LocalTransactionService.h"

class BannerManagerData;
class DraftList;

/// Builds the inbox banners from inbox messages into the banner record: a new banner waits while
/// the first-time purchase offer is on show and comes forward after the first purchase; a
/// tournament banner falls back to the default banner when the season ends. A single component
/// on the data controller; main thread only.
///
/// Message expiries are server seconds; the sale and campaign records take milliseconds, so
/// they are handed the expiry × 1000.
class BannerManager : public ComponentSingleton,
                      public IInboxBanners,
                      public IServerBanner,
                      public ITransactionBanners,
                      public IPremiumDraftListHolder
{
public:
    static constexpr const char* m_DefaultBannerTitle = "[ID_LEGENDARY_RARE]";
    static constexpr const char* m_DefaultBannerBody = "[ID_DEFAULT_BANNER_BODY]";
    static constexpr const char* m_DefaultBannerLink = "com.tarnby.dwk/draft";
    static constexpr const char* CHAMPION_PACK_BACKGROUND = "ChampionPack";

    /// The save manager's record unless a test or the scene gives one.
    std::shared_ptr<::BannerManagerData> BannerManagerData;

    void SetNewBanner(const Tarnby::Orvane::Services::Message& message) override;
    void SaleBannerReceived(std::int64_t expiry) override;
    void AdCampaignBannerReceived(const Tarnby::Orvane::Services::Message& message) override;
    /// Replaces a tournament banner on show by the default banner showing `CotwCardId`.
    void OnTournamentEnded(int CotwCardId) override;
    /// The banner held back becomes the current one (none when nothing was held back). The caller
    /// saves.
    void OnFirstIAPPurchased() override;

    void SetPremiumDraftList(std::shared_ptr<const DraftList> draftList) override { m_premiumDraftList = std::move(draftList); }
    const std::shared_ptr<const DraftList>& GetPremiumDraftList() const { return m_premiumDraftList; }

    /// The placeholders between braces in the translation of the key `StringIn` (in square
    /// brackets after "ID_") with their values: "CARD_ID" and "CARD_NAME" from the data's "Card",
    /// any name from the data key of that name. Tokens without a value are left out.
    Banner::TokenMap FindTokens(const std::string& StringIn, const JsonDictionary& data) const;

    /// The record in use; none while neither given nor bound in the save manager.
    const ::BannerManagerData* Data() const;

private:
    ::BannerManagerData* FindData() const;
    /// Data(), reported changed: every change of the record goes through here.
    ::BannerManagerData* ChangedData();
    /// Whether a banner arriving now waits for the first purchase.
    bool ShouldHoldBack() const;

    std::shared_ptr<const DraftList> m_premiumDraftList;
};
