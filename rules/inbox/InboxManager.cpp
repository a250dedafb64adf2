/*
 * Keeps the player's inbox as a live list of items, mirrored position by position in the save
 * record, so both are added to, erased from and sorted together. Initialize loads the saved lists
 * and then asks the messaging service for messages. Its answer takes them through parsing,
 * validation and listing; a message of type 0 also has its effect applied and its data keys handed
 * to other managers at once. Update removes expired items between refreshes. Those other managers
 * are looked up when needed and skipped when absent.
 */
#include "rules/inbox/InboxManager.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/Message.h"
#include "backend/TimeService.h"
#include "core/game/SharedVariables.h"
#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Time.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/cards/Card.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "rules/inbox/InboxLinks.h"
#include "rules/inbox/InboxManagerSave.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/PvpSeasonServices.h"
#include "services/transactions/PlayerStateSettings.h"
#include "storage/SaveManager.h"
#include "store/SaveRecord.h"
#include "storage/SavedRecord.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "model/DailyBoostData.h"

using Tarnby::Orvane::Services::Message;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

/// A value's text form; none for a null value.
std::optional<std::string> TextOf(const JsonValue& value)
{
    if (value.IsNull())
        return std::nullopt;
    return SaveRecord::ValueText(value);
}

std::optional<std::string> TextOf(const JsonDictionary& data, std::string_view key)
{
    // A missing key and a key with a null value both give none.
    const JsonValue* value = data.Find(key);
    return value ? TextOf(*value) : std::nullopt;
}

/// The backend's seconds as the 32-bit number the inbox keeps, wrapping as a cast does.
std::int32_t As32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

// Turns a standard exception from the parse into the inbox's own format error. While a message is
// being read this skips the whole message; in DispatchDataKeys it skips the one key. The key
// argument serves only the error text.
std::int32_t IntegerOf(const JsonValue& value, std::string_view key)
{
    try {
        return SaveRecord::ParseInt(value);
    } catch (const std::exception&) {
        throw InboxMessageFormatError("\"" + std::string(key) + "\" is not an integer");
    }
}

/// The ids of a comma-separated text; none at all when any piece is bad.
std::vector<int> Ids(const std::optional<std::string>& text)
{
    std::vector<int> ids;
    if (!ZUNUtilities::ParseCommaSeperatedList(text.value_or(std::string()), ids)) {
        engine::Console::Error("Inbox: the id list \"" + text.value_or(std::string()) + "\" is malformed");
        // Drops whatever was read ahead of the bad piece, so the caller gets no ids rather than
        // the first few.
        ids.clear();
    }
    return ids;
}

const JsonDictionary& DataOf(const Message& message)
{
    // Shared by messages without data, so callers can look up keys with no null check. In the
    // other case the reference points at the message's own data and must not outlive it.
    static const JsonDictionary s_none;
    return message.Data() ? *message.Data() : s_none;
}

}  // namespace

// The display order while SortMessages builds it. A sort pass adds a position and raises its flag
// together, so no later pass adds it again; a repeat would move from the same item twice.
struct InboxManager::SortOrder
{
    // Indexes into m_inboxItems, the first to be shown first.
    std::vector<std::size_t> m_positions;
    // One flag per item; it must be sized to the list before the first pass.
    std::vector<bool> m_taken;
};

InboxManager::InboxManager() : m_messaging(std::make_shared<OrvaneInboxMessaging>()) {}
InboxManager::~InboxManager() = default;

void InboxManager::Awake() { ResolveRecords(); }

// Looks up only what is still missing. Awake calls it and LoadSavedData calls it again, so a
// SaveManager that was not live at Awake is picked up at load.
void InboxManager::ResolveRecords()
{
    SaveManager* saves = (m_inboxManagerSave && m_dailyBoost) ? nullptr : FindSingleton<SaveManager>();
    if (!m_inboxManagerSave && saves)
        m_inboxManagerSave = saves->GetSaveRecord<InboxManagerSave>();
    if (!m_dailyBoost && saves)
        m_dailyBoost = saves->GetSaveRecord<DailyBoostData>();
}

// The records are changed only through these, so a hand-out counts as a change.
InboxManagerSave& InboxManager::Stored()
{
    InboxManagerSave& record = SavedRecordOrOwn(m_inboxManagerSave);
    // Marked before the caller writes, and also for a caller that only reads, as LoadSavedData
    // does.
    record.MarkChanged();
    return record;
}

DailyBoostData& InboxManager::DailyBoost()
{
    DailyBoostData& record = SavedRecordOrOwn(m_dailyBoost);
    record.MarkChanged();
    return record;
}

void InboxManager::Initialize()
{
    if (m_initialized)
        return;
    // Set first, so a call that comes back in during the load or the refresh does not start over.
    m_initialized = true;
    // Must come before the refresh: an answer may arrive inside that call, and it checks the
    // redeemed guids and appends to the lists that loading replaces.
    LoadSavedData();
    RefreshMessages();
}

void InboxManager::LoadSavedData()
{
    ResolveRecords();
    InboxManagerSave& stored = Stored();
    // A copy, so from here on a change has to be made in both the live list and the record.
    m_inboxItems = stored.InboxItems;
    SetNeedsUpdate(true);
    m_redeemedAppMessageGuids = stored.RedeemedAppMessageGuids;
    m_adCampaignMessageGuids = stored.AdCampaignMessageGuids;
    m_lastUpdatePayloadGuid = stored.LastUpdatePayloadGuid;
}

