/*
 * Turns game moments into analytics events: a logging method builds a named event, adds its
 * attributes and passes it to SendWithUserId, which attaches the signed-in user's id and sends it.
 * File-local helpers supply values from other systems, such as consent, language and match cost,
 * and fall back to a default when the owner is absent, so the event still goes out. Device details
 * are added only when consent allows it. The inbox gift methods all meet in LogInboxGift, and the
 * load events depend on the clock reading that StartLoad stores for FinishLoad.
 */
#include "services/DWKAnalytics.h"

#include <optional>

#include "backend/Consent.h"
#include "backend/ConsentService.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/UserService.h"
#include "core/json/Json.h"
#include "core/json/JsonValue.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/DateTime.h"
#include "engine/Console.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "services/EndGameData.h"
#include "platform/analytics/AnalyticEvent.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/PurchaseAnalytics.h"
#include "platform/device/Parameters.h"
#include "platform/localisation/LocalisationManager.h"
#include "services/GameServiceLinks.h"
#include "storage/playerstate/UserState.h"

using Tarnby::Localisation::LocalisationManager;
using Tarnby::Orvane::CoreObjectManager;
using Tarnby::Orvane::Services::ConsentAction;
using Tarnby::Orvane::Services::ConsentService;
using Tarnby::Orvane::Services::UserConsentActionType;
using Tarnby::Orvane::Services::UserService;

// Descriptions indexed by the step number given to NUFAnalyticsStep: 0 is the title screen and 39
// the multiplayer prompt. The position is the meaning, so inserting or moving a line changes the
// description reported for every step after it. The array size is fixed at 40, and removing a line
// without lowering it would leave an empty text at the end rather than fail to compile.
const std::array<std::string_view, 40> DWKAnalytics::NUF_MESSAGES = {
    "Title Screen - Press Start",
    "Type a team name.",
    "Choose a uniform and color for your team.",
    "Loading First Match",
    "First match : Introduction to team.",
    "First match : 1 on 1 (Rival Clash) moment narration.",
    "First match : Select an athlete attacker for Rival Clash",
    "First match : Power Play - Take control  -  Swipe the ball.",
    "First match : Power Play - Take control - Pass.",
    "First match : Power Play - Take control - Dunk.",
    "First match: Power Play 2 - Take control - Steal",
    "First match: Power Play 2 - Take control - Shoot",
    "First match : Power Play 2 - Narration - More rewards compliment.",
    "Fame Screen - Narration - Winning increases our fame.",
    "Reward Screen - Narration.",
    "Player exits the reward screen.",
    "NUF screen - We need a star player - Narration.",
    "Singleplayer Screen - Guided arrow = Click the store button.",
    "NUF screen - Gold is used to draft premium players.",
    "Store Screen - Guided Arrow = Press the 1 card draft.",
    "NUF screen - We need this athlete in our line-up.",
    "Card Management - Guided Arrow - Edit line-up.",
    "NUF screen - Draw player into new slot.",
    "Edit Line-up screen - Draw silver to leader slot.",
    "NUF screen - Let's get on the court.",
    "Edit Line-up screen - Guided Arrow - Game mode screen.",
    "Game mode screen - Guided arrow - Choose the singleplayer campaign screen.",
    "Singleplayer Campaign screen - Guided arrow - Choose the first cup.",
    "Zone 1 - Guided arrow - Choose second match.",
    "Line-up screen - Press play and pay energy.",
    "NUF screen - New athlete has a skill. View the card.",
    "Large card view of the silver leader - View the skill. - Press resume.",
    "Second Match plays out without NUF. (Match end event of 2nd match.)",
    "Card management - Guided Arrow - Press Level up screen.",
    "NUF screen - Leveling up is critical.",
    "Level-up screen - Silver card level up.",
    "NUF screen - Level up the team whenever you can.",
    "NUF screen - After singleplayer match six - Join the world tournament.",
    "Campaign screen - Guided arrow - Choose the game mode screen.",
    "Guided arrow - Choose the game mode screen - Choose multiplayer.",
};

