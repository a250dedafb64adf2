/*
 * Declares the component through which the game reports what players do: an operation turns its
 * arguments into a named event for the analytics providers. Gift messages pass through layers,
 * from a Collected or Received method to a builder for that kind of gift, and the event name
 * handed along tells the two apart. Load timing depends on stored state: StartLoad keeps a clock
 * reading in m_load_start_time and a later FinishLoad reports the difference from it, so the two
 * belong in that order. A purchase is reported from two records, the game's product and the
 * purchasing platform's account of the sale.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "platform/analytics/AnalyticsIDs.h"

// Forward declarations are enough here because the methods take both types by reference. Code that
// builds an event or fills in EndGameData needs the full definitions.
class AnalyticEvent;
struct EndGameData;

/// The game's catalogue of analytics events: one operation per thing measured, each building one
/// event without the common segmentation, adding the backend user id and sending it to every
/// analytics provider. The names are what the dashboards read, so they are kept exactly, typos
/// included. Nothing is returned, nothing waits and nothing fails towards the caller; an empty
/// text attribute is left out. A component found through the singleton registry; main thread.
class DWKAnalytics : public engine::Behaviour
{
public:
    // Goes out with a new-user-flow step as "Funnel Version". The tests expect the value 1, so a
    // change here has to be matched there.
    static constexpr std::int32_t NUF_FUNNEL_VERSION = 1;
    // Kept apart from the constant above so that the fame funnel can change its version alone,
    // although both funnels send it under the same attribute name.
    static constexpr std::int32_t NUF_FAME_FUNNEL_VERSION = 1;

    static constexpr std::string_view DWKANALYTICS_CARD_FEED = "Card Feed";
    static constexpr std::string_view DWKANALYTICS_CARD_EVOLVE = "Card Evolve";
    static constexpr std::string_view DWKANALYTICS_MATCH_REWARD = "Match Reward";
    static constexpr std::string_view DWKANALYTICS_STAMINA_MODIFIED = "Stamina Modified";
    static constexpr std::string_view DWKANALYTICS_STAMINA_RECHARGE = "Stamina Recharge";
    // Taken from the analytics platform's event ids and not spelled out here, so it follows a
    // change made there. The tests expect it to read "Real Purchase Success".
    static constexpr std::string_view DWKANALYTICS_STORE_PURCHASE = EventIDs::REAL_PURCHASE_SUCCESS;
    static constexpr std::string_view DWKANALYTICS_STAMINA_PURCHASE = "Stamina Purchased";
    static constexpr std::string_view DWKANALYTICS_VIRTUAL_PURCHASE = "Virtual Purchase Success";
    static constexpr std::string_view DWKANALYTICS_NUF = "New User Flow";
    static constexpr std::string_view DWKANALYTICS_FAME_NUF = "Funnel.Fame";
    static constexpr std::string_view DWKANALYTICS_BOOT_TIME = "Boot Time";
    static constexpr std::string_view DWKANALYTICS_LOAD_MENU_TIME = "Load Menu Time";
    static constexpr std::string_view DWKANALYTICS_LOAD_GAME_TIME = "Load Game Time";
    static constexpr std::string_view DWKANALYTICS_CODE_REDEEMED = "Code Redeemed";
    static constexpr std::string_view DWKANALYTICS_CODE_REWARD_RECEIVED = "Code Reward";
    static constexpr std::string_view DWKANALYTICS_BRAND_VIEW_WINDOW = "View Branded Window";
    // This name and the next are not what gift events are sent under. They travel as `event_name`
    // to say whether the message was received or collected, which becomes "Converted" "0" or "1"
    // on an event named "Ad Campaign Event".
    static constexpr std::string_view DWKANALYTICS_AD_INBOX_RECEIVED = "Ad Campaign Received";
    static constexpr std::string_view DWKANALYTICS_AD_INBOX_COLLECTED = "Ad Campaign Collected";
    static constexpr std::string_view DWKANALYTICS_POWER_PLAY_MATCH_TIME = "Power Play Match Time";
    // Shared by window visits, power play time and gift messages, which are told apart by their
    // attributes. A window visit, for example, has no "Placement" or "Impression Type".
    static constexpr std::string_view DWKANALYTICS_AD_CAMPAIGN_EVENT = "Ad Campaign Event";
    static constexpr std::string_view DWKANALYTICS_ENERGY_PURCHASE_EVENT = "Energy Purchased";
    static constexpr std::string_view DWKANALYTICS_DRAFT_PURCHASE_EVENT = "Draft Purchased";
    static constexpr std::string_view DWKANALYTICS_FRIEND_DRAFT_PURCHASE_EVENT = "Friend Draft Purchased";
    static constexpr std::string_view DWKANALYTICS_FRIEND_STORE_PURCHASE_EVENT = "Friend Store Purchase";
    static constexpr std::string_view DWKANALYTICS_TOURNAMENT_ENTRY_EVENT = "Tournament Entry";
    static constexpr std::string_view DWKANALYTICS_TOURNAMENT_GAME_PLAYED_EVENT = "Tournament Game Played";
    static constexpr std::string_view DWKANALYTICS_TOURNAMENT_PRIZES_CLAIMED_EVENT = "Tournament Prize Claimed";
    static constexpr std::string_view DWKANALYTICS_DAILY_CUP_ENTERED = "Daily Cup Entered";
    static constexpr std::string_view DWKANALYTICS_DAILY_CUP_GAME_PLAYED = "Daily Cup Game Played";
    static constexpr std::string_view DWKANALYTICS_RETURN_CHALLENGE = "Return Challenge";
    static constexpr std::string_view DWKANALYTICS_UI_IAP_STORE_OPENED = "IAP Store Opened";
    static constexpr std::string_view DWKANALYTICS_UI_CONNECT_UPSELL = "Connect Upsell";
    static constexpr std::string_view DWKANALYTICS_NUM_FRIENDS = "Num Friends";
    static constexpr std::string_view DWKANALYTICS_GAME_SPEED = "Game Speed";
    static constexpr std::string_view DWKANALYTICS_SHARE_BUTTON_CLICKED = "Share Button Clicked";
    // Sent by LogVideoAdButtonClicked, with the window's name as "Window".
    static constexpr std::string_view DWKANALYTICS_IVI_BUTTON_CLICKED = "IVI Button Clicked";
    static constexpr std::string_view DWKANALYTICS_RATE_GAME_BUTTON_CLICKED = "Rate Game Button Clicked";
    // Sent by LogUserRateChoices; LogRateGameChoice uses the name above. The spelling is part of
    // the string that is sent, so correcting it would start a different event.
    static constexpr std::string_view DWKANALYTICS_RATE_GAME_EVENT_NOT_SET = "Rate Game User Choises";
    static constexpr std::string_view DWKANALYTICS_NOTIFICATION_UPSELL_BUTTON_CLICKED = "Notification Upsell Clicked";
    // Sent by LogPowerPlay, with `using_auto` as "Auto".
    static constexpr std::string_view DWKANALYTICS_SKIP_POWER_PLAYS_CLICKED = "Power Play Skip";
    static constexpr std::string_view DWKANALYTICS_POWER_PLAYS_RETRIED = "Power Play Retried";
    static constexpr std::string_view DWKANALYTICS_3D_TOUCH_SHORTCUT = "3D Touch Shortcut";

    static constexpr std::string_view GAME_START_EVENT = "GAME_START";
    static constexpr std::string_view GAME_END_EVENT = "GAME_END";
    // The prefix is in lower case here but capitalised in "Funnel.Fame". The tests compare both
    // names exactly.
    static constexpr std::string_view RINGS_FUNNEL_EVENT = "funnel.Rings";
    /// The ad-campaign string table's key of the campaign's brand.
    static constexpr std::string_view BRAND_CAMPAIGN_KEY = "BRAND_CAMPAIGN_NAME";
    // The product category that RealPurchaseSuccess treats apart: "Details" then says what sort of
    // subscription purchase it was and does not repeat the category.
    static constexpr std::string_view SUBSCRIPTION_CATEGORY = "SUBSCRIPTION";

    /// New-user-flow step descriptions by step number.
    static const std::array<std::string_view, 40> NUF_MESSAGES;

    /// The game's store product, as the store hands it over.
    struct StoreProductInfo
    {
        // Sent as "IAP_Name". When it is empty, RealPurchaseSuccess sends no event.
        std::string m_externalProductId;
        // An ordinary category such as "GOLD" is sent unchanged as "Details". For "SUBSCRIPTION",
        // a purchase made outside the store gives "Renewal"; one made in the store gives
        // "Reactivation" if a subscription was bought before, and "FirstTime" if not.
        std::string m_category;
    };
    /// The purchasing platform's record of a completed purchase.
    struct PurchasedProductInfo
    {
        /// Usually JSON with a "Payload" member.
        std::string m_receipt;
        // Sent as "TransactionId".
        std::string m_transactionID;
        // Can differ from m_externalProductId: the tests pair "gold_pack" here with the external
        // id "vip_sub". "IAP_Name" takes the external id, not this one.
        std::string m_definitionId;
        // The amount as a number, in the currency named by m_isoCurrencyCode; the string below
        // holds the same price as text. An example is 4.99, "$4.99" and "USD".
        double m_localizedPrice = 0.0;
        std::string m_localizedPriceString;
        std::string m_isoCurrencyCode;
    };

    /// Adds "OrvaneID" with the backend's current user's id, unless the event has one or there is
    /// no user.
    static void AttachOrvaneId(AnalyticEvent& analyticEvent);

    // Match, card and economy events.

    /// The device name and advertising id only while the player's privacy consent allows
    /// tracking; without a known consent both are left out.
    void LogUserInfo();
    // Sends GAME_START with no attributes at all, so "OrvaneID" is missing even while a user is
    // signed in.
    void OnGameStart();
    void OnGameEnd(const EndGameData& end_game_data);
    void OnFeedCard(int card_ID, int cost, int numCardsFused, const std::vector<int>& fed_items);
    void OnEvolveCard(int card_ID, int cost, int numComponentCards);
    // "Reward Card Rank" is the evolution level of the last listed card that the deck model knows:
    // for levels 2, 5 and 1 it is 1, not the highest. An unknown id is passed over, leaving the
    // rank of the known card before it. An empty list still sends the event, without a rank.
    void OnMatchReward(const std::vector<int>& reward_card_IDs);
    // Besides the arguments, the event carries "Max Stamina", "Current Window" and "Next Match
    // Stamina Cost", which the caller does not supply. The last is -1 when no match setup can be
    // found.
    void OnStaminaPurchased(int stamina_amount_tier, int stamina_purchased, int previous_stamina, int new_stamina,
                            int premium_cost);
    void OnStaminaModified(int stamina_count);
    void LogEnergyPurchase(int tier, int energy_amount, int cost, int lb_position);
    void LogDraftPurchase(int num_cards, int cost);
    void LogFriendDraftPurchase(int num_cards, int fp_cost);
    void LogFriendStorePurchase(int fp_cost, int athlete_id, int inv_id);
    void LogIAPStoreOpened(const std::string& screen_name);
    void LogGameSpeed(float speed);
    void LogPowerPlay(int using_auto);
    void LogPowerPlayRetried(int using_auto);
    /// Reports the purchase to every provider and sends its "Real Purchase Success" event.
    void RealPurchaseSuccess(const StoreProductInfo& product, const PurchasedProductInfo& productPurchased,
                             bool is_verified, bool comeFromStore);

    // Funnel and load events.

    void NUFAnalyticsStep(int step_num);
    // Carries the step number and the funnel version but, unlike NUFAnalyticsStep, no
    // "Description".
    void NUFFameAnalyticsStep(int step_num);
    // Sends "Progression", "Branch" and "Version", where the two funnels above use "Funnel
    // Version".
    void LogRingsEarned(int num_rings);
    /// Records the local clock as hours + minutes / 100.
    void StartLoad();
    /// Sends an event named `phase` with the reading's difference from StartLoad's.
    void FinishLoad(const std::string& phase);

    // Competition, social and prompt events.

    void LogTournamentEntry();
    // The last three counts go out with an "OV: " prefix, as in "OV: Num Tournaments Played"; the
    // figures for the current match and tournament go without it.
    void LogTournamentGamePlayed(const std::string& guid, bool won, int opponent_rank, int player_rank,
                                 int num_games_played_this_tournament, int num_tournaments_played,
                                 int num_tournament_games_won_ever, int num_tournament_games_lost_ever);
    /// Each prize list goes as its ids joined by ","; an absent or empty one as "null".
    void LogTournamentRewardsClaimed(int final_rank, int partition, int tier, const std::vector<int>* athlete_prizes,
                                     const std::vector<int>* inventory_prizes,
                                     const std::vector<int>* draft_token_prizes);
    void LogDailyCupEntry(int won);
    void LogDailyCupGamePlayed();
    void LogReturnChallenge(int challenge_slot, int challenge_id, int completion_flag);
    void LogConnectUpsell(const std::string& platform, bool from_upsell, bool connected);
    void LogNumFriends(int num_friends);
    void LogShareButtonClicked(const std::string& window_name);
    void LogVideoAdButtonClicked(const std::string& window_name);
    void LogRateGameChoice(const std::string& choice);
    void LogUserRateChoices(const std::string& choice);
    void LogNotificationUpsellChoice(const std::string& choice);

    // Ad-campaign events, all named "Ad Campaign Event".

    void LogWindowVisited(const std::string& window);
    /// One LogWindowVisited per branded window viewed, in order.
    void LogWindowsVisited(const std::vector<std::string>& window_names);
    // Adds "Placement" and "Impression Type" to what a window visit sends, with "Impression Count"
    // as the text "null". It has no "GUID" or "Message Campaign Name", which belong to the gift
    // messages.
    void LogPowerPlayerTime(float time);

    // A Collected method and its Received twin differ in the `event_name` they give the shared
    // builder: collected yields "Converted" "1", received "0". The other two texts go out as
    // "GUID" and "Message Campaign Name".
    void LogInventoryCardMessageCollected(const std::vector<int>& inventory_ids, const std::string& guid,
                                          const std::string& message_campaign_name);
    void LogInventoryCardMessageReceived(const std::vector<int>& inventory_ids, const std::string& guid,
                                         const std::string& message_campaign_name);
    void LogAthleteCardMessageCollected(const std::vector<int>& athlete_ids, const std::string& guid,
                                        const std::string& message_campaign_name);
    void LogAthleteCardMessageReceived(const std::vector<int>& athlete_ids, const std::string& guid,
                                       const std::string& message_campaign_name);
    void LogVirtualCurrencyMessageCollected(int amount, const std::string& guid, const std::string& message_campaign_name);
    void LogVirtualCurrencyMessageReceived(int amount, const std::string& guid, const std::string& message_campaign_name);
    void LogPremiumCurrencyMessageCollected(int amount, const std::string& guid, const std::string& message_campaign_name);
    void LogPremiumCurrencyMessageReceived(int amount, const std::string& guid, const std::string& message_campaign_name);
    void LogFriendPointsMessageCollected(int amount, const std::string& guid, const std::string& message_campaign_name);
    void LogFriendPointsMessageReceived(int amount, const std::string& guid, const std::string& message_campaign_name);
    void LogEnergyMessageCollected(int amount, const std::string& guid, const std::string& message_campaign_name);
    void LogEnergyMessageReceived(int amount, const std::string& guid, const std::string& message_campaign_name);
    void LogCodeRedeemMessageCollected(int amount, const std::string& guid, const std::string& message_campaign_name);
    void LogCodeRedeemMessageReceived(int amount, const std::string& guid, const std::string& message_campaign_name);
    void LogDraftTokenMessageCollected(const std::vector<int>& draft_tokens, const std::string& guid,
                                       const std::string& message_campaign_name);
    void LogDraftTokenMessageReceived(const std::vector<int>& draft_tokens, const std::string& guid,
                                      const std::string& message_campaign_name);
    // Has no ids or amount to take, yet sends the same set of attributes as the other gift
    // messages.
    void LogOtherMessageCollected(const std::string& guid, const std::string& message_campaign_name);
    void LogOtherMessageReceived(const std::string& guid, const std::string& message_campaign_name);

    /// The shared builders; `event_name` is DWKANALYTICS_AD_INBOX_COLLECTED or _RECEIVED. The
    /// ids and amounts are not sent.
    void LogInventoryCardMessage(const std::vector<int>& inventory_ids, const std::string& guid,
                                 const std::string& message_campaign_name, std::string_view event_name);
    void LogAthleteCardMessage(const std::vector<int>& athlete_ids, const std::string& guid,
                               const std::string& message_campaign_name, std::string_view event_name);
    void LogVirtualCurrencyMessage(int amount, const std::string& guid, const std::string& message_campaign_name,
                                   std::string_view event_name);
    void LogPremiumCurrencyMessage(int amount, const std::string& guid, const std::string& message_campaign_name,
                                   std::string_view event_name);
    void LogFriendPointsMessage(int amount, const std::string& guid, const std::string& message_campaign_name,
                                std::string_view event_name);
    void LogEnergyMessage(int amount, const std::string& guid, const std::string& message_campaign_name,
                          std::string_view event_name);
    void LogCodeRedeemMessage(int amount, const std::string& guid, const std::string& message_campaign_name,
                              std::string_view event_name);
    void LogDraftTokenMessage(const std::vector<int>& draft_tokens, const std::string& guid,
                              const std::string& message_campaign_name, std::string_view event_name);
    void LogOtherMessage(const std::string& guid, const std::string& message_campaign_name, std::string_view event_name);

    // A raw clock reading and not a duration: 14:58 is held as 14.58. It is 0 until StartLoad has
    // run.
    float LoadStartTime() const { return m_load_start_time; }

private:
    // Static, so it works from the event it is given and reads no state of the component.
    static void SendWithUserId(AnalyticEvent& analyticEvent);
    // Takes no ids or amounts, so those given to a builder stop there. `impressionType` is the
    // text for the kind of gift, such as "Inventory Gift".
    void LogInboxGift(std::string_view impressionType, const std::string& guid, const std::string& message_campaign_name,
                      std::string_view event_name);

    // While this is still 0, FinishLoad reports the bare reading, 14.58 at 14:58. After StartLoad
    // at 14:58, finishing at 15:01 reports 15.01 - 14.58 = 0.43, a difference of encoded readings
    // and not a number of minutes.
    float m_load_start_time = 0.0f;
};