// False tells the caller that no answer is to be expected, either because there is no service or
// because the service returned false.
bool InboxManager::RequestMessages()
{
    if (!m_messaging)
        return false;
    return m_messaging->RefreshMessages(
        [self = engine::Ref<InboxManager>(this)](bool state) {
            // The answer can come after this manager is gone; the Ref then gives null and the
            // answer is dropped.
            if (InboxManager* inbox = self.Get())
                inbox->OnRefreshMessages(state);
        },
        PLATFORM);
}

void InboxManager::RefreshMessages()
{
    // Set before asking: a service may answer inside the call.
    m_inboxIsUpdating = true;
    // With no answer to come, nothing else would lower the flag, and Update would stop removing
    // expired items until some later refresh was answered.
    if (!RequestMessages())
        m_inboxIsUpdating = false;
}

void InboxManager::UpdateInbox()
{
    RefreshMessages();
    m_requestInboxUpdateFromServerTimer = 0.0f;
    // Update may have taken itself off the pass; the timer just reset has to advance again.
    SetNeedsUpdate(true);
}

// Unlike RefreshMessages, this leaves m_inboxIsUpdating alone, so expired items go on being
// removed while the answer is awaited.
void InboxManager::UpdateMessages() { RequestMessages(); }

void InboxManager::Update()
{
    m_requestInboxUpdateFromServerTimer += engine::Time::DeltaTime();
    // With nothing to expire and both polls long due (the timer is only compared with their waits,
    // and it only grows until a refresh resets it), nothing changes here: off the Update pass
    // until an item comes or the timer is reset.
    constexpr float LONGEST_WAIT = std::max(TIME_BEFORE_CAN_POLL_SERVER_FOR_INBOX, TIME_BEFORE_CAN_POLL_SERVER_FOR_INBOX_BACKGROUND);
    // A listed item keeps the pass on however long the timer has run, since it may still expire.
    if (m_inboxItems.empty() && m_requestInboxUpdateFromServerTimer > LONGEST_WAIT) {
        SetNeedsUpdate(false);
        return;
    }
    // Expired items stay listed while a refresh is under way; a pass after the answer removes
    // them.
    if (m_inboxIsUpdating)
        return;
    RemoveExpiredItems();
}

// Works in two passes: a search that stops at the first expired item and, only if there is one,
// the removal of all of them with one event and one save. Returns true only when the second pass
// ran.
bool InboxManager::RemoveExpiredItems()
{
    m_expiredUpdate = false;
    // Asked every frame: an empty inbox needs no clock.
    if (m_inboxItems.empty())
        return false;
    const std::int64_t now = PlayerStateServices::ServerTime();
    for (const InboxItem& item : m_inboxItems) {
        m_timeRemainingUpdate = item.expiryDate - now;
        // An item goes at its expiry second, not after it. With expiry 1000, a clock of 999 leaves
        // 1 and the item stays; a clock of 1000 leaves 0 and it goes. An expiry of 0 also gives a
        // negative difference, so it needs its own test.
        if (m_timeRemainingUpdate <= 0 && item.expiryDate != 0) {
            m_expiredUpdate = true;
            break;
        }
    }
    if (!m_expiredUpdate)
        return false;

    const std::int64_t removalTime = PlayerStateServices::ServerTime();
    // Runs back to front, so an erase shifts only positions already visited: with items 1 and 2 of
    // three expired, 2 goes first and the other is still at 1. The comparison sees the value
    // before the decrement, so position 0 is visited too.
    for (std::size_t position = m_inboxItems.size(); position-- > 0;) {
        // Refers into the list, so it must not be used once RemoveAt has erased the entry.
        const InboxItem& item = m_inboxItems[position];
        if (item.expiryDate != 0 && item.expiryDate - removalTime <= 0)
            RemoveAt(position);
    }
    // Raised after the removals, so listeners find the shortened list.
    m_UpdateInboxUi.Raise();
    SaveAll();
    return true;
}

// The state is only logged; whatever messages the service lists are handled after a failed refresh
// too.
void InboxManager::OnRefreshMessages(bool state)
{
    // Lowered first, so that a handler below can start another refresh and raise the flag without
    // this answer undoing it.
    m_inboxIsUpdating = false;
    Log::Info(LogID::CORE, std::string("Successful: ") + (state ? "True" : "False"));
    // A copy: a handler may start another refresh, which replaces the service's list.
    const IInboxMessaging::MessageList messages = m_messaging ? m_messaging->Messages() : IInboxMessaging::MessageList{};
    for (const std::shared_ptr<Message>& message : messages) {
        try {
            OnMessageReceived(message);
        } catch (const std::exception& error) {
            Log::Error(LogID::CORE, "Inbox: the receipt of message {0} failed ({1}); the refresh goes on",
                       message ? message->GUID() : std::string(), std::string(error.what()));
        }
    }
    // Comes ahead of the save, so changes that listeners make to the records are in place when it
    // runs.
    m_MessagesRefreshed.Raise();
    SaveAll();
}

