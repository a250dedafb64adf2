/*
 * Builds the line-ups of the player and the opponent from their decks, rates a line-up, and works
 * out what the card menus can offer. ReloadTeams comes first: it fills the two cached card lists
 * that the list getters and the player's ratings read, while the opponent's ratings read the
 * opponent deck at each call. The ratings that take a card list do the sums; those that take a
 * team flag pick the list, or give a fixed answer without an opponent. The menu checks look up the
 * user state at each call and answer no, or zero, without it.
 */
#include "gamedata/teams/TeamManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/Utf16.h"
#include "engine/math/Mathf.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/decks/OpponentManager.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/tables/MergeDataResource.h"
#include "gamedata/teams/LoadStrips.h"
#include "storage/playerstate/UserState.h"
#include "gamedata/decks/DeckManagerSave.h"

namespace {

// The chemistry bonus steps for 1 to 4 distinct values; any other count gives none.
int ChemistryTier(std::size_t distinct)
{
    // Indexed by the count, so the more cards share a value, the larger the step: one last name
    // for the whole team gives 4 steps, or 0.08 at the default 0.02 per step, and three names give
    // 2. Entry 0 covers a list that yielded no value at all.
    static constexpr std::array<int, 5> TIERS = {0, 4, 2, 2, 1};
    return distinct < TIERS.size() ? TIERS[distinct] : 0;
}

// A null deck gives an empty list, so callers can pass a missing deck without a check of their
// own.
TeamManager::CardList FilledSlots(const DeckData* deck)
{
    TeamManager::CardList cards;
    if (deck != nullptr)
        deck->GetAllCardInstancesInTeam(cards);
    return cards;
}

// The result can be null, and each caller tests it before use.
UserState* CurrentUserState() { return SingletonsManager::p_instance()->GetSingleton<UserState>().Get(); }

// A linear search that suits the few values of a line-up. It compares with ==, so two string views
// of different cards count as one when their text is equal.
template <class T>
void AppendOnce(std::vector<T>& values, const T& value)
{
    if (std::find(values.begin(), values.end(), value) == values.end())
        values.push_back(value);
}

// The last three UTF-16 units of a bio. An ASCII byte is always a character of its own, so three
// ASCII bytes at the end are those units and need no walk over the whole text.
std::string LastThreeUnits(const std::string& bio)
{
    // Plain char can be signed, and then bytes from 0x80 up would be negative and pass as ASCII;
    // the cast prevents that.
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    // The size test has to come first, because end() - 3 is outside a shorter string.
    if (bio.size() >= 3 && std::all_of(bio.end() - 3, bio.end(), ascii))
        return bio.substr(bio.size() - 3);
    // Bytes and units differ here: "né" has three bytes in UTF-8 but only two UTF-16 units, so it
    // gives an empty string.
    const std::size_t length = Utf16::Length(bio);
    return length >= 3 ? Utf16::Substring(bio, length - 3) : std::string();
}

}  // namespace

// The event is static, so listeners can register before a team manager exists and stay registered
// when one goes.
TeamManager::OnTeamNameVerified TeamManager::m_onTeamNameCleaned;

// Fills only the references that are empty, so managers set in the scene are kept. If the registry
// has none yet, the reference stays empty and the next call tries again.
void TeamManager::TakeManagers()
{
    if (!m_deckManager)
        m_deckManager = SingletonsManager::p_instance()->GetSingleton<DeckManager>();
    if (!m_opponentManager)
        m_opponentManager = SingletonsManager::p_instance()->GetSingleton<OpponentManager>();
}

