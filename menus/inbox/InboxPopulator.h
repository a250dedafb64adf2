#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "rules/inbox/InboxItem.h"

class BannerManagerData;
class IntVariable;
class LocaliseText;
class StringVar;
class UIAnimCleaner;
class UIAnimationComp;
class UICard;
class UICardHolder;

namespace engine {
class SceneObject;
namespace ui {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

/// The widgets of one inbox row, set up with the screen; any may be none.
struct InboxEntryNode
{
    using Node = engine::Ref<engine::SceneObject>;

    Node m_fatherNode;
    Node m_iconCard, m_iconCash, m_iconGold, m_iconFacebook, m_iconTwitter, m_iconSocial, m_iconCardCoin,
        m_iconFriendPoints, m_iconNews, m_iconToken, m_iconNewUserSale, m_iconBrandPermanent, m_iconBrandGift,
        m_iconSubscription, m_iconDailyChallenges;
    std::vector<Node> m_draftTokens;
    engine::Ref<UICardHolder> m_uiCardHolder;
    engine::Ref<UICard> m_uiCard;
    std::vector<engine::Ref<engine::ui::Text>> m_prizeValuesText;
    engine::Ref<LocaliseText> m_messageHeadLocalise;
    engine::Ref<LocaliseText> m_messageDescriptionLocalise;
    engine::Ref<LocaliseText> m_collectBtnTextLocalise;
    engine::Ref<engine::ui::Button> m_collectBtn;
    Node m_collectedBtn;
    engine::Ref<engine::ui::Text> m_collectBtnTimerText;
    Node m_collectBtnTimerFather;
    Node m_newRibbon;
};

/// One row of the inbox list: the message it shows.
class InboxEntry : public engine::Behaviour
{
public:
    InboxEntryNode& GetInboxEntry() { return m_inboxEntryNode; }
    int GetNodeIndex() const { return m_nodeIndex; }
    void SetNodeMessageGuid(std::string guid) { m_messageGuid = std::move(guid); }
    const std::string& GetNodeMessageGuid() const { return m_messageGuid; }
    void SetNodeExpiryDate(std::int32_t expiry) { m_expiryDate = expiry; }
    std::int32_t GetNodeExpiryTime() const { return m_expiryDate; }

    /// The click, then the purchase sound 0.2 s later.
    void PlayCollectSound();

    static constexpr const char* COLLECT_SOUND = "event:/master/sfx/ui/store/iap_purchase";
    static constexpr float COLLECT_SOUND_DELAY = 0.2f;

    InboxEntryNode m_inboxEntryNode;
    int m_nodeIndex = 0;
    std::string m_messageGuid;
    std::int32_t m_expiryDate = 0;
};

/// The inbox screen "OfficeMenu": the paged list of collectable messages, the banner above it and
/// its deep link, and the outbound links. It sets itself up when it wakes (the managers it uses
/// are looked up then and on events, never per frame) and lets go of its subscriptions when it is
/// destroyed. Main thread.
class InboxPopulator : public engine::Behaviour
{
public:
    static constexpr const char* SCENE_NAME = "OfficeMenu";
    static constexpr const char* COLLECT_ANIMATION = "inbox_whiteflash";
    static constexpr const char* TIER_PREFIX = "[ID_MULTIPLAYER_REWARD_MESSAGE_TIER_";
    static constexpr const char* NEW_USER_SALE_DESTINATION = "OfficeMenu";
    static constexpr const char* NO_MESSAGES_ANIMATION = "office_menu_nomessages";
    static constexpr const char* MESSAGES_ANIMATION = "office_menu_messages";
    static constexpr const char* DRAFT_TOKEN_ANIMATION = "inbox_message_setpos_draft_token_";
    static constexpr const char* RATE_GAME_PATH = "/services/links/play/{0}";
    static constexpr const char* MORE_GAMES_PATH = "/services/xpromo/moregames/{0}?games={1}";
    static constexpr const char* GAME_CODE = "DWK";
    static constexpr const char* VIP_POPUP = "VipNextLevelUnlockedPopup";
    static constexpr const char* SOCIAL_POPUP = "PlayGamesServicesPopUp";
    static constexpr const char* TOURNAMENT_END_POPUP = "TournamentEndPopup";
    static constexpr const char* STORE_POPUP = "StorePopupVip";
    static constexpr const char* CARD_NAME_TOKEN = "CARD_NAME";
    /// The rows' set-position clips by default.
    static constexpr const char* SETPOS_CASH = "inbox_message_setpos_cash";
    static constexpr const char* SETPOS_GOLD = "inbox_message_setpos_gold";
    static constexpr const char* SETPOS_CARDS = "inbox_message_setpos_card";
    static constexpr const char* SETPOS_SOCIAL = "inbox_message_setpos_social";
    static constexpr const char* SETPOS_REWARD = "inbox_message_setpos_card_coin";
    static constexpr const char* SETPOS_FRIEND_POINTS = "inbox_message_setpos_friend_points";
    static constexpr const char* SETPOS_NEW_USER_SALE = "inbox_message_setpos_new_user_sale";
    static constexpr const char* SETPOS_NEWS = "inbox_message_setpos_news";
    static constexpr const char* SETPOS_SUBSCRIPTION = "inbox_message_setpose_subscription";
    static constexpr const char* SETPOS_AD_CAMPAIGN_DEEPLINK = "inbox_message_setpos_ad_campaign_permanent";
    static constexpr const char* SETPOS_AD_CAMPAIGN_GIFT = "inbox_message_setpos_ad_campaign_gift";
    /// The banner pictures, chosen by their object's name.
    static constexpr std::string_view BANNER_PICTURES[] = {"ChampionPack", "PremiumPack", "GoldPack2", "GoldPack3",
                                                           "GoldSafe",     "FriendPack",  "AllGold",   "FriendPackFive",
                                                           "Cheerleader",  "AcePack"};