// Runs again for the same message at each refresh that still lists it. An item already in the
// inbox is not appended twice, but the later steps are repeated, which gives a refused effect its
// next try.
void InboxManager::OnMessageReceived(const std::shared_ptr<Message>& message)
{
    if (!message)
        return;
    const std::string guid = message->GUID();
    const bool alreadyListed = GetMessageExists(guid);
    // Without a guid the message could neither be found again nor be remembered as redeemed.
    if (guid.empty())
        return;
    InboxItem item;
    try {
        item = GetInboxMessageFromOrvaneMessage(*message);
    } catch (const InboxMessageFormatError& error) {
        Log::Warning(LogID::CORE, "Inbox: message {0} cannot be read ({1}); skipped", guid, std::string(error.what()));
        return;
    }
    // Read messages and those that fail validation stop here, before they enter either list.
    if (item.read)
        return;
    if (!ValidateInboxMessage(item))
        return;
    // Must come before the redeemed check: SetMessageRead acts only on listed items, so without an
    // entry the message would not get its read mark again.
    if (!alreadyListed)
        Append(item);
    // The effect or reward was already given, so the entry is taken off again and only the read
    // mark is repeated.
    if (Contains(m_redeemedAppMessageGuids, guid)) {
        SetMessageRead(guid, true);
        return;
    }
    // Stands ahead of the type check, so campaign messages of types 1 and 2 are reported as well.
    if (item.itemType == InboxItemType::INBOX_ITEM_TYPE_AD_CAMPAIGN && !Contains(m_adCampaignMessageGuids, guid)) {
        m_adCampaignMessageGuids.push_back(guid);
        // Stored too, so a later run does not report the same receipt again.
        if (!Contains(Stored().AdCampaignMessageGuids, guid))
            Stored().AdCampaignMessageGuids.push_back(guid);
        LogAdCampaignReceipt(item);
    }
    // Types 1 and 2 stay listed and go no further; only type 0 acts on arrival.
    if (item.messageType != 0)
        return;
    // This may take the entry off the list, which does no harm to the local item or the message
    // used here. The data keys are dispatched even when the effect was refused or there was none.
    ApplyOnReceipt(item, *message);
    DispatchDataKeys(*message);
}

// Has two outcomes. With no effect set, a refused effect or a campaign deeplink, the message stays
// listed and unread. Otherwise its guid is remembered as redeemed and the item leaves the inbox.
void InboxManager::ApplyOnReceipt(const InboxItem& item, const Message& message)
{
    const std::string& guid = item.Guid();
    switch (item.effect) {
    case InboxItemEffect::INBOX_ITEM_EFFECT_NOT_SET:
        // The message stays in the inbox, so its data keys are dispatched again at later
        // refreshes.
        return;
    case InboxItemEffect::INBOX_ITEM_EFFECT_ADD_PVP_RECORD:
        if (auto* records = FindSingleton<IInboxPvpRecords>())
            records->AddRecord(message);
        break;
    default:
        // A refused grant leaves the message unread, to be applied on the next receipt.
        if (!ApplyEffect(item.effect, item.effectParam0, item.effectParam1.value_or(std::string()),
                         item.effectParam2.value_or(std::string())))
            return;
        if (item.effect == InboxItemEffect::INBOX_ITEM_EFFECT_AD_CAMPAIGN_DEEPLINK)
            return;
        break;
    }
    // Remembered as applied: when the read mark never reaches the backend, the message comes
    // back unread and must not grant twice.
    MarkAppMessageAsRedeemed(guid);
    // This call ends in a save, so the guid has to be remembered before it to be part of that
    // save. True, because that has just been done.
    SetMessageRead(guid, true);
}

// Chooses the analytics call by effect, with amounts taken from effectParam0 and id lists from
// effectParam1. It only reports; nothing is granted here.
void InboxManager::LogAdCampaignReceipt(const InboxItem& item)
{
    DWKAnalytics* analytics = FindSingleton<DWKAnalytics>();
    if (!analytics)
        return;
    const std::string& guid = item.Guid();
    const std::string campaign = item.adCampaignName.value_or(std::string());
    switch (item.effect) {
    case InboxItemEffect::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY:
        analytics->LogVirtualCurrencyMessageReceived(item.effectParam0, guid, campaign);
        break;
    case InboxItemEffect::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY:
        analytics->LogPremiumCurrencyMessageReceived(item.effectParam0, guid, campaign);
        break;
    case InboxItemEffect::INBOX_ITEM_EFFECT_ADD_CARDS: {
        // The cards themselves come with the effect, once.
        std::vector<int> known;
        const CardDatabase* database = FindSingleton<CardDatabase>();
        // Ids the card database does not know are left out, and without a live database that is
        // all of them. If none remain, nothing is reported.
        for (int id : Ids(item.effectParam1))
            if (database && database->GetCardDataByCardID(id))
                known.push_back(id);
        if (!known.empty())
            analytics->LogAthleteCardMessageReceived(known, guid, campaign);
        break;
    }
    case InboxItemEffect::INBOX_ITEM_EFFECT_ENERGY:
        analytics->LogEnergyMessageReceived(item.effectParam0, guid, campaign);
        break;
    case InboxItemEffect::INBOX_ITEM_EFFECT_ADD_FP:
        analytics->LogFriendPointsMessageReceived(item.effectParam0, guid, campaign);
        break;
    case InboxItemEffect::INBOX_ITEM_EFFECT_ADD_INVENTORY_ITEMS:
        // These ids are not looked up first as card ids are, and an empty list is reported too.
        analytics->LogInventoryCardMessageReceived(Ids(item.effectParam1), guid, campaign);
        break;
    case InboxItemEffect::INBOX_ITEM_EFFECT_ADD_DRAFT_TOKENS:
        analytics->LogDraftTokenMessageReceived(Ids(item.effectParam1), guid, campaign);
        break;
    case InboxItemEffect::INBOX_ITEM_EFFECT_REDEEM_CODE:
        analytics->LogCodeRedeemMessageReceived(1, guid, campaign);
        break;
    default:
        analytics->LogOtherMessageReceived(guid, campaign);
        break;
    }
}

