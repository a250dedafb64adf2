/*
 * Runs a cloud save request: the caller's callback fires first, then, unless the request is local
 * only, the private user state is synchronised with the backend. Control passes from the server
 * manager to the service and on to the file-local steps SyncFinished and Relogged, which look up
 * the singletons they need at the moment they run. A failed synchronisation leads to one login
 * and, if that succeeds, one further synchronisation whose result is not read.
 */
#include "services/CloudSyncService.h"

#include <utility>

#include "backend/OrvaneManager.h"
#include "backend/UserService.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "services/DWKServerManager.h"

using Tarnby::Orvane::OrvaneManager;
using Tarnby::Orvane::Services::PrivateUserStateService;
using Tarnby::Orvane::Services::UserService;
using Tarnby::Orvane::Tasks::ServerTaskMachine;

namespace {

PrivateUserStateService* PrivateState()
{
    OrvaneManager* backend = FindSingleton<OrvaneManager>();
    return backend ? backend->GetService<PrivateUserStateService>() : nullptr;
}

void ClearWaiting()
{
    if (auto* transitions = FindSingleton<ICloudSaveTransitions>())
        transitions->SetWaitingForCloudSync(false);
}

// The steps after the request run as free functions: the registry may be rebuilt while a
// synchronisation or login is out, and they need nothing of the service that started them.
void Relogged(ServerTaskMachine& data)
{
    // The empty callback keeps a second failure from reaching SyncFinished, so one request cannot
    // loop through login after login.
    if (data.TaskResult() == ServerTaskMachine::Result::Success)
        if (auto* state = PrivateState())
            state->Synchronise({}, false);
    ClearWaiting();
}

void SyncFinished(bool success)
{
    if (success) {
        engine::Console::Info("PrivateUserState: Syncronise success!");
        ClearWaiting();
        return;
    }
    engine::Console::Info("PrivateUserState: Syncronise failed! - Tryin to re-login");
    // Relogged lowers the flag once the login ends; with no server manager no login can start, so
    // the flag has to drop here.
    if (auto* server = FindSingleton<DWKServerManager>())
        server->DoLogin(DWKServerManager::TaskMachineResult(&Relogged));
    else
        ClearWaiting();
}

}  // namespace

void CloudSyncService::CloudSync(bool localOnly, std::function<void()> callback)
{
    m_localOnly = localOnly;
    m_callback = std::move(callback);
    OnTaskProcess();
}

void CloudSyncService::OnTaskProcess() { OnTaskComplete(); }

void CloudSyncService::OnTaskComplete()
{
    // Runs before any synchronisation starts, so the callback says nothing about the cloud result.
    if (m_callback)
        m_callback();
    if (!m_localOnly)
        DoCloudSaveSync();
}

void CloudSyncService::DoCloudSaveSync()
{
    OrvaneManager* backend = FindSingleton<OrvaneManager>();
    const auto* users = backend ? backend->GetService<UserService>() : nullptr;
    auto* server = FindSingleton<DWKServerManager>();
    auto* state = PrivateState();
    // A missing backend, user, connection or state service all end the same way: no request goes
    // out and the wait ends at once.
    if (users && users->CurrentUser() && server && server->IsOnline() && state) {
        state->Synchronise([](bool success, SyncState, const JsonDictionary&,
                              const std::optional<JsonDictionary>&) { SyncFinished(success); },
                           false);
        return;
    }
    ClearWaiting();
}

void CloudSyncService::OnSyncFinished(bool success, SyncState, const JsonDictionary&,
                                      const std::optional<JsonDictionary>&)
{
    SyncFinished(success);
}

void CloudSyncService::OnRelogin(ServerTaskMachine& data) { Relogged(data); }

// The cloud save reaches the sync service through the server manager, the component that owns it.
void DWKServerManager::CloudSync(bool localOnly, std::function<void()> callback)
{
    if (auto* service = GetService<CloudSyncService>()) {
        service->CloudSync(localOnly, std::move(callback));
        return;
    }
    // Without the service the callback still runs and the flag still drops, so the caller is not
    // left waiting.
    Refuse("CloudSync", "CloudSyncService");
    if (callback)
        callback();
    ClearWaiting();
}
