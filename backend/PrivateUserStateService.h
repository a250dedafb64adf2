#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/AsyncOrvaneOperation.h"
#include "backend/OnlineService.h"
#include "core/json/JsonValue.h"
#include "engine/crypto/CredentialStore.h"

namespace Tarnby::Orvane {
class Request;
}

namespace Tarnby::Orvane::Services {

class UserService;

/// One private document per backend account (text keys to JSON values), stamped with the version
/// text the backend issues on every accepted write. The document lives in memory and in the
/// key-value store; three revision numbers tell whether it has changes not yet stored or not yet
/// confirmed by the backend. Synchronising sends the whole document or loads the backend's copy,
/// and detects conflicts between the two, which Resolve settles.
///
/// The stored copy can carry sign-in tokens (the player profile lives in it), so its text is kept
/// protected by the credential store; a plain text stored by an earlier build is still read, and
/// rewritten protected.
class PrivateUserStateService : public OnlineService
{
public:
    static constexpr std::string_view LoadURL = "/user/state/load";
    static constexpr std::string_view UpdateURL = "/user/state/update";
    static constexpr std::string_view ResolveURL = "/user/state/resolve";
    static constexpr std::string_view StorageCurrentDataKey = "orvn:us:curr";
    static constexpr std::string_view StorageCurrentDataVersionKey = "orvn:us:ver";
    static constexpr std::string_view StorageCurrentSyncKey = "orvn:us:synced";

    enum class SyncState : std::int32_t
    {
        LocalOnly = 0,
        UpToDate = 1,
        /// A load found a different backend copy.
        ConflictedLocal = 2,
        /// The backend refused a write with its own copy.
        ConflictedServer = 3,
    };

    enum class ResolveChoice : std::int32_t
    {
        Client = 0,
        Server = 1,
    };

    struct SynchroniseResult
    {
        bool Success = false;
        PrivateUserStateService::SyncState SyncState = PrivateUserStateService::SyncState::LocalOnly;
        JsonDictionary LocalData;
        std::optional<JsonDictionary> ServerData;
    };

    /// (success, current sync state, local document, held backend document or none).
    using SynchroniseFinished = std::function<void(bool success, SyncState currentSyncState,
                                                   const JsonDictionary& localData,
                                                   const std::optional<JsonDictionary>& serverData)>;
    using SynchroniseOperation = AsyncOrvaneOperation<SynchroniseResult>;

    PrivateUserStateService();
    ~PrivateUserStateService() override;

    /// Forgets everything held and reads the stored copy.
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    SyncState CurrentSyncState() const { return m_currentSyncState; }
    /// The live local document; valid until the service changes it.
    const JsonDictionary& LocalData() const { return m_localUserState; }
    const std::string& LocalDataKey() const { return m_localUserStateKey; }
    /// The backend's document held while a conflict is open, or none.
    const std::optional<JsonDictionary>& ServerData() const { return m_serverUserState; }
    bool AllDataRevisionsSynced() const;
    bool IsLocalUserStateEmpty() const { return m_localUserState.Empty(); }

    /// The three revisions, for diagnostics.
    std::int32_t DataRevisionInMemory() const { return m_dataRevisionInMemory; }
    std::int32_t DataRevisionOnDisc() const { return m_dataRevisionOnDisc; }
    std::int32_t DataRevisionConfirmedServer() const { return m_dataRevisionConfirmedServer; }

    /// Not forced: writes the document when it has unconfirmed changes, else loads the backend's
    /// copy. Forced: loads, and the backend's copy replaces the document and its pending changes;
    /// a load that fails leaves the document and its revisions as they were, and after a change
    /// made while the load is out its reply is handled as an unforced one. Every call finishes once, through the returned
    /// operation and then the callback (which may be empty); a write whose revision a later one has
    /// already confirmed finishes with success and leaves the sync state as it is.
    std::shared_ptr<SynchroniseOperation> Synchronise(SynchroniseFinished syncFinishedAction, bool force);
    /// Server: adopts the held backend copy at once (the operation returned is complete); with no
    /// copy held it keeps the document, logs a warning and finishes with false. Client:
    /// overwrites the backend's copy, based on the held backend version.
    std::shared_ptr<SynchroniseOperation> Resolve(ResolveChoice resolveAction, SynchroniseFinished syncFinishedAction = {});

    /// In memory only; a later synchronisation stores and sends it.
    void SetUserStateData(std::string_view key, JsonValue value);
    /// A copy of the value, or none when the key is absent.
    std::optional<JsonValue> GetUserStateData(std::string_view key) const;
    void DeleteUserStateData(std::string_view key);
    /// Stores the document and marks it as confirmed without contacting the backend.
    void ForceLocalWriteWithConfirmedSync();
    void ResetDataRevisions();

private:
    void LoadLocalData();
    void StoreLocalDataLocally();
    void RaiseInMemoryRevision();
    std::shared_ptr<SynchroniseOperation> PerformUpdate(std::string_view url, const std::string& dataKey,
                                                        SynchroniseFinished syncFinishedAction);
    /// `replaceLocal`: a forced load, with no change made since it was sent; the backend's copy
    /// then replaces the document whatever it holds.
    void OnReadComplete(Request& request, std::int32_t discRevisionPriorToRead, bool replaceLocal,
                        const std::shared_ptr<SynchroniseOperation>& op, const SynchroniseFinished& syncFinishedAction);
    void OnWriteComplete(Request& request, std::int32_t discRevisionPriorToWrite,
                         const std::shared_ptr<SynchroniseOperation>& op, const SynchroniseFinished& syncFinishedAction);
    bool GetRemoteDataChangedButShouldAutoAccept(std::int32_t discRevisionPriorToRead) const;
    void InvokeSyncFinished(const SynchroniseFinished& syncFinishedAction,
                            const std::shared_ptr<SynchroniseOperation>& op, bool success);
    std::shared_ptr<Request> MakeRequest(std::string_view url) const;

    JsonDictionary m_localUserState;
    std::string m_localUserStateKey;
    std::optional<JsonDictionary> m_serverUserState;
    std::string m_serverUserStateKey;
    std::shared_ptr<UserService> m_userService;
    std::int32_t m_dataRevisionInMemory = 0;
    std::int32_t m_dataRevisionOnDisc = 0;
    std::int32_t m_dataRevisionConfirmedServer = 0;
    bool m_autoAcceptRemoteWhenDataSynced = true;
    SyncState m_currentSyncState = SyncState::LocalOnly;
    /// Counts SetUserStateData and DeleteUserStateData calls, so a forced load can tell whether the
    /// document changed while it was out.
    std::uint64_t m_localChangeCount = 0;
    engine::crypto::CredentialStore m_credentialStore;
};

}  // namespace Tarnby::Orvane::Services