void InboxManager::DispatchDataKeys(const Message& message)
{
    const JsonDictionary& data = DataOf(message);
    // Runs the action of a present key inside its own try, so a bad value costs only that key:
    // with an unreadable "SaleType" and a good "FriendSale", the friend sale is still handed on.
    const auto dispatch = [&](std::string_view key, const auto& action) {
        const JsonValue* value = data.Find(key);
        if (value == nullptr)
            return;
        try {
            action(*value);
        } catch (const std::exception& error) {
            Log::Warning(LogID::CORE, "Inbox: the key {0} of message {1} cannot be dispatched ({2}); skipped",
                         std::string(key), message.GUID(), std::string(error.what()));
        }
    };
    dispatch("LeaderboardName", [&](const JsonValue& value) { DispatchLeaderboard(message, value); });
    dispatch("BannerType", [&](const JsonValue& value) {
        IInboxBanners* banners = FindSingleton<IInboxBanners>();
        const std::string type = SaveRecord::ValueText(value);
        if (!banners)
            return;
        // Other texts are ignored without a log entry.
        if (type == "Sale")
            banners->SaleBannerReceived(message.ExpiryTime());
        else if (type == "Inbox")
            banners->SetNewBanner(message);
        else if (type == "AdCampaign")
            banners->AdCampaignBannerReceived(message);
    });
    dispatch("SaleType", [&](const JsonValue& value) { DispatchSale(message, value); });
    dispatch("DailyBoostEffect", [&](const JsonValue& value) {
        // Parsed before the record is fetched, so a bad number leaves the current boost and its
        // expiry as they were.
        std::int32_t effect = IntegerOf(value, "DailyBoostEffect");
        // The extra silver boost is stored as the last tournament day one, so a message cannot set
        // the former.
        if (effect == static_cast<std::int32_t>(DailyBoostEffect::BOOST_EFFECT_EXTRA_SILVER_FOR_MATCHES))
            effect = static_cast<std::int32_t>(DailyBoostEffect::BOOST_EFFECT_TOURNAMENT_LAST_DAY);
        DailyBoostData& boost = DailyBoost();
        boost.CurrentEffect = static_cast<DailyBoostEffect>(effect);
        boost.ExpiryTime = message.ExpiryTime();
    });
    dispatch("FriendSale", [&](const JsonValue& value) {
        // Read before the store is looked up, so a bad number is logged even when no store is
        // live.
        const std::int32_t saleId = IntegerOf(value, "FriendSale");
        if (auto* store = FindSingleton<IInboxFriendStore>())
            store->NewSaleStart(message.GUID(), As32(message.ExpiryTime()), saleId);
    });
    dispatch("UpdatePayloads", [&](const JsonValue&) {
        // The key's value is not read; the guid alone counts. Leaving here for a repeated message
        // keeps the record from being marked as changed at every refresh.
        if (message.GUID() == m_lastUpdatePayloadGuid)
            return;
        m_lastUpdatePayloadGuid = message.GUID();
        Stored().LastUpdatePayloadGuid = m_lastUpdatePayloadGuid;
    });
}

// Starts a season only under the condition below, but hands the reward tiers on at each receipt
// that gets past the checks.
void InboxManager::DispatchLeaderboard(const Message& message, const JsonValue& value)
{
    UserState* user = PlayerStateServices::FindLiveUserState();
    // Because the other branch is null, the conditional yields a shared pointer of its own. The
    // reference extends its life to the end of the method, and with it the hold on the save.
    const std::shared_ptr<UserStateSave>& state = user ? user->GetUserStateSave() : nullptr;
    if (!state)
        return;
    // Checked before anything is started, so a message without a tier list changes neither the
    // season nor the match-ups.
    const JsonValue* tiers = DataOf(message).Find("RewardTiers");
    if (tiers == nullptr || !tiers->IsList())
        throw InboxMessageFormatError("it has no \"RewardTiers\" list");
    // Both parts are needed: another event guid than the saved one, and the default leaderboard
    // name in the save. A repeat of the saved event therefore starts nothing and leaves the
    // match-ups alone.
    if (state->PvpEventGuid != message.GUID() && state->PvpLeaderboardName == DEFAULT_PVP_LEADERBOARD) {
        if (auto* season = FindGameService<NewPvpSeasonService>())
            season->StartNewPvpSeason(SaveRecord::ValueText(value), message);
        if (auto* matchUps = FindSingleton<IInboxMatchUps>())
            matchUps->ClearMatchups();
    }
    if (auto* rewards = FindSingleton<IInboxEventRewards>())
        rewards->ParseRewardsFromOrvaneMessage(tiers->AsList());
}

