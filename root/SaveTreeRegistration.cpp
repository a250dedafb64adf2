/*
 * Ties seventeen record types to their save keys by handing each pair, with a record type tag, to
 * SaveTreeBindings. Nothing is read or written here; the save manager gets its records from the
 * bindings later, so registration has to come first.
 */
#include "root/SaveTreeRegistration.h"

#include "economy/BannerManagerData.h"
#include "economy/drafts/FriendStoreSave.h"
#include "economy/sales/NewUserSaleSave.h"
#include "economy/subscription/SubscriptionManagement.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "multiplayer/EventRewards.h"
#include "match/CardGameSpeedSave.h"
#include "model/MatchUpManagerSave.h"
#include "multiplayer/PVPManagerSave.h"
#include "multiplayer/dailycup/DailyCupManagerSave.h"
#include "multiplayer/social/SocialGiftingManagerSave.h"
#include "progression/tours/TourManagement.h"
#include "rules/achievements/AchievementsManager.h"
#include "rules/challenges/ChallengeManagerSave.h"
#include "model/DailyBoostData.h"
#include "rules/inbox/InboxManagerSave.h"
#include "storage/SaveTreeBindings.h"

void SaveTreeRegistration::Register()
{
    // The key is the name the record's text is stored under, so renaming one would leave an
    // existing player's text unread. Keys differ in case, as in "DWK:spd" and "DWK:NUS", and must
    // be kept exactly.
    SaveTreeBindings::Bind<CardCollectionSave>("DWK:cc", SaveRecordType::CardCollection);
    SaveTreeBindings::Bind<DeckManagerSave>("DWK:dm", SaveRecordType::DeckManager);
    SaveTreeBindings::Bind<MatchUpManagerSave>("DWK:mm", SaveRecordType::MatchUpManagerSave);
    SaveTreeBindings::Bind<EventRewards>("DWK:er", SaveRecordType::EventRewards);
    SaveTreeBindings::Bind<SocialGiftingManagerSave>("DWK:sg", SaveRecordType::SocialGiftingManagerSave);
    SaveTreeBindings::Bind<BannerManagerData>("DWK:bm", SaveRecordType::BannerManager);
    SaveTreeBindings::Bind<InboxManagerSave>("DWK:inb", SaveRecordType::InboxManagerSave);
    // The type tag does not identify a record: UserState is shared by the friend store, the game
    // speed and the new user sale. The key and the class tell them apart.
    SaveTreeBindings::Bind<FriendStoreSave>("DWK:fst", SaveRecordType::UserState);
    SaveTreeBindings::Bind<TourManagement>("DWK:trs", SaveRecordType::TourManagement);
    SaveTreeBindings::Bind<DailyBoostData>("DWK:dbm", SaveRecordType::DailyBoosts);
    SaveTreeBindings::Bind<AchievementsManager>("DWK:ach", SaveRecordType::AchievementManagerSave);
    SaveTreeBindings::Bind<DailyCupManagerSave>("DWK:dcm", SaveRecordType::DailyCupManagerSave);
    SaveTreeBindings::Bind<PVPManagerSave>("DWK:pvp", SaveRecordType::PvpManagerSave);
    SaveTreeBindings::Bind<CardGameSpeedSave>("DWK:spd", SaveRecordType::UserState);
    SaveTreeBindings::Bind<NewUserSaleSave>("DWK:NUS", SaveRecordType::UserState);
    SaveTreeBindings::Bind<SubscriptionManagement>("DWK:SUB", SaveRecordType::SubscriptionManagement);
    SaveTreeBindings::Bind<ChallengeManagerSave>("DWK:CHA", SaveRecordType::ChallengeManagement);
}