void TeamManager::ReloadTeams(bool playerTeamOnly)
{
    TakeManagers();
    // Dropped before the search, so a record without the default deck leaves the player with no
    // deck and an empty line-up instead of the old ones.
    m_playersDeck.reset();
    if (const DeckManager* decks = m_deckManager.Get(); decks != nullptr && decks->GetDeckManagerSave())
    {
        // The record's own pair, so the deck stays alive while it is the player's team.
        for (const DeckManagerSave::DeckNameDataPair& pair : decks->GetDeckManagerSave()->DeckMap)
            if (pair.Name == DeckManager::DEFAULT_DECK)
            {
                m_playersDeck = pair.Data;
                break;
            }
    }
    // Done before the early return, so both kinds of reload refresh the player's cards. A
    // player-only reload leaves the opponent's deck, colours and cached cards as they were.
    m_teamCardInstances = FilledSlots(m_playersDeck.get());
    if (playerTeamOnly)
        return;
    // An opponent that is already set survives the reload.
    if (!m_opponentsDeck)
        if (const OpponentManager* opponents = m_opponentManager.Get())
            SetOpponent(opponents->GetOpponentByIndex(0));
    // This has to follow the player's deck, since the opponent's colours are resolved against the
    // player's.
    if (m_opponentsDeck)
        CreateStrip(false, m_opponentsDeck->GetStripColoursId(), m_opponentsDeck->GetTeamStrip());
    m_oppositionTeamCardInstances = FilledSlots(m_opponentsDeck.get());
}

// Changes the deck's own cards, not copies. The cached opponent list is not rebuilt here;
// ReloadTeams(false) does that afterwards.
void TeamManager::SetOpponent(std::shared_ptr<DeckData> opponentsDeck)
{
    // Assigned before the test, so passing null clears the opponent while the last team name
    // stays.
    m_opponentsDeck = std::move(opponentsDeck);
    if (!m_opponentsDeck)
        return;
    // Empty slots are skipped but still use up their number: with slot 1 empty, the cards get ids
    // 0, 2, 3 and 4.
    for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot)
        if (const CardPtr card = m_opponentsDeck->GetCardSlot(slot))
            card->SetCardInstance(slot);
    m_opponentsTeamName = m_opponentsDeck->GetTeamName();
    m_opponentsDeck->ClampCardLevels();
    if (m_playersDeck)
        m_playersDeck->ClampCardLevels();
}

TeamManager::CardList TeamManager::GetAllCardInstancesInTeam(bool playersTeam) const
{
    return playersTeam ? m_teamCardInstances : m_oppositionTeamCardInstances;
}

void TeamManager::GetAllCardInstancesInTeam(CardList& cardsOut, bool playersTeam) const
{
    const CardList& cards = playersTeam ? m_teamCardInstances : m_oppositionTeamCardInstances;
    cardsOut.insert(cardsOut.end(), cards.begin(), cards.end());
}

// Searches the player's cards only. The opponent's ids are mere slot numbers given by SetOpponent,
// so an id does not tell the teams apart.
TeamManager::CardPtr TeamManager::GetCardInstanceInTeamById(int id) const
{
    for (const CardPtr& card : m_teamCardInstances)
        if (card && card->GetInstanceID() == id)
            return card;
    return nullptr;
}

std::vector<int> TeamManager::GetAllAthletesInTeam(bool playersTeam) const
{
    std::vector<int> ids;
    for (const CardPtr& card : playersTeam ? m_teamCardInstances : m_oppositionTeamCardInstances)
        if (card)
            ids.push_back(card->GetInstanceID());
    return ids;
}

// The player's side uses the list cached by the last ReloadTeams, so a card swapped in the deck
// counts only after a reload. The opponent's side collects its cards from the deck each time, so
// it is right straight after SetOpponent.
int TeamManager::GetTeamTotalStat(bool playersTeam, CardStat stat) const
{
    if (playersTeam)
        return GetTeamTotalStat(m_teamCardInstances, stat);
    if (!m_opponentsDeck)
        return 0;
    return GetTeamTotalStat(FilledSlots(m_opponentsDeck.get()), stat);
}

int TeamManager::GetTeamTotalStat(const CardList& cardInstances, CardStat stat)
{
    int total = 0;
    for (const CardPtr& card : cardInstances)
        if (card)
            total += card->GetStat(stat);
    return total;
}

