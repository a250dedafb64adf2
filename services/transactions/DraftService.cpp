/*
 * Runs a draft in two phases: it first fills a Plan on copies, then commits it. DraftCards stores
 * the request in members, Process validates, draws and applies it, and Complete raises the closing
 * events whether or not the draft was carried out. Picks depend on one another, because an athlete
 * of level 1 or more joins the plan's history, which later picks use both to exclude cards and to
 * choose levels. Any new reason to refuse belongs before Wallet::Apply, since nothing after the
 * charge is rolled back.
 */
#include "services/transactions/DraftService.h"

#include <algorithm>
#include <cstdio>

#include "backend/OrvaneManager.h"
#include "backend/UserService.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/cards/CardTracker.h"
#include "gamedata/cards/DraftList.h"
#include "gamedata/tables/DraftTokensDataResource.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "platform/device/InvariantText.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "services/transactions/Wallet.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

// Null when there is no cloud save manager, so callers must test the result before reading or
// writing counters.
CloudSaveManager::Profile* LocalProfile()
{
    CloudSaveManager* cloudSave = CloudSaveManager::Instance();
    return cloudSave ? cloudSave->LocalProfile() : nullptr;
}

constexpr int GOLD_LEVEL = static_cast<int>(DraftList::CardEvoLevel::EvoGold0);
constexpr int PLATINUM_LEVEL = static_cast<int>(DraftList::CardEvoLevel::EvoPlatinum0);
constexpr int HISTORY_CHECK_FOR_PLATINUM = 14;
constexpr int LEVEL_ABOVE_LEGEND = 21;
// Floor for the stored champion threshold, so a profile that holds 0 still starts at 28.
constexpr int CHAMPION_MIN_THRESHOLD = 28;
// Added each time the run of already seen champion picks reaches the threshold: 28 becomes 66,
// then 104.
constexpr int CHAMPION_THRESHOLD_STEP = 38;

// Zero-pads the slot to two digits, so index 3 gives "last_drafted_card_03". These keys name saved
// values, so changing the format would orphan the history already stored.
std::string HistoryKey(std::size_t index)
{
    char key[48];
    std::snprintf(key, sizeof key, "last_drafted_card_%02d", static_cast<int>(index));
    return key;
}

/// The setting that forces a gold card after that many draws without one; 14 when it is missing.
int DrawsWithoutGold()
{
    // A missing controller, missing settings, an absent value and text that does not parse all end
    // in the same logged fallback. A parsed zero or negative number is returned as it is; Process
    // clamps it for the history size and PickAthlete tests for it before using it as a window.
    const auto* dataController = FindSingleton<IServerDataController>();
    const GameSettingsData* settings = dataController ? dataController->GetGameSettingsData() : nullptr;
    const std::optional<std::string> text =
        settings ? settings->GetGameSettingsEventValue(GameSettingsData::MAX_DRAFTED_CARDS_WITHOUT_GOLD) : std::nullopt;
    const std::optional<std::int32_t> value = text ? InvariantText::ParseInt32(*text) : std::nullopt;
    if (!value) {
        engine::Console::Error("DraftService: \"max_drafted_cards_without_gold\" is not an integer; 14 is used");
        return DraftService::DEFAULT_DRAFTS_WITHOUT_GOLD;
    }
    return *value;
}

}  // namespace

bool DraftService::DraftCards(int numCards, int fpCost, int premiumCost, int tokenCost, const std::string& draftList)
{
    // Cleared before anything can fail, so the accessors never show the previous draft's cards
    // after a refusal.
    m_athleteCardsAdded.clear();
    m_inventoryCardsAdded.clear();
    m_numCards = numCards;
    m_fpCost = fpCost;
    m_premiumCost = premiumCost;
    m_tokenCost = tokenCost;
    m_draftList = draftList;
    const bool success = Process();
    Complete(success);
    return success;
}

// Returns -1 for a blank history slot (-1), an unknown id or a missing database. That is below the
// levels callers compare with, so such an id never counts as gold or as a card worth remembering.
int DraftService::EvoLevelOf(int cardId) const
{
    const CardDatabase* database = Database();
    const auto card = database && cardId != -1 ? database->GetCardDataByCardID(cardId) : nullptr;
    return card ? card->GetEvoLevel() : -1;
}

