#include "multiplayer/screens/MultiplayerScreenScenes.h"

#include "multiplayer/screens/MatchupsListPopulator.h"
#include "multiplayer/screens/PVPRecordsPopulator.h"
#include "multiplayer/screens/PrizeListPopulator.h"
#include "multiplayer/screens/TournamentPopups.h"

void MultiplayerScreenScenes::Register()
{
    MatchupsListPopulator::Register();
    PrizeListPopulator::Register();
    PVPRecordsPopulator::Register();
    TournamentNewPopupPopulator::Register();
    RingsInfoPopupLuaFunctions::Register();
    TournamentRewardPopupLuaFunctions::Register();
}