// Starts the sale when it is forced, when the first-time offer already lies behind the player, or
// when a new first-time offer follows one that has run out.
void InboxManager::DispatchSale(const Message& message, const JsonValue& value)
{
    bool forceSale = false;
    // A missing key counts as 0 and any other integer forces the sale. A value that is no integer
    // throws, and no sale starts.
    if (const JsonValue* force = DataOf(message).Find("ForceOverFirstOffer"))
        forceSale = IntegerOf(*force, "ForceOverFirstOffer") != 0;
    const auto saleType = static_cast<SaleType>(IntegerOf(value, "SaleType"));
    UserState* user = PlayerStateServices::FindLiveUserState();
    const std::shared_ptr<UserStateSave>& state = user ? user->GetUserStateSave() : nullptr;
    if (!state)
        return;
    // Asked first in every case: it also closes a first-time offer that has run out.
    const bool hadFirstTimeOffer = user->HasHadFirstTimeOfferSale();
    bool start = forceSale || hadFirstTimeOffer;
    // With SaleExpiry 1000 and server time 1000 the difference is 0 and the sale starts; at 999 it
    // is 1 and it does not. Without a time service it does not start either.
    if (!start && state->CurrentSaleType == SaleType::SALE_FIRST_TIME_OFFER && saleType == SaleType::SALE_FIRST_TIME_OFFER) {
        Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
        const auto* time = services ? services->GetService<Tarnby::Orvane::Services::TimeService>() : nullptr;
        start = time && state->SaleExpiry - time->LastServerTimeRaw() <= 0;
    }
    if (!start)
        return;
    if (auto* sales = FindGameService<StartNewSaleService>())
        sales->StartNewSale(saleType, As32(message.ExpiryTime()), forceSale);
}

// Builds the item without touching the inbox, so a throw leaves nothing half done. A missing key
// gives none for a text and a fixed value for a number; a number or effect that is present but
// unreadable throws.
InboxItem InboxManager::GetInboxMessageFromOrvaneMessage(const Message& message) const
{
    const JsonDictionary& data = DataOf(message);
    InboxItem item;
    item.guid = message.GUID();
    item.messageType = message.Type();
    item.read = message.IsRead();
    const JsonValue* version = data.Find("version");
    item.version = version ? IntegerOf(*version, "version") : MESSAGE_VERSION_NOT_SET;
    item.titleString = TextOf(data, "title");
    item.bodyString = TextOf(data, "text");
    item.bodyParam0 = TextOf(data, "body_param_0");
    item.bodyParam1 = TextOf(data, "body_param_1");
    item.bodyParam2 = TextOf(data, "body_param_2");
    // The second spelling is read only when "Reward" is absent; a null "Reward" gives none without
    // looking further.
    item.rewardGuid = data.ContainsKey("Reward") ? TextOf(data, "Reward") : TextOf(data, "The Reward");
    if (const JsonValue* effect = data.Find("effect")) {
        const std::optional<std::string> text = TextOf(*effect);
        // A null value has no text and is refused like an unknown name. A number without a name
        // can still parse; ValidateInboxMessage sets the upper bound.
        const std::optional<InboxItemEffect> parsed = text ? ParseInboxItemEffect(*text) : std::nullopt;
        if (!parsed)
            throw InboxMessageFormatError("\"effect\" names no effect");
        item.effect = *parsed;
    }
    const JsonValue* param0 = data.Find("param_0");
    item.effectParam0 = param0 ? IntegerOf(*param0, "param_0") : 0;
    item.effectParam1 = TextOf(data, "param_1");
    item.effectParam2 = TextOf(data, "param_2");
    item.adCampaignName = TextOf(data, "ad_campaign");
    // Passes through 32 bits although the field holds 64. Values up to 2147483647 are unchanged,
    // while 4294967301 would become 5.
    item.expiryDate = As32(message.ExpiryTime());

    // Replaces only a title that is present and empty; a title the message lacks stays none.
    const auto titleOr = [&item](const char* header) {
        if (item.titleString && item.titleString->empty())
            item.titleString = header;
    };
    // The first match wins, so keys outrank the effect: a message with "ad_campaign" and a card
    // effect becomes a campaign item. A tournament reward needs both "Reward" and "Rank"; with
    // "Reward" alone the effect decides.
    if (data.ContainsKey("ad_campaign")) {
        item.itemType = InboxItemType::INBOX_ITEM_TYPE_AD_CAMPAIGN;
    } else if (data.ContainsKey("support_msg")) {
        item.itemType = InboxItemType::INBOX_ITEM_TYPE_CS_MESSAGE;
        titleOr("[ID_INBOX_MESSAGE_COMPENSATION_HEADER]");
    } else if (data.ContainsKey("Reward") && data.ContainsKey("Rank")) {
        item.itemType = InboxItemType::INBOX_ITEM_TYPE_TOURNAMENT_REWARD;
        titleOr("[ID_MULTIPLAYER_REWARD_MESSAGE_HEADER]");
    } else {
        switch (item.effect) {
        case InboxItemEffect::INBOX_ITEM_EFFECT_VIRTUAL_CURRENCY:
        case InboxItemEffect::INBOX_ITEM_EFFECT_PREMIUM_CURRENCY:
        case InboxItemEffect::INBOX_ITEM_EFFECT_CODE_PREMIUM_CURRENCY:
            item.itemType = InboxItemType::INBOX_ITEM_TYPE_CURRENCY_EFFECT;
            break;
        case InboxItemEffect::INBOX_ITEM_EFFECT_ADD_CARDS:
            item.itemType = InboxItemType::INBOX_ITEM_TYPE_CARD_EFFECT;
            break;
        case InboxItemEffect::INBOX_ITEM_EFFECT_ENERGY:
            item.itemType = InboxItemType::INBOX_ITEM_TYPE_ENERGY_EFFECT;
            break;
        default:
            item.itemType = InboxItemType::INBOX_ITEM_TYPE_CS_MESSAGE;
            break;
        }
    }
    return item;
}