bool DraftService::Process()
{
    UserState* user = User();
    DWKServerManager* server = Server();
    if (!user || !server || !Collection() || !Database()) {
        engine::Console::Error("DraftService: the player's state or the server manager is missing");
        return false;
    }
    // A negative cost would pay the player for the draft; no pack screen sends one.
    if (m_numCards < 0 || m_fpCost < 0 || m_premiumCost < 0 || m_tokenCost < 0) {
        engine::Console::Warning("DraftService: a draft of " + std::to_string(m_numCards) + " cards at " +
                                 std::to_string(m_fpCost) + " friendship points, " + std::to_string(m_premiumCost) +
                                 " premium currency and " + std::to_string(m_tokenCost) + " tokens is refused");
        return false;
    }
    // The costs are known to be zero or more here, so the negated amounts can only be debits. Both
    // currencies sit in one change, which is checked now and applied after the draw.
    WalletChange price;
    price.By("FRIENDSHIP_POINTS", -static_cast<std::int64_t>(m_fpCost)).By("PREMIUM_CURRENCY", -static_cast<std::int64_t>(m_premiumCost));
    // Points are tested separately so that a shortage gets its own log line; the check below
    // covers the whole price and refuses silently.
    if (!Wallet::CanAfford(user, "FRIENDSHIP_POINTS", m_fpCost)) {
        engine::Console::Warning("Error " + std::to_string(1234));
        return false;
    }
    if (Wallet::Check(user, price) != EWalletRefusal::NONE)
        return false;

    const auto& lists = server->DraftLists();
    if (lists.empty()) {
        engine::Console::Error("DraftService: no draft lists are loaded");
        return false;
    }
    // The first loaded list serves as the default when the requested name is empty or matches no
    // list, so an unknown name does not refuse the draft.
    const DraftList* list = lists.front().get();
    for (const auto& candidate : lists)
        if (!m_draftList.empty() && candidate->Name() == m_draftList) {
            list = candidate.get();
            break;
        }

    const int drawsWithoutGold = DrawsWithoutGold();
    // The setting drives both the gold rule and the history length, but the length is kept within
    // fixed bounds: a setting of 16 keeps 16 ids, while 10 is raised to the minimum.
    const int historyLimit = std::clamp(drawsWithoutGold, DWKServerManager::MIN_HISTORY_SLOTS,
                                        DWKConstants::MAX_STORED_DRAFTED_CARDS);

    // The shared pool and list stay as loaded: bans and history apply to this draft's copies.
    std::vector<int> pool = server->AthleteCards();
    std::erase_if(pool, [list](int id) { return list->IsAtheleteCardBanned(id); });
    std::vector<int> selectFrom = list->GetSelectFromAthleteIDs();

    Plan plan;
    // Ordered oldest first, with the newest id at the back. Working on a copy lets a refusal
    // halfway through leave the server's history alone.
    plan.m_history = server->LastDraftedIds();
    const auto& record = user->GetUserStateSave();
    // A missing save record counts as never having bought a super draft. PickAthlete sets this
    // local flag once it has forced a gold card, so that happens at most once per draft.
    bool firstGold = record && record->HasBoughtSuperDraft;

    for (int i = 0; i < m_numCards; ++i) {
        const std::optional<DraftList::CardType> type = list->GetWeightedType();
        if (!type)
            return false;
        std::optional<int> item;
        switch (*type) {
        case DraftList::CardType::CardTypeAthlete: {
            const int pick = PickAthlete(*list, selectFrom, pool, plan, firstGold, drawsWithoutGold);
            // A pick that finds no card would be charged for nothing: the whole draft is refused.
            if (pick == -1 || !Database()->GetCardDataByCardID(pick)) {
                engine::Console::Warning("DraftService: no athlete card is left to draft from \"" + list->Name() + "\"");
                return false;
            }
            plan.m_athletes.push_back(pick);
            // Level-0 cards stay out of the history, so they can repeat. Higher cards are added
            // inside the loop, because the next pick of this same draft must already see them.
            if (EvoLevelOf(pick) >= 1) {
                plan.m_history.push_back(pick);
                // One id is dropped for each one added, always the oldest, so a history at its
                // limit keeps its length.
                if (static_cast<int>(plan.m_history.size()) > historyLimit)
                    plan.m_history.erase(plan.m_history.begin());
            }
            continue;
        }
        case DraftList::CardType::CardTypeEvo: item = list->GetWeightedEvoCard(); break;
        case DraftList::CardType::CardTypeExp: item = list->GetWeightedXPCard(); break;
        default: item = list->GetWeightedCashCard(); break;
        }
        // An empty weighted table refuses the whole draft, as a missing athlete does; the price
        // has not been taken yet.
        if (!item)
            return false;
        plan.m_items.push_back(*item);
    }

    // Every pick is drawn: apply, the price first (checked above, so it cannot be refused now).
    if (Wallet::Apply(user, price, "DraftService") != EWalletRefusal::NONE)
        return false;
    // Without a profile the draft still goes through: the counters are not stored, but the
    // server's in-memory history is updated below.
    CloudSaveManager::Profile* profile = LocalProfile();
    if (profile) {
        // Counts every card requested, athletes and items alike.
        profile->Set("num_cards_drafted", CloudSaveManager::Profile::Value(profile->GetInt("num_cards_drafted") + m_numCards));
        // The champion counters are set only if a champion pick changed them; otherwise the stored
        // values must stay as they are.
        if (plan.m_championCount)
            profile->Set(DWKConstants::CHAMPION_DRAFT_CONSECUTIVE_DUPS_KEY, CloudSaveManager::Profile::Value(*plan.m_championCount));
        if (plan.m_championThreshold)
            profile->Set(DWKConstants::CHAMPION_DRAFT_MAX_CONSECUTIVE_DUPS_KEY,
                         CloudSaveManager::Profile::Value(*plan.m_championThreshold));
        for (std::size_t i = 0; i < plan.m_history.size(); ++i)
            profile->Set(HistoryKey(i), CloudSaveManager::Profile::Value(plan.m_history[i]));
    }
    server->LastDraftedIds() = plan.m_history;
    // Only ids that AddNewCard accepted are reported, in the order they were drawn.
    for (const int cardId : plan.m_athletes)
        if (AddNewCard(cardId))
            m_athleteCardsAdded.push_back(cardId);
    for (const int itemId : plan.m_items) {
        user->AddInventoryItem(itemId, 1);
        m_inventoryCardsAdded.push_back(itemId);
    }
    return true;
}

