/*
 * Picks the card of the week and the platinum showcase cards, then builds the instance to display.
 * GetCardInstance triggers the choice while card_id is not positive, and CycleToNextCard
 * afterwards moves card_id through the chosen ids without building a card. The choice methods
 * share cotw_card_id and platinum_showcase_card_ids, which also serve as exclusions while later
 * slots are filled. An id of -1 means nothing was chosen.
 */
#include "gamedata/cards/CardOfTheWeekManager.h"

#include <algorithm>

#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/GameDataUtils.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/DraftList.h"

namespace {

CardDatabase* Database() { return SingletonsManager::p_instance()->GetSingleton<CardDatabase>().Get(); }

}  // namespace

std::shared_ptr<CardInstance> CardOfTheWeekManager::GetCardInstance()
{
    card_instance.reset();
    if (card_id <= 0)
    {
        // The order matters: the showcase choice reads cotw_card_id, both to exclude that card and
        // to find the position to start from.
        UpdateCardOfTheWeekID();
        UpdatePlatinumShowcaseIDs();
        card_id = cotw_card_id;
    }
    const CardDatabase* database = Database();
    if (database == nullptr)
        return nullptr;
    CardDatabase::CardDataPtr definition = database->GetCardDataByCardID(card_id);
    // Only the definition is swapped for the fallback; card_id keeps the id that was not found.
    if (!definition)
        definition = database->GetCardDataByCardID(FALLBACK_CARD_ID);
    if (!definition)
        return nullptr;
    CardDatabase::CardDataPtr finalEvolution = definition;
    // The helper gives a raw pointer while the instance takes a shared one, so the final evolution
    // is looked up again by id. If that lookup fails, the card's own definition is used.
    if (const CardData* last = GameDataUtils::GetAthleteMaxEvoData(*definition); last != nullptr && last != definition.get())
        if (CardDatabase::CardDataPtr found = database->GetCardDataByCardID(last->GetID()))
            finalEvolution = std::move(found);
    card_instance = std::make_shared<CardInstance>(-1, finalEvolution, finalEvolution->GetMaxLevel());
    return card_instance;
}

void CardOfTheWeekManager::UpdateCardOfTheWeekID()
{
    if (!premium_draft_list)
    {
        engine::Console::Warning("No premium draft list to take the card of the week from");
        cotw_card_id = -1;
        return;
    }
    const std::vector<int>& favoured = premium_draft_list->GetSelectFromAthleteIDs();
    // Several favoured cards are only logged; the first one is still used.
    if (favoured.size() > 1)
        engine::Console::Info("Why is there more than 1 CotW in the premium draft list?");
    cotw_card_id = favoured.empty() ? -1 : favoured.front();
}

void CardOfTheWeekManager::UpdatePlatinumShowcaseIDs()
{
    // Clearing first drops the previous choice, which FindBestCard would otherwise exclude, and
    // leaves -1 in both slots on each early return below.
    platinum_showcase_card_ids.assign(NUM_SHOWCASE_CARDS, -1);
    const CardDatabase* database = Database();
    if (database == nullptr)
        return;
    std::vector<int> candidates = database->GetCardIdsForRarity(CardRarities::RarityPlatinum);
    std::erase_if(candidates, [this](int id) {
        return id % 8 != 0 || (premium_draft_list && premium_draft_list->IsAtheleteCardBanned(id));
    });
    if (candidates.empty())
        return;
    // Filtering ran on the listed ids; from here on each candidate is replaced by its final
    // evolution, so the stats compared and the ids stored are those of the evolved card.
    for (int& id : candidates)
        if (const CardDatabase::CardDataPtr definition = database->GetCardDataByCardID(id))
            if (const CardData* last = GameDataUtils::GetAthleteMaxEvoData(*definition))
                id = last->GetID();
    const CardDatabase::CardDataPtr cardOfTheWeek = database->GetCardDataByCardID(cotw_card_id);
    if (!cardOfTheWeek)
        return;
    int position = static_cast<int>(cardOfTheWeek->GetAthletePosition());
    for (int slot = 0; slot < NUM_SHOWCASE_CARDS; ++slot)
    {
        const int positions = static_cast<int>(PositionData::EAthletePosition::NumEAthletePositions);
        int chosen = -1;
        // Starts one position after the current one and wraps round, reaching the current one
        // last. If there were 4 positions and the card of the week had position 2, slot 0 would
        // try 3, 0, 1, 2 and slot 1 would try 0, 1, 2, 3.
        for (int step = 1; step <= positions && chosen == -1; ++step)
            chosen = FindBestUnownedCard(candidates, (position + step) % positions);
        // Every candidate seen: the best of the whole list, which narrows it to that position.
        for (int step = 1; step <= positions && chosen == -1; ++step)
            chosen = FindBestCard(candidates, (position + step) % positions);
        // Stored before the next slot is filled, so that FindBestCard will not pick the same card
        // twice.
        platinum_showcase_card_ids[static_cast<std::size_t>(slot)] = chosen;
        ++position;
    }
}

int CardOfTheWeekManager::FindBestCard(std::vector<int>& candidates, int position) const
{
    const CardDatabase* database = Database();
    // Without a database every id is erased, so the loop below, which uses the pointer unchecked,
    // has nothing to visit.
    std::erase_if(candidates, [&](int id) {
        if (id == cotw_card_id || std::find(platinum_showcase_card_ids.begin(), platinum_showcase_card_ids.end(), id) !=
                                      platinum_showcase_card_ids.end())
            return true;
        const CardDatabase::CardDataPtr definition = database ? database->GetCardDataByCardID(id) : nullptr;
        return !definition || static_cast<int>(definition->GetAthletePosition()) != position;
    });
    int best = -1;
    long long bestTotal = 0;
    for (const int id : candidates)
    {
        const CardDatabase::CardDataPtr definition = database->GetCardDataByCardID(id);
        const long long total = static_cast<long long>(definition->GetMaxAttackStat()) + definition->GetMaxDefenseStat();
        // The test for -1 accepts the first candidate whatever its total, and the strict
        // comparison keeps the earlier of equals: totals 900, 950, 950 pick the second id.
        if (best == -1 || total > bestTotal)
        {
            best = id;
            bestTotal = total;
        }
    }
    return best;
}

int CardOfTheWeekManager::FindBestUnownedCard(const std::vector<int>& candidates, int position) const
{
    // FindBestCard erases from the list it is given, so it works on a copy and the caller can try
    // the next position with the full list.
    std::vector<int> unseen = candidates;
    // Without a collection nothing counts as seen and every candidate stays.
    if (const CardCollection* collection = SingletonsManager::p_instance()->GetSingleton<CardCollection>().Get())
        std::erase_if(unseen, [collection](int id) { return collection->HasSeen(id); });
    if (unseen.empty())
        return -1;
    return FindBestCard(unseen, position);
}

void CardOfTheWeekManager::CycleToNextCard()
{
    const std::vector<int>& showcase = platinum_showcase_card_ids;
    // With card of the week 16 and showcase 24 and 40, calls go 16, 24, 40, 16. The wrap is tested
    // first, so the last showcase id never reaches the search below.
    if (card_id == -1 || (!showcase.empty() && card_id == showcase.back()))
    {
        card_id = cotw_card_id;
        return;
    }
    if (card_id == cotw_card_id)
    {
        if (!showcase.empty())
            card_id = showcase.front();
        return;
    }
    const auto at = std::find(showcase.begin(), showcase.end(), card_id);
    // An id that is not in the showcase leaves card_id as it is.
    if (at != showcase.end() && at + 1 != showcase.end())
        card_id = *(at + 1);
}
