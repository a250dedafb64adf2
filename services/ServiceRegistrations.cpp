#include "services/ServiceRegistrations.h"

#include "services/CloudSyncService.h"
#include "services/DailyCupServices.h"
#include "services/MatchUpServices.h"
#include "services/PvpSeasonServices.h"
#include "services/RewardService.h"

// A row gains its maker (`&MakeService<...>`) when its class is built.
const std::array<ServiceRegistration, NUM_REGISTERED_SERVICES>& ServiceRegistrations()
{
    static const std::array<ServiceRegistration, NUM_REGISTERED_SERVICES> s_rows = {{
        {"DailyCupsPostUserStateService", &MakeService<DailyCupsPostUserStateService>},
        {"DailyCupsRequestOpponentsService", &MakeService<DailyCupsRequestOpponentsService>},
        {"MatchUpCancelService", &MakeService<MatchUpCancelService>},
        {"FindMatchesService", &MakeService<FindMatchesService>},
        {"MatchUpPostScoreService", &MakeService<MatchUpPostScoreService>},
        {"ValidateMatchupsService", &MakeService<ValidateMatchupsService>},
        {"BuildGrudgeMatchService", &MakeService<BuildGrudgeMatchService>},
        {"RewardService", &MakeService<RewardService>},
        {"EndPvpSeasonService", &MakeService<EndPvpSeasonService>},
        {"NewPvpSeasonService", &MakeService<NewPvpSeasonService>},
        {"PvpEventPartitionService", &MakeService<PvpEventPartitionService>},
        {"SetFameLevelService", nullptr},
        {"FameLevelUpService", nullptr},
        {"ResetEnergyTimerService", nullptr},
        {"ModifyPremiumCurrencyTask", nullptr},
        {"AddBoughtGoldService", nullptr},
        {"AddIAPPointsService", nullptr},
        {"AddCardService", nullptr},
        {"RemoveCardsService", nullptr},
        {"FirstPurchaseService", nullptr},
        {"ToggleGUIDCloudSavesService", nullptr},
        {"SetIAPPointsService", nullptr},
        {"SetSinglePlayerMatchIndexService", nullptr},
        {"ModifyDraftTokenCountsService", nullptr},
        {"SetMaxDeckSizeService", nullptr},
        {"SetChampionRingsService", nullptr},
        {"SetCardLevelService", nullptr},
        {"SetMaxTeamValueService", nullptr},
        {"ResetDailyDraftCooldownService", nullptr},
        {"DraftService", nullptr},
        {"ModifyInventoryItemCountsService", nullptr},
        {"SetNotificationUpsellStateService", nullptr},
        {"EvolveCardService", nullptr},
        {"MergeCardService", nullptr},
        {"SetTeamLineupService", nullptr},
        {"RepairDeckService", nullptr},
        {"SupportAllyService", nullptr},
        {"InviteFriendService", nullptr},
        {"IncentivisedInvitesService", nullptr},
        {"SaveCustomisationsService", nullptr},
        {"ChangeStatService", nullptr},
        {"ChangeCardStatService", nullptr},
        {"SetNUFPathProgressService", nullptr},
        {"CloudSyncService", &MakeService<CloudSyncService>},
        {"RestoreProfileService", nullptr},
        {"StartNewSaleService", nullptr},
        {"BoughtSuperDraftService", nullptr},
        {"SetKiipEnabledService", nullptr},
        {"SetAutoRecordEnabledService", nullptr},
        {"SetSociallyAuthenticatedFlagService", nullptr},
        {"SetEliteMatchCompleteService", nullptr},
        {"UnlockPremiumStripService", nullptr},
        {"SetHasSeenPremiumStripService", nullptr},
        {"SetPVPEventPartitionService", nullptr},
    }};
    return s_rows;
}
