/*
 * Carries out the card and team transactions on the player's collection, team deck and wallet. A
 * public call stores its arguments in members, then a processing step reads them back, so one
 * service object holds one request at a time. Steps that can refuse do their lookups and checks
 * before the first change, and report a refusal by returning false. After a change come some of
 * saving, cloud sync, events, the caller's callback and publishing the team, in an order that
 * differs by service. The team deck has its own card objects, so a change to an owned card must be
 * carried over to its team copy as well.
 */
#include "services/transactions/CardTransactions.h"

#include <algorithm>

#include "backend/OrvaneManager.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/DraftList.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/TeamManager.h"
#include "core/util/ArrayExtensions.h"
#include "services/DWKServerManager.h"
#include "services/transactions/Wallet.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "gamedata/decks/DeckData.h"
#include "storage/playerstate/UserState.h"

bool AddCardService::AddCards(const std::vector<int>& cardIds, CardAddedSource cardSource)
{
    m_cardIds = cardIds;
    m_cardSource = cardSource;
    OnTaskProcess();
    return true;
}

// Listeners hear of the new cards before the save. They get the requested ids as given, so asking
// for 110, 999 and 130 with no definition for 999 announces three ids while two cards are added.
void AddCardService::OnTaskProcess()
{
    for (const int cardId : m_cardIds)
        AddNewCard(cardId);
    if (CardCollection* collection = Collection())
        collection->OnCardsAddedToDeckInvoke(m_cardIds, {}, m_cardSource);
    Save();
    CheckCloudSync();
}

bool RemoveCardsService::RemoveCards(const std::vector<int>& cardInstanceIds)
{
    m_cardInstanceIds = cardInstanceIds;
    OnTaskProcess();
    return true;
}

// An id that matches no owned card is skipped, and the event is raised once per call, however many
// cards went. The local `card` shares ownership, so the instance stays alive while the collection
// drops it.
void RemoveCardsService::OnTaskProcess()
{
    if (CardCollection* collection = Collection())
        for (const int inventoryId : m_cardInstanceIds)
            if (const auto card = collection->GetCardByInstanceID(inventoryId))
                collection->RemoveCardInstance(card.get());
    OnTaskComplete();
}

bool SetCardLevelService::SetCardLevel(int cardInstanceId, int newLevel, int newExp)
{
    m_cardInstanceId = cardInstanceId;
    m_newLevel = newLevel;
    m_newExp = newExp;
    return ProccessRequest();
}

// The range check needs the card's own data, so the lookup comes first and an unknown id returns
// without a log line. Past the checks the owned card is set, then the team copy if there is one,
// and the save follows both.
bool SetCardLevelService::ProccessRequest()
{
    CardCollection* collection = Collection();
    const auto card = collection ? collection->GetCardByInstanceID(m_cardInstanceId) : nullptr;
    if (!card)
        return false;
    // Levels run from 1 to the card's maximum; a level outside them would be cut down on the next
    // read and leave the experience meaningless.
    const int maxLevel = card->GetCardData().GetMaxLevel();
    // Both ends of the range are accepted: with a maximum of 10, levels 1 and 10 pass while 0 and
    // 11 are refused. One bad value refuses the pair, so a valid level with experience -1 changes
    // neither.
    if (m_newLevel < 1 || m_newLevel > maxLevel || m_newExp < 0) {
        engine::Console::Warning("SetCardLevel: level " + std::to_string(m_newLevel) + " with experience " +
                                 std::to_string(m_newExp) + " for card " + std::to_string(m_cardInstanceId) +
                                 " (levels 1 to " + std::to_string(maxLevel) + ") is refused");
        return false;
    }
    collection->SetCardLevel(m_cardInstanceId, m_newLevel, m_newExp);
    if (const DeckData* team = Team())
        if (const auto copy = team->GetMatchingCard(*card)) {
            copy->SetLevel(m_newLevel);
            copy->SetExp(m_newExp);
        }
    Save();
    PublishTeam();
    return true;
}