// Tries the list's select-from cards first and falls back to the pool, where a level is chosen
// before a card. Both vectors are the draft's own copies and shrink from pick to pick. Returns -1
// when the chosen level has no card left, which makes Process refuse the draft.
int DraftService::PickAthlete(const DraftList& list, std::vector<int>& selectFrom, std::vector<int>& pool, Plan& plan,
                              bool& firstGold, int drawsWithoutGold) const
{
    const bool premium = list.Name() == DWKConstants::PREMIUM_DRAFT_LIST_NAME;
    const CardTracker* tracker = FindSingleton<CardTracker>();
    // The premium list skips this stage once the player holds its front card. The random value
    // comes last in the condition, so it is drawn only when the other tests pass; reordering them
    // would change the sequence of random numbers.
    if (!selectFrom.empty() && !(premium && tracker && tracker->HasCard(selectFrom.front())) &&
        engine::Random::Value() <= list.GetSelectFromListChance()) {
        int pick = -1;
        if (list.Name() == DWKConstants::CHAMPION_DRAFT_LIST_NAME) {
            pick = ChooseChampionDraftAthlete(selectFrom, plan);
        } else {
            RemoveIDsFromVector(plan.m_history, selectFrom);
            if (!selectFrom.empty())
                pick = selectFrom[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(selectFrom.size())))];
        }
        if (pick != -1)
            return pick;
    }

    // Takes the cards remembered from earlier drafts and from this one out of the pool, so a pool
    // pick never repeats an id in the history.
    RemoveIDsFromVector(plan.m_history, pool);
    // -1 means no rule has fixed the level yet; the weighted draw below runs only in that case.
    int level = -1;
    // Applies to the first pool pick of a multi-card premium draft. Select-from picks have
    // returned by now and do not use up the forced gold.
    if (premium && m_numCards != 1 && !firstGold) {
        level = GOLD_LEVEL;
        // The size test must come first, because the window starts at end minus drawsWithoutGold.
        // With a setting of 10, ten remembered level-1 cards force a gold one. A blank -1 in the
        // window counts as gold, so a history padded with blanks does not trigger the rule.
        firstGold = true;
    } else if (premium && drawsWithoutGold > 0 && static_cast<int>(plan.m_history.size()) >= drawsWithoutGold) {
        const bool goldSeen = std::any_of(plan.m_history.end() - drawsWithoutGold, plan.m_history.end(),
                                          [this](int id) { return id == -1 || EvoLevelOf(id) >= GOLD_LEVEL; });
        if (!goldSeen)
            level = GOLD_LEVEL;
    }
    if (level == -1) {
        // With no weighted level the pick falls to level 0. A platinum or higher result becomes
        // gold if one of the 14 newest ids is already platinum or higher.
        const auto weighted = list.GetWeightedEvoLevel();
        level = weighted ? std::min(static_cast<int>(*weighted), LEVEL_ABOVE_LEGEND) : 0;
        if (level >= PLATINUM_LEVEL &&
            DoesLastIDsIncludeEvoLevelOrGreater(plan.m_history, PLATINUM_LEVEL, HISTORY_CHECK_FOR_PLATINUM))
            level = GOLD_LEVEL;
    }
    // Comes after the level has been chosen, so it caps forced and weighted levels alike.
    if (list.Name() == PREMIUM_DRAFT_B)
        level = std::min(level, GOLD_LEVEL);
    // With a backend manager present, levels above gold need it to be ready and the user to be
    // signed in; otherwise they drop to gold. Without a manager the level is left alone.
    if (const auto* backend = FindSingleton<Tarnby::Orvane::OrvaneManager>()) {
        const bool authenticated = m_userService && m_userService->IsCurrentUserAuthenticated();
        if ((!backend->IsReady() || !authenticated) && level >= GOLD_LEVEL + 1)
            level = GOLD_LEVEL;
    }
    return GetRandomCardOfEvoLevel(pool, level);
}

