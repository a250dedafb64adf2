/*
 * Connects the daily cup to the server session, the game services and analytics. Callers go
 * through Get, which returns the installed replacement or else one shared game instance, created
 * on first use. That instance keeps no pointers between calls, so a target that appears or goes
 * away is noticed at the next call. With a target missing, queries answer false, a login reports
 * failure, and posts and logs do nothing.
 */
#include "multiplayer/dailycup/DailyCupLinks.h"

#include <utility>

#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/UserService.h"
#include "core/singletons/SingletonsManager.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/DailyCupServices.h"

namespace {

IDailyCupLinks* s_installed = nullptr;

}  // namespace

IDailyCupLinks& DailyCupLinks::Get()
{
    static GameDailyCupLinks s_game;
    return s_installed ? *s_installed : s_game;
}

void DailyCupLinks::Install(IDailyCupLinks* links) { s_installed = links; }

bool GameDailyCupLinks::IsInProdServer() const
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return server && server->IsInProdServer();
}

bool GameDailyCupLinks::IsUserBanned() const
{
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return server && server->m_UserIsBanned;
}

void GameDailyCupLinks::DoLogin(std::function<void(bool)> finished)
{
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (!server) {
        // Runs inside this call, so the caller must have its own state ready before it asks for a
        // login. There is no check for an empty function, and calling one throws.
        finished(false);
        return;
    }
    server->DoLogin(ISaveServer::LoginFinished(std::move(finished)));
}

bool GameDailyCupLinks::RequestOpponents(int fameLevel, std::function<void()> succeeded)
{
    auto* service = FindGameService<DailyCupsRequestOpponentsService>();
    if (!service)
        return false;
    // Stays empty when no follow-up was given. Wrapping an empty `succeeded` would make the reply
    // throw std::bad_function_call.
    DWKOnlineService::ReplyCallback callback;
    if (succeeded)
        callback = [succeeded = std::move(succeeded)](Tarnby::Orvane::Request&, const JsonDictionary&) { succeeded(); };
    service->RequestOpponents(fameLevel, std::move(callback));
    return true;
}

bool GameDailyCupLinks::CanPostUserState() const
{
    const Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    const auto* users = services ? services->GetService<Tarnby::Orvane::Services::UserService>() : nullptr;
    const DWKServerManager* server = FindSingleton<DWKServerManager>();
    return users && users->IsCurrentUserAuthenticated() && server && server->IsOnline();
}

void GameDailyCupLinks::PostUserState(int fameLevel, const std::string& publicUserState)
{
    if (auto* service = FindGameService<DailyCupsPostUserStateService>())
        service->PostUserState(fameLevel, publicUserState, {});
}

void GameDailyCupLinks::LogDailyCupGamePlayed()
{
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogDailyCupGamePlayed();
}

void GameDailyCupLinks::LogDailyCupEntry(bool won)
{
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogDailyCupEntry(won ? 1 : 0);
}