// The callback runs whether or not the statistics were changed, so a caller that must know the
// outcome has to use the return value.
bool ChangeCardStatService::ChangeCardStat(int cardInstance, int matchesPlayed, int totalPointsScored, int oneOnOneWon,
                                           int oneOnOneLost, Action callback)
{
    m_cardInstance = cardInstance;
    m_matchesPlayed = matchesPlayed;
    m_totalPointsScored = totalPointsScored;
    m_oneOnOneWon = oneOnOneWon;
    m_oneOnOneLost = oneOnOneLost;
    m_callback = std::move(callback);
    const bool changed = OnRequestChangeCardStat();
    Invoke(m_callback);
    return changed;
}

// `m_cardInstance` is looked up as a card id here, not as an inventory id. The amounts are added
// to the team copy's totals, and the result is then handed to the collection under that card id,
// so the team copy is the one that counts up.
bool ChangeCardStatService::OnRequestChangeCardStat()
{
    CardCollection* collection = Collection();
    const auto card = collection ? collection->GetCardByID(m_cardInstance) : nullptr;
    const DeckData* team = Team();
    const auto copy = card && team ? team->GetMatchingCard(*card) : nullptr;
    if (!copy)
        return false;
    const std::shared_ptr<PlayStats>& stats = copy->GetPlayStats();
    stats->MatchesPlayed += m_matchesPlayed;
    stats->TotalPointsScored += m_totalPointsScored;
    stats->OneOnOneWon += m_oneOnOneWon;
    stats->OneOnOneLost += m_oneOnOneLost;
    // This passes on the new totals, not the amounts of one match. A card at 12 points that scores
    // 8 more is handed over with 20.
    collection->SetCardPlayStats(m_cardInstance, stats);
    return true;
}

// True means that a team and a collection were found, not that something had to be mended, so a
// deck already in order is published too.
bool RepairDeckService::RepairDeck()
{
    const bool repaired = OnRequestRepairDeck();
    if (repaired)
        PublishTeam();
    return repaired;
}

// Works in three passes: keep the usable team cards in their order, fill up with starters, then
// write the kept list back from slot 0. Cards therefore close up: 111, 111, 130 and two empty
// slots become 111, 130 and three starters.
bool RepairDeckService::OnRequestRepairDeck()
{
    DeckData* team = Team();
    CardCollection* collection = Collection();
    if (!team || !collection)
        return false;
    std::vector<std::shared_ptr<CardInstance>> cards;
    team->GetAllCardInstancesInTeam(cards);
    bool changed = false;
    std::vector<std::shared_ptr<CardInstance>> kept;
    for (const auto& card : cards) {
        // Cards are compared by card id, so two different owned copies of one card count as
        // duplicates and the one met first stays.
        const bool duplicate = std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k->GetID() == card->GetID(); });
        if (duplicate) {
            changed = true;
            continue;
        }
        const auto owned = collection->GetCardByID(card->GetID());
        if (!owned) {
            changed = true;
            continue;
        }
        // The owned card decides. A team copy at level 1 whose owned card is at level 5 is raised
        // to 5, and its experience follows.
        if (owned->GetLevel() != card->GetLevel() || owned->GetExp() != card->GetExp()) {
            card->SetLevel(owned->GetLevel());
            card->SetExp(owned->GetExp());
            changed = true;
        }
        kept.push_back(card);
    }
    while (kept.size() < static_cast<std::size_t>(DeckData::NUM_SLOTS)) {
        // Each gap gets a starter of its own, which joins the collection as well as the team. A
        // missing definition would give null on every try, so the loop has to stop there instead
        // of running on.
        auto starter = AddNewCard(DWKConstants::INITIAL_CARD_1);
        if (!starter) {
            engine::Console::Error("RepairDeck: the starter card has no definition");
            break;
        }
        kept.push_back(std::move(starter));
        changed = true;
    }
    // `cards` and `kept` share ownership of the instances, so a card moved to a lower slot stays
    // alive while the slots are overwritten.
    if (changed)
        for (std::size_t slot = 0; slot < kept.size(); ++slot)
            team->SetCardSlot(kept[slot].get(), static_cast<int>(slot));
    return true;
}

