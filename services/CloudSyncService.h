#pragma once

#include <functional>
#include <optional>

#include "backend/PrivateUserStateService.h"
#include "backend/tasks/ServerTaskMachine.h"
#include "core/json/JsonValue.h"
#include "services/DWKOnlineService.h"
#include "storage/profile/CloudSaveLinks.h"

/// One synchronisation of the private user state on request; a failed one logs in again and
/// synchronises once more. Every end clears the transition manager's waiting-for-cloud-sync flag.
class CloudSyncService : public DWKOnlineService, public ICloudSyncService
{
public:
    using SyncState = Tarnby::Orvane::Services::PrivateUserStateService::SyncState;

    /// Keeps both, then runs the completion step at once.
    void CloudSync(bool localOnly, std::function<void()> callback) override;
    void OnTaskProcess();
    /// Calls the kept callback when there is one; then, unless local only, synchronises.
    void OnTaskComplete();
    /// Synchronises while online with a backend user; otherwise only clears the waiting flag.
    void DoCloudSaveSync();
    void OnSyncFinished(bool success, SyncState currentSyncState, const JsonDictionary& localData,
                        const std::optional<JsonDictionary>& serverData);
    /// A successful login synchronises once more, unwatched; every outcome clears the flag.
    void OnRelogin(Tarnby::Orvane::Tasks::ServerTaskMachine& data);

    bool LocalOnly() const { return m_localOnly; }

private:
    bool m_localOnly = false;
    std::function<void()> m_callback;
};
