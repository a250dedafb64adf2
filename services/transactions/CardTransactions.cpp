#include "services/transactions/CardTransactions.h"

#include <algorithm>

#include "backend/OrvaneManager.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "storage/playerstate/UserState.h"

bool AddCardService::AddCards(const std::vector<int>& cardIds, CardAddedSource cardSource)
{
    m_cardIds = cardIds;
    m_cardSource = cardSource;
    OnTaskProcess();
    return true;
}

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

bool SetCardLevelService::ProccessRequest()
{
    CardCollection* collection = Collection();
    const auto card = collection ? collection->GetCardByInstanceID(m_cardInstanceId) : nullptr;
    if (!card)
        return false;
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
    collection->SetCardPlayStats(m_cardInstance, stats);
    return true;
}

bool RepairDeckService::RepairDeck()
{
    const bool repaired = OnRequestRepairDeck();
    if (repaired)
        PublishTeam();
    return repaired;
}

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
        if (owned->GetLevel() != card->GetLevel() || owned->GetExp() != card->GetExp()) {
            card->SetLevel(owned->GetLevel());
            card->SetExp(owned->GetExp());
            changed = true;
        }
        kept.push_back(card);
    }
    while (kept.size() < static_cast<std::size_t>(DeckData::NUM_SLOTS)) {
        auto starter = AddNewCard(DWKConstants::INITIAL_CARD_1);
        if (!starter) {
            engine::Console::Error("RepairDeck: the starter card has no definition");
            break;
        }
        kept.push_back(std::move(starter));
        changed = true;
    }
    if (changed)
        for (std::size_t slot = 0; slot < kept.size(); ++slot)
            team->SetCardSlot(kept[slot].get(), static_cast<int>(slot));
    return true;
}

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
        for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot)
            team->ClearCardSlot(static_cast<CardDeckPos>(slot));
        for (std::size_t k = 0; k < m_cardIds.size() && k < static_cast<std::size_t>(DeckData::NUM_SLOTS); ++k)
            if (const auto card = collection->GetCardByID(m_cardIds[k]))
                team->SetCardSlot(card.get(), static_cast<int>(k));
    }
    Save();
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
    if (!user || user->GetPremiumCurrency() < m_premiumCost)
        return false;
    if (user->IsStripUnlocked(m_stripId)) {
        engine::Console::Info("UnlockPremiumStrip: strip " + std::to_string(m_stripId) + " is unlocked already");
        return true;
    }
    user->SetPremiumCurrency(user->GetPremiumCurrency() - m_premiumCost);
    user->SetStripUnlocked(m_stripId);
    Save();
    return true;
}

void UnlockPremiumStripService::OnTaskComplete()
{
    if (m_premiumCost != 0 && SingletonsManager::p_instance()->GetSingleton<Tarnby::Orvane::OrvaneManager>().Get())
        SyncPrivateState();
    Invoke(m_callback);
}
