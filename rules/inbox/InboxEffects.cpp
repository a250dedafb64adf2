/*
 * Carries out what an inbox message gives the player, by two routes. A message's own effect goes
 * through ApplyMessageEffect, which hands it to the switch in ApplyEffect and may then clear it. A
 * reward guid goes to the RewardService, whose completion awards the returned JSON texts through
 * AwardRewards and, on success, marks the message read. The pending guids and the tournament rank,
 * tier and partition are member state that the completion reads, so they must be set before the
 * claim is sent. The debug methods replay the second route from a local list.
 */
#include "rules/inbox/InboxManager.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "app/DWKUtils.h"
#include "backend/Reward.h"
#include "core/game/SharedVariables.h"
#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "rules/challenges/ChallengeInstance.h"
#include "rules/inbox/InboxLinks.h"
#include "rules/inbox/SubscriptionLinks.h"
#include "rules/inbox/InboxManagerSave.h"
#include "services/AccountSession.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/MatchUpServices.h"
#include "services/RewardService.h"
#include "services/transactions/CardTransactions.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/PlayerStateSettings.h"
#include "storage/SaveManager.h"
#include "store/SaveRecord.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveManager.h"

using Effect = InboxItemEffect;

namespace {

constexpr std::string_view LOG = "T reward test: ";

void RewardLog(const std::string& text) { engine::Console::Info(std::string(LOG) + text); }

/// The ids of a comma-separated text; none at all when any piece is bad, so a malformed
/// message never grants part of its list.
std::vector<int> Ids(const std::string& text)
{
    std::vector<int> ids;
    if (!ZUNUtilities::ParseCommaSeperatedList(text, ids)) {
        engine::Console::Error("Inbox: the id list \"" + text + "\" is malformed; nothing granted");
        // The parser may already have stored the pieces before the bad one, so the list is emptied
        // rather than returned as it stands.
        ids.clear();
    }
    return ids;
}

// Keeps only the ids the card database can resolve, in their given order and with duplicates. A
// malformed list or an absent database gives an empty result. Granting and campaign logging both
// filter through here, so the log names the same cards as the grant.
std::vector<int> KnownCards(const std::string& text)
{
    std::vector<int> known;
    const CardDatabase* database = FindSingleton<CardDatabase>();
    for (int id : Ids(text))
        if (database && database->GetCardDataByCardID(id))
            known.push_back(id);
    return known;
}

/// Every id once with its count, ascending.
std::vector<Pair<int, int>> CountRuns(const std::vector<int>& sortedIds)
{
    std::vector<Pair<int, int>> runs;
    // Only the last run is compared, so equal ids must be adjacent: 3,3,7 gives (3,2) and (7,1),
    // while an unsorted 3,7,3 would give 3 two separate runs.
    for (int id : sortedIds) {
        if (!runs.empty() && runs.back().First == id)
            ++runs.back().Second;
        else
            runs.emplace_back(id, 1);
    }
    return runs;
}

// Accepts a text only if the whole of it is one decimal int. "-4" reads as -4, while "12a", " 12",
// "+12", an empty text and a number too large for int all give nullopt.
std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

/// Each comma-separated part as an integer; throws for a part that is none.
std::vector<int> IdList(const JsonDictionary& data, std::string_view key)
{
    std::vector<int> ids;
    const JsonValue* value = data.Find(key);
    // A key that is absent or null means "nothing of this kind" and is no error, unlike a text
    // that fails to parse.
    if (value == nullptr || value->IsNull())
        return ids;
    const std::string text = SaveRecord::ValueText(*value);
    std::size_t start = 0;
    // The bound is inclusive so that the empty part after a trailing comma is visited too: "3,5,"
    // has size 4, start reaches 4, and the empty part throws. An empty text is refused in the same
    // way.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::optional<int> id = WholeNumber(text.substr(start, comma - start));
        if (!id)
            throw std::runtime_error("\"" + std::string(key) + "\" holds a part that is no integer");
        ids.push_back(*id);
        start = comma + 1;
    }
    return ids;
}