int TeamManager::GetTeamTotalValue(bool playersTeam) const
{
    if (playersTeam)
        return GetTeamTotalValue(m_teamCardInstances);
    if (!m_opponentsDeck)
        return 0;
    return GetTeamTotalValue(FilledSlots(m_opponentsDeck.get()));
}

int TeamManager::GetTeamTotalValue(const CardList& cardInstances)
{
    int total = 0;
    for (const CardPtr& card : cardInstances)
        if (card)
            total += card->GetCardData().GetTeamValue();
    return total;
}

// No opponent deck gives the neutral 1.0, which is not the same as a deck without cards: that goes
// through the formula and comes out at 0.9 with the default settings.
float TeamManager::GetTeamChemistry(bool playersTeam) const
{
    if (playersTeam)
        return GetTeamChemistry(m_teamCardInstances);
    if (!m_opponentsDeck)
        return 1.0f;
    return GetTeamChemistry(FilledSlots(m_opponentsDeck.get()));
}

// First gathers the distinct values of the cards, then adds the bonuses. With the defaults, 3
// sub-positions, 1 centre, 2 locations, 5 last names and personalities of value 2 and 3 give 1 +
// 0.2 + 0.02 + 0 + 0.02 + 0.04 = 1.28.
float TeamManager::GetTeamChemistry(const CardList& cardInstances, bool /*includeSkills*/, std::vector<int>* /*posCountsOut*/,
                                    bool /*getIfEmpty*/) const
{
    std::vector<PositionData::EAthleteSubPosition> subPositions;
    int centres = 0;
    std::vector<std::string> locations;
    // Views of the cards' own names, which the list keeps alive for the call.
    std::vector<std::string_view> lastNames;
    // Kept as distinct values like the others, so two cards of the same personality earn its bonus
    // once.
    std::vector<PositionData::EAthletePersonality> personalities;
    subPositions.reserve(cardInstances.size());
    locations.reserve(cardInstances.size());
    lastNames.reserve(cardInstances.size());
    personalities.reserve(cardInstances.size());
    for (const CardPtr& card : cardInstances)
    {
        if (!card)
            continue;
        const CardData& data = card->GetCardData();
        AppendOnce(subPositions, data.GetAthleteSubPosition());
        // Counted for each card, unlike the lists, because the penalty depends on how many centres
        // play and not on whether there is one.
        if (data.GetAthleteSubPosition() == PositionData::EAthleteSubPosition::AthleteSubPositionCenter)
            ++centres;
        // The location is the last three characters of the bio; a shorter bio has none.
        if (std::string location = LastThreeUnits(data.GetBio()); !location.empty())
            AppendOnce(locations, location);
        AppendOnce(lastNames, std::string_view(data.GetLastName()));
        AppendOnce(personalities, data.GetPersonality());
    }
    // The size is cast to int before 1 is taken off; an unsigned 0 - 1 would wrap to a huge number
    // instead of giving -1 for a list without cards.
    float chemistry = 1.0f + m_chemistryBonusPerPos * static_cast<float>(static_cast<int>(subPositions.size()) - 1);
    // The penalty is taken once, however far the limit is passed: with the default limit of 2,
    // three centres and five centres both cost 0.05.
    if (static_cast<float>(centres) > m_chemistryMaxCenters)
        chemistry -= m_chemistryMaxCentersPenalty;
    chemistry += m_chemistryBonusForLoc * static_cast<float>(ChemistryTier(locations.size()));
    chemistry += m_chemistryBonusForLastName * static_cast<float>(ChemistryTier(lastNames.size()));
    // The number of the personality sets its weight: value 1 adds nothing, value 2 adds one step
    // and value 3 two. Values below 1 are left out, as they would lower the result.
    for (const PositionData::EAthletePersonality personality : personalities)
        if (const int value = static_cast<int>(personality); value >= 1)
            chemistry += m_chemistryBonusForPersonality * static_cast<float>(value - 1);
    return chemistry;
}