namespace {

// Single place where this file creates plain events, so the second argument to Analytics::Event is
// the same for all of them.
AnalyticEvent NewEvent(std::string_view name) { return Analytics::Event(std::string(name), false); }

// Returns null both when there is no service manager yet and when the manager has no such service,
// so callers need only one check.
template <class T>
T* BackendService()
{
    const Tarnby::Orvane::IOnlineServiceManager* services = CoreObjectManager::ServiceManager();
    return services == nullptr ? nullptr : services->GetService<T>();
}

// Tracking is allowed by an opt-in, or by silence where the scheme only lets the player opt out.
bool ConsentAllowsTracking()
{
    // With no consent service or no recorded consent the answer is no, so tracking details stay
    // out until a consent is known.
    const ConsentService* consents = BackendService<ConsentService>();
    if (consents == nullptr || !consents->CurrentConsent())
        return false;
    const auto& consent = *consents->CurrentConsent();
    // Silence counts only under an opt-out scheme: action None with UserCanOptOut gives true, None
    // with any other scheme gives false. An explicit refusal gives false under every scheme.
    return consent.UserAction() == ConsentAction::OptIn ||
           (consent.UserAction() == ConsentAction::None &&
            consent.UserActionType() == UserConsentActionType::UserCanOptOut);
}

// Gives the culture code of the current language, so the value follows the language setting and
// not the player's location. It is empty without a localisation manager or language details.
std::string Country()
{
    if (!LocalisationManager::Exists())
        return {};
    const auto details = LocalisationManager::Instance()->CurrentLanguageDetails();
    return details ? details->CultureCode : std::string();
}

// The brand is a translated text, so its value can differ from one language to another. It is
// empty without a localisation manager.
std::string Brand()
{
    if (!LocalisationManager::Exists())
        return {};
    return LocalisationManager::Instance()->Translate(DWKAnalytics::BRAND_CAMPAIGN_KEY);
}

// Writes the ids as one comma-separated text: {3, 7} becomes "3,7" and {5} becomes "5". A null or
// empty list becomes the word "null", so the attribute is still present and readable as no prizes.
std::string JoinIds(const std::vector<int>* ids)
{
    if (ids == nullptr || ids->empty())
        return "null";
    std::string joined;
    for (std::size_t i = 0; i < ids->size(); ++i) {
        // The comma goes before every id but the first, which avoids a trailing one.
        if (i > 0)
            joined += ",";
        joined += std::to_string((*ids)[i]);
    }
    return joined;
}

float LocalClockReading()
{
    const DateTime now = DateTime::Now();
    return static_cast<float>(now.Hour()) + static_cast<float>(now.Minute()) * 0.01f;
}

// The receipt's "Payload" when it is a JSON object holding one, else the receipt itself.
std::string ReceiptText(const std::string& receipt)
{
    // Parsing runs in a lambda so the result can be const while an exception is still caught. A
    // malformed receipt yields a default JsonValue and leaves the decision to the dictionary check
    // below, so bad text cannot stop the purchase event.
    const JsonValue parsed = [&] {
        try {
            return JSON::Deserialise(receipt);
        } catch (const std::exception& error) {
            engine::Console::Error(std::string("Error proccesing recaipt: ") + error.what());
            return JsonValue();
        }
    }();
    // Valid JSON that is not an object, such as a list or a bare number, also ends here with an
    // empty text; the raw receipt is not sent in that case.
    if (!parsed.IsDictionary()) {
        engine::Console::Error("Error proccesing recaipt: the receipt is not a JSON object");
        return {};
    }
    const JsonValue* payload = parsed.AsDictionary().Find("Payload");
    if (payload == nullptr)
        return receipt;
    // A text payload is returned as it is, without added quotes, and any other kind is turned back
    // into JSON text. So {"Payload":"abc"} gives abc, while {"Payload":{"a":1}} gives the inner
    // object as text.
    return payload->IsString() ? payload->AsString() : JSON::Serialise(*payload, false, true);
}

// -1 without a match setup manager.
int NextMatchEnergyCost()
{
    const IAnalyticsMatchCost* setup = FindSingleton<IAnalyticsMatchCost>();
    return setup ? setup->NextMatchEnergyCost() : -1;
}

}  // namespace

