/*
 * Runs the tour slots: starts tours, moves them on each frame, pays them out and tells which cards
 * are away. It works directly on the save record's list; readers use Tours(), while ChangedTours()
 * marks the record as changed before handing the list out. Awake supplies a blank record, which
 * InitializeVarsValues replaces with the saved one when there is one. The link classes at the end
 * pass calls from the menu and the selection screen to the manager and give a neutral answer when
 * none exists.
 */
#include "progression/tours/TourManager.h"

#include <algorithm>
#include <string>

#include "app/content/DWKDataController.h"
#include "backend/OrvaneManager.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardCollectionServices.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/tables/TourDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "progression/tours/TourClock.h"
#include "storage/SaveManager.h"
#include "progression/tours/TourManagement.h"

namespace {

// The record keeps 64-bit totals and the manager 32-bit copies. Values outside the range are
// pinned to its ends: 5,000,000,000 becomes 2,147,483,647, where a bare cast would give an
// unrelated number.
std::int32_t Truncated(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

void TourManager::Awake()
{
    ComponentSingleton::Awake();
    // The other methods dereference the record without a null test, so one must exist before the
    // saves are loaded.
    if (!m_tourManagement) {
        m_tourManagement = std::make_shared<TourManagement>();
        m_tourManagement->Reset();
    }
    // Starts from the installed services and changes one entry, so the entries set by others stay
    // in place.
    CardCollectionServices services = CardCollectionServices::Current();
    // Holds a Ref and not a bare pointer, because the callback sits in shared services and is
    // tested for a live manager at each call.
    services.m_remapTourInventoryIds = [live = engine::Ref<TourManager>(this)](const std::function<int(int)>& remap) {
        if (TourManager* manager = live.Get())
            manager->RemapInventoryIds(remap);
    };
    CardCollectionServices::Install(std::move(services));
}

void TourManager::OnDestroy()
{
    CardCollectionServices services = CardCollectionServices::Current();
    // Clears only the entry that Awake set; the other services are put back as they were.
    services.m_remapTourInventoryIds = nullptr;
    CardCollectionServices::Install(std::move(services));
}

const std::vector<Tour>& TourManager::Tours() const { return m_tourManagement->Tours; }

// Marks the record even if the caller then changes nothing, so code that only looks should use
// Tours().
std::vector<Tour>& TourManager::ChangedTours() { return GetTourManagement().Tours; }

TourManagement& TourManager::GetTourManagement()
{
    m_tourManagement->MarkChanged();
    return *m_tourManagement;
}

const TourDataResource* TourManager::Table() const
{
    // A table set on the manager wins over the data controller's. The result is null when neither
    // is there, and callers must test it.
    if (m_tourData)
        return m_tourData;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetTourDataResource() : nullptr;
}

void TourManager::InitializeVarsValues()
{
    // Without a save manager or a saved record, the blank record from Awake stays in use.
    if (const SaveManager* saves = FindSingleton<SaveManager>())
        if (std::shared_ptr<TourManagement> record = saves->GetSaveRecord<TourManagement>())
            m_tourManagement = std::move(record);
    SetNeedsUpdate(true);
    // Bound only after the swap above, so it refers to the record now in use. As a reference it
    // also sees the slots added below.
    const TourManagement& record = *m_tourManagement;
    // A save holding fewer slots (a damaged list) gets empty ones, so every slot can start a tour.
    if (record.Tours.size() < static_cast<std::size_t>(DWKConstants::NUM_TOUR_TYPES))
        ChangedTours().resize(DWKConstants::NUM_TOUR_TYPES);
    m_nextCompleting = record.NextCompleting;
    m_numToursCompleted = Truncated(record.NumToursCompleted);
    m_shouldShowOffer = record.ShouldShowOffer;
    m_numSilverEarnedFromTours = Truncated(record.NumSilverEarnedFromTours);
    m_xpEarnedFromTours = Truncated(record.XpEarnedFromTours);
}

void TourManager::Update()
{
    // Runs every frame, so the record is reported only when a tour moved on.
    bool changed = false;
    // Kept apart from the state change: a tour re-anchored after the clock went back has new times
    // but the same state, and those times must be saved too.
    bool moved = false;
    bool running = false;
    for (Tour& tour : m_tourManagement->Tours) {
        if (tour.m_tourIsNull)
            continue;
        // Read before UpdateState, so a tour that ends in this frame still counts as running and
        // updates go on for one more frame.
        running = running || tour.m_tourState == TOUR_STATE::TOUR_IN_PROGRESS;
        const TOUR_STATE before = tour.m_tourState;
        const std::int64_t start = tour.m_startingTime;
        const std::int64_t end = tour.m_endingTime;
        // The call stands left of the ||. The other way round, short-circuiting would skip the
        // remaining tours once one had changed.
        changed = tour.UpdateState() != before || changed;
        moved = moved || tour.m_startingTime != start || tour.m_endingTime != end;
    }
    if (changed || moved)
        m_tourManagement->MarkChanged();
    if (changed)
        RecomputeNextCompleting();
    // Only a running tour moves on by itself (a tour that ends here reported its change above).
    if (!running)
        SetNeedsUpdate(false);
}

// Writes the index to the manager's copy and to the record together, so the two agree.
void TourManager::RecomputeNextCompleting()
{
    m_nextCompleting = GetNextCompletingTourIndex();
    m_tourManagement->NextCompleting = m_nextCompleting;
}

// Adds attack and defence of the cards that have card data, then a flat bonus for chemistry. Null
// cards add no stats, and without a team manager chemistry is 0, which earns no bonus.
std::int32_t TourManager::GetTeamPower(const CardList& cardInstances) const
{
    std::int32_t power = 0;
    for (const auto& card : cardInstances)
        if (card && card->GetCardDataPtr())
            power += card->GetStat(CardStat::StatDefense) + card->GetStat(CardStat::StatAttack);
    const TeamManager* teams = FindSingleton<TeamManager>();
    const float chemistry = teams ? teams->GetTeamChemistry(cardInstances, true, nullptr, false) : 0.0f;
    return power + GetChemistryBonus(chemistry);
}

// Tested from the highest step down, so the first match is the best one: 1.35 fails 1.4, passes
// 1.3 and gives 500. Below 1.1 there is no bonus.
std::int32_t TourManager::GetChemistryBonus(float chemistry)
{
    if (chemistry >= 1.4f)
        return 1000;
    if (chemistry >= 1.3f)
        return 500;
    if (chemistry >= 1.2f)
        return 200;
    if (chemistry >= 1.1f)
        return 100;
    return 0;
}

// Ids the collection does not know are skipped, so the power is that of the cards still owned.
std::int32_t TourManager::GetTeamPower(const std::vector<std::int32_t>& cardInstanceIds) const
{
    CardList cards;
    if (const CardCollection* collection = FindSingleton<CardCollection>())
        for (const std::int32_t id : cardInstanceIds)
            if (auto card = collection->GetCardByInstanceID(id))
                cards.push_back(std::move(card));
    return GetTeamPower(cards);
}

// Returns false for any refusal and leaves the slot's tour as it was; the new tour is written only
// after the last check. The caller supplies the server start time, while the local times come from
// TourClock.
bool TourManager::StartTour(std::int64_t inServerStartTime, const CardList& cardInstancesForTour, std::int32_t tourSlot,
                            std::int32_t tourLength, bool isSilver)
{
    const DeckManager* decks = FindSingleton<DeckManager>();
    // Cards in the default deck may not leave on a tour. Without that deck the rule cannot be
    // checked, so nothing starts.
    const DeckData* team = decks ? decks->GetDeck(DeckManager::DEFAULT_DECK) : nullptr;
    if (!team)
        return false;
    CardList teamCards;
    team->GetAllCardInstancesInTeam(teamCards);
    for (const auto& card : cardInstancesForTour) {
        if (!card)
            return false;
        for (const auto& teamCard : teamCards)
            if (teamCard && teamCard->GetInstanceID() == card->GetInstanceID())
                return false;
        // A card away on one tour cannot go on another at the same time.
        if (IsInstanceOnTour(card.get()))
            return false;
    }
    // Five places need five cards: one card listed twice would fill two.
    for (auto it = cardInstancesForTour.begin(); it != cardInstancesForTour.end(); ++it)
        if (std::any_of(cardInstancesForTour.begin(), it,
                        [&](const auto& earlier) { return earlier->GetInstanceID() == (*it)->GetInstanceID(); })) {
            engine::Console::Warning("StartTour: card " + std::to_string((*it)->GetInstanceID()) +
                                     " is listed twice; no tour starts");
            return false;
        }
    const std::int32_t teamPower = GetTeamPower(cardInstancesForTour);
    const TourDataResource* table = Table();
    const TourData row = table ? table->GetTourDataForTeamPowerAndTimeInHours(teamPower, tourLength) : TourData{};
    if (!FindSingleton<Tarnby::Orvane::OrvaneManager>())
        return false;
    const std::int64_t now = TourClock::Now();
    const bool reliable = TourClock::IsSemiReliable(TourClock::CurrentReliability());
    const CardCollection* collection = FindSingleton<CardCollection>();
    if (!collection)
        return false;
    // A card missing from the collection is dropped here, which leaves too few ids and makes the
    // count check below refuse the tour.
    std::vector<std::int32_t> ids;
    for (const auto& card : cardInstancesForTour)
        if (collection->GetCardByInstanceID(card->GetInstanceID()))
            ids.push_back(card->GetInstanceID());
    if (tourSlot < 0 || ids.size() != static_cast<std::size_t>(DWKConstants::NUM_ATHLETES_IN_TEAM_LINEUP))
        return false;
    std::vector<Tour>& tours = ChangedTours();
    if (tourSlot >= static_cast<std::int32_t>(tours.size()))
        return false;
    const Tour& current = tours[static_cast<std::size_t>(tourSlot)];
    // A slot is free when it is empty or its tour has been collected. A tour still waiting for
    // collection blocks it, so an unpaid reward is not overwritten.
    if (!current.m_tourIsNull && current.m_tourState != TOUR_STATE::TOUR_FINISHED)
        return false;
    // Hours to seconds, widened before the multiplication: 8 hours give 28,800.
    const std::int64_t length = static_cast<std::int64_t>(tourLength) * 3600;
    // The server times go first and the local ones second, both spanning the same length. The
    // silver and XP amounts are both stored; the silver flag decides which of them DoClaim adds to
    // the totals.
    tours[static_cast<std::size_t>(tourSlot)] = Tour(inServerStartTime + length, inServerStartTime, now + length, now, reliable,
                                                     std::move(ids), row.m_silverRewardAmount, row.m_rewardXp,
                                                     row.m_bonusGoldRewardAmount, tourSlot, isSilver);
    // The new tour may end before the ones already running.
    RecomputeNextCompleting();
    return true;
}

bool TourManager::CanClaim(std::int32_t tourSlot) const
{
    const std::vector<Tour>& tours = Tours();
    if (tourSlot < 0 || tourSlot >= static_cast<std::int32_t>(tours.size()))
        return false;
    const Tour& tour = tours[static_cast<std::size_t>(tourSlot)];
    return !tour.m_tourIsNull && tour.IsCollectable();
}

bool TourManager::DoClaim(std::int32_t tourSlot)
{
    SaveManager::SaveScope saveScope;
    // Checked before ChangedTours, so a refused claim does not mark the record, and the index used
    // below is known to be in range.
    if (!CanClaim(tourSlot))
        return false;
    Tour& tour = ChangedTours()[static_cast<std::size_t>(tourSlot)];
    // The totals move only after the tour has paid, so a failed claim is not counted.
    if (!tour.Claim())
        return false;
    TourManagement& record = GetTourManagement();
    // The totals wrap as 32-bit counters; computed unsigned so the wrap is defined.
    const auto add = [](std::int32_t total, std::int64_t amount) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(total) + static_cast<std::uint32_t>(amount));
    };
    // Only the chosen kind of reward is counted. For an XP tour that is the sum of its list: 150
    // and 300 add 450.
    if (tour.m_isSilver) {
        m_numSilverEarnedFromTours = add(m_numSilverEarnedFromTours, tour.m_silverReward);
        record.NumSilverEarnedFromTours = m_numSilverEarnedFromTours;
    } else {
        for (const std::int32_t xp : tour.m_xpRewards)
            m_xpEarnedFromTours = add(m_xpEarnedFromTours, xp);
        record.XpEarnedFromTours = m_xpEarnedFromTours;
    }
    m_numToursCompleted = add(m_numToursCompleted, 1);
    record.NumToursCompleted = m_numToursCompleted;
    // Asked for after the totals are in the record, so the save covers the collected tour and its
    // totals together.
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
    return true;
}

