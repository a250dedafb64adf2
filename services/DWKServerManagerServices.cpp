// The registry of game services, the economy facade and the draft lists of DWKServerManager.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>

#include "backend/OrvaneManager.h"
#include "backend/TimeService.h"
#include "core/game/DWKConstants.h"
#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/TextAsset.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/cards/CardOfTheWeekManager.h"
#include "gamedata/cards/DraftList.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "platform/device/InvariantText.h"
#include "services/DWKServerManager.h"
#include "services/RewardService.h"
#include "services/ServerManagerLinks.h"
#include "services/transactions/CardTransactions.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/DraftService.h"
#include "services/transactions/PlayerStateSettings.h"
#include "services/transactions/Wallet.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveManager.h"

using Tarnby::Orvane::OrvaneManager;
using Tarnby::Orvane::Services::TimeService;

namespace {

// Converts the facade's own pair type into the std::pair form the transaction services take, one
// for one. Order and repeated ids are kept, so adding up duplicates is left to the service that
// receives them.
std::vector<std::pair<int, int>> ToStdPairs(const std::vector<Pair<int, int>>& pairs)
{
    std::vector<std::pair<int, int>> result;
    for (const auto& pair : pairs)
        result.emplace_back(pair.First, pair.Second);
    return result;
}

// The first name finds the text asset in the core data bundle; the second is the key in that
// asset's top-level dictionary under which the array of lists stands. Both are also spelled out in
// the error messages of LoadDraftLists.
constexpr std::string_view DRAFT_LISTS_ASSET = "draft_lists";
constexpr std::string_view DRAFT_LISTS_KEY = "DWKDraftLists";

}  // namespace

// Builds the registry in two passes, creating every service before starting the first, so a
// service's Start can already find the others through GetService. The backend hooks follow, and
// they are skipped without a backend. A later call can still add them, because the owner
// references then stay empty.
void DWKServerManager::Initialise()
{
    m_services.clear();
    for (const ServiceRegistration& row : m_registrations)
        m_services.push_back(row.m_create());
    // Must come before the Start calls. GetService keeps its last answer per type by generation,
    // and without a new one a Start could be handed a pointer into the list just cleared.
    ServicesChanged();
    // The loop walks the live vector, so a service must not add another from its Start: the append
    // could invalidate the iterators in use here.
    for (const auto& service : m_services)
        service->Start();

    OrvaneManager* backend = SingletonsManager::p_instance()->GetSingleton<OrvaneManager>().Get();
    // Each backend object gets one handler and one subscription, however often the registry is rebuilt.
    if (backend && backend != m_bannedHandlerOwner.Get()) {
        // The old handler is taken away before m_bannedHandler is overwritten below, because
        // removal needs the same handler object that was added. A previous backend that no longer
        // exists gives null here and needs no removal.
        if (OrvaneManager* previous = m_bannedHandlerOwner.Get())
            previous->RemoveErrorHandler(Tarnby::Orvane::Error::UserBanned, m_bannedHandler);
        // The handler holds an engine reference instead of a plain this, so a request that fails
        // after the manager is gone finds no live object and does nothing.
        m_bannedHandler = Tarnby::Orvane::HandleRequestError(
            [manager = engine::Ref<DWKServerManager>(this)](Tarnby::Orvane::Request& request) {
                if (DWKServerManager* live = manager.Get())
                    live->OnOrvaneUserBanned(request);
            });
        backend->AddErrorHandler(Tarnby::Orvane::Error::UserBanned, m_bannedHandler);
        // Remembering the owner makes the next Initialise with the same backend skip this block,
        // so one banned reply is not handled twice.
        m_bannedHandlerOwner = engine::Ref<OrvaneManager>(backend);
    }
    m_initialized = true;
    if (auto* hud = FindSingleton<ISaveHud>())
        hud->UpdateUserAlias();

    std::shared_ptr<TimeService> time = backend ? backend->GetServiceShared<TimeService>() : nullptr;
    // An expired weak pointer locks to null, which differs from any live time service, so a
    // replaced service gets a new subscription while the same one is left alone.
    if (time && time != m_subscribedTimeService.lock()) {
        if (auto previous = m_subscribedTimeService.lock())
            previous->Synchronised.Remove(m_timeListener);
        // The listener id is the only way to take this subscription away again, so it is stored
        // together with the service it belongs to.
        m_timeListener = time->Synchronised.Add(
            [manager = engine::Ref<DWKServerManager>(this)](bool isSynced, std::int64_t serverTime) {
                if (DWKServerManager* live = manager.Get())
                    live->OnSyncronized(isSynced, serverTime);
            });
        m_subscribedTimeService = time;
    }
}