// Adds the id only when a user is present and the event does not carry one already, so an id set
// by the caller wins and a second call changes nothing. Without a user the event is left as it
// was.
void DWKAnalytics::AttachOrvaneId(AnalyticEvent& analyticEvent)
{
    const UserService* users = BackendService<UserService>();
    if (users == nullptr || users->CurrentUser() == nullptr ||
        analyticEvent.Attributes().ContainsKey(ParameterIDs::ORVANE_ID))
        return;
    analyticEvent.Add(ParameterIDs::ORVANE_ID, users->CurrentUser()->OrvaneID());
}

// Common last step of the logging methods. The id must be attached before Send, and a missing user
// does not hold the event back. The event is taken by reference and may gain an attribute here.
void DWKAnalytics::SendWithUserId(AnalyticEvent& analyticEvent)
{
    AttachOrvaneId(analyticEvent);
    analyticEvent.Send();
}

void DWKAnalytics::LogUserInfo()
{
    AnalyticEvent e = NewEvent(EventIDs::USER_INFO);
    // Without consent the event is still sent, but with neither the device name nor the
    // advertising id.
    if (ConsentAllowsTracking()) {
        e.Add(ParameterIDs::DEVICE, Parameters::DeviceName());
        // A device without an advertising id (no platform ad services) has none to send: no fault.
        if (!Parameters::AdvertisingID().empty())
            e.Add(ParameterIDs::ADVERTIZING_ID, Parameters::AdvertisingID());
    }
    SendWithUserId(e);
}

void DWKAnalytics::OnGameStart()
{
    // Sent directly and not through SendWithUserId, so this event carries no user id even when a
    // user is signed in.
    AnalyticEvent e = NewEvent(GAME_START_EVENT);
    e.Send();
}

// Copies the finished match's figures into one event without changing them. The attribute names
// are the reported keys, so rewording one starts a new key in the reports and ends the old one.
void DWKAnalytics::OnGameEnd(const EndGameData& data)
{
    AnalyticEvent e = NewEvent(GAME_END_EVENT);
    e.Add("Players Score", data.PlayersScore)
        .Add("Opponents Score", data.OpponentsScore)
        .Add("Cup Index", data.CupIndex)
        .Add("Match Index", data.MatchIndex)
        .Add("Highlights Served", data.HighlightsServed)
        .Add("Highlights Won", data.HighlightsWon)
        .Add("Highlights Skipped", data.HighlightsSkipped)
        .Add("Total Single Player Wins", data.TotalSinglePlayerWins)
        .Add("Total Single Player Losses", data.TotalSinglePlayerLosses)
        .Add("Total Multiplayer Wins", data.TotalMultiPlayerWins)
        .Add("Total Multiplayer Losses", data.TotalMultiPlayerLosses)
        .Add("Player Team Value", data.PlayerTeamValue)
        .Add("Opponent Team Value", data.OpponentTeamValue)
        .Add("Players Name", data.PlayersName)
        .Add("Opposition Name", data.OppositionName)
        .Add("Energy Left", data.EnergyLeft);
    SendWithUserId(e);
}

// Reports how many cards were fed, not which ones: the list of ids is accepted but left out of the
// event.
void DWKAnalytics::OnFeedCard(int card_ID, int cost, int numCardsFused, const std::vector<int>&)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_CARD_FEED);
    e.Add("Feed Card ID", card_ID).Add("Feed Cost", cost).Add("Feed Cards Fed", numCardsFused);
    SendWithUserId(e);
}

void DWKAnalytics::OnEvolveCard(int card_ID, int cost, int numComponentCards)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_CARD_EVOLVE);
    e.Add("Evolve Card ID", card_ID).Add("Evolve Cost", cost).Add("Evolve Cards Fed", numComponentCards);
    SendWithUserId(e);
}

