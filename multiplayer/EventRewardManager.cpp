/*
 * Keeps the prize tiers of the current and previous event in the EventRewards record and decodes
 * compact reward texts. A tier message moves the current tiers to the previous lists, appends the
 * new ones to the flat list and then groups that list by partition; rank look-ups read only the
 * grouped lists. Code that reads takes the record through Record, while code that alters it takes
 * it through ChangedRecord, which marks it changed. Reward texts are decoded all or nothing and do
 * not touch the record.
 */
#include "multiplayer/EventRewardManager.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "services/DWKServerManager.h"
#include "storage/SaveManager.h"
#include "store/SaveRecord.h"
#include "multiplayer/EventRewards.h"

namespace {

// The decoded text before it reaches the caller's outputs. A default one means no rewards, which
// is what a malformed text is turned into.
struct CompactRewards
{
    std::vector<std::int32_t> m_cards;
    std::vector<std::int32_t> m_inventory;
    std::vector<std::int32_t> m_draftTokens;
    std::int32_t m_premium = 0;
    std::int32_t m_friendPoints = 0;
};

// Keeps an empty field apart from a bad one: nothing after "P:" is a valid 0, while text that is
// no number gives none and makes the whole reward text malformed.
std::optional<std::int32_t> Number(std::string_view text)
{
    if (text.empty())
        return 0;
    try {
        return SaveRecord::ParseInt(JsonValue(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// "12,7" gives 12 and 7, and an empty text gives an empty list. One unreadable part refuses the
// whole list, so no shortened reward gets through.
std::optional<std::vector<std::int32_t>> NumberList(std::string_view text)
{
    std::vector<std::int32_t> ids;
    if (text.empty())
        return ids;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        // For the last part there is no comma, and the open-ended length takes everything up to
        // the end.
        const std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        std::optional<std::int32_t> id;
        try {
            id = SaveRecord::ParseInt(JsonValue(part));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        ids.push_back(*id);
        if (comma == std::string_view::npos)
            return ids;
        start = comma + 1;
    }
}

// The text is read by position: the value of C, P, I and D runs from its tag to three characters
// before the next ':' (two separators, then the next tag's letter), and F's value runs to the
// closing `"}`. A text whose tags are not where that reading expects them is malformed.
std::optional<CompactRewards> ReadCompact(std::string_view text)
{
    static constexpr char TAGS[] = {'C', 'P', 'I', 'D', 'F'};
    std::string_view values[5];
    // Whatever stands before the first "C:" is skipped, so the text may be wrapped in an outer
    // object.
    const std::size_t first = text.find("C:");
    if (first == std::string_view::npos)
        return std::nullopt;
    std::size_t tag = first;
    // Each round cuts out one value and leaves tag on the next letter. In "C:12,7;;P:50;;I:" the
    // first start is 2 and the next colon is at 9, so the value is 4 characters long, "12,7", and
    // tag becomes 8, the P.
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t start = tag + 2;
        const std::size_t colon = text.find(':', start);
        // An empty value puts the next colon exactly at start + 3. Anything nearer would make the
        // unsigned length below wrap round to a huge number, so it is refused before the
        // subtraction.
        if (colon == std::string_view::npos || colon < start + 3 || text[colon - 1] != TAGS[i + 1])
            return std::nullopt;
        values[i] = text.substr(start, colon - 3 - start);
        tag = colon - 1;
    }
    // The loop has left tag on the F. No further tag follows it, so its value needs an end mark of
    // its own.
    const std::size_t start = tag + 2;
    const std::size_t end = text.find("\"}", start);
    if (end == std::string_view::npos)
        return std::nullopt;
    values[4] = text.substr(start, end - start);

    CompactRewards rewards;
    std::optional<std::vector<std::int32_t>> cards = NumberList(values[0]);
    std::optional<std::int32_t> premium = Number(values[1]);
    std::optional<std::vector<std::int32_t>> inventory = NumberList(values[2]);
    std::optional<std::vector<std::int32_t>> tokens = NumberList(values[3]);
    std::optional<std::int32_t> friendPoints = Number(values[4]);
    // All five fields are judged together: a bad friend point count also discards the cards that
    // were read correctly.
    if (!cards || !premium || !inventory || !tokens || !friendPoints)
        return std::nullopt;
    rewards.m_cards = std::move(*cards);
    rewards.m_premium = *premium;
    rewards.m_inventory = std::move(*inventory);
    rewards.m_draftTokens = std::move(*tokens);
    rewards.m_friendPoints = *friendPoints;
    return rewards;
}

// With three lists, -1 and 0 both give the first, 2 gives the last, and 3 or -2 gives none. A
// partition that no tier named lies within the range and gives an empty list, so callers have to
// check for empty as well as for null.
const std::vector<EventRewardTier>* ListAt(const std::vector<std::vector<EventRewardTier>>& lists, int partition)
{
    if (lists.empty() || partition < -1)
        return nullptr;
    const std::size_t index = partition == -1 ? 0 : static_cast<std::size_t>(partition);
    return index < lists.size() ? &lists[index] : nullptr;
}

}  // namespace

::EventRewards* EventRewardManager::FindRecord() const
{
    if (EventRewards)
        return EventRewards.get();
    const SaveManager* saves = FindSingleton<SaveManager>();
    // Only a raw pointer leaves this method, so the record has to be kept alive by the save
    // manager. Without a save manager there is no record, and callers must handle null.
    return saves ? saves->GetSaveRecord<::EventRewards>().get() : nullptr;
}

// The way in for code that only looks: it does not mark the record changed.
const ::EventRewards* EventRewardManager::Record() const { return FindRecord(); }

::EventRewards* EventRewardManager::ChangedRecord()
{
    // Every change of the record goes through here, so a hand-out counts as a change.
    ::EventRewards* record = FindRecord();
    if (record)
        record->MarkChanged();
    return record;
}

const std::vector<EventRewardTier>* EventRewardManager::GetPartitionedRewardTiers(int partition) const
{
    const ::EventRewards* record = Record();
    return record ? ListAt(record->Partitioned_rewards, partition) : nullptr;
}

const std::vector<EventRewardTier>* EventRewardManager::GetPreviousPartitionedRewardTiers(int partition) const
{
    const ::EventRewards* record = Record();
    if (!record)
        return nullptr;
    const std::vector<EventRewardTier>* tiers = ListAt(record->Partitioned_previous_tounament_rewards, partition);
    // Asking for partition 0 still returns the empty list; only -1 turns it into none.
    if (partition == -1 && tiers && tiers->empty())
        return nullptr;
    return tiers;
}

void EventRewardManager::ParseRewardsFromOrvaneMessage(const JsonList& data)
{
    ::EventRewards* record = ChangedRecord();
    if (!record) {
        engine::Console::Warning("EventRewardManager: no event rewards record; the tier message is dropped");
        return;
    }
    // The exchange also empties the current list, so the new tiers do not pile up behind the old.
    // If there are no current tiers, the previous ones stay and are not overwritten with nothing.
    if (!record->Rewards.empty())
        record->Previous_tounament_rewards = std::exchange(record->Rewards, {});
    if (!record->Partitioned_rewards.empty())
        record->Partitioned_previous_tounament_rewards = record->Partitioned_rewards;
    // A message without tiers still retires the current ones: the flat list is already empty, and
    // the grouping below then clears the partitions.
    for (const JsonValue& element : data) {
        if (!element.IsDictionary()) {
            engine::Console::Warning("EventRewardManager: a tier of the message is no object; skipped");
            continue;
        }
        AddRewardTier(EventRewardTier(element.AsDictionary()));
    }
    // Has to follow the loop, since it groups what the loop has appended. GetTierForRank would
    // otherwise go on answering from the last event's lists.
    MapRewardTierPartitions(record->Rewards, record->Partitioned_rewards);
}

// Adds to the flat list only. The tier is not found by rank or partition until
// MapRewardTierPartitions has run again. Without a record it is dropped.
void EventRewardManager::AddRewardTier(EventRewardTier tier)
{
    if (::EventRewards* record = ChangedRecord())
        record->Rewards.push_back(std::move(tier));
}

// Tiers with partitions 2, 0, 2 give three lists of one, zero and two tiers. The index of a list
// is thus always its partition number, which ListAt depends on.
void EventRewardManager::MapRewardTierPartitions(const std::vector<EventRewardTier>& rewards,
                                                 std::vector<std::vector<EventRewardTier>>& partitionedRewards)
{
    partitionedRewards.clear();
    for (const EventRewardTier& tier : rewards) {
        if (tier.Partition < 0)
            continue;
        const std::size_t index = static_cast<std::size_t>(tier.Partition);
        // The list of lists only ever grows here, so a lower partition arriving after a higher one
        // finds its place already made.
        if (partitionedRewards.size() <= index)
            partitionedRewards.resize(index + 1);
        partitionedRewards[index].push_back(tier);
    }
}

// Both ends of a tier's range count, and the first match wins. With tiers 1 to 10 and 11 to 50,
// rank 10 gives 0 and rank 11 gives 1; rank 900, which fits neither, falls back to the last tier,
// 1.
int EventRewardManager::GetTierForRank(int rank, int partition) const
{
    const std::vector<EventRewardTier>* tiers = GetPartitionedRewardTiers(partition);
    if (!tiers || tiers->empty())
        return -1;
    for (std::size_t i = 0; i < tiers->size(); ++i)
        if ((*tiers)[i].MinRank <= rank && rank <= (*tiers)[i].MaxRank)
            return static_cast<int>(i);
    return static_cast<int>(tiers->size()) - 1;
}

bool EventRewardManager::ParsePartitionedRewards(std::string_view rewards, std::vector<std::int32_t>& cardIds,
                                                 std::vector<std::int32_t>& inventoryIds,
                                                 std::vector<std::int32_t>& draftTokenIds, std::int32_t& premiumCurrency,
                                                 std::int32_t& friendPoints)
{
    std::optional<CompactRewards> read = ReadCompact(rewards);
    const bool wellFormed = read.has_value();
    if (!wellFormed) {
        engine::Console::Warning("EventRewardManager: the reward text \"" + std::string(rewards) +
                                 "\" is not well formed; it gives no rewards");
        // An empty result takes the place of the failed one, so the assignments below run in both
        // cases and nothing the caller's variables held before is left over.
        read.emplace();
    }
    cardIds = std::move(read->m_cards);
    inventoryIds = std::move(read->m_inventory);
    draftTokenIds = std::move(read->m_draftTokens);
    premiumCurrency = read->m_premium;
    friendPoints = read->m_friendPoints;
    return wellFormed;
}

// Hands the text to the static overload and replaces the contents of the struct's three lists,
// also when the text is malformed, in which case they end up empty.
bool EventRewardManager::ParsePartitionedRewards(const std::string& json, PartitionedRewards& rewards)
{
    std::vector<std::int32_t> cards;
    std::vector<std::int32_t> inventory;
    std::vector<std::int32_t> tokens;
    const bool read = ParsePartitionedRewards(json, cards, inventory, tokens, rewards.m_premiumCurrency, rewards.m_friendPoints);
    rewards.m_cards.assign(cards.begin(), cards.end());
    rewards.m_inventoryItems.assign(inventory.begin(), inventory.end());
    rewards.m_draftTokens.assign(tokens.begin(), tokens.end());
    return read;
}

// Each call replaces the kept list and returns a copy of it. With no server manager, the list is
// empty.
std::vector<int> EventRewardManager::StartCyclingMPCardDisplay(const std::string& draftListName)
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    mpCycleCardIds = server ? server->GetAvailableCardsInDraftList(draftListName) : std::vector<int>{};
    if (mpCycleCardIds.empty())
        return mpCycleCardIds;
    const CardDatabase* cards = FindSingleton<CardDatabase>();
    // Removes in place and keeps the order. Level 2 goes and level 3 stays; a card the database
    // does not know goes too, and without a database every card does.
    std::erase_if(mpCycleCardIds, [cards](int id) {
        const CardDatabase::CardDataPtr data = cards ? cards->GetCardDataByCardID(id) : nullptr;
        return !data || data->GetEvoLevel() <= 2;
    });
    return mpCycleCardIds;
}

// With both current lists empty, the next tier message finds nothing to move, so the previous
// event's tiers survive it.
void EventRewardManager::Clear()
{
    if (::EventRewards* record = ChangedRecord()) {
        record->Partitioned_rewards.clear();
        record->Rewards.clear();
    }
}