// Undoes both registrations made by Initialise. Clearing the stored owners as well makes a second
// call harmless and lets a later Initialise register from scratch, even with the same backend.
void DWKServerManager::UnregisterBackendHandlers()
{
    if (OrvaneManager* backend = m_bannedHandlerOwner.Get())
        backend->RemoveErrorHandler(Tarnby::Orvane::Error::UserBanned, m_bannedHandler);
    m_bannedHandlerOwner = {};
    if (auto time = m_subscribedTimeService.lock())
        time->Synchronised.Remove(m_timeListener);
    m_subscribedTimeService.reset();
}

// A null service is ignored. Services added to an empty registry one after another are treated
// differently: with A and then B, A is only stored, while B is also started because the list
// already held A.
void DWKServerManager::AddServiceObject(std::shared_ptr<DWKOnlineService> service)
{
    if (!service)
        return;
    // Read before the append, since afterwards the list is never empty and the first service would
    // be started too.
    const bool startAtOnce = !m_services.empty();
    m_services.push_back(service);
    // Done before Start so that the new service can already be found by type while it starts.
    ServicesChanged();
    if (startAtOnce)
        service->Start();
}

// Always returns false, so an operation can log and report failure in one return statement.
// Callers that only want the warning drop the result.
bool DWKServerManager::Refuse(std::string_view operation, std::string_view service) const
{
    engine::Console::Warning(std::string(operation) + ": " + std::string(service) + " is not registered");
    return false;
}

bool DWKServerManager::RecordsBoughtSuperDraft(int numCards, int premiumCost, std::string_view draftList)
{
    // Ten cards for 50 gold from the premium list count. One card for 50 gold does not, nor do ten
    // cards at a premium cost of 0, nor the same purchase from another list.
    return numCards > 1 && premiumCost > 0 && draftList == DWKConstants::PREMIUM_DRAFT_LIST_NAME;
}

// An operation whose service is not registered refuses, so a caller never believes a change was made.
bool DWKServerManager::ModifyPremiumCurrency(int amount, bool fromIapPurchase, int iapPointsValue, double realCurrency)
{
    auto* premium = GetService<ModifyPremiumCurrencyTask>();
    if (!premium)
        return Refuse("ModifyPremiumCurrency", "ModifyPremiumCurrencyTask");
    // Only this change decides the result. The two records below are made once the balance has
    // moved, so a missing service there is logged but the call still reports true.
    if (!premium->ModifyPremiumCurrency(amount, fromIapPurchase, realCurrency))
        return false;
    if (fromIapPurchase) {
        if (auto* boughtGold = GetService<AddBoughtGoldService>()) {
            // These services take their input through fields, so the amount must be set before
            // OnTaskProcess runs.
            boughtGold->m_goldBought = amount;
            boughtGold->OnTaskProcess();
        } else {
            Refuse("ModifyPremiumCurrency", "AddBoughtGoldService");
        }
    }
    // Independent of fromIapPurchase: points are recorded for any positive value, and 0 or less
    // records nothing.
    if (iapPointsValue > 0) {
        if (auto* iapPoints = GetService<AddIAPPointsService>()) {
            iapPoints->m_premiumAmount = iapPointsValue;
            iapPoints->OnTaskProcess();
        } else {
            Refuse("ModifyPremiumCurrency", "AddIAPPointsService");
        }
    }
    return true;
}

bool DWKServerManager::DoDraft(int numCards, int fpCost, int premiumCost, int tokenCost, const std::string& draftList)
{
    auto* draft = GetService<DraftService>();
    if (!draft)
        return Refuse("DoDraft", "DraftService");
    // A failed draft ends here, so a super draft is recorded only for cards that were really
    // drafted.
    if (!draft->DraftCards(numCards, fpCost, premiumCost, tokenCost, draftList))
        return false;
    if (RecordsBoughtSuperDraft(numCards, premiumCost, draftList)) {
        auto* superDraft = GetService<BoughtSuperDraftService>();
        if (!superDraft)
            return Refuse("DoDraft", "BoughtSuperDraftService");
        // The registry hands out the same service object every time, so a callback left from an
        // earlier use is cleared before processing.
        superDraft->m_callback = nullptr;
        superDraft->OnTaskProcess();
    }
    return true;
}