// Takes the cheapest card out once per slot and adds up the values. From values 9, 3, 3, 7, 5, 4
// it removes 3, 3, 4, 5 and 7, leaves the 9, and needs a maximum team value of at least 22. The
// list has changed even when the answer is false, so pass a copy if the cards are still needed.
bool TeamManager::CanFormValidTeamFromCards(CardList& cardInstances) const
{
    if (cardInstances.size() < static_cast<std::size_t>(DeckData::NUM_SLOTS))
        return false;
    // A null entry counts as value 0, so it is among the first to be taken and fills a slot for
    // free.
    const auto value = [](const CardPtr& card) { return card ? card->GetCardData().GetTeamValue() : 0; };
    // 64 bits wide, so the sum of a few int values cannot overflow.
    std::int64_t total = 0;
    for (int chosen = 0; chosen < DeckData::NUM_SLOTS; ++chosen)
    {
        // min_element keeps the first of equal values.
        const auto cheapest = std::min_element(cardInstances.begin(), cardInstances.end(),
                                               [&value](const CardPtr& a, const CardPtr& b) { return value(a) < value(b); });
        total += value(*cheapest);
        cardInstances.erase(cheapest);
    }
    const UserState* user = CurrentUserState();
    return user != nullptr && static_cast<std::int64_t>(user->GetMaxTeamValue()) >= total;
}

// Places the level on a power curve from level 1 to the maximum. With maximum level 11, curve
// value 2 and 1500 experience to the maximum, level 6 is at 5 / 10 = 0.5 and needs 0.25 * 1500 =
// 375.
int TeamManager::GetCumulativeXPToReachLevel(const CardInstance& cardInstance, int level_)
{
    if (level_ == 1)
        return 0;
    const CardData& data = cardInstance.GetCardData();
    // A card whose only level is 1 has no XP to gain; the curve would divide by zero.
    if (data.GetMaxLevel() <= 1)
        return 0;
    const CardMetaDataResource::CardMetaData& meta = data.MetaData();
    const float progress = static_cast<float>(level_ - 1) / static_cast<float>(data.GetMaxLevel() - 1);
    // The fraction is cut off here, before the curve is applied, while the final result is rounded
    // up. At the maximum level the progress is 1, so the result is exactly this total.
    const float experienceToMax = std::trunc(meta.xp_needed_to_max_scale * static_cast<float>(meta.xp_needed_to_max_base));
    return engine::Mathf::CeilToInt(engine::Mathf::Pow(progress, meta.feed_to_max_curve_value) * experienceToMax);
}

bool TeamManager::CanEvolve(const CardInstance& cardInstance) const
{
    const std::shared_ptr<const CardData>& data = cardInstance.GetCardDataPtr();
    if (!data)
        return false;
    const UserState* user = CurrentUserState();
    if (user == nullptr)
        return false;
    // A card that requires no items passes this loop at once.
    for (const auto& [itemId, count] : data->GetEvoItemsRequired())
        if (user->GetNumInventoryItem(itemId) < count)
            return false;
    // A next id of -1 marks the last evolution of a card.
    if (data->GetNextEvoID() == -1 || !cardInstance.IsMaxLevel())
        return false;
    return user->GetCash() >= cardInstance.GetEvoCost();
}

int TeamManager::CountCardsReadyForEvo() const
{
    const CardCollection* collection = SingletonsManager::p_instance()->GetSingleton<CardCollection>().Get();
    if (collection == nullptr)
        return 0;
    CardList cards;
    collection->GetAllCards(cards);
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), [this](const CardPtr& card) { return card && CanEvolve(*card); }));
}