bool InboxManager::ValidateInboxMessage(const InboxItem& item) const
{
    // Equal and older versions pass.
    if (item.version > MESSAGE_VERSION)
        return false;
    if (item.messageType < 0 || item.messageType > 2)
        return false;
    // The not-set effect passes, as only the upper end is tested. An effect added to the enum
    // beyond this one is refused until the bound is moved.
    if (item.effect > InboxItemEffect::INBOX_ITEM_EFFECT_CODE_SHARE_ENABLE)
        return false;
    // Refuses a second message with the same effectParam1 while the first is listed. An equal guid
    // is let through, or a message would be refused against its own entry at the next refresh. A
    // missing or empty text, or CODE_WITHOUT_AD_ID, is not compared.
    if (item.effect == InboxItemEffect::INBOX_ITEM_EFFECT_CODE_PREMIUM_CURRENCY && item.effectParam1 &&
        !item.effectParam1->empty() && *item.effectParam1 != CODE_WITHOUT_AD_ID) {
        for (const InboxItem& other : m_inboxItems)
            if (other.guid != item.guid && other.effect == item.effect && other.effectParam1 == item.effectParam1)
                return false;
    }
    return true;
}

void InboxManager::Append(InboxItem item)
{
    // Copied here before the move below, which may leave the item emptied. Both lists grow at the
    // end, so positions stay equal.
    Stored().InboxItems.push_back(item);
    m_inboxItems.push_back(std::move(item));
    // Update leaves the pass when the list is empty, and the new item may have an expiry to watch.
    SetNeedsUpdate(true);
}

// The position must be valid for the live list; only the stored erase is bounds-checked. Saving is
// left to the caller, so that a batch of removals needs just one.
void InboxManager::RemoveAt(std::size_t position)
{
    std::vector<InboxItem>& stored = Stored().InboxItems;
    if (stored.size() != m_inboxItems.size())
        Log::Error(LogID::CORE, "Inbox: the live list holds {0} items and the stored one {1}",
                   static_cast<int>(m_inboxItems.size()), static_cast<int>(stored.size()));
    if (position < stored.size())
        stored.erase(stored.begin() + static_cast<std::ptrdiff_t>(position));
    m_inboxItems.erase(m_inboxItems.begin() + static_cast<std::ptrdiff_t>(position));
}

void InboxManager::SaveAll()
{
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
}

// Lists an item directly, past the validation and effect handling that received messages go
// through. It enters both lists, but no save is made here.
void InboxManager::DebugAddItem(std::int32_t messageType, const std::string& titleString, const std::string& bodyString,
                                const std::string& bodyParam0, const std::string& bodyParam1,
                                const std::string& bodyParam2, const std::string& rewardGuid, InboxItemEffect effect,
                                std::int32_t effectParam0, const std::string& effectParam1, std::int64_t expiry,
                                const std::string& effectParam2, InboxItemType itemType)
{
    InboxItem item;
    item.guid = GetNewDebugGuid();
    item.messageType = messageType;
    item.titleString = titleString;
    item.bodyString = bodyString;
    item.bodyParam0 = bodyParam0;
    item.bodyParam1 = bodyParam1;
    item.bodyParam2 = bodyParam2;
    item.rewardGuid = rewardGuid;
    item.effect = effect;
    item.effectParam0 = effectParam0;
    item.effectParam1 = effectParam1;
    item.effectParam2 = effectParam2;
    item.expiryDate = expiry;
    item.itemType = itemType;
    item.version = 0;
    Append(std::move(item));
}

// Takes plain numbers for the enums and a text for the amount, then calls the overload above,
// which the casts select. The enum numbers are not checked, and an unreadable amount becomes 0.
void InboxManager::DebugAddItem(int messageType, const std::string& titleString, const std::string& bodyString,
                                const std::string& bodyParam0, const std::string& bodyParam1,
                                const std::string& bodyParam2, const std::string& rewardGuid, int effect,
                                const std::string& effectParam0, const std::string& effectParam1, long long expiry,
                                const std::string& effectParam2, int itemType)
{
    std::int32_t amount = 0;
    try {
        amount = SaveRecord::ParseInt(JsonValue(effectParam0));
    } catch (const std::exception&) {
        Log::Warning(LogID::CORE, "Inbox: the local item's amount \"{0}\" is not an integer; 0 is used", effectParam0);
    }
    DebugAddItem(static_cast<std::int32_t>(messageType), titleString, bodyString, bodyParam0, bodyParam1, bodyParam2,
                 rewardGuid, static_cast<InboxItemEffect>(effect), amount, effectParam1, static_cast<std::int64_t>(expiry),
                 effectParam2, static_cast<InboxItemType>(itemType));
}

// Counts on until a name is free: with m_highestGuid at 4 and "guid_5" listed, it tries 5 and
// returns "guid_6". Items loaded from the save can already hold such names.
std::string InboxManager::GetNewDebugGuid()
{
    std::string guid;
    do {
        ++m_highestGuid;
        guid = "guid_" + std::to_string(m_highestGuid);
    } while (GetMessageExists(guid));
    return guid;
}

