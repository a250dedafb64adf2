#include "root/SaveTreeRegistration.h"

#include "economy/BannerManagerData.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "multiplayer/EventRewards.h"
#include "match/MatchUpManagerSave.h"
#include "multiplayer/PVPManagerSave.h"
#include "multiplayer/dailycup/DailyCupManagerSave.h"
#include "progression/tours/TourManagement.h"
#include "rules/achievements/AchievementsManager.h"
#include "rules/challenges/ChallengeManagerSave.h"
#include "rules/inbox/DailyBoostData.h"
#include "rules/inbox/InboxManagerSave.h"
#include "storage/SaveTreeBindings.h"

void SaveTreeRegistration::Register()
{
    SaveTreeBindings::Bind<CardCollectionSave>("DWK:cc", SaveRecordType::CardCollection);
    SaveTreeBindings::Bind<DeckManagerSave>("DWK:dm", SaveRecordType::DeckManager);
    SaveTreeBindings::Bind<MatchUpManagerSave>("DWK:mm", SaveRecordType::MatchUpManagerSave);
    SaveTreeBindings::Bind<EventRewards>("DWK:er", SaveRecordType::EventRewards);
    SaveTreeBindings::Bind<BannerManagerData>("DWK:bm", SaveRecordType::BannerManager);
    SaveTreeBindings::Bind<InboxManagerSave>("DWK:inb", SaveRecordType::InboxManagerSave);
    SaveTreeBindings::Bind<TourManagement>("DWK:trs", SaveRecordType::TourManagement);
    SaveTreeBindings::Bind<DailyBoostData>("DWK:dbm", SaveRecordType::DailyBoosts);
    SaveTreeBindings::Bind<AchievementsManager>("DWK:ach", SaveRecordType::AchievementManagerSave);
    SaveTreeBindings::Bind<DailyCupManagerSave>("DWK:dcm", SaveRecordType::DailyCupManagerSave);
    SaveTreeBindings::Bind<PVPManagerSave>("DWK:pvp", SaveRecordType::PvpManagerSave);
    SaveTreeBindings::Bind<ChallengeManagerSave>("DWK:CHA", SaveRecordType::ChallengeManagement);
}