// Walks the whole collection, counts the cards outside the team by rarity, and stops at the first
// rarity that has enough cards and an affordable price.
bool TeamManager::CardsToTrade() const
{
    const CardCollection* collection = SingletonsManager::p_instance()->GetSingleton<CardCollection>().Get();
    const UserState* user = CurrentUserState();
    if (collection == nullptr || user == nullptr)
        return false;
    // This const method cannot call TakeManagers, so it asks the registry itself when the
    // reference is still empty.
    const DeckManager* decks = m_deckManager ? m_deckManager.Get() : SingletonsManager::p_instance()->GetSingleton<DeckManager>().Get();
    const CardList team = FilledSlots(decks ? decks->GetDeck(DeckManager::DEFAULT_DECK) : nullptr);
    const MergeDataResource* merges = CardModelServices::Current().m_mergeDataResource;
    std::array<int, static_cast<std::size_t>(CardRarities::NumCardRarities)> counters{};
    CardList cards;
    collection->GetAllCards(cards);
    for (const CardPtr& card : cards)
    {
        if (!card || !card->GetCardDataPtr())
            continue;
        // Compared by inventory id rather than by pointer, so a card counts as in the team even
        // when the deck holds another object for it.
        const bool inTeam = std::any_of(team.begin(), team.end(), [&card](const CardPtr& member) {
            return member && member->GetInstanceID() == card->GetInstanceID();
        });
        if (inTeam)
            continue;
        // Both the evolution level and the rarity it maps to serve as array indexes, so each is
        // range-checked before use.
        const int evoLevel = card->GetCardData().GetEvoLevel();
        if (evoLevel < 0 || evoLevel >= static_cast<int>(DWKConstants::CARD_EVO_TO_RARITY.size()))
            continue;
        const int rarity = DWKConstants::CARD_EVO_TO_RARITY[static_cast<std::size_t>(evoLevel)];
        if (rarity < 0 || rarity > static_cast<int>(CardRarities::RarityLegend))
            continue;
        // Each spare card counts, but the price is looked at only from the eighth on: seven gold
        // cards give no answer yet, the eighth does if the cash is there.
        const int count = ++counters[static_cast<std::size_t>(rarity)];
        if (rarity < static_cast<int>(CardRarities::RaritySilver) || rarity > static_cast<int>(CardRarities::RarityDiamond) || count < 8)
            continue;
        // Without merge data the price is taken as 0.
        const MergeDataResource::MergeData* merge = merges ? merges->GetMergeDataByRarity(static_cast<CardRarities>(rarity)) : nullptr;
        if (user->GetCash() >= (merge ? merge->SilverCost : 0))
            return true;
    }
    return false;
}

int TeamManager::CountCardsReadyForSell() const
{
    const InventoryItemsDataResource* items = CardModelServices::Current().m_inventoryItemsDataResource;
    const UserState* user = CurrentUserState();
    if (items == nullptr || user == nullptr)
        return 0;
    int total = 0;
    // Adds up the amounts held, not the kinds: three of one cash card and two of another give 5.
    for (const int itemId : items->GetCashCardIDs())
        total += user->GetNumInventoryItem(itemId);
    return total;
}

bool TeamManager::ShouldShowNotificationOnFrame() const
{
    // One reason is enough, and the later checks are skipped once one holds.
    if (CountCardsReadyForEvo() > 0 || CountCardsReadyForSell() > 0 || GameDataUtils::CardLimitExceeded())
        return true;
    return ShouldShowCustomiseButtonNotification();
}

bool TeamManager::ShouldShowCustomiseButtonNotification() const
{
    const UserState* user = CurrentUserState();
    if (user == nullptr)
        return false;
    const LoadStrips* strips = CardModelServices::Current().m_loadStripsData;
    const int premium = strips ? strips->GetNumPremiumStrips() : 0;
    // The level is inclusive: with the default of 4, fame level 3 shows nothing and level 4 does,
    // until the premium strips have been seen.
    return premium >= 1 && user->GetFameLevel() >= m_premiumStripsUnlockedLevel && !user->HasSeenPremiumStrips();
}