    void SetErrorKey(std::shared_ptr<StringVar> errorKey) { m_errorKey = std::move(errorKey); }

    // The screen (InboxScreen.cpp).
    void GAOnOfficeMenuEnter(bool forceMessageRefresh);
    void PopulateRecordNodes();
    void GAPopulateBanner();
    void PopulateAndRefresh();
    void Refresh(std::vector<engine::Ref<InboxEntry>>& nodes);
    void Populate(std::vector<engine::Ref<InboxEntry>>&) {}
    void UpdateExpiryTimes();
    void UpdateBannerUI();
    void UpdateGenericBannerTime();
    void HideAllBannerImage();
    static void HideBrandDeeplinkIfGiftExists(std::vector<InboxItem>& itemsToShow);
    /// The first token of `stringIn` that begins with the prefix's three characters, up to and
    /// including the next "}"; empty when there is none.
    static std::string ReplaceTokens(const std::string& stringIn, const std::string& tokenId);
    static void HideAllInboxIcons(InboxEntryNode& node);
    void PopulateDraftTokenIcon(const std::vector<int>& tokenIds, InboxEntryNode& messageNode, int index);
    static void SetDeckUIButtonEnabled(bool enabled, engine::ui::CanvasGroup* group, engine::ui::Button* button);
    void CleanAnims();
    int GACalculateNumPagesRequiredForInboxScreen(int nodesPerPage) const;
    void FirstPageOnClick();
    void PrevPageOnClick();
    void NextPageOnClick();
    void LastPageOnClick();
    void ShowSocialPopup();
    void ShowTournamentEndPopup();
    /// Rows per page for a list area this high: height over row height, rounded half to even,
    /// less one above 3.
    static int RowsPerPage(float areaHeight, float rowHeight);
    /// The page a stored index shows: the last page for any index past it.
    static int PageShown(int storedPage, int numPages);
    /// The row's title and body labels from the message (key unwrapping and replacements).
    static void FillRowTexts(const InboxItem& item, InboxEntryNode& node);
    /// "[ID_KEY]" gives "KEY": the first and last characters dropped, then every "ID_".
    static std::string UnwrapKey(const std::string& text);

    // Links (InboxLinksScreen.cpp).
    /// Routes the current banner's link: a "reward" host claims first, then the first segment.
    void GAOnBannerClicked();
    /// The store, a live backend user, online and the PvP event at least 1 s from its end.
    static bool PvpCheck();
    void RateGame();
    void OppenSupport();
    void ShowTarnbyMoreGames();
    static bool GAIsOnline();
    static bool IsAuthenticated();
    static std::string AppendCRMParam(const std::string& url);
    static std::string GetRateGameString();
    static std::string MoreGames();
    void TestClaim(const std::string& guid);
#ifndef NDEBUG
    void GetAllCardsDebug();
#endif