void DWKAnalytics::OnMatchReward(const std::vector<int>& reward_card_IDs)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_MATCH_REWARD);
    // Without a card database every lookup gives null, and the event is sent with no rank at all.
    const CardDatabase* database = FindSingleton<CardDatabase>();
    for (const int cardId : reward_card_IDs) {
        // An unknown card is logged by the database and sends no rank of its own.
        const CardDatabase::CardDataPtr card = database == nullptr ? nullptr : database->GetCardDataByCardID(cardId);
        if (card)
            e.Add("Reward Card Rank", card->GetEvoLevel());
    }
    SendWithUserId(e);
}

void DWKAnalytics::OnStaminaPurchased(int stamina_amount_tier, int stamina_purchased, int previous_stamina,
                                      int new_stamina, int premium_cost)
{
    // The user state is looked up only for the maximum energy, and its absence gives 0. The match
    // cost uses -1 for the same situation, so in that attribute a missing source stays distinct
    // from a match that costs nothing.
    const UserState* user = FindSingleton<UserState>();
    AnalyticEvent e = NewEvent(DWKANALYTICS_STAMINA_PURCHASE);
    e.Add("Stamina Tier", stamina_amount_tier)
        .Add("Stamina Purchased", stamina_purchased)
        .Add("Previous Stamina", previous_stamina)
        .Add("New Stamina", new_stamina)
        .Add("Max Stamina", user == nullptr ? 0 : user->GetMaxEnergy())
        .Add("Cost", premium_cost)
        .Add("Current Window", "energy_upsell_popup")
        .Add("Next Match Stamina Cost", NextMatchEnergyCost());
    SendWithUserId(e);
}

void DWKAnalytics::OnStaminaModified(int stamina_count)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_STAMINA_MODIFIED);
    e.Add("Stamina amount", stamina_count);
    SendWithUserId(e);
}

void DWKAnalytics::LogEnergyPurchase(int tier, int energy_amount, int cost, int lb_position)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_ENERGY_PURCHASE_EVENT);
    e.Add("Energy Tier", tier).Add("Energy Amount", energy_amount).Add("Currency Cost", cost).Add("Leaderboard Position", lb_position);
    SendWithUserId(e);
}

void DWKAnalytics::LogDraftPurchase(int num_cards, int cost)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_DRAFT_PURCHASE_EVENT);
    e.Add("Num Cards", num_cards).Add("Currency Cost", cost);
    SendWithUserId(e);
}

// Uses the same attribute names as LogDraftPurchase, "Currency Cost" included, so only the event
// name tells which kind of draft the cost belongs to.
void DWKAnalytics::LogFriendDraftPurchase(int num_cards, int fp_cost)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_FRIEND_DRAFT_PURCHASE_EVENT);
    e.Add("Num Cards", num_cards).Add("Currency Cost", fp_cost);
    SendWithUserId(e);
}

void DWKAnalytics::LogFriendStorePurchase(int fp_cost, int athlete_id, int inv_id)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_FRIEND_STORE_PURCHASE_EVENT);
    e.Add("FP Cost", fp_cost).Add("Athlete Card Id", athlete_id).Add("Inventory Card Id", inv_id);
    SendWithUserId(e);
}

void DWKAnalytics::LogIAPStoreOpened(const std::string& screen_name)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_UI_IAP_STORE_OPENED);
    e.Add("Screen", screen_name);
    SendWithUserId(e);
}

void DWKAnalytics::LogGameSpeed(float speed)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_GAME_SPEED);
    e.Add("Game Speed", speed);
    SendWithUserId(e);
}

// The flag travels as an integer under "Auto", the same key as in LogPowerPlayRetried, so the two
// events can be compared by that value.
void DWKAnalytics::LogPowerPlay(int using_auto)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_SKIP_POWER_PLAYS_CLICKED);
    e.Add("Auto", using_auto);
    SendWithUserId(e);
}

void DWKAnalytics::LogPowerPlayRetried(int using_auto)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_POWER_PLAYS_RETRIED);
    e.Add("Auto", using_auto);
    SendWithUserId(e);
}

