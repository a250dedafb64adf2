#include "storage/SaveTreeBindings.h"

#include <algorithm>

#include "rules/achievements/AchievementsManager.h"
#include "rules/challenges/ChallengeManagerSave.h"
#include "rules/inbox/InboxManagerSave.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/records/ActivatedNotifications.h"
#include "economy/BannerManagerData.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "storage/records/CardGameSpeedSave.h"
#include "multiplayer/DailyBoostData.h"
#include "multiplayer/dailycup/DailyCupManagerSave.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "multiplayer/EventRewards.h"
#include "storage/records/EventsPlayStats.h"
#include "storage/records/FriendInvitations.h"
#include "storage/records/FriendStoreSave.h"
#include "storage/records/InEliteModeSave.h"
#include "multiplayer/MatchUpManagerSave.h"
#include "storage/records/NewUserSaleSave.h"
#include "storage/records/NextInventoryIdSave.h"
#include "multiplayer/PVPManagerSave.h"
#include "storage/records/PayloadUploader.h"
#include "storage/records/RareCardProptSave.h"
#include "storage/records/SaleConfirmPromptSave.h"
#include "storage/records/SocialGiftingManagerSave.h"
#include "storage/records/SubscriptionManagement.h"
#include "storage/records/TimeCardPackageManagement.h"
#include "progression/tours/TourManagement.h"

namespace {

template <class T>
SaveTreeBindings::Entry Bind(std::string_view key, SaveRecordType type)
{
    return {key, type, [] { return std::shared_ptr<SaveRecord>(std::make_shared<T>()); }};
}

}  // namespace

const std::vector<SaveTreeBindings::Entry>& SaveTreeBindings::Entries()
{
    // The inventory id comes before the card collection, whose reading raises it, and
    // the collection before the decks, which take their cards from it. "DWK:CSE" keeps the
    // notifications, the one record with state that no other key names.
    static const std::vector<Entry> entries{
        Bind<NextInventoryIdSave>("DWK:nii", SaveRecordType::UserState),
        Bind<UserStateSave>("DWK:us", SaveRecordType::UserState),
        Bind<CardCollectionSave>("DWK:cc", SaveRecordType::CardCollection),
        Bind<DeckManagerSave>("DWK:dm", SaveRecordType::DeckManager),
        Bind<FriendInvitations>("DWK:fim", SaveRecordType::FriendInvitations),
        Bind<MatchUpManagerSave>("DWK:mm", SaveRecordType::MatchUpManagerSave),
        Bind<EventRewards>("DWK:er", SaveRecordType::EventRewards),
        Bind<SocialGiftingManagerSave>("DWK:sg", SaveRecordType::SocialGiftingManagerSave),
        Bind<BannerManagerData>("DWK:bm", SaveRecordType::BannerManager),
        Bind<InboxManagerSave>("DWK:inb", SaveRecordType::InboxManagerSave),
        Bind<FriendStoreSave>("DWK:fst", SaveRecordType::UserState),
        Bind<TourManagement>("DWK:trs", SaveRecordType::TourManagement),
        Bind<DailyBoostData>("DWK:dbm", SaveRecordType::DailyBoosts),
        Bind<AchievementsManager>("DWK:ach", SaveRecordType::AchievementManagerSave),
        Bind<DailyCupManagerSave>("DWK:dcm", SaveRecordType::DailyCupManagerSave),
        Bind<PayloadUploader>("DWK:plu", SaveRecordType::PayloadUploader),
        Bind<PVPManagerSave>("DWK:pvp", SaveRecordType::PvpManagerSave),
        Bind<InEliteModeSave>("DWK:elm", SaveRecordType::UserState),
        Bind<CardGameSpeedSave>("DWK:spd", SaveRecordType::UserState),
        Bind<RareCardProptSave>("DWK:rcd", SaveRecordType::UserState),
        Bind<SaleConfirmPromptSave>("DWK:csp", SaveRecordType::UserState),
        Bind<NewUserSaleSave>("DWK:NUS", SaveRecordType::UserState),
        Bind<SubscriptionManagement>("DWK:SUB", SaveRecordType::SubscriptionManagement),
        Bind<ChallengeManagerSave>("DWK:CHA", SaveRecordType::ChallengeManagement),
        Bind<ActivatedNotifications>("DWK:CSE", SaveRecordType::UserState),
        Bind<TimeCardPackageManagement>("DWK:TCP", SaveRecordType::TimeCardPackageManagement),
        Bind<EventsPlayStats>("DWK:EPS", SaveRecordType::EventPlayStats),
    };
    return entries;
}

std::vector<NamedSaveRecord> SaveTreeBindings::MakeDefault()
{
    std::vector<NamedSaveRecord> bindings;
    for (const Entry& entry : Entries())
        bindings.push_back({std::string(entry.m_key), entry.m_make(), entry.m_type});
    return bindings;
}

std::vector<std::string_view> SaveTreeBindings::UnboundKeys()
{
    std::vector<std::string_view> unbound;
    for (const std::string_view key : SaveManager::SAVE_TREE_KEYS)
        if (std::none_of(Entries().begin(), Entries().end(), [&](const Entry& entry) { return entry.m_key == key; }))
            unbound.push_back(key);
    return unbound;
}
