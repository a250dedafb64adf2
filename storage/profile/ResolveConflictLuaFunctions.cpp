/*
 * Hands the player's choice in a save conflict to the private user state service, then announces
 * it through the save manager.
 */
#include "storage/profile/ResolveConflictLuaFunctions.h"

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/PrivateUserStateService.h"
#include "storage/SaveManager.h"

using Tarnby::Orvane::Services::PrivateUserStateService;

void ResolveConflictLuaFunctions::GAResolveProfileConflict(bool use_local)
{
    auto* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    auto* state = services ? services->GetService<PrivateUserStateService>() : nullptr;
    if (!state)
        return;
    state->Resolve(use_local ? PrivateUserStateService::ResolveChoice::Client : PrivateUserStateService::ResolveChoice::Server);
    // Raised after Resolve, so listeners run once the choice has been handed over.
    SaveManager::OnCloudSaveFinishedInvoke(use_local);
}