void TourManager::ValidateExpiredTours(bool sucess, std::int64_t time)
{
    // Without a server time there is nothing to compare with, so the tours keep their validation
    // state.
    if (!sucess)
        return;
    for (Tour& tour : ChangedTours())
        if (!tour.m_tourIsNull)
            tour.Validate(time);
}

void TourManager::ExpireAllTours()
{
    for (Tour& tour : ChangedTours()) {
        // Expiring an empty slot would make it look like a tour waiting for collection.
        if (tour.m_tourIsNull)
            continue;
        tour.Expire();
        tour.SetCSValid();
    }
}

// An index out of range gives a shared empty tour, so callers need no bounds check of their own.
// Otherwise the reference points into the record's list and must not be kept across a change of
// that list's size.
const Tour& TourManager::GetTour(std::int32_t index) const
{
    static const Tour s_empty;
    const std::vector<Tour>& tours = Tours();
    if (index < 0 || index >= static_cast<std::int32_t>(tours.size()))
        return s_empty;
    return tours[static_cast<std::size_t>(index)];
}

std::int32_t TourManager::GetNumTours() const { return static_cast<std::int32_t>(Tours().size()); }

std::int32_t TourManager::GetNumToursActive() const
{
    return static_cast<std::int32_t>(std::count_if(Tours().begin(), Tours().end(), [](const Tour& tour) {
        return !tour.m_tourIsNull && tour.m_tourState == TOUR_STATE::TOUR_IN_PROGRESS;
    }));
}