// Takes the item out of the inbox and saves, even when the service no longer lists its message. If
// it does, the message gets its read mark, and a claimable one is remembered as redeemed unless
// the caller passes true.
void InboxManager::SetMessageRead(const std::string& messageGuid, bool dontMarkRedeemed)
{
    const int position = GetMessagePosid(messageGuid);
    if (position < 0)
        return;
    // A copy, because RemoveAt destroys the entry while its card instance is still needed below.
    const InboxItem item = m_inboxItems[static_cast<std::size_t>(position)];
    // An empty messageGuid can match an item whose guid is an empty text; such an item is left in
    // place.
    if (item.Guid().empty())
        return;
    if (const std::shared_ptr<Message> message = GetOrvaneMessageFromGUID(messageGuid)) {
        message->MarkMessageRead();
        // A per-player message is remembered too: when the read mark never reaches the backend,
        // it comes back unread and must not pay again.
        const bool claimable = item.effect != InboxItemEffect::INBOX_ITEM_EFFECT_NOT_SET ||
                               (item.rewardGuid && !item.rewardGuid->empty());
        if (!dontMarkRedeemed && claimable)
            MarkAppMessageAsRedeemed(messageGuid);
    }
    RemoveAt(static_cast<std::size_t>(position));
    if (item.cardInstance) {
        // The two card lists run in step, so the index found in one also serves the other. It is
        // taken before the erase, which invalidates the iterator.
        const auto found = std::find(m_cardInstances.begin(), m_cardInstances.end(), item.cardInstance);
        if (found != m_cardInstances.end()) {
            const auto index = found - m_cardInstances.begin();
            m_cardInstances.erase(found);
            if (static_cast<std::size_t>(index) < m_cards.size())
                m_cards.erase(m_cards.begin() + index);
        }
    }
    SaveAll();
}

// The record decides whether the guid is new. Both lists are then extended, since receipts check
// the live one and the next load reads the stored one.
void InboxManager::MarkAppMessageAsRedeemed(const std::string& guid)
{
    InboxManagerSave& stored = Stored();
    if (stored.CheckIfReedemedExist(guid))
        return;
    m_redeemedAppMessageGuids.push_back(guid);
    stored.RedeemedAppMessageGuids.push_back(guid);
}

// Searches the service's current list, which a refresh may replace; the returned shared pointer
// keeps the message alive for the caller.
std::shared_ptr<Message> InboxManager::GetOrvaneMessageFromGUID(const std::string& guid) const
{
    if (!m_messaging)
        return nullptr;
    for (const std::shared_ptr<Message>& message : m_messaging->Messages())
        if (message && message->GUID() == guid)
            return message;
    return nullptr;
}

// Gives the first match, or -1. An item whose guid is none matches no text, not even an empty one.
int InboxManager::GetMessagePosid(const std::string& guid) const
{
    for (std::size_t i = 0; i < m_inboxItems.size(); ++i)
        if (m_inboxItems[i].guid == guid)
            return static_cast<int>(i);
    return -1;
}

// Returns a copy. For an unknown guid that is a fresh item, which can be told by its empty Guid().
InboxItem InboxManager::GetMessageByGUID(const std::string& guid) const
{
    const int position = GetMessagePosid(guid);
    return position < 0 ? InboxItem{} : m_inboxItems[static_cast<std::size_t>(position)];
}

// The index counts only items of the given type, as the counter stands behind the type test. In a
// list of types 1, 0, 1, type 1 with index 1 gives the third item. An index out of range gives a
// fresh item.
InboxItem InboxManager::GetMessageByIndex(int messageType, int index) const
{
    int seen = 0;
    for (const InboxItem& item : m_inboxItems)
        if (item.messageType == messageType && seen++ == index)
            return item;
    return InboxItem{};
}

// Appends without clearing, so what the caller's list already holds is kept.
void InboxManager::GetGUIDsOfType(InboxItemEffect effect, std::vector<std::string>& guids) const
{
    for (const InboxItem& item : m_inboxItems)
        if (item.effect == effect)
            guids.push_back(item.Guid());
}

int InboxManager::GetMessageTypeExistsCount(InboxItemEffect effect) const
{
    return static_cast<int>(std::count_if(m_inboxItems.begin(), m_inboxItems.end(),
                                          [effect](const InboxItem& item) { return item.effect == effect; }));
}

int InboxManager::GetInboxMessageCount(int messageType) const
{
    return static_cast<int>(std::count_if(m_inboxItems.begin(), m_inboxItems.end(),
                                          [messageType](const InboxItem& item) { return item.messageType == messageType; }));
}

// With no excluded effects the result equals that of GetInboxMessageCount.
int InboxManager::GetInboxMessageCountExcluding(int messageType, const std::vector<InboxItemEffect>& excludedEffects) const
{
    return static_cast<int>(std::count_if(m_inboxItems.begin(), m_inboxItems.end(), [&](const InboxItem& item) {
        return item.messageType == messageType &&
               std::find(excludedEffects.begin(), excludedEffects.end(), item.effect) == excludedEffects.end();
    }));
}