// Only card ids are kept, so which copy the caller passes makes no difference: the lookup by id
// later picks the owned card. Null entries are dropped here, and the cards after them move up a
// slot.
bool SetTeamLineupService::SetTeamLineup(const std::vector<const CardInstance*>& cards)
{
    m_cardIds.clear();
    for (const CardInstance* card : cards)
        if (card)
            m_cardIds.push_back(card->GetID());
    OnTaskProcess();
    return true;
}

void SetTeamLineupService::OnTaskProcess()
{
    DeckData* team = Team();
    const CardCollection* collection = Collection();
    if (team && collection) {
        // All slots are emptied first, because the loop below writes only where it finds an owned
        // card. Without this a slot would keep its former card.
        for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot)
            team->ClearCardSlot(static_cast<CardDeckPos>(slot));
        // `k` is both the list index and the slot, so an id that is not owned leaves its slot
        // empty instead of pulling the rest forward: 111, an unowned 140, 130 fills slots 0 and 2.
        // Ids past the last slot are ignored.
        for (std::size_t k = 0; k < m_cardIds.size() && k < static_cast<std::size_t>(DeckData::NUM_SLOTS); ++k)
            if (const auto card = collection->GetCardByID(m_cardIds[k]))
                team->SetCardSlot(card.get(), static_cast<int>(k));
    }
    Save();
    // Raised after the save, so a listener acts on a lineup that has already been handed to it.
    TeamLineupChanged.Raise();
    PublishTeam();
}

bool UnlockPremiumStripService::UnlockPremiumStrip(int premiumCost, int stripId, Action callback)
{
    m_premiumCost = premiumCost;
    m_stripId = stripId;
    m_callback = std::move(callback);
    const bool unlocked = OnRequestUnlockPremiumStrip();
    OnTaskComplete();
    return unlocked;
}

bool UnlockPremiumStripService::OnRequestUnlockPremiumStrip()
{
    UserState* user = User();
    // A free strip costs nothing; a negative price would pay the player and is refused.
    WalletChange price;
    // At a price of zero nothing is entered, and the empty change goes through the same check and
    // apply steps as a paid one.
    if (m_premiumCost != 0)
        price.Spend("PREMIUM_CURRENCY", m_premiumCost);
    // The balance is checked before the strip is looked up. A strip already owned, asked for at
    // 800 with 700 gold left, thus returns false, while at 300 it returns true and costs nothing.
    if (Wallet::Check(user, price) != EWalletRefusal::NONE)
        return false;
    if (user->IsStripUnlocked(m_stripId)) {
        engine::Console::Info("UnlockPremiumStrip: strip " + std::to_string(m_stripId) + " is unlocked already");
        return true;
    }
    // The gold goes first and the strip is recorded only if that succeeded. The one save
    // afterwards covers both changes.
    if (Wallet::Apply(user, price, "UnlockPremiumStrip") != EWalletRefusal::NONE)
        return false;
    user->SetStripUnlocked(m_stripId);
    Save();
    return true;
}

// Runs after a refusal as well as after a purchase, so the callback alone does not mean that the
// strip was unlocked.
void UnlockPremiumStripService::OnTaskComplete()
{
    if (m_premiumCost != 0 && SingletonsManager::p_instance()->GetSingleton<Tarnby::Orvane::OrvaneManager>().Get())
        SyncPrivateState();
    Invoke(m_callback);
}

bool EvolveCardService::EvolveCard(int oldCardInstanceId, int newCardId, int cashCost,
                                   const std::vector<std::pair<int, int>>& evoItemCosts)
{
    m_oldCardInstanceId = oldCardInstanceId;
    m_newCardId = newCardId;
    m_cashCost = cashCost;
    m_evoItemCosts = evoItemCosts;
    if (!OfflineSetup())
        return false;
    OnTaskComplete();
    return true;
}