// Counts tours that are waiting for collection; those already collected are not included.
std::int32_t TourManager::GetNumToursComplete() const
{
    return static_cast<std::int32_t>(std::count_if(Tours().begin(), Tours().end(), [](const Tour& tour) {
        return !tour.m_tourIsNull && tour.m_tourState == TOUR_STATE::TOUR_WAITING_COLLECTION;
    }));
}

// Picks the earliest local end among the running tours, or −1 if none runs. The comparison is
// strict, so on a tie the lower slot wins: ends of 8300, 5000 and 5000 give 1.
std::int32_t TourManager::GetNextCompletingTourIndex() const
{
    std::int32_t index = -1;
    const std::vector<Tour>& tours = Tours();
    for (std::size_t i = 0; i < tours.size(); ++i) {
        const Tour& tour = tours[i];
        if (tour.m_tourIsNull || tour.m_tourState != TOUR_STATE::TOUR_IN_PROGRESS)
            continue;
        if (index < 0 || tour.m_endingTime < tours[static_cast<std::size_t>(index)].m_endingTime)
            index = static_cast<std::int32_t>(i);
    }
    return index;
}

bool TourManager::IsInstanceOnTour(const CardInstance* cardInstance) const
{
    return cardInstance && IsInstanceOnTour(cardInstance->GetInstanceID());
}