void DWKAnalytics::RealPurchaseSuccess(const StoreProductInfo& product, const PurchasedProductInfo& productPurchased,
                                       bool is_verified, bool comeFromStore)
{
    // Ordinary products report their category as the details; only subscriptions replace it with
    // the kind of purchase.
    std::string details = product.m_category;
    if (product.m_category == SUBSCRIPTION_CATEGORY) {
        const IAnalyticsSubscription* subscriptions = FindSingleton<IAnalyticsSubscription>();
        const bool boughtBefore = subscriptions && subscriptions->SubscriptionBoughtBefore();
        // The origin is tested first: a subscription that did not come from the store is a renewal
        // whatever the purchase history says. From the store, an earlier purchase makes it a
        // reactivation, otherwise it is a first purchase. With no subscription singleton
        // boughtBefore is false, so a store purchase then counts as the first.
        details = !comeFromStore ? ToString(SubscriptionType::Renewal)
                  : boughtBefore ? ToString(SubscriptionType::Reactivation)
                                 : ToString(SubscriptionType::FirstTime);
    }
    // Extracted once and used twice, in the transaction data and as an argument of the event, so
    // both always carry the same text. It can be empty when the receipt could not be read.
    const std::string receipt = ReceiptText(productPurchased.m_receipt);

    JsonDictionary definition;
    definition.Set("id", productPurchased.m_definitionId);
    JsonDictionary transactionData;
    // The id goes in twice, nested as Product.id here and flat as "ProductIdentifier" below.
    transactionData.Set("Product", std::move(definition));
    transactionData.Set("Receipt", receipt);
    transactionData.Set(PurchaseAnalytics::TRANSACTION_ID_KEY, productPurchased.m_transactionID);
    transactionData.Set("ProductIdentifier", productPurchased.m_definitionId);

    // The builder may return no event, in which case nothing is sent. The price is narrowed to
    // float for it, while the localised price text is passed beside it unchanged.
    std::optional<AnalyticEvent> e = PurchaseAnalytics::ProductPurchasedEvent(
        product.m_externalProductId, product.m_category, static_cast<float>(productPurchased.m_localizedPrice),
        productPurchased.m_localizedPriceString, productPurchased.m_isoCurrencyCode, receipt, is_verified,
        &transactionData, details);
    if (e)
        SendWithUserId(*e);
}

void DWKAnalytics::NUFAnalyticsStep(int step_num)
{
    // Guards the table lookup at both ends: steps 0 to 39 get a description, while -1 or 40 is
    // still sent with its number but without one. The sign is checked before the cast to size_t,
    // which would turn a negative step into a huge index.
    const bool known = step_num >= 0 && step_num < static_cast<int>(NUF_MESSAGES.size());
    AnalyticEvent e = NewEvent(DWKANALYTICS_NUF);
    e.Add(ParameterIDs::PROGRESSION_ID, step_num);
    if (known)
        e.Add("Description", NUF_MESSAGES[static_cast<std::size_t>(step_num)]);
    e.Add("Funnel Version", NUF_FUNNEL_VERSION);
    SendWithUserId(e);
}

// Follows the same pattern as NUFAnalyticsStep but has its own event name and funnel version and
// sends no description, so any step number is accepted.
void DWKAnalytics::NUFFameAnalyticsStep(int step_num)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_FAME_NUF);
    e.Add(ParameterIDs::PROGRESSION_ID, step_num).Add("Funnel Version", NUF_FAME_FUNNEL_VERSION);
    SendWithUserId(e);
}

// The number of rings itself serves as the progression id, so having 3 rings is reported as step 3
// of this funnel. Branch and version are fixed.
void DWKAnalytics::LogRingsEarned(int num_rings)
{
    AnalyticEvent e = NewEvent(RINGS_FUNNEL_EVENT);
    e.Add(ParameterIDs::PROGRESSION_ID, num_rings).Add("Branch", 0).Add(ParameterIDs::VERSION, 1);
    SendWithUserId(e);
}

void DWKAnalytics::StartLoad() { m_load_start_time = LocalClockReading(); }