int InboxManager::GetInboxMessageCountExcluding(int type, const std::vector<int>& excludedEffects) const
{
    std::vector<InboxItemEffect> effects;
    effects.reserve(excludedEffects.size());
    for (int effect : excludedEffects)
        effects.push_back(static_cast<InboxItemEffect>(effect));
    return GetInboxMessageCountExcluding(type, effects);
}

// Reads the stored list, not the live one, and reaches it directly because Stored() would mark the
// record as changed. Results are added to what itemsToShow holds; with no record resolved nothing
// is added.
void InboxManager::GetInboxMessagesToShow(std::vector<InboxItem>& itemsToShow) const
{
    if (!m_inboxManagerSave)
        return;
    for (const InboxItem& item : m_inboxManagerSave->InboxItems)
        if (!item.Guid().empty() && item.messageType == 1 && !item.rewardPending)
            itemsToShow.push_back(item);
}

void InboxManager::GetLocalInboxItems(std::vector<InboxItem>& localItems) const
{
    localItems.clear();
    for (const InboxItem& item : m_inboxItems)
        if (item.local)
            localItems.push_back(item);
}

// The outer loop goes over the effects, so campaign items come ahead of campaign gifts, each group
// in list order. It has to run before the passes by type, which would otherwise take these items
// into their own groups.
void InboxManager::PinAdCampaignMessagesToTop(SortOrder& order) const
{
    for (InboxItemEffect effect : {InboxItemEffect::INBOX_ITEM_EFFECT_AD_CAMPAIGN, InboxItemEffect::INBOX_ITEM_EFFECT_AD_CAMPAIGN_GIFT})
        for (std::size_t i = 0; i < m_inboxItems.size(); ++i)
            if (!order.m_taken[i] && m_inboxItems[i].effect == effect) {
                order.m_taken[i] = true;
                order.m_positions.push_back(i);
            }
}

// Adds the untaken items of one type, lowest expiry first. Items that never expire hold 0 and so
// lead: expiries 50, 0, 20 come out as 0, 20, 50. Equal expiries keep their list order, so sorting
// again does not shuffle them.
void InboxManager::GetSortedMessagesOfType(SortOrder& order, InboxItemType type) const
{
    std::vector<std::size_t> ofType;
    for (std::size_t i = 0; i < m_inboxItems.size(); ++i)
        if (!order.m_taken[i] && m_inboxItems[i].itemType == type) {
            order.m_taken[i] = true;
            ofType.push_back(i);
        }
    std::stable_sort(ofType.begin(), ofType.end(), [this](std::size_t a, std::size_t b) {
        return m_inboxItems[a].expiryDate < m_inboxItems[b].expiryDate;
    });
    order.m_positions.insert(order.m_positions.end(), ofType.begin(), ofType.end());
}

// Works out the order as positions first and moves the items afterwards, so that one order can be
// applied to both lists.
void InboxManager::SortMessages()
{
    SortOrder order;
    order.m_taken.assign(m_inboxItems.size(), false);
    PinAdCampaignMessagesToTop(order);
    for (InboxItemType type : {InboxItemType::INBOX_ITEM_TYPE_CS_MESSAGE, InboxItemType::INBOX_ITEM_TYPE_AD_CAMPAIGN,
                               InboxItemType::INBOX_ITEM_TYPE_TOURNAMENT_REWARD, InboxItemType::INBOX_ITEM_TYPE_LOCAL,
                               InboxItemType::INBOX_ITEM_TYPE_CARD_EFFECT, InboxItemType::INBOX_ITEM_TYPE_CURRENCY_EFFECT,
                               InboxItemType::INBOX_ITEM_TYPE_ENERGY_EFFECT, InboxItemType::INBOX_ITEM_TYPE_UNKNOWN})
        GetSortedMessagesOfType(order, type);
    // An item type outside the display order would otherwise be lost from both lists.
    for (std::size_t i = 0; i < m_inboxItems.size(); ++i)
        if (!order.m_taken[i])
            order.m_positions.push_back(i);

    std::vector<InboxItem>& stored = Stored().InboxItems;
    // The positions come from the live list and fit the stored one only while both have the same
    // length; otherwise the stored list is left as it is.
    const bool storedAligned = stored.size() == m_inboxItems.size();
    std::vector<InboxItem> live;
    std::vector<InboxItem> storedSorted;
    live.reserve(m_inboxItems.size());
    for (std::size_t position : order.m_positions) {
        // Moving may leave an emptied item behind, so each position has to occur exactly once in
        // the order.
        live.push_back(std::move(m_inboxItems[position]));
        if (storedAligned)
            storedSorted.push_back(std::move(stored[position]));
    }
    m_inboxItems = std::move(live);
    if (storedAligned)
        stored = std::move(storedSorted);
    else
        Log::Error(LogID::CORE, "Inbox: the stored list is out of step with the live one; only the live list was sorted");
}

void InboxManager::DownloadCampaingDataComplete() { InboxPresentationEvents::CampaignArtDownloaded.Raise(); }

// Both lists must grow together, because SetMessageRead finds a card by the index of its instance.
void InboxManager::AddCreatedCard(Card* card, std::shared_ptr<CardInstance> cardInstance)
{
    m_cards.emplace_back(card);
    m_cardInstances.push_back(std::move(cardInstance));
}

// Inbox items hold their own share of a card instance, so one still attached to an item lives on
// after this.
void InboxManager::ClearCards()
{
    m_cards.clear();
    m_cardInstances.clear();
}
