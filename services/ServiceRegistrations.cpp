/*
 * Holds the fixed table that ties each game service's class name to a function that makes a new
 * instance of it. No service object is created here: a row only carries a pointer to a MakeService
 * instantiation, and a service comes into being when a caller runs m_create, which gives a
 * separate object each time. The order of the rows is part of the behaviour, because the server
 * manager builds its services in this order and looks them up in it.
 */
#include "services/ServiceRegistrations.h"

#include "services/CloudSyncService.h"
#include "services/DailyCupServices.h"
#include "services/MatchUpServices.h"
#include "services/PvpSeasonServices.h"
#include "services/RestoreProfileService.h"
#include "services/RewardService.h"
#include "services/transactions/CardTransactions.h"
#include "services/transactions/CurrencyTransactions.h"
#include "services/transactions/DraftService.h"
#include "services/transactions/PlayerStateSettings.h"

// Hands out the one shared table by reference, so callers can iterate over it repeatedly without
// copying it. The table has static lifetime and is const, so the reference stays valid for the
// rest of the program and no caller can reorder or replace a row.
const std::array<ServiceRegistration, NUM_REGISTERED_SERVICES>& ServiceRegistrations()
{
    // The array size is fixed by NUM_REGISTERED_SERVICES, so a new service needs that constant
    // raised along with its row. One row too many does not compile, but one too few does: the last
    // element is then value-initialised, with an empty name and a null m_create. The names are
    // views of string literals, which live as long as the program. Some rows differ only slightly,
    // such as PvpEventPartitionService at index 10 and SetPVPEventPartitionService at index 53;
    // they are separate classes, and both are needed.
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
        {"SetFameLevelService", &MakeService<SetFameLevelService>},
        {"FameLevelUpService", &MakeService<FameLevelUpService>},
        {"ResetEnergyTimerService", &MakeService<ResetEnergyTimerService>},
        {"ModifyPremiumCurrencyTask", &MakeService<ModifyPremiumCurrencyTask>},
        {"AddBoughtGoldService", &MakeService<AddBoughtGoldService>},
        {"AddIAPPointsService", &MakeService<AddIAPPointsService>},
        {"AddCardService", &MakeService<AddCardService>},
        {"RemoveCardsService", &MakeService<RemoveCardsService>},
        {"FirstPurchaseService", &MakeService<FirstPurchaseService>},
        {"ToggleGUIDCloudSavesService", &MakeService<ToggleGUIDCloudSavesService>},
        {"SetIAPPointsService", &MakeService<SetIAPPointsService>},
        {"SetSinglePlayerMatchIndexService", &MakeService<SetSinglePlayerMatchIndexService>},
        {"ModifyDraftTokenCountsService", &MakeService<ModifyDraftTokenCountsService>},
        {"SetMaxDeckSizeService", &MakeService<SetMaxDeckSizeService>},
        {"SetChampionRingsService", &MakeService<SetChampionRingsService>},
        {"SetCardLevelService", &MakeService<SetCardLevelService>},
        {"SetMaxTeamValueService", &MakeService<SetMaxTeamValueService>},
        {"ResetDailyDraftCooldownService", &MakeService<ResetDailyDraftCooldownService>},
        {"DraftService", &MakeService<DraftService>},
        {"ModifyInventoryItemCountsService", &MakeService<ModifyInventoryItemCountsService>},
        {"SetNotificationUpsellStateService", &MakeService<SetNotificationUpsellStateService>},
        {"EvolveCardService", &MakeService<EvolveCardService>},
        {"MergeCardService", &MakeService<MergeCardService>},
        {"SetTeamLineupService", &MakeService<SetTeamLineupService>},
        {"RepairDeckService", &MakeService<RepairDeckService>},
        {"SupportAllyService", &MakeService<SupportAllyService>},
        {"InviteFriendService", &MakeService<InviteFriendService>},
        {"IncentivisedInvitesService", &MakeService<IncentivisedInvitesService>},
        {"SaveCustomisationsService", &MakeService<SaveCustomisationsService>},
        {"ChangeStatService", &MakeService<ChangeStatService>},
        {"ChangeCardStatService", &MakeService<ChangeCardStatService>},
        {"SetNUFPathProgressService", &MakeService<SetNUFPathProgressService>},
        {"CloudSyncService", &MakeService<CloudSyncService>},
        {"RestoreProfileService", &MakeService<RestoreProfileService>},
        {"StartNewSaleService", &MakeService<StartNewSaleService>},
        {"BoughtSuperDraftService", &MakeService<BoughtSuperDraftService>},
        {"SetKiipEnabledService", &MakeService<SetKiipEnabledService>},
        {"SetAutoRecordEnabledService", &MakeService<SetAutoRecordEnabledService>},
        {"SetSociallyAuthenticatedFlagService", &MakeService<SetSociallyAuthenticatedFlagService>},
        {"SetEliteMatchCompleteService", &MakeService<SetEliteMatchCompleteService>},
        {"UnlockPremiumStripService", &MakeService<UnlockPremiumStripService>},
        {"SetHasSeenPremiumStripService", &MakeService<SetHasSeenPremiumStripService>},
        {"SetPVPEventPartitionService", &MakeService<SetPVPEventPartitionService>},
    }};
    // Returning a reference is sound only because s_rows is static; a plain local array would be
    // gone once the function returned.
    return s_rows;
}