    // Set up with the screen.
    std::shared_ptr<BannerManagerData> m_bannerManagerData;
    engine::Ref<engine::ui::RectTransform> m_inboxListSizeRt;
    std::vector<engine::Ref<InboxEntry>> m_inboxNodesEntry;
    std::vector<engine::Ref<UIAnimationComp>> m_inboxNodesAnimationComp;
    engine::Ref<UIAnimationComp> m_generalAnimComp;
    std::shared_ptr<StringVar> m_showTournamentEndPopup;
    std::shared_ptr<IntVariable> m_officeMenuCurrentPage;
    engine::Ref<engine::SceneObject> m_normalBanner, m_genericBanner;
    engine::Ref<engine::SceneObject> BannerTitle, BannerBody, BannerTime;
    engine::Ref<engine::SceneObject> m_bannerTimeGeneric;
    engine::Ref<engine::ui::Text> m_bannerTimeGenericTxt;
    engine::Ref<engine::ui::Image> m_bannerImageGeneric;
    engine::Ref<engine::SceneObject> CardHolder, CardNode;
    engine::Ref<engine::SceneObject> GoldSafe, Cheerleader, GoldPack2, GoldPack3, ChampionPack, AcePack, PremiumPack,
        FriendPack, FriendPackFive, AllGold;
    engine::Ref<engine::SceneObject> m_btnGooglePlay;
    engine::Ref<engine::ui::CanvasGroup> m_firstPageCv, m_previousPageCv, m_nextPageCv, m_lastPageCv;
    engine::Ref<engine::ui::Button> m_firstPageBtn, m_previousPageBtn, m_nextPageBtn, m_lastPageBtn;
    engine::Ref<engine::ui::Text> m_pageNumText;
    engine::Ref<UIAnimCleaner> m_animCleaner;
    float m_inboxEntryHeight = 158.6f;
    std::string m_setposAnimCash = SETPOS_CASH;
    std::string m_setposAnimGold = SETPOS_GOLD;
    std::string m_setposAnimCards = SETPOS_CARDS;
    std::string m_setposAnimSocial = SETPOS_SOCIAL;
    std::string m_setposAnimReward = SETPOS_REWARD;
    std::string m_setposAnimFriendPoints = SETPOS_FRIEND_POINTS;
    std::string m_setposAnimNewUserSale = SETPOS_NEW_USER_SALE;
    std::string m_setposAnimNews = SETPOS_NEWS;
    std::string m_setposAnimSubscription = SETPOS_SUBSCRIPTION;
    std::string m_setposAnimAdCampaignDeeplink = SETPOS_AD_CAMPAIGN_DEEPLINK;
    std::string m_setposAnimAdCampaignGift = SETPOS_AD_CAMPAIGN_GIFT;

    // Made when the screen is set up.
    std::vector<engine::Ref<InboxEntry>> m_inboxEntryNodes;
    /// Messages whose collect flash is playing: a press on them does nothing until it ends.
    std::vector<std::string> m_collectingGuids;
    int m_numPages = 0;
    int m_numNodesPerPage = 0;

    /// The row's collect button: energy while full is refused with "ENERGY_FULL", a code or
    /// campaign message does nothing, the new-user sale opens; anything else flashes the row and
    /// then collects the message the row showed when pressed, once however often it is pressed.
    void IBHandleMessageClaim(InboxEntry& messageNode);
    /// Applies the message's effect, then claims its reward or removes it, then refreshes.
    void IBDoClaim(InboxEntry& messageNode);
    /// The same for a message by guid; a message no longer in the inbox is not collected.
    void IBDoClaim(const std::string& messageGuid);
    /// Readies the tournament prize bookkeeping for the message's reward claim.
    void TestForTournamentRewardAndPopulatePopup(const std::string& messageGuid);
    /// The number after the tier prefix of a reward message body; 0, logged, when there is none.
    static int GetTierFromString(const std::string& str);

protected:
    void Awake() override;
    /// Counts the rows per page again and refills: the screen's layout has sized the list by now.
    void Start() override;
    /// Also counts the rows again once the list was resized.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ShowError(const std::string& key);
    void Subscribe();
    void Unsubscribe();
    /// The page index the list shows now.
    int CurrentPage() const;
    /// Rows per page for the list area as it is laid out now.
    int ListRowsPerPage() const;
    /// Takes the rows per page from the list's size; a change refills the list.
    void FollowListSize();
    void SetPage(int page);
    void FillRow(const InboxItem& item, InboxEntry& row, int rowIndex);
    void PlayRowAnimation(int rowIndex, const std::string& clip);
    void ShowChallengeReward(const InboxItem& item, InboxEntryNode& node, int rowIndex, bool& amountSet, int& amount);
    void ShowInventoryCard(InboxEntryNode& node, int inventoryId, bool asXpCard);
    /// The time left on the banner's sale or PvP countdown, not below 0.
    std::int32_t BannerSecondsLeft() const;
    const BannerManagerData& Banners();

    std::shared_ptr<StringVar> m_errorKey;
    /// Each removes one of the screen's subscriptions.
    std::vector<std::function<void()>> m_unsubscribers;
    /// Removes the list area's resize subscription.
    std::function<void()> m_listSubscription;
    /// The list area changed size since its rows were counted.
    bool m_listResized = false;
};