bool DWKServerManager::MergeCards(const std::vector<int>& cardsToMerge, const std::string& draftList, int silverCost)
{
    // Both services are looked up before anything is charged, so a missing one costs the player
    // nothing.
    auto* rewards = GetService<RewardService>();
    if (!rewards)
        return Refuse("MergeCards", "RewardService");
    auto* merge = GetService<MergeCardService>();
    if (!merge)
        return Refuse("MergeCards", "MergeCardService");
    // The charge below is a cash reward of -silverCost, so a cost of -100 would turn into a gift
    // of 100.
    if (silverCost < 0) {
        engine::Console::Warning("MergeCards: a cost of " + std::to_string(silverCost) + " would pay the player; nothing is traded");
        return false;
    }
    // The cards are checked before the silver is taken; the refund below covers a merge that
    // still fails after the charge.
    if (!merge->CanMergeCards(cardsToMerge, draftList))
        return false;
    // The balance is noted before the charge, because the refund is worked out from it. Without a
    // user state there is no balance to compare and no refund is made.
    UserState* user = FindSingleton<UserState>();
    const int cashBefore = user ? user->GetCash() : 0;
    // The charge goes through the reward service as negative cash. If it is refused, the cards are
    // left untouched.
    if (!rewards->AddReward(0, -silverCost, 0, 0, 0, 0))
        return false;
    if (merge->MergeCard(cardsToMerge, draftList))
        return true;
    // Gives back what actually left the balance, not the nominal cost. With 500 before and 300
    // now, the change is +200; if nothing was taken it is 0. The subtraction is done in 64 bits so
    // that it cannot overflow. The merge still reports false.
    if (user)
        (void)Wallet::Apply(user, WalletChange().By("CASH", static_cast<std::int64_t>(cashBefore) - user->GetCash()), "MergeCards");
    return false;
}

// Works in a fixed order: all three services are found, the whole request is checked, then the
// inventory changes, the cards go and the cash arrives last. Every check stands before the first
// change, so a refused sale leaves nothing half done.
bool DWKServerManager::SellCards(const std::vector<int>& cardInstanceIds, const std::vector<Pair<int, int>>& inventoryIncrements,
                                 const std::vector<int>& variableXpCardsRemoved, int sellValue)
{
    auto* inventory = GetService<ModifyInventoryItemCountsService>();
    if (!inventory)
        return Refuse("SellCards", "ModifyInventoryItemCountsService");
    auto* remove = GetService<RemoveCardsService>();
    if (!remove)
        return Refuse("SellCards", "RemoveCardsService");
    auto* rewards = GetService<RewardService>();
    if (!rewards)
        return Refuse("SellCards", "RewardService");
    // The sell screen lists owned cards once each, at a value of 0 or more.
    const CardCollection* collection = FindSingleton<CardCollection>();
    const UserState* user = FindSingleton<UserState>();
    const auto refuse = [](const std::string& why) {
        engine::Console::Warning("SellCards: " + why + "; nothing is sold");
        return false;
    };
    // A negative value would take cash from the player through the reward call at the end.
    if (sellValue < 0)
        return refuse("a value of " + std::to_string(sellValue));
    // Widened before adding, since the sum itself could overflow an int. A balance of 2147483000
    // plus 1000 gives 2147484000, above the limit of 2147483647, and is refused. Without a user
    // state this check is skipped.
    if (user && static_cast<long long>(user->GetCash()) + sellValue > std::numeric_limits<std::int32_t>::max())
        return refuse("a value of " + std::to_string(sellValue) + " passes the cash counter's range");
    for (std::size_t i = 0; i < cardInstanceIds.size(); ++i) {
        const int id = cardInstanceIds[i];
        // Without a card collection no card can be shown to be owned, so any listed id is refused.
        // An empty id list passes this loop.
        if (!collection || !collection->GetCardByInstanceID(id))
            return refuse("card " + std::to_string(id) + " is not owned");
        // Searches only the ids before position i. For 7, 9, 7 the third step looks through 7 and
        // 9, finds 7 and refuses the sale, so no card is paid for twice.
        if (std::find(cardInstanceIds.begin(), cardInstanceIds.begin() + static_cast<std::ptrdiff_t>(i), id) !=
            cardInstanceIds.begin() + static_cast<std::ptrdiff_t>(i))
            return refuse("card " + std::to_string(id) + " is listed twice");
    }
    // A refused inventory change sells nothing.
    if (!inventory->ModifyInventoryItemCounts(ToStdPairs(inventoryIncrements), variableXpCardsRemoved, {}))
        return false;
    // Reached only after the inventory change was accepted, so a refusal there leaves the cards in
    // the collection.
    remove->RemoveCards(cardInstanceIds);
    rewards->AddReward(0, sellValue, 0, 0, 0, 0);
    return true;
}