// Picks a champion card the player does not hold or, in strict mode, has never seen. It tracks the
// run of seen picks in the plan, so the profile changes only if the draft goes through. Returns -1
// when filtering leaves nothing, and the caller then uses the pool.
int DraftService::ChooseChampionDraftAthlete(std::vector<int>& selectFromIds, Plan& plan) const
{
    if (selectFromIds.empty())
        return -1;
    const UserState* user = User();
    const CardCollection* collection = Collection();
    // The caller takes the token only once the draft has happened, so this draft's own token counts as spent.
    const int spent = user ? user->GetNumDraftTokensSpent(DWKConstants::CHAMPION_DRAFT_TOKEN_ID) + (m_tokenCost > 0 ? 1 : 0) : 0;
    // Strict for the first token: with none spent so far and a token cost of 1, the sum is 1.
    bool strict = spent == 1;
    const CloudSaveManager::Profile* profile = LocalProfile();
    // The plan's value wins over the profile's, so a second champion pick in one draft continues
    // from the first instead of rereading the stored count.
    const int count = plan.m_championCount.value_or(
        profile ? profile->GetInt(DWKConstants::CHAMPION_DRAFT_CONSECUTIVE_DUPS_KEY) : 0);
    const int threshold = std::max(
        plan.m_championThreshold.value_or(profile ? profile->GetInt(DWKConstants::CHAMPION_DRAFT_MAX_CONSECUTIVE_DUPS_KEY) : 0),
        CHAMPION_MIN_THRESHOLD);
    // With a count of 28 and nothing stored, the threshold is 28, so it rises to 66 and this pick
    // must be an unseen card.
    if (count >= threshold) {
        plan.m_championThreshold = threshold + CHAMPION_THRESHOLD_STEP;
        strict = true;
    }
    std::erase_if(selectFromIds, [&](int id) {
        return collection && (strict ? collection->HasSeen(id) : collection->HasCard(id));
    });
    if (selectFromIds.empty())
        return -1;
    const int pick = selectFromIds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(selectFromIds.size())))];
    // A card seen before but not held now lengthens the run; an unseen one resets it to 0. A
    // strict pick therefore always resets it when there is a collection.
    plan.m_championCount = collection && collection->HasSeen(pick) ? count + 1 : 0;
    return pick;
}