void DWKAnalytics::FinishLoad(const std::string& phase)
{
    // The phase text is used as the event name, so each distinct phase becomes its own event. The
    // stored start is only read here, not reset, so several phases can be reported after one
    // StartLoad, which has to come first.
    AnalyticEvent e = NewEvent(phase);
    e.Add("Time", LocalClockReading() - m_load_start_time);
    SendWithUserId(e);
}

// Has no attributes of its own; the event name and the attached user id are the whole message.
void DWKAnalytics::LogTournamentEntry()
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_TOURNAMENT_ENTRY_EVENT);
    SendWithUserId(e);
}

void DWKAnalytics::LogTournamentGamePlayed(const std::string& guid, bool won, int opponent_rank, int player_rank,
                                           int num_games_played_this_tournament, int num_tournaments_played,
                                           int num_tournament_games_won_ever, int num_tournament_games_lost_ever)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_TOURNAMENT_GAME_PLAYED_EVENT);
    e.Add("Tournament Guid", guid)
        .Add("Won Match", won)
        .Add("Opponent Rank", opponent_rank)
        .Add("Player Rank", player_rank)
        .Add("Num Games Played This Tournament", num_games_played_this_tournament)
        .Add("OV: Num Tournaments Played", num_tournaments_played)
        .Add("OV: Tournament Matches Won", num_tournament_games_won_ever)
        .Add("OV: Tournament Matches Lost", num_tournament_games_lost_ever);
    SendWithUserId(e);
}

// The three lists are passed as pointers because any of them may be missing. JoinIds turns both
// null and empty into "null", so the report does not separate a prize list that was not given from
// one with nothing in it.
void DWKAnalytics::LogTournamentRewardsClaimed(int final_rank, int partition, int tier,
                                               const std::vector<int>* athlete_prizes,
                                               const std::vector<int>* inventory_prizes,
                                               const std::vector<int>* draft_token_prizes)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_TOURNAMENT_PRIZES_CLAIMED_EVENT);
    e.Add("Rank", final_rank)
        .Add("Partition", partition)
        .Add("Tier", tier)
        .Add("Athlete Prizes", JoinIds(athlete_prizes))
        .Add("Inventory Prizes", JoinIds(inventory_prizes))
        .Add("Draft Token Prizes", JoinIds(draft_token_prizes));
    SendWithUserId(e);
}

void DWKAnalytics::LogDailyCupEntry(int won)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_DAILY_CUP_ENTERED);
    e.Add("Won", won);
    SendWithUserId(e);
}

void DWKAnalytics::LogDailyCupGamePlayed()
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_DAILY_CUP_GAME_PLAYED);
    SendWithUserId(e);
}

void DWKAnalytics::LogReturnChallenge(int challenge_slot, int challenge_id, int completion_flag)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_RETURN_CHALLENGE);
    e.Add("Challenge Slot", challenge_slot).Add("Challenge Id", challenge_id).Add("Completion Flag", completion_flag);
    SendWithUserId(e);
}

void DWKAnalytics::LogConnectUpsell(const std::string& platform, bool from_upsell, bool connected)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_UI_CONNECT_UPSELL);
    e.Add("Platform", platform).Add("From Upsell", from_upsell).Add("Connected", connected);
    SendWithUserId(e);
}

void DWKAnalytics::LogNumFriends(int num_friends)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_NUM_FRIENDS);
    e.Add("Num Friends", num_friends);
    SendWithUserId(e);
}

// Shares the "Window" key with LogVideoAdButtonClicked; the event name alone says which button was
// pressed.
void DWKAnalytics::LogShareButtonClicked(const std::string& window_name)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_SHARE_BUTTON_CLICKED);
    e.Add("Window", window_name);
    SendWithUserId(e);
}

void DWKAnalytics::LogVideoAdButtonClicked(const std::string& window_name)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_IVI_BUTTON_CLICKED);
    e.Add("Window", window_name);
    SendWithUserId(e);
}

// The choice is sent as given, with no check against a list of known answers, so callers must keep
// their wording stable for the reports to group.
void DWKAnalytics::LogRateGameChoice(const std::string& choice)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_RATE_GAME_BUTTON_CLICKED);
    e.Add("Choice", choice);
    SendWithUserId(e);
}