bool DWKServerManager::SetTeamLineup(const std::vector<CardInstance*>& lineup)
{
    auto* service = GetService<SetTeamLineupService>();
    return service ? service->SetTeamLineup({lineup.begin(), lineup.end()}) : Refuse("SetTeamLineup", "SetTeamLineupService");
}

// The interface passes a deck name, but the service is called without it, so every name leads to
// the same repair.
bool DWKServerManager::RepairDeck(std::string_view)
{
    auto* service = GetService<RepairDeckService>();
    return service ? service->RepairDeck() : Refuse("RepairDeck", "RepairDeckService");
}

bool DWKServerManager::SetSinglePlayerNextMatchIndex(int index)
{
    auto* service = GetService<SetSinglePlayerMatchIndexService>();
    return service ? service->SetSinglePlayerMatchIndex(index)
                   : Refuse("SetSinglePlayerNextMatchIndex", "SetSinglePlayerMatchIndexService");
}

bool DWKServerManager::SetMaxTeamValue(int maxTeamValue)
{
    auto* service = GetService<SetMaxTeamValueService>();
    return service ? service->SetMaxTeamValue(maxTeamValue) : Refuse("SetMaxTeamValue", "SetMaxTeamValueService");
}

bool DWKServerManager::SaveCustomisations(const std::string& teamName, int teamStrip, int teamColours, bool inNuf,
                                          std::function<void()> callback)
{
    auto* service = GetService<SaveCustomisationsService>();
    // The callback is handed over to the service. When the service is not registered it is not
    // called, so a caller must go by the false result instead of waiting for it.
    return service ? service->SaveCustomisations(teamName, teamStrip, teamColours, inNuf, std::move(callback))
                   : Refuse("SaveCustomisations", "SaveCustomisationsService");
}

bool DWKServerManager::DoStatIncrease(int teamMatchesPlayed, int teamMinutesPlayed, int powerPlaysWon, int powerPlaysLost,
                                      int spMatchesWon, int spMatchesLost, int mpMatchesWon, int mpMatchesLost,
                                      int mpMatchesThisTournament)
{
    auto* service = GetService<ChangeStatService>();
    return service ? service->ChangeStat(teamMatchesPlayed, teamMinutesPlayed, powerPlaysWon, powerPlaysLost, spMatchesWon,
                                         spMatchesLost, mpMatchesWon, mpMatchesLost, mpMatchesThisTournament)
                   : Refuse("DoStatIncrease", "ChangeStatService");
}

bool DWKServerManager::DoCardStatIncrease(CardInstance* cardInstance, int matchesPlayed, int totalPointsScored,
                                          int oneOnOneWon, int oneOnOneLost)
{
    auto* service = GetService<ChangeCardStatService>();
    if (!service)
        return Refuse("DoCardStatIncrease", "ChangeCardStatService");
    // A null card gives false without a warning. The service receives the card's id, not the
    // pointer.
    return cardInstance &&
           service->ChangeCardStat(cardInstance->GetID(), matchesPlayed, totalPointsScored, oneOnOneWon, oneOnOneLost);
}

void DWKServerManager::SetHasSeenPremiumStripFlag()
{
    // With no result to return, a missing service is passed over without a warning.
    if (auto* service = GetService<SetHasSeenPremiumStripService>())
        service->SetHasSeenPremiumStrip();
}

// Shares the path of the plural call with a single pair, so a refusal is logged under
// ModifyDraftTokenCounts.
bool DWKServerManager::AddDraftToken(int tokenId, int increment) { return ModifyDraftTokenCounts({{tokenId, increment}}); }