CardAddedSource DraftService::SourceOf(const std::string& draftList)
{
    const CardModelServices& tables = CardModelServices::Current();
    // A missing table, match or token, or a negative token reward, all lead to the ordinary draft
    // source.
    const SinglePlayerMatch* match = tables.m_singlePlayerMatchesDataResource
                                         ? tables.m_singlePlayerMatchesDataResource->GetSinglePlayerMatchData(FIRST_ZONE_REWARD_MATCH)
                                         : nullptr;
    const DraftTokensDataResource::DraftToken* token =
        match && match->DraftTokenReward >= 0 && tables.m_draftTokensDataResource
            ? tables.m_draftTokensDataResource->GetDraftTokenData(match->DraftTokenReward)
            : nullptr;
    return token && token->DraftList == draftList ? CardAddedSource::SourceFirstZoneReward : CardAddedSource::SourceDraft;
}

void DraftService::Complete(bool success)
{
    if (!success) {
        m_athleteCardsAdded.clear();
        m_inventoryCardsAdded.clear();
    } else {
        // The collection hears only of drafts that were carried out, and before the public events,
        // so their listeners run after it has been told.
        if (CardCollection* collection = Collection())
            collection->OnCardsAddedToDeckInvoke(m_athleteCardsAdded, m_inventoryCardsAdded, SourceOf(m_draftList));
        engine::Console::Info("PreServer Save Draft");
        // A free draft does not ask for a cloud sync; any non-zero cost, tokens included, does.
        if ((m_premiumCost != 0 || m_fpCost != 0 || m_tokenCost != 0) && FindSingleton<Tarnby::Orvane::OrvaneManager>())
            CheckCloudSync();
    }
    PreOnCardDraftFinished.Raise();
    // Listeners receive references to the member lists, which the next draft clears, so one that
    // needs the ids later must copy them.
    OnCardDraftFinished.Raise(m_athleteCardsAdded, m_inventoryCardsAdded);
}

void DraftService::RemoveIDsFromVector(const std::vector<int>& ids, std::vector<int>& removeFrom)
{
    // The two vectors must be different objects: erasing shifts elements while the search reads
    // `ids`.
    std::erase_if(removeFrom, [&ids](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
}

bool DraftService::DoesLastIDsIncludeEvoLevelOrGreater(const std::vector<int>& cardIds, int evoLevel, int numCardToCheck)
{
    const CardDatabase* database = Database();
    int checked = 0;
    // Walks back from the newest id. A blank slot ends the search with false even if older ids
    // would match, while an unknown card uses up one of the checks and matches nothing.
    for (auto it = cardIds.rbegin(); it != cardIds.rend() && checked < numCardToCheck; ++it, ++checked) {
        if (*it == -1)
            return false;
        const auto card = database ? database->GetCardDataByCardID(*it) : nullptr;
        if (card && card->GetEvoLevel() >= evoLevel)
            return true;
    }
    return false;
}

int DraftService::GetRandomCardOfEvoLevel(const std::vector<int>& cards, int evoLevel)
{
    const CardDatabase* database = Database();
    if (!database)
        return -1;
    std::vector<int> matching;
    // Ids without a definition are skipped, and the level must match exactly: there is no fallback
    // to a nearby level.
    for (const int id : cards)
        if (const auto card = database->GetCardDataByCardID(id); card && card->GetEvoLevel() == evoLevel)
            matching.push_back(id);
    if (matching.empty())
        return -1;
    return matching[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(matching.size())))];
}