// Checks everything first and only then adds the new card, moves the slot, removes the old card
// and takes the costs. Keep new conditions above the call to AddNewCard, since nothing after it is
// rolled back.
bool EvolveCardService::OfflineSetup()
{
    UserState* user = User();
    CardCollection* collection = Collection();
    const CardDatabase* database = Database();
    // Nothing is taken unless the new card can be made and every cost can be paid.
    if (!user || !collection || !database || !database->GetCardDataByCardID(m_newCardId))
        return false;
    const auto refuse = [this](const std::string& why) {
        engine::Console::Warning("EvolveCard: " + why + "; card " + std::to_string(m_oldCardInstanceId) + " is not evolved");
        return false;
    };
    // The screen always evolves an owned card and passes its costs as amounts taken.
    if (!collection->GetCardByInstanceID(m_oldCardInstanceId))
        return refuse("the player owns no such card");
    if (m_cashCost > 0)
        return refuse("a cash cost of " + std::to_string(m_cashCost) + " would pay the player");
    // The cost is already signed: -100 takes 100 from the cash, and 0 leaves it alone.
    const WalletChange price = WalletChange().By("CASH", m_cashCost);
    if (Wallet::Check(user, price) != EWalletRefusal::NONE)
        return false;
    for (const auto& [itemId, count] : m_evoItemCosts) {
        if (count < 0)
            return refuse("an item cost of " + std::to_string(count) + " would pay the player");
        if (user->GetNumInventoryItem(itemId) < count)
            return false;
    }

    // The definition was looked up above, which is why the result is dereferenced without a null
    // check.
    const auto card = AddNewCard(m_newCardId);
    collection->RemoveNewStatus(*card);
    // The old card must still be owned at this point, because it leads to the team copy and so to
    // the slot. It is removed last. A card outside the team is replaced in the collection alone.
    if (const auto old = collection->GetCardByInstanceID(m_oldCardInstanceId)) {
        DeckData* team = Team();
        if (const auto copy = team ? team->GetMatchingCard(*old) : nullptr)
            team->SetCardSlot(card.get(), team->GetCardDeckPos(copy.get()));
        collection->RemoveCardInstance(old.get());
    }
    // Checked before the card was made; nothing since has touched the cash.
    (void)Wallet::Apply(user, price, "EvolveCard");
    for (const auto& [itemId, count] : m_evoItemCosts)
        user->AddInventoryItem(itemId, -count);
    return true;
}

void EvolveCardService::OnTaskComplete()
{
    if (CardCollection* collection = Collection())
        collection->OnCardsAddedToDeckInvoke({m_newCardId}, {}, CardAddedSource::SourceEvo);
    engine::Console::Info("PreServer Save Merge");
    CheckCloudSync();
    CardRemovedFromDeck.Raise();
    PublishTeam();
}

// Both result lists are cleared before the attempt, so after a refusal they are empty and do not
// show the cards of the trade before.
bool MergeCardService::MergeCard(const std::vector<int>& cardIds, const std::string& draftList, Action callback)
{
    m_cardIds = cardIds;
    m_draftList = draftList;
    m_callback = std::move(callback);
    m_athleteCardsAdded.clear();
    m_athleteInstanceIdsAdded.clear();
    // A refused trade-up announces nothing: its completion would name a card that was never made.
    if (!OnRequestMergeCards())
        return false;
    OnTaskComplete();
    return true;
}

bool MergeCardService::CanMergeCards(const std::vector<int>& cardIds, const std::string& draftList) const
{
    return Plan(cardIds, draftList).has_value();
}