bool DWKServerManager::ModifyDraftTokenCounts(const std::vector<Pair<int, int>>& increments)
{
    auto* service = GetService<ModifyDraftTokenCountsService>();
    if (!service)
        return Refuse("ModifyDraftTokenCounts", "ModifyDraftTokenCountsService");
    return service->ModifyDraftTokenCounts(ToStdPairs(increments));
}

bool DWKServerManager::ModifyInventoryItemCounts(const std::vector<Pair<int, int>>& increments,
                                                 const std::vector<int>* variableXpCardsRemoved,
                                                 const std::vector<int>* variableXpCardsAddedValues)
{
    auto* service = GetService<ModifyInventoryItemCountsService>();
    if (!service)
        return Refuse("ModifyInventoryItemCounts", "ModifyInventoryItemCountsService");
    // A null pointer means that no variable XP cards are involved and reaches the service as an
    // empty list.
    return service->ModifyInventoryItemCounts(ToStdPairs(increments), variableXpCardsRemoved ? *variableXpCardsRemoved : std::vector<int>{},
                                       variableXpCardsAddedValues ? *variableXpCardsAddedValues : std::vector<int>{});
}

bool DWKServerManager::AddReward(int fame, int cash, int numCards, int energy, int fp, int gold)
{
    // Friend points count for the challenges only once the reward service has given them.
    auto* rewards = GetService<RewardService>();
    if (!rewards)
        return Refuse("AddReward", "RewardService");
    if (!rewards->AddReward(fame, cash, numCards, energy, fp, gold))
        return false;
    // A missing challenge manager does not change the result, as the reward has already been
    // given. MergeCards and SellCards call the reward service directly and skip this event, which
    // loses nothing because they pass 0 friend points.
    if (fp > 0)
        if (auto* challenges = FindSingleton<IServerChallenges>())
            challenges->LogEvent(IServerChallenges::EARN_X_FRIEND_POINTS, 1, fp, false);
    return true;
}

// A failure in one stage is logged and the next stage still runs: without readable lists, the
// premium list holders are still updated and the draft history is still read.
void DWKServerManager::LoadDraftLists()
{
    // A repeated load replaces what the last one read rather than adding to it.
    m_draftLists.clear();
    // Cleared first so that a load without a premium list passes none on below, instead of leaving
    // the holders with the list of an earlier load.
    m_premiumDraftList.reset();
    m_lastDraftedIds.clear();

    if (const auto asset = DataTableSource::GetDataTextAsset(DRAFT_LISTS_ASSET); !asset) {
        engine::Console::Error("LoadDraftLists: the core data bundle has no \"draft_lists\"");
    } else {
        JsonValue document;
        // When parsing throws, the assignment does not happen and the document keeps its default
        // value, which the checks below then judge like any other content.
        try {
            document = JSON::Deserialise(asset->Text());
        } catch (const std::exception& error) {
            engine::Console::Error(std::string("LoadDraftLists: \"draft_lists\" does not read: ") + error.what());
        }
        const JsonValue* lists = document.IsDictionary() ? document.AsDictionary().Find(DRAFT_LISTS_KEY) : nullptr;
        if (!lists || !lists->IsList()) {
            engine::Console::Error("LoadDraftLists: \"draft_lists\" has no \"DWKDraftLists\" list");
        } else {
            for (const JsonValue& element : lists->AsList()) {
                auto list = std::make_shared<DraftList>();
                // An entry that is not a dictionary or does not load is skipped on its own; the
                // rest of the lists are still read.
                if (!element.IsDictionary() || !list->Load(element.AsDictionary()))
                    continue;
                m_draftLists.push_back(list);
                // The premium list is the same shared object as the entry in m_draftLists, not a
                // copy. If several entries carry the name, the last one wins.
                if (list->Name() == DWKConstants::PREMIUM_DRAFT_LIST_NAME)
                    m_premiumDraftList = list;
            }
        }
    }

    if (auto* cardOfTheWeek = FindSingleton<CardOfTheWeekManager>())
        cardOfTheWeek->SetPremiumDraftList(m_premiumDraftList);
    for (IPremiumDraftListHolder* holder : engine::Object::FindObjectsOfType<IPremiumDraftListHolder>(true))
        holder->SetPremiumDraftList(m_premiumDraftList);

    int slots = MIN_HISTORY_SLOTS;
    const auto* dataController = FindSingleton<IServerDataController>();
    const GameSettingsData* settings = dataController ? dataController->GetGameSettingsData() : nullptr;
    const std::optional<std::string> setting =
        settings ? settings->GetGameSettingsEventValue(GameSettingsData::MAX_DRAFTED_CARDS_WITHOUT_GOLD) : std::nullopt;
    // A missing data controller, settings table or setting, and text that is not an integer, all
    // end as an empty value here and fall back to the minimum. A setting of "5" parses, but the
    // clamp below raises it to 14.
    const std::optional<std::int32_t> parsed = setting ? InvariantText::ParseInt32(*setting) : std::nullopt;
    if (!parsed)
        engine::Console::Error("LoadDraftLists: \"max_drafted_cards_without_gold\" is not an integer; 14 slots are read");
    else
        slots = *parsed;
    // The profile never holds more slots than a draft stores.
    slots = std::clamp(slots, MIN_HISTORY_SLOTS, DWKConstants::MAX_STORED_DRAFTED_CARDS);

    const CloudSaveManager* cloudSave = CloudSaveManager::Instance();
    const CloudSaveManager::Profile* profile = cloudSave ? cloudSave->LocalProfile() : nullptr;
    // Without a local profile the history stays empty, while the lists loaded above remain usable.
    if (!profile)
        return;
    for (int i = 0; i < slots; ++i) {
        char key[32];
        // The slot number is padded to two digits, so 14 slots read last_drafted_card_00 to
        // last_drafted_card_13. The padding has to match the keys in the profile.
        std::snprintf(key, sizeof key, "last_drafted_card_%02d", i);
        // Every slot adds one value, so index i of the history always stands for slot i.
        m_lastDraftedIds.push_back(profile->GetInt(key));
    }
}