bool TourManager::IsInstanceOnTour(int inventoryId) const
{
    return std::any_of(Tours().begin(), Tours().end(),
                       [inventoryId](const Tour& tour) { return !tour.m_tourIsNull && tour.IsInstanceOnTour(inventoryId); });
}

void TourManager::SetShouldShowOffer(bool shouldShow)
{
    // The manager's copy and the record are set together, and the record is marked as changed.
    m_shouldShowOffer = shouldShow;
    GetTourManagement().ShouldShowOffer = shouldShow;
}

bool TourManager::IsTourInProgress(int slot) const
{
    // A slot out of range yields the empty tour, so the answer is false.
    const Tour& tour = GetTour(slot);
    return !tour.m_tourIsNull && tour.m_tourState == TOUR_STATE::TOUR_IN_PROGRESS;
}

// Gives −1 for an empty slot or one out of range, the initial value of that member.
std::int64_t TourManager::GetTourServerEndTime(int slot) const { return GetTour(slot).m_serverEndingTime; }

// Rewrites the card ids in place when inventory ids are renumbered; Awake installs the callback
// that leads here. Without it the tours would go on naming the old ids.
void TourManager::RemapInventoryIds(const std::function<int(int)>& remap)
{
    for (Tour& tour : ChangedTours())
        for (std::int32_t& id : tour.m_cardInstanceIdsInTours)
            id = remap(id);
}

