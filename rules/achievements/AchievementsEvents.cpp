/*
 * Carries game events from the code that raises them to the achievements record. Enabling
 * subscribes one handler per event under this component as owner and fills the card collection's
 * added-to-deck hook; disabling or destruction takes all of it back. The handlers hold no record:
 * they look it up as an event arrives, and drop the event when there is none. One flag keeps the
 * two directions paired.
 */
#include "rules/achievements/AchievementsEvents.h"

#include "gamedata/cards/CardCollectionServices.h"
#include "rules/achievements/AchievementsLinks.h"
#include "rules/achievements/AchievementsManager.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "services/transactions/CurrencyTransactions.h"

namespace {

// Wraps a handler so that the record is found anew on every call. A record replaced between two
// events is therefore picked up without subscribing again, and no pointer to an old one is kept.
// The arguments are taken by value and passed on in the order of the event.
template <class Handler>
auto ToRecord(Handler handler)
{
    return [handler](auto... args) {
        if (AchievementsManager* record = AchievementsManager::Find())
            handler(*record, args...);
    };
}

}  // namespace

AchievementsEvents::~AchievementsEvents() { Unsubscribe(); }

int AchievementsEvents::GetNumAchievementTiersComplete() const
{
    const AchievementsManager* record = AchievementsManager::Find();
    return record ? record->GetNumAchievementTiersComplete() : 0;
}

void AchievementsEvents::IncrementAchievementValue(const std::string& id)
{
    if (AchievementsManager* record = AchievementsManager::Find())
        record->IncrementAchievementValue(id);
}

void AchievementsEvents::OnEnable()
{
    // A second enable would otherwise add every handler again, and one goal would count twice.
    if (m_subscribed)
        return;
    m_subscribed = true;
    OpportunityHandlerBase::GoalScored.Add(
        ToRecord([](AchievementsManager& record, bool isPlayer, int points, bool pinball, bool powerPlay, int scorer) {
            record.OnGoalScored(isPlayer, points, pinball, powerPlay, scorer);
        }),
        this);
    AchievementsSourceEvents::OneOnOneEnd.Add(ToRecord([](AchievementsManager& record, bool playerWon, bool skillUsed) {
                                               record.OnOneOnOneEnd(playerWon, skillUsed);
                                           }),
                                           this);
    AchievementsSourceEvents::PVPMatchupEnded.Add(
        ToRecord([](AchievementsManager& record, const std::string& eventId, int rank, int player, int opponent) {
            record.OnPVPMatchupEnded(eventId, rank, player, opponent);
        }),
        this);
    AchievementsSourceEvents::GrudgeMatchEnded.Add(ToRecord([](AchievementsManager& record, int player, int opponent) {
                                             record.OnGrudgeMatchEnded(player, opponent);
                                         }),
                                         this);
    AchievementsSourceEvents::DailyCupWon.Add(ToRecord([](AchievementsManager& record) { record.IncrementAchievementValue("win_daily_cup"); }),
                                     this);
    // Two services raise a fame change, and both get the same handler. It sets the level and adds
    // nothing, so hearing of one change twice does no harm.
    const auto fameChanged = ToRecord([](AchievementsManager& record) { record.OnFameLevelModified(); });
    FameLevelUpService::FameLevelModified.Add(fameChanged, this);
    SetFameLevelService::FameLevelModified.Add(fameChanged, this);
    // The hook is one member of a larger set of services, so the current set is copied, changed in
    // this member and installed again. Installing a new set would drop the others.
    CardCollectionServices services = CardCollectionServices::Current();
    services.m_onCardAddedToDeck = ToRecord([](AchievementsManager& record, const std::vector<int>& cardIds,
                                               const std::vector<int>& inventoryIds, CardAddedSource source) {
        record.OnCardAddedToDeck(cardIds, inventoryIds, source);
    });
    CardCollectionServices::Install(std::move(services));
}

void AchievementsEvents::OnDisable() { Unsubscribe(); }

void AchievementsEvents::Unsubscribe()
{
    // The destructor calls this too, often after OnDisable. Without the check, the second pass
    // would clear the card hook again, even if another component had filled it in between.
    if (!m_subscribed)
        return;
    m_subscribed = false;
    OpportunityHandlerBase::GoalScored.RemoveOwner(this);
    AchievementsSourceEvents::OneOnOneEnd.RemoveOwner(this);
    AchievementsSourceEvents::PVPMatchupEnded.RemoveOwner(this);
    AchievementsSourceEvents::GrudgeMatchEnded.RemoveOwner(this);
    AchievementsSourceEvents::DailyCupWon.RemoveOwner(this);
    FameLevelUpService::FameLevelModified.RemoveOwner(this);
    SetFameLevelService::FameLevelModified.RemoveOwner(this);
    CardCollectionServices services = CardCollectionServices::Current();
    services.m_onCardAddedToDeck = nullptr;
    CardCollectionServices::Install(std::move(services));
}
