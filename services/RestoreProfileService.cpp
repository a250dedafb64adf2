/*
 * Forces a synchronisation of the private user state and reports its end through a plain callback,
 * which is not told whether it succeeded.
 */
#include "services/RestoreProfileService.h"

#include <utility>

#include "backend/OrvaneManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"

using Tarnby::Orvane::Services::PrivateUserStateService;

void RestoreProfileService::RestoreProfile(std::function<void()> callback)
{
    auto* backend = FindSingleton<Tarnby::Orvane::OrvaneManager>();
    m_privateUserState = backend ? backend->GetService<PrivateUserStateService>() : nullptr;
    m_callback = std::move(callback);
    if (!m_privateUserState) {
        engine::Console::Warning("RestoreProfileService: no private user state to reload");
        // Emptied before the call, so a callback that starts another restore does not lose what
        // that restore stores.
        if (auto finished = std::exchange(m_callback, nullptr))
            finished();
        return;
    }
    // The handler owns what it calls: the registry may be rebuilt before the load answers.
    m_OnSyncronizeDelegate = [callback = m_callback, alive = AliveToken(), this](
                                 bool, PrivateUserStateService::SyncState, const JsonDictionary&,
                                 const std::optional<JsonDictionary>&) {
        // The token is tested first because the service may be gone by now; after that the handler
        // uses just its captured callback.
        if (!alive.expired()) {
            m_OnSyncronizeDelegate = nullptr;
            m_callback = nullptr;
        }
        if (callback)
            callback();
    };
    m_privateUserState->Synchronise(m_OnSyncronizeDelegate, true);
}