// Must run before GetAvailableCardsInDraftList, which reads both the athlete pool and the database
// reference set here.
void DWKServerManager::PopulateCardLists()
{
    m_athleteCards.clear();
    m_evoCards.clear();
    m_cashCards.clear();

    CardDatabase* database = FindSingleton<CardDatabase>();
    m_cardDatabase = engine::Ref<CardDatabase>(database);
    if (const InventoryItemsDataResource* items = CardModelServices::Current().m_inventoryItemsDataResource) {
        // Items are split by evolution cost: a cost of 0 or less puts the id in the cash pool, a
        // cost of 3 in the evolution pool. Indexes without data are skipped.
        for (int i = 0; i < items->GetNumInventoryItems(); ++i)
            if (const auto* item = items->GetInventoryItemData(i))
                (item->EvoCost <= 0 ? m_cashCards : m_evoCards).push_back(item->Id);
    } else {
        engine::Console::Error("PopulateCardLists: no inventory items table");
    }
    if (!database) {
        // Only the athlete pool stays empty in this case; the two item pools were filled above
        // without the database.
        engine::Console::Error("PopulateCardLists: no card database");
        return;
    }
    for (int i = 0; i < database->GetNumCards(); ++i)
        if (const auto card = database->GetCardDataByIndex(i))
            m_athleteCards.push_back(card->m_cardId);
}

// An unknown name gives an empty result. The search does not stop at the first match: lists that
// share a name add to one result, so a card that two of them allow appears twice.
std::vector<int> DWKServerManager::GetAvailableCardsInDraftList(const std::string& draftListName) const
{
    std::vector<int> available;
    const CardDatabase* database = m_cardDatabase.Get();
    for (const auto& list : m_draftLists) {
        if (list->Name() != draftListName)
            continue;
        // A copy: a caller that edits it must not shrink the list a draft picks from.
        if (list->GetSelectFromListChance() >= 1.0f)
            return list->GetSelectFromAthleteIDs();
        if (!database)
            continue;
        for (const int cardId : m_athleteCards) {
            const auto card = database->GetCardDataByCardID(cardId);
            // The ban is checked under the card's own id and its base id, so banning a base card
            // also excludes its other versions. With base card 200 banned, card 205 built on 200
            // is left out although 205 itself is not listed.
            if (card && list->CanDraftEvoLevel(static_cast<DraftList::CardEvoLevel>(card->m_evo_level)) &&
                !list->IsAtheleteCardBanned(cardId) && !list->IsAtheleteCardBanned(card->m_baseCardId))
                available.push_back(cardId);
        }
    }
    return available;
}