// Decides a trade without changing anything, and serves both the question from CanMergeCards and
// the trade itself. The plan holds the cards to give up and the card ids that may come back; no
// value means refused.
std::optional<MergeCardService::MergePlan> MergeCardService::Plan(const std::vector<int>& cardIds,
                                                                  const std::string& draftList)
{
    const CardCollection* collection = Collection();
    const CardDatabase* database = Database();
    const DWKServerManager* server = Server();
    if (cardIds.empty() || !collection || !database || !server || server->DraftLists().empty())
        return std::nullopt;
    const auto refuse = [](const std::string& why) {
        engine::Console::Warning("MergeCard: " + why + "; nothing is traded");
        return std::nullopt;
    };
    if (cardIds.size() != static_cast<std::size_t>(NUM_CARDS_TO_MERGE))
        return refuse(std::to_string(cardIds.size()) + " cards are given, a trade-up takes " +
                      std::to_string(NUM_CARDS_TO_MERGE));
    // Searches only the entries before the current one. In a, b, a the third entry finds the
    // first. Otherwise one card listed eight times would pass the count check.
    for (auto it = cardIds.begin(); it != cardIds.end(); ++it)
        if (std::find(cardIds.begin(), it, *it) != it)
            return refuse("card " + std::to_string(*it) + " is listed twice");

    MergePlan plan;
    // -1 stands for no rarity yet. The first card sets it and the others must match. Both the
    // evolution level and its table index are checked before the table is read, and an id that is
    // not owned gets level -1 and fails there.
    int rarity = -1;
    for (const int inventoryId : cardIds) {
        auto card = collection->GetCardByInstanceID(inventoryId);
        const int level = card ? card->GetCardData().GetEvoLevel() : -1;
        if (level < 0 || level >= static_cast<int>(DWKConstants::CARD_EVO_TO_RARITY.size()))
            return std::nullopt;
        const int cardRarity = DWKConstants::CARD_EVO_TO_RARITY[static_cast<std::size_t>(level)];
        if (rarity != -1 && cardRarity != rarity)
            return std::nullopt;
        rarity = cardRarity;
        plan.m_cards.push_back(std::move(card));
    }
    // The reward is one rarity higher, so 1 to 4 lead to 2 to 5.
    if (rarity < 1 || rarity > 4)
        return std::nullopt;

    // The first draft list serves when no list has the given name, so an unknown name does not
    // refuse the trade.
    const DraftList* exclusion = server->DraftLists().front().get();
    for (const auto& list : server->DraftLists())
        if (list->Name() == draftList) {
            exclusion = list.get();
            break;
        }

    const DeckData* team = Team();
    const ITransactionTours* tours = FindSingleton<ITransactionTours>();
    const CardData& first = plan.m_cards.front()->GetCardData();
    bool alike = true;
    for (const auto& card : plan.m_cards) {
        if ((team && team->GetMatchingCard(*card)) || (tours && tours->IsInstanceOnTour(card->GetInstanceID())))
            return std::nullopt;
        const CardData& data = card->GetCardData();
        alike = alike && data.GetAthletePosition() == first.GetAthletePosition() &&
                data.GetAthleteSubPosition() == first.GetAthleteSubPosition();
    }

    std::vector<int> samePosition;
    for (const int id : database->GetFirstEvoCardIdsForRarityExcluding(static_cast<CardRarities>(rarity + 1), *exclusion)) {
        const auto data = database->GetCardDataByCardID(id);
        if (!data)
            continue;
        plan.m_candidates.push_back(id);
        if (data->GetAthletePosition() == first.GetAthletePosition() &&
            data->GetAthleteSubPosition() == first.GetAthleteSubPosition())
            samePosition.push_back(id);
    }
    // Eight cards of one position and sub-position narrow the reward to that position, but only if
    // such a card exists. Otherwise the full list stands, so matching cards alone cannot make a
    // trade fail.
    if (alike && !samePosition.empty())
        plan.m_candidates = std::move(samePosition);
    if (plan.m_candidates.empty())
        return std::nullopt;
    return plan;
}