void DWKAnalytics::LogUserRateChoices(const std::string& choice)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_RATE_GAME_EVENT_NOT_SET);
    e.Add("UserRateChoices", choice);
    SendWithUserId(e);
}

void DWKAnalytics::LogNotificationUpsellChoice(const std::string& choice)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_NOTIFICATION_UPSELL_BUTTON_CLICKED);
    e.Add("Choice", choice);
    SendWithUserId(e);
}

// The ad-campaign events leave out the attributes the original passes empty ("User",
// "Placement" and "Impression Type" of a window view), which an empty text would drop anyway.
void DWKAnalytics::LogWindowVisited(const std::string& window)
{
    // Counts one view with no duration. "Converted" is the word "null" here, where the inbox
    // events use "1" or "0", so a plain view can be told from an offer that was not taken up.
    AnalyticEvent e = NewEvent(DWKANALYTICS_AD_CAMPAIGN_EVENT);
    e.Add("Screen", window)
        .Add("Impression Count", 1)
        .Add("Impression Seconds", 0)
        .Add("Converted", "null")
        .Add("Country", Country())
        .Add("Brand", Brand());
    SendWithUserId(e);
}

void DWKAnalytics::LogWindowsVisited(const std::vector<std::string>& window_names)
{
    // Sends one event per name in list order: three names give three events, a repeated name is
    // reported twice and an empty list sends nothing.
    for (const std::string& window : window_names)
        LogWindowVisited(window);
}

// The counterpart of LogWindowVisited for time on screen: the seconds carry the measured value and
// the count is the word "null". Both share one event name, so the "Screen" value separates them.
void DWKAnalytics::LogPowerPlayerTime(float time)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_AD_CAMPAIGN_EVENT);
    e.Add("Screen", "Power Play")
        .Add("Placement", "Stadium Skin")
        .Add("Impression Count", "null")
        .Add("Impression Seconds", time)
        .Add("Impression Type", "Hoop Backboard and Court Decals")
        .Add("Converted", "null")
        .Add("Country", Country())
        .Add("Brand", Brand());
    SendWithUserId(e);
}

// Common body of the inbox message events. The kind of gift arrives as the impression type, and
// received and collected messages go out under the same campaign event.
void DWKAnalytics::LogInboxGift(std::string_view impressionType, const std::string& guid,
                                const std::string& message_campaign_name, std::string_view event_name)
{
    AnalyticEvent e = NewEvent(DWKANALYTICS_AD_CAMPAIGN_EVENT);
    e.Add("Screen", "Inbox")
        .Add("Placement", "Inbox Message")
        .Add("Impression Count", 0)
        .Add("Impression Seconds", 0)
        .Add("Impression Type", impressionType)
        .Add("Converted", event_name == DWKANALYTICS_AD_INBOX_COLLECTED ? "1" : "0")
        .Add("Country", Country())
        .Add("Brand", Brand())
        .Add("Message Campaign Name", message_campaign_name)
        .Add("GUID", guid);
    SendWithUserId(e);
}

// This and the similar methods below differ only in the impression type they pass on. The first
// argument, a card list or an amount, is not reported: the event tells which kind of gift it was
// and not how much was in it.
void DWKAnalytics::LogInventoryCardMessage(const std::vector<int>&, const std::string& guid,
                                           const std::string& message_campaign_name, std::string_view event_name)
{
    LogInboxGift("Inventory Gift", guid, message_campaign_name, event_name);
}

void DWKAnalytics::LogAthleteCardMessage(const std::vector<int>&, const std::string& guid,
                                         const std::string& message_campaign_name, std::string_view event_name)
{
    LogInboxGift("Athlete Card Gift", guid, message_campaign_name, event_name);
}

void DWKAnalytics::LogVirtualCurrencyMessage(int, const std::string& guid, const std::string& message_campaign_name,
                                             std::string_view event_name)
{
    LogInboxGift("Virtual Currency Gift", guid, message_campaign_name, event_name);
}