int TourPlayMenuLink::GetNextCompletingTourIndex() const
{
    const TourManager* tours = FindSingleton<TourManager>();
    // No manager gives the same −1 as no running tour, so the menu has one case to handle.
    return tours ? tours->GetNextCompletingTourIndex() : -1;
}

IPlayMenuTours::TourView TourPlayMenuLink::GetTour(int slot) const
{
    const TourManager* tours = FindSingleton<TourManager>();
    if (!tours)
        return {};
    const Tour& tour = tours->GetTour(slot);
    // The cast keeps the number, so both enums must give the same values to the same states. A
    // state added or renumbered in one has to follow in the other.
    return {tour.m_tourIsNull, static_cast<IPlayMenuTours::TOUR_STATE>(tour.m_tourState), tour.m_serverEndingTime};
}

std::vector<int> TourSelectionLink::GetTourCardIds(int slot) const
{
    const TourManager* tours = FindSingleton<TourManager>();
    if (!tours || slot < 0 || slot >= tours->GetNumTours())
        return {};
    const Tour& tour = tours->GetTour(slot);
    // Copies the ids, so the caller's list does not change with the record.
    return {tour.m_cardInstanceIdsInTours.begin(), tour.m_cardInstanceIdsInTours.end()};
}

bool TourSelectionLink::IsInstanceOnTour(int instanceId) const
{
    const TourManager* tours = FindSingleton<TourManager>();
    return tours && tours->IsInstanceOnTour(instanceId);
}

float TourSelectionLink::GetTeamPower(const CardList& cards) const
{
    const TourManager* tours = FindSingleton<TourManager>();
    return tours ? static_cast<float>(tours->GetTeamPower(cards)) : 0.0f;
}

std::vector<TourPowerBand> TourSelectionLink::GetTourDataForTourLength(int length) const
{
    const TourManager* tours = FindSingleton<TourManager>();
    // Uses the manager's own table, so the bands shown come from the same rows that StartTour
    // takes its rewards from.
    const TourDataResource* table = tours ? tours->Table() : nullptr;
    std::vector<TourData> rows;
    if (!table || !table->GetTourDataForTourLength(length, rows))
        return {};
    std::vector<TourPowerBand> bands;
    bands.reserve(rows.size());
    for (const TourData& row : rows)
        bands.push_back({static_cast<float>(row.m_teamPowerMin), static_cast<float>(row.m_teamPowerMax)});
    return bands;
}

bool TourSelectionLink::StartTour(std::int64_t serverStart, const CardList& cards, int slot, int length, bool isSilver)
{
    TourManager* tours = FindSingleton<TourManager>();
    // False means either that there is no manager or that the manager refused the start; the
    // caller cannot tell which.
    return tours && tours->StartTour(serverStart, cards, slot, length, isSilver);
}