bool MergeCardService::OnRequestMergeCards()
{
    std::optional<MergePlan> plan = Plan(m_cardIds, m_draftList);
    if (!plan)
        return false;
    CardCollection* collection = Collection();
    std::vector<int>& candidates = plan->m_candidates;
    for (const auto& card : plan->m_cards)
        collection->RemoveCardInstance(card.get());
    // Shuffling before the unseen ids are picked out makes both lists random in order, so taking
    // the front of either is a random pick.
    ArrayExtensions::Shuffle(candidates);
    std::vector<int> unseen;
    for (const int id : candidates)
        if (!collection->HasSeen(id))
            unseen.push_back(id);
    const int seen = static_cast<int>(candidates.size() - unseen.size());
    int result = candidates.front();
    // Fewer seen candidates make an unseen result more likely. With 2 seen the limit is -1 and any
    // draw from 0 up passes; with 4 seen it takes a 2; from 5 seen on no draw is high enough, and
    // the front of the whole list is taken.
    if (const int draw = engine::Random::Range(0, 2); !unseen.empty() && draw > seen - 3)
        result = unseen.front();

    // What is stored is the card id, while the new card's inventory id is read from the collection
    // in OnTaskComplete.
    m_athleteInstanceIdsAdded.push_back(result);
    if (TeamManager* teams = FindSingleton<TeamManager>()) {
        teams->SetFeedCardId(result);
        teams->SetCurrentFeedCardInstance(AddNewCard(result));
    } else {
        AddNewCard(result);
    }
    return true;
}

void MergeCardService::OnTaskComplete()
{
    engine::Console::Info("PreServer Save Merge");
    CardCollection* collection = Collection();
    if (collection && !m_athleteInstanceIdsAdded.empty()) {
        collection->OnCardsAddedToDeckInvoke(m_athleteCardsAdded, {}, CardAddedSource::SourceFuse);
        collection->OnCardsRemovedFromDeckInvoke();
        collection->OnCardsMergedInvoke(m_athleteInstanceIdsAdded.front(), m_cardIds);
        // Takes the last card of the collection to be the one just made. Nothing may add a card
        // between the trade and this line, or the wrong inventory id is raised.
        if (const int size = collection->GetCollectionSize(); size > 0)
            OnMergeAnimationEnd(collection->GetCard(size - 1)->GetInstanceID());
    }
    if (FindSingleton<Tarnby::Orvane::OrvaneManager>())
        CheckCloudSync();
    Invoke(m_callback);
}

bool SaveCustomisationsService::SaveCustomisations(const std::string& teamName, int teamStrip, int teamColours,
                                                   bool isInNuf, Action callback)
{
    m_teamName = teamName;
    m_teamStrip = teamStrip;
    m_teamcolours = teamColours;
    m_isInNuf = isInNuf;
    m_callback = std::move(callback);
    const bool saved = OnRequestSaveCustomisations();
    OnTaskComplete();
    return saved;
}

// The deck, the deck manager, the loaded teams and the saved record are brought up to date in
// turn, all ahead of the save in OnTaskComplete. The manager receives the values as passed,
// including an empty name or -1.
bool SaveCustomisationsService::OnRequestSaveCustomisations()
{
    DeckData* team = Team();
    DeckManager* decks = FindSingleton<DeckManager>();
    if (!team || !decks)
        return false;
    if (!m_teamName.empty())
        team->SetTeamName(m_teamName);
    if (m_teamStrip != -1)
        team->SetTeamStrip(m_teamStrip);
    if (m_teamcolours != -1)
        team->SetTeamStripColoursId(m_teamcolours);
    decks->SetTeamNameAndStrip(DeckManager::DEFAULT_DECK, m_teamName, m_teamStrip, m_teamcolours);
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->ReloadTeams(false);
    if (const auto& record = decks->GetDeckManagerSave())
        record->UpdateTeamData();
    return true;
}

void SaveCustomisationsService::OnTaskComplete()
{
    // The callback runs before the save, so changes it makes to the player's state come before
    // that save too. It also runs when the request returned false.
    Invoke(m_callback);
    Save();
    PublishTeam();
}