void DWKAnalytics::LogPremiumCurrencyMessage(int, const std::string& guid, const std::string& message_campaign_name,
                                             std::string_view event_name)
{
    LogInboxGift("Premium Currency Gift", guid, message_campaign_name, event_name);
}

void DWKAnalytics::LogFriendPointsMessage(int, const std::string& guid, const std::string& message_campaign_name,
                                          std::string_view event_name)
{
    LogInboxGift("Friends Point Gift", guid, message_campaign_name, event_name);
}

void DWKAnalytics::LogEnergyMessage(int, const std::string& guid, const std::string& message_campaign_name,
                                    std::string_view event_name)
{
    LogInboxGift("Energy Gift", guid, message_campaign_name, event_name);
}

void DWKAnalytics::LogCodeRedeemMessage(int, const std::string& guid, const std::string& message_campaign_name,
                                        std::string_view event_name)
{
    LogInboxGift("Code Redeem Gift", guid, message_campaign_name, event_name);
}

void DWKAnalytics::LogDraftTokenMessage(const std::vector<int>&, const std::string& guid,
                                        const std::string& message_campaign_name, std::string_view event_name)
{
    LogInboxGift("Draft Token Gift", guid, message_campaign_name, event_name);
}

// Takes no gift value, unlike its neighbours, which is why its collected and received forms are
// written out by hand after the macro.
void DWKAnalytics::LogOtherMessage(const std::string& guid, const std::string& message_campaign_name,
                                   std::string_view event_name)
{
    LogInboxGift("Other Inbox Message", guid, message_campaign_name, event_name);
}

// Defines two methods per gift kind that forward to the method called Name with the collected or
// received event name. For LogEnergyMessage and int it produces LogEnergyMessageCollected(int,
// ...), whose event reports "Converted" as "1", and LogEnergyMessageReceived(int, ...), which
// reports "0". Param must match the type in the class declaration exactly, or the definition will
// not compile.
#define DWK_INBOX_PAIR(Name, Param)                                                                              \
    void DWKAnalytics::Name##Collected(Param value, const std::string& guid, const std::string& campaign)      \
    {                                                                                                            \
        Name(value, guid, campaign, DWKANALYTICS_AD_INBOX_COLLECTED);                                            \
    }                                                                                                            \
    void DWKAnalytics::Name##Received(Param value, const std::string& guid, const std::string& campaign)       \
    {                                                                                                            \
        Name(value, guid, campaign, DWKANALYTICS_AD_INBOX_RECEIVED);                                             \
    }

// A new gift kind needs a line here, its base method above and both generated names declared in
// the class. The macro is undefined after the list, so it cannot be used further down.
DWK_INBOX_PAIR(LogInventoryCardMessage, const std::vector<int>&)
DWK_INBOX_PAIR(LogAthleteCardMessage, const std::vector<int>&)
DWK_INBOX_PAIR(LogVirtualCurrencyMessage, int)
DWK_INBOX_PAIR(LogPremiumCurrencyMessage, int)
DWK_INBOX_PAIR(LogFriendPointsMessage, int)
DWK_INBOX_PAIR(LogEnergyMessage, int)
DWK_INBOX_PAIR(LogCodeRedeemMessage, int)
DWK_INBOX_PAIR(LogDraftTokenMessage, const std::vector<int>&)
#undef DWK_INBOX_PAIR

void DWKAnalytics::LogOtherMessageCollected(const std::string& guid, const std::string& message_campaign_name)
{
    // Same effect as the generated collected methods: this event name makes LogInboxGift report
    // "1" for "Converted".
    LogOtherMessage(guid, message_campaign_name, DWKANALYTICS_AD_INBOX_COLLECTED);
}

void DWKAnalytics::LogOtherMessageReceived(const std::string& guid, const std::string& message_campaign_name)
{
    // The received name differs from the collected one, so the same message is reported with "0"
    // until it is collected.
    LogOtherMessage(guid, message_campaign_name, DWKANALYTICS_AD_INBOX_RECEIVED);
}