// More lenient than IdList: a missing key and a value that ParseInt throws on both count as 0, so
// a bad amount drops only itself and not the whole reward.
int AmountOf(const JsonDictionary& data, std::string_view key)
{
    const JsonValue* value = data.Find(key);
    if (value == nullptr)
        return 0;
    try {
        return SaveRecord::ParseInt(*value);
    } catch (const std::exception&) {
        return 0;
    }
}

std::string Joined(const std::vector<int>& ids)
{
    std::string text;
    for (int id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

template <class Service>
Service* Game()
{
    return FindGameService<Service>();
}

}  // namespace

// Runs one effect and reports whether it may count as done. The meaning of param0 to param2
// depends on the effect. ApplyMessageEffect clears nothing and logs nothing when this returns
// false.
bool InboxManager::ApplyEffect(InboxItemEffect effect, std::int32_t param0, const std::string& param1,
                               const std::string& param2)
{
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    UserState* user = PlayerStateServices::FindLiveUserState();
    // Starts true, so a case that never assigns it reports success even if it had nothing to do.
    // Only grants whose call returns a result can turn it false.
    bool granted = true;
    // Maps the three amounts to their places in AddReward's argument list and stores the outcome
    // in granted; a missing service counts as refused.
    const auto reward = [&granted](int cash, int energy, int fp) {
        auto* rewards = Game<RewardService>();
        granted = rewards && rewards->AddReward(0, cash, 0, energy, fp, 0);
    };
    // Reads param1 as an id list and gives each id an increment of 1. Repeated ids stay separate
    // pairs here (7,7 gives (7,1),(7,1)), unlike the merged runs of AwardRewards. A malformed list
    // gives no pairs.
    const auto pairs = [&param1] {
        std::vector<Pair<int, int>> increments;
        for (int id : Ids(param1))
            increments.emplace_back(id, 1);
        return increments;
    };
    switch (effect) {
    case Effect::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY:
        reward(param0, 0, 0);
        break;
    case Effect::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY:
    case Effect::INBOX_ITEM_EFFECT_CODE_PREMIUM_CURRENCY:
    case Effect::INBOX_ITEM_EFFECT_SUBSCRIPTION_BONUS:
        granted = server && server->ModifyPremiumCurrency(param0, false, 0, 0);
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_CARDS: {
        const std::vector<int> known = KnownCards(param1);
        // When no id is known the service is not called and the effect still counts as done, so
        // the message can be finished.
        if (!known.empty()) {
            auto* cards = Game<AddCardService>();
            granted = cards && cards->AddCards(known, CardAddedSource::SourceInbox);
        }
        break;
    }
    case Effect::INBOX_ITEM_EFFECT_ENERGY:
        reward(0, param0, 0);
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_RIVAL: {
        // The opponent's id travels as text in param1. An unreadable one only logs a warning, and
        // the effect still returns true.
        const std::optional<int> opponent = WholeNumber(param1);
        if (!opponent) {
            engine::Console::Warning("Inbox: the rival id \"" + param1 + "\" is no integer; no grudge match");
            break;
        }
        if (auto* grudge = Game<BuildGrudgeMatchService>())
            grudge->FindMatch(*opponent, param0, param2, {});
        break;
    }
    case Effect::INBOX_ITEM_EFFECT_ADD_FP:
        reward(0, 0, param0);
        break;
    case Effect::INBOX_ITEM_EFFECT_NO_ADS:
        if (auto* purchase = Game<FirstPurchaseService>())
            purchase->FirstIapPurchase();
        break;
    case Effect::INBOX_ITEM_EFFECT_SET_FAME_LEVEL:
        // The service receives one less than the message's number: a param0 of 5 sets level 4.
        if (auto* fame = Game<SetFameLevelService>())
            fame->SetFameLevel(param0 - 1);
        break;
    case Effect::INBOX_ITEM_EFFECT_RESET_TIMER:
        if (auto* timer = Game<ResetEnergyTimerService>())
            timer->ResetEnergyTime(0);
        if (auto* cup = FindSingleton<IInboxDailyCup>())
            cup->ExpireCup();
        break;
    case Effect::INBOX_ITEM_EFFECT_TOGGLE_GUID_CLOUD_SAVES:
        if (auto* toggle = Game<ToggleGUIDCloudSavesService>())
            toggle->ToggleGUIDCloud(param0 != 0);
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS:
        granted = DWKUtils::ModifyInventoryItemCount(pairs(), nullptr, nullptr);
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS:
        granted = server && server->ModifyDraftTokenCounts(pairs());
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_IAP_POINTS:
        // The setter takes the new total and not an increment, so the current points are read
        // first: 40 points and a param0 of 10 set 50. Zero and negative amounts are ignored.
        if (user && param0 > 0)
            if (auto* points = Game<SetIAPPointsService>())
                points->SetIAPPoints(user->GetNumVIPPoints() + param0);
        break;
    case Effect::INBOX_ITEM_EFFECT_SET_IAP_POINTS_FLOOR:
        // Raises the total but never lowers it: with a floor of 100, 40 points become 100 and 120
        // stay as they are.
        if (user && user->GetNumVIPPoints() < param0)
            if (auto* points = Game<SetIAPPointsService>())
                points->SetIAPPoints(param0);
        break;
    case Effect::INBOX_ITEM_EFFECT_EXPIRE_TOURS:
        if (auto* tours = FindSingleton<IInboxTours>())
            tours->ExpireAllTours();
        break;
    case Effect::INBOX_ITEM_EFFECT_AD_CAMPAIGN_GIFT:
        if (auto* drafts = FindSingleton<IInboxDrafts>())
            drafts->DraftAdCampaign();
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_INVENTORY_SPACE:
        // As with the points, the service expects the resulting size, so the addition needs a live
        // user state to start from.
        if (param0 > 0 && user)
            if (auto* deck = Game<SetMaxDeckSizeService>())
                deck->SetMaxDeckSize(user->GetMaxDeckSize() + param0);
        break;
    case Effect::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD:
        // Checked before any currency is given. The early return skips the refusal warning below,
        // because the player has already been shown the reason.
        if (!SubscriptionRewardsClaimable()) {
            ShowError("SUBSCRIPTION_REWARD_UNCLAIMABLE");
            return false;
        }
        granted = server && server->ModifyPremiumCurrency(param0, true, 0, 0);
        // The subscription is told of the claim only once the currency was granted, so a refused
        // grant is not recorded there as claimed.
        if (granted)
            if (auto* subscription = FindSingleton<IInboxSubscription>())
                subscription->OnRewardMessageClaimed();
        break;
    case Effect::INBOX_ITEM_EFFECT_SUBSCRIPTION_NOTIFICATION:
        InboxPresentationEvents::SubscriptionStoreRequested.Raise();
        break;
    case Effect::INBOX_ITEM_EFFECT_CHALLENGE_REWARD: {
        // param1 holds a serialised challenge. It is rebuilt in a local object, so a text that
        // fails halfway leaves no other challenge changed, and AddRewards runs only after a
        // complete read.
        ChallengeInstance challenge;
        try {
            challenge.Deserialize(param1);
        } catch (const std::exception& error) {
            engine::Console::Warning("Inbox: the challenge reward cannot be read (" + std::string(error.what()) +
                                     "); nothing granted");
            break;
        }
        challenge.AddRewards();
        if (auto* analytics = FindSingleton<DWKAnalytics>())
            analytics->LogReturnChallenge(static_cast<int>(challenge.Slot), static_cast<int>(challenge.Type), 2);
        break;
    }
    case Effect::INBOX_ITEM_EFFECT_CHAMPION_RINGS:
        if (param0 > 0 && user)
            if (auto* rings = Game<SetChampionRingsService>())
                rings->SetChampionRings(user->GetChampionshipRings() + param0);
        break;
    // Effects without a case, such as NONE, NOT_SET and REDEEM_CODE, grant nothing and return
    // true. A message whose effect was cleared can therefore be applied again without harm.
    default:
        break;
    }
    if (!granted)
        engine::Console::Warning("Inbox: the grant of effect " + std::to_string(static_cast<int>(effect)) + " was refused");
    return granted;
}

bool InboxManager::SubscriptionRewardsClaimable() const { return DWKUtils::AreSubscriptionRewardsClaimableRightNow(); }

void InboxManager::ShowError(const std::string& key)
{
    // The error key object is fetched at the first error and kept for later ones. Its value is set
    // before the popup event is raised, so that a listener reading it finds the new key.
    if (!m_ActuallErrorKey)
        m_ActuallErrorKey = AccountSession::ErrorKey();
    if (m_ActuallErrorKey)
        m_ActuallErrorKey->SetValue(key);
    InboxPresentationEvents::ShowPopup.Raise(ERROR_POPUP);
}

// Applies the message's own effect, then logs it for ad campaigns, then clears it where a reward
// claim is still to follow. False means the message is unknown or the effect was refused; in both
// cases the message is left as it was.
bool InboxManager::ApplyMessageEffect(const std::string& messageGuid)
{
    SaveManager::SaveScope saveScope;
    // An item with an empty guid is the answer for a message that was not found. The item is a
    // local object, so ClearEffect below does not alter it.
    const InboxItem item = GetMessageByGUID(messageGuid);
    if (item.Guid().empty())
        return false;
    if (!ApplyEffect(item.effect, item.effectParam0, item.effectParam1.value_or(std::string()),
                     item.effectParam2.value_or(std::string())))
        return false;
    if (item.itemType == InboxItemType::INBOX_ITEM_TYPE_AD_CAMPAIGN)
        LogAdCampaignCollection(item);
    // The reward may fail and the player collect again: the effect must not be granted twice.
    const bool unclaimable = item.effect == Effect::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD && !SubscriptionRewardsClaimable();
    // Only a message that also carries a reward guid has its effect cleared; without one there is
    // no later claim that could fail and be repeated.
    if (item.rewardGuid && !item.rewardGuid->empty() && !unclaimable)
        ClearEffect(messageGuid);
    return true;
}

// Sets the effect to NONE in both the live list and the save record, then saves. Changing only the
// live list would bring the old effect back when the record is loaded. An unknown guid changes
// nothing and saves nothing.
void InboxManager::ClearEffect(const std::string& messageGuid)
{
    const int position = GetMessagePosid(messageGuid);
    if (position < 0)
        return;
    const auto index = static_cast<std::size_t>(position);
    m_inboxItems[index].effect = Effect::INBOX_ITEM_EFFECT_NONE;
    std::vector<InboxItem>& stored = Stored().InboxItems;
    // The two lists are matched by position, and the guid is compared as well, so that if they are
    // out of step another message's effect is not wiped.
    if (index < stored.size() && stored[index].guid == m_inboxItems[index].guid)
        stored[index].effect = Effect::INBOX_ITEM_EFFECT_NONE;
    SaveAll();
}

// Chooses the analytics call by the kind of effect; kinds without a call of their own are logged
// as "other". It runs only after ApplyEffect succeeded, so refused grants are not reported as
// collected.
void InboxManager::LogAdCampaignCollection(const InboxItem& item)
{
    DWKAnalytics* analytics = FindSingleton<DWKAnalytics>();
    if (!analytics)
        return;
    const std::string& guid = item.Guid();
    const std::string campaign = item.adCampaignName.value_or(std::string());
    const std::string param1 = item.effectParam1.value_or(std::string());
    switch (item.effect) {
    case Effect::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY:
        analytics->LogVirtualCurrencyMessageCollected(item.effectParam0, guid, campaign);
        break;
    case Effect::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY:
        analytics->LogPremiumCurrencyMessageCollected(item.effectParam0, guid, campaign);
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_CARDS:
        // Skipped when no card is known, because ApplyEffect then gave none. The id lists for
        // items and tokens below are passed on even when empty.
        if (const std::vector<int> known = KnownCards(param1); !known.empty())
            analytics->LogAthleteCardMessageCollected(known, guid, campaign);
        break;
    case Effect::INBOX_ITEM_EFFECT_ENERGY:
        analytics->LogEnergyMessageCollected(item.effectParam0, guid, campaign);
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_FP:
        analytics->LogFriendPointsMessageCollected(item.effectParam0, guid, campaign);
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS:
        analytics->LogInventoryCardMessageCollected(Ids(param1), guid, campaign);
        break;
    case Effect::INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS:
        analytics->LogDraftTokenMessageCollected(Ids(param1), guid, campaign);
        break;
    case Effect::INBOX_ITEM_EFFECT_REDEEM_CODE:
        analytics->LogCodeRedeemMessageCollected(1, guid, campaign);
        break;
    default:
        analytics->LogOtherMessageCollected(guid, campaign);
        break;
    }
}

bool InboxManager::DoesMessageHaveEffect(const std::string& messageGuid) const
{
    const int position = GetMessagePosid(messageGuid);
    if (position < 0)
        return false;
    const Effect effect = m_inboxItems[static_cast<std::size_t>(position)].effect;
    // ClearEffect writes NONE, so a message whose effect was already taken answers false here,
    // just like one that never had any.
    return effect != Effect::INBOX_ITEM_EFFECT_NOT_SET && effect != Effect::INBOX_ITEM_EFFECT_NONE;
}

// Independent of the effect: ClearEffect leaves the reward guid alone, so a message can have no
// effect left and still hold a reward to claim.
bool InboxManager::DoesMessageHaveReward(const std::string& messageGuid) const
{
    const InboxItem item = GetMessageByGUID(messageGuid);
    return item.rewardGuid && !item.rewardGuid->empty();
}

bool InboxManager::IsMessageSubscriptionRewardAndUnclaimable(const std::string& messageGuid) const
{
    const int position = GetMessagePosid(messageGuid);
    // The position is tested first because it is negative for an unknown guid and would otherwise
    // become a huge index.
    return position >= 0 &&
           m_inboxItems[static_cast<std::size_t>(position)].effect == Effect::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD &&
           !SubscriptionRewardsClaimable();
}

// Starts the claim of a message's reward and returns before it is settled; the result arrives in
// OnRewardClaim. An unknown message sends nothing and leaves the pending guids untouched.
void InboxManager::RequestClaimMessageReward(const std::string& messageGuid)
{
    const InboxItem item = GetMessageByGUID(messageGuid);
    if (item.Guid().empty())
        return;
    const std::string rewardGuid = item.rewardGuid.value_or(std::string());
    m_pendingMessageGuid = messageGuid;
    m_pendingRewardGuid = rewardGuid;
    // The completion carries its own copies of both guids. If A is claimed and then B, the members
    // hold B when A's answer arrives; putting A back makes OnRewardClaim mark A as read and not B.
    // The manager is reached through the Ref and checked, as it may be gone by then.
    SendRewardClaim(rewardGuid, [self = engine::Ref<InboxManager>(this), messageGuid, rewardGuid](
                                    const std::optional<Tarnby::Orvane::RequestStatus>& status,
                                    const std::shared_ptr<Tarnby::Orvane::Reward>& reward) {
        InboxManager* inbox = self.Get();
        if (!inbox)
            return;
        // A later claim replaced the pending guids; this completion belongs to its own message.
        inbox->m_pendingMessageGuid = messageGuid;
        inbox->m_pendingRewardGuid = rewardGuid;
        inbox->OnRewardClaim(status, reward);
    });
}

// Returns false when there is no reward service; the completion is then dropped without being
// called, so no code may wait for it.
bool InboxManager::SendRewardClaim(const std::string& rewardGuid, RewardClaimed completed)
{
    RewardService* rewards = FindGameService<RewardService>();
    if (!rewards)
        return false;
    RewardLog("claiming tournament reward ");
    rewards->ClaimReward(rewardGuid, std::move(completed));
    return true;
}

// Awards what came back first and looks at the status second, so a reward that arrives without a
// status is still given. The message is marked read only for error code 0 with every non-empty
// item awarded.
void InboxManager::OnRewardClaim(const std::optional<Tarnby::Orvane::RequestStatus>& status,
                                 const std::shared_ptr<Tarnby::Orvane::Reward>& reward)
{
    SaveManager::SaveScope saveScope;
    bool unreadable = false;
    if (reward) {
        bool awarded = false;
        for (const Tarnby::Orvane::Reward::Item& item : reward->Items()) {
            if (!item.Data || item.Data->empty())
                continue;
            RewardLog("awarding reward with json " + *item.Data);
            // The result is kept apart from the two totals so that each item is tried, whatever
            // happened to the one before. With one bad and one good item, awarded and unreadable
            // both end up true: the HUD is refreshed, yet the message stays.
            const bool done = AwardRewards(*item.Data);
            awarded = done || awarded;
            unreadable = unreadable || !done;
        }
        // The HUD shows the gold and points given.
        if (awarded)
            InboxPresentationEvents::HudTextsChanged.Raise();
        // The flag is dropped in both branches, so a tournament claim that failed cannot make a
        // later ordinary claim open the results popup.
        if (m_claimingTournamentReward) {
            if (awarded)
                InboxPresentationEvents::ShowPopup.Raise(TOURNAMENT_RESULTS_POPUP);
            m_claimingTournamentReward = false;
        }
    } else {
        m_claimingTournamentReward = false;
    }
    if (!status)
        return;
    switch (static_cast<std::int64_t>(status->OrvaneError())) {
    case 0:
        if (unreadable) {
            // The player keeps the message as the record of a prize that could not be given.
            engine::Console::Error("Inbox: a reward of message " + m_pendingMessageGuid +
                                   " could not be awarded; the message stays");
            m_pendingMessageGuid.clear();
            m_pendingRewardGuid.clear();
            break;
        }
        AdvanceOnRewardReceipt();
        break;
    case 30010:
        ShowError("INVALID_REWARD_ERROR");
        break;
    case 30011:
        ShowError("REWARD_ALREADY_CLAIMED_ERROR");
        break;
    default:
        break;
    }
}

// Reads one reward text completely, then grants its parts. All parsing happens inside the try
// block, so a text that throws returns false before anything is given: a "Cards" value of "12,x"
// also withholds the currency beside it. Once granting begins, the result is true.
bool InboxManager::AwardRewards(const std::string& json)
{
    PartitionedRewards rewards;
    try {
        const JsonValue document = JSON::Deserialise(json);
        if (!document.IsDictionary())
            throw std::runtime_error("it is no dictionary");
        const JsonDictionary& data = document.AsDictionary();
        // The number of top-level keys decides the format: a single key means a partitioned prize,
        // left to its own parser, and any other count means the flat form with one key for each
        // kind.
        if (data.Count() == 1) {
            RewardLog("award count was 1 ");
            auto* parser = FindSingleton<IInboxPartitionedRewards>();
            if (parser && !parser->ParsePartitionedRewards(json, rewards))
                throw std::runtime_error("the partitioned prize does not read");
        } else {
            rewards.m_cards = IdList(data, "Cards");
            rewards.m_inventoryItems = IdList(data, "InventoryItems");
            rewards.m_draftTokens = IdList(data, "DraftTokens");
            rewards.m_premiumCurrency = AmountOf(data, "PremiumCurrency");
            rewards.m_friendPoints = AmountOf(data, "FriendPoints");
            RewardLog("award count was not 1 ");
        }
    } catch (const std::exception& error) {
        engine::Console::Warning("Inbox: the reward text " + json + " cannot be awarded (" + error.what() + "); skipped");
        return false;
    }
    RewardLog("cards " + Joined(rewards.m_cards) + ", inventory items " + Joined(rewards.m_inventoryItems) +
              ", draft tokens " + Joined(rewards.m_draftTokens) + ", premium currency " +
              std::to_string(rewards.m_premiumCurrency) + ", friend points " + std::to_string(rewards.m_friendPoints));

    IInboxTournamentPrizePopup* popup = FindSingleton<IInboxTournamentPrizePopup>();
    RewardService* rewardService = FindGameService<RewardService>();
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (!rewards.m_cards.empty()) {
        const CardDatabase* database = FindSingleton<CardDatabase>();
        CardCollection* collection = FindSingleton<CardCollection>();
        std::vector<int> added;
        // An athlete without card data is skipped with a warning and the rest are still added, so
        // the popup below lists what was really created.
        for (int athlete : rewards.m_cards) {
            // A block's base id is the athlete's number times 8: athlete 5 gives 40. The product
            // is formed in unsigned arithmetic because signed overflow would be undefined for a
            // huge number in the text.
            const auto base = static_cast<int>(static_cast<unsigned>(athlete) * 8u);
            const auto block = database ? database->GetCardDataByBaseCardID(base) : std::vector<CardDatabase::CardDataPtr>{};
            if (block.empty() || !block.front()) {
                engine::Console::Warning("Inbox: no card block for athlete " + std::to_string(athlete) + "; skipped");
                continue;
            }
            // The id is parsed from text, and 0 stands in when there is no server or the text is
            // no integer.
            const std::optional<int> inventoryId = WholeNumber(server ? server->GetNextInventoryID() : "0");
            auto card = std::make_shared<CardInstance>(inventoryId.value_or(0), block.front(), block.front()->GetMaxLevel());
            RewardLog("adding card with id " + std::to_string(card->GetID()) + " inventory id " +
                      std::to_string(card->GetInstanceID()));
            if (collection)
                collection->AddCardInstance(card);
            added.push_back(card->GetID());
        }
        if (popup)
            popup->SetCardReward(added);
    }
    if (rewards.m_premiumCurrency != 0) {
        if (rewardService)
            rewardService->AddReward(0, 0, 0, 0, 0, rewards.m_premiumCurrency);
        RewardLog("adding premium currency " + std::to_string(rewards.m_premiumCurrency));
        if (popup)
            popup->SetPremiumCurrencyReward(rewards.m_premiumCurrency);
    }
    if (rewards.m_friendPoints != 0) {
        if (rewardService)
            rewardService->AddReward(0, 0, 0, 0, rewards.m_friendPoints, 0);
        RewardLog("adding friendPoints " + std::to_string(rewards.m_friendPoints));
        if (popup)
            popup->SetFriendPointsReward(rewards.m_friendPoints);
    }
    if (!rewards.m_inventoryItems.empty()) {
        // CountRuns needs sorted input: 7,3,7 becomes 3,7,7 and then (3,1),(7,2). The grant takes
        // these runs, while the popup gets the sorted list with its repeats.
        std::sort(rewards.m_inventoryItems.begin(), rewards.m_inventoryItems.end());
        const std::vector<Pair<int, int>> runs = CountRuns(rewards.m_inventoryItems);
        for (const Pair<int, int>& run : runs)
            RewardLog("adding inventory item " + std::to_string(run.First) + " " + std::to_string(run.Second) + "times");
        DWKUtils::ModifyInventoryItemCount(runs, nullptr, nullptr);
        if (popup)
            popup->SetInventoryItemsReward(rewards.m_inventoryItems);
    }
    if (!rewards.m_draftTokens.empty()) {
        std::sort(rewards.m_draftTokens.begin(), rewards.m_draftTokens.end());
        const std::vector<Pair<int, int>> runs = CountRuns(rewards.m_draftTokens);
        for (const Pair<int, int>& run : runs)
            RewardLog("adding draftTokens " + std::to_string(run.First) + " " + std::to_string(run.Second) + "times");
        if (server)
            server->ModifyDraftTokenCounts(runs);
        if (popup)
            popup->SetDraftTokensReward(rewards.m_draftTokens);
    }
    UserState* user = PlayerStateServices::FindLiveUserState();
    // A ring needs the tournament placing stored by SetClaimingTournamentReward and at least 1
    // premium currency in this very text, so a prize of cards alone earns none. A better placing
    // is a smaller rank, hence the upper bound.
    if (m_currentTournamentRank <= CHAMPION_RING_MAX_RANK && m_currentTournamentTier == CHAMPION_RING_TIER &&
        m_currentTournamentPartition == CHAMPION_RING_PARTITION && rewards.m_premiumCurrency >= 1 && user) {
        const int rings = user->GetChampionshipRings() + 1;
        user->SetChampionshipRings(rings);
        if (auto* analytics = FindSingleton<DWKAnalytics>())
            analytics->LogRingsEarned(rings);
        // Sets a marker in the local cloud profile; without a manager or a profile the ring itself
        // still counts.
        if (CloudSaveManager* cloud = FindSingleton<CloudSaveManager>())
            if (CloudSaveManager::Profile* profile = cloud->LocalProfile())
                profile->Set(RING_INFO_BADGE_KEY, std::int32_t{1});
    }
    return true;
}

// Claims a reward that belongs to no inbox message. It therefore leaves the pending guids alone,
// marks nothing as read and opens no tournament popup, but shows the same two error texts.
void InboxManager::ClaimLinkReward(const std::string& rewardGuid)
{
    SendRewardClaim(rewardGuid, [self = engine::Ref<InboxManager>(this)](
                                    const std::optional<Tarnby::Orvane::RequestStatus>& status,
                                    const std::shared_ptr<Tarnby::Orvane::Reward>& reward) {
        InboxManager* inbox = self.Get();
        if (!inbox)
            return;
        SaveManager::SaveScope saveScope;
        bool awarded = false;
        if (reward) {
            // A link's reward is no tournament prize, whatever claim came before it.
            const std::int32_t tier = inbox->m_currentTournamentTier;
            // AwardRewards takes the tier from the member and not from a parameter, and the member
            // keeps its value after a tournament claim. It is replaced for the length of the loop
            // and put back afterwards.
            inbox->m_currentTournamentTier = -1;
            // AwardRewards stands on the left of the "or" on purpose: with awarded first,
            // short-circuiting would skip each item after the first success.
            for (const Tarnby::Orvane::Reward::Item& item : reward->Items())
                if (item.Data && !item.Data->empty())
                    awarded = inbox->AwardRewards(*item.Data) || awarded;
            inbox->m_currentTournamentTier = tier;
        }
        if (awarded)
            inbox->SaveAll();
        if (!status)
            return;
        switch (static_cast<std::int64_t>(status->OrvaneError())) {
        case 30010:
            inbox->ShowError("INVALID_REWARD_ERROR");
            break;
        case 30011:
            inbox->ShowError("REWARD_ALREADY_CLAIMED_ERROR");
            break;
        default:
            break;
        }
    });
}

// The pending guid must be used before it is cleared, as it names the message to mark. Emptying
// both ends the claim.
void InboxManager::AdvanceOnRewardReceipt()
{
    SetMessageRead(m_pendingMessageGuid, false);
    m_pendingMessageGuid.clear();
    m_pendingRewardGuid.clear();
}

// Must be called before the claim is sent, since OnRewardClaim and AwardRewards read these members
// when the answer arrives. OnRewardClaim resets only the flag; rank, tier and partition last until
// the next call.
void InboxManager::SetClaimingTournamentReward(bool claiming, int rank, int tier, int partition)
{
    m_claimingTournamentReward = claiming;
    m_currentTournamentRank = rank;
    m_currentTournamentTier = tier;
    m_currentTournamentPartition = partition;
    if (auto* popup = FindSingleton<IInboxTournamentPrizePopup>()) {
        popup->SetFinalTournamentRank(rank);
        popup->SetFinalTournamentTier(tier);
        popup->SetFinalTournamentPartition(partition);
    }
}

// Keeps the reward in a local list under a new guid. The caller gets the guid back and can use it
// to find or remove the reward.
std::string InboxManager::DebugAddReward(InboxItemEffect rewardEffect, std::int32_t effectParam0,
                                         const std::string& effectParam1)
{
    std::string guid = GetNewDebugGuid();
    m_debugRewards.emplace_back(guid, rewardEffect, effectParam0, effectParam1);
    return guid;
}

// An unknown guid gives a default-constructed reward, so a caller can tell a miss by comparing the
// guid.
InboxReward InboxManager::DebugGetReward(const std::string& rewardGuid) const
{
    for (const InboxReward& reward : m_debugRewards)
        if (reward.guid == rewardGuid)
            return reward;
    return InboxReward{};
}

void InboxManager::DebugRemoveReward(const std::string& rewardGuid)
{
    const auto found = std::find_if(m_debugRewards.begin(), m_debugRewards.end(),
                                    [&](const InboxReward& reward) { return reward.guid == rewardGuid; });
    // Erasing the end iterator is undefined, so an unknown guid has to be caught here; it then
    // changes nothing.
    if (found != m_debugRewards.end())
        m_debugRewards.erase(found);
}

// Finishes a pending claim without the server: the effect comes from the local list and goes
// straight to ApplyEffect, not through AwardRewards. The message is then marked read whatever
// ApplyEffect returned.
void InboxManager::DebugAdvance()
{
    if (!m_pendingMessageGuid.empty()) {
        const InboxReward reward = DebugGetReward(m_pendingRewardGuid);
        ApplyEffect(reward.effect, reward.param0, reward.param1, std::string());
    }
    AdvanceOnRewardReceipt();
}
