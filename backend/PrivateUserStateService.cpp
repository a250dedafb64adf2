/*
 * Keeps the user's private state as one JSON document in memory, in protected device storage and
 * on the backend. Three revision numbers tell the copies apart: an edit raises the one in memory,
 * StoreLocalDataLocally brings the one on disc up to it, and an accepted write or an adopted copy
 * sets the confirmed one. When all three agree, or when forced, Synchronise loads the backend's
 * copy; otherwise it sends the local one. On a conflict the backend's copy is held aside until
 * Resolve picks a side. Start has to run first, and every outcome of a synchronisation passes
 * through InvokeSyncFinished.
 */
#include "backend/PrivateUserStateService.h"

#include <exception>

#include "backend/IOnlineServiceManager.h"
#include "backend/IRequestManager.h"
#include "backend/LogID.h"
#include "backend/Request.h"
#include "backend/UserService.h"
#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "store/KeyValueStorage.h"

namespace Tarnby::Orvane::Services {

namespace {

using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;

// Revisions only ever step by one; wrapping keeps a (theoretical) overflow defined.
std::int32_t Next(std::int32_t revision)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(revision) + 1u);
}

std::optional<JsonDictionary> ParseObject(std::string_view text)
{
    try
    {
        JsonValue value = JSON::Deserialise(text);
        // Valid JSON that is not an object, such as [1], counts as unreadable too.
        if (value.IsDictionary())
            return std::move(value.AsDictionary());
    }
    catch (const std::exception&)
    {
        // A bad escape reads like any other malformed text.
    }
    return std::nullopt;
}

// A flag that cannot be read counts as 0, which LoadLocalData takes as not yet synced, so the
// local copy is sent rather than replaced by a load.
std::int32_t ReadStoredInt(std::string_view key)
{
    try
    {
        return KeyValueStorage::GetValue(key, Value(std::int32_t{0})).ToInt32();
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

// A missing key and a value of another kind both give null. The pointer leads into `dictionary`
// and must not outlive it.
const JsonDictionary* FindObject(const JsonDictionary& dictionary, std::string_view key)
{
    const JsonValue* value = dictionary.Find(key);
    return value != nullptr && value->IsDictionary() ? &value->AsDictionary() : nullptr;
}

const std::string* FindText(const JsonDictionary& dictionary, std::string_view key)
{
    const JsonValue* value = dictionary.Find(key);
    return value != nullptr && value->IsString() ? &value->AsString() : nullptr;
}

// A completed request without a status counts as successful here, which is why the callers test
// for response data as well.
bool FailedRequest(const Request& request)
{
    return !request.IsComplete() || (request.Status() && request.Status()->OrvaneError() != Error::None);
}

}  // namespace

PrivateUserStateService::PrivateUserStateService() = default;
PrivateUserStateService::~PrivateUserStateService() = default;

void PrivateUserStateService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager)
{
    OnlineService::Start(requestManager, serviceManager);
    m_currentSyncState = SyncState::LocalOnly;
    m_userService = serviceManager.GetServiceShared<UserService>();

    // Cleared before loading because LoadLocalData returns early when nothing usable is stored;
    // the document and revisions of an earlier start would then remain.
    m_localUserState.Clear();
    m_localUserStateKey.clear();
    m_serverUserState.reset();
    m_serverUserStateKey.clear();
    m_dataRevisionInMemory = 0;
    m_dataRevisionOnDisc = 0;
    m_dataRevisionConfirmedServer = 0;

    LoadLocalData();
}

// False while an edit is unsaved or a saved one is unconfirmed. Three zeros count as synced, so a
// first start without edits loads instead of sending.
bool PrivateUserStateService::AllDataRevisionsSynced() const
{
    return m_dataRevisionInMemory == m_dataRevisionOnDisc && m_dataRevisionOnDisc == m_dataRevisionConfirmedServer;
}

void PrivateUserStateService::LoadLocalData()
{
    std::string version;
    std::int32_t synced = 0;
    std::string stored;
    // All three values are read before any field changes, so an exception leaves the cleared state
    // from Start intact.
    try
    {
        version = KeyValueStorage::GetValue(StorageCurrentDataVersionKey, Value(std::string())).ToText();
        synced = ReadStoredInt(StorageCurrentSyncKey);
        stored = KeyValueStorage::GetValue(StorageCurrentDataKey, Value(std::string())).ToText();
    }
    catch (const std::exception& exception)
    {
        Log::Error(LogID::ORVANE, "PrivateUserState: the stored copy could not be read: {0}", exception.what());
        return;
    }
    if (stored.empty())
        return;

    // Asked of the stored text itself, because the text that Unprotect gives back no longer shows
    // which form it had.
    const bool legacyPlain = !engine::crypto::CredentialStore::IsProtected(stored);
    const std::optional<std::string> text = m_credentialStore.Unprotect(stored);
    if (!text)
    {
        // Made under another install's key, or damaged: treat it as no stored copy, so the
        // backend's copy is adopted at the next load.
        Log::Warning(LogID::ORVANE, "PrivateUserState: the stored copy could not be unprotected and is ignored");
        return;
    }

    m_localUserStateKey = version;
    // Start has set the confirmed revision to 0. A sync flag of 1 gives 0 for memory and disc as
    // well, so the next Synchronise loads; any other flag gives them 1, and it sends the local
    // document.
    m_dataRevisionInMemory = m_dataRevisionOnDisc = synced == 1 ? 0 : 1;
    std::optional<JsonDictionary> document = ParseObject(*text);
    m_localUserState = document ? std::move(*document) : JsonDictionary();

    if (legacyPlain)
    {
        // An earlier build stored the text in clear; keep it only in the protected form from now on.
        if (const std::optional<std::string> protectedText = m_credentialStore.Protect(*text))
        {
            try
            {
                KeyValueStorage::SetValue(StorageCurrentDataKey, Value(*protectedText));
                KeyValueStorage::Flush();
            }
            catch (const std::exception& exception)
            {
                Log::Error(LogID::ORVANE, "PrivateUserState: the stored copy could not be rewritten: {0}",
                           exception.what());
            }
        }
    }
}

void PrivateUserStateService::StoreLocalDataLocally()
{
    try
    {
        // Written even when the document is unchanged, because an accepted write gives the same
        // document a new version.
        KeyValueStorage::SetValue(StorageCurrentDataVersionKey, Value(m_localUserStateKey));
        // Equal revisions mean that the stored text is current, so serialising and protecting it
        // again is skipped.
        if (m_dataRevisionInMemory != m_dataRevisionOnDisc)
        {
            const std::string text = JSON::Serialise(JsonValue(m_localUserState), false, false);
            if (const std::optional<std::string> protectedText = m_credentialStore.Protect(text))
            {
                KeyValueStorage::SetValue(StorageCurrentDataKey, Value(*protectedText));
                // Comes after SetValue, so that an exception there leaves the disc revision behind
                // and the next store writes again.
                m_dataRevisionOnDisc = m_dataRevisionInMemory;
            }
            else
            {
                // Never in clear: the revision stays pending, so the next store tries again.
                Log::Error(LogID::ORVANE, "PrivateUserState: the document could not be protected and was not stored");
            }
        }
        // LoadLocalData reads this flag at the next start. It is worked out after the disc
        // revision has moved: with disc 2 and confirmed 1 it is 0, and the document is sent after
        // a restart.
        KeyValueStorage::SetValue(StorageCurrentSyncKey,
                                  Value(std::int32_t{m_dataRevisionOnDisc == m_dataRevisionConfirmedServer ? 1 : 0}));
        KeyValueStorage::Flush();
    }
    catch (const std::exception& exception)
    {
        Log::Error(LogID::ORVANE, "PrivateUserState: the document could not be stored: {0}", exception.what());
    }
}

void PrivateUserStateService::RaiseInMemoryRevision()
{
    // Steps once per store, however many edits there are. With memory and disc at 1, the first
    // edit gives 2, a second leaves it at 2, and the store then brings disc to 2.
    if (m_dataRevisionInMemory == m_dataRevisionOnDisc)
        m_dataRevisionInMemory = Next(m_dataRevisionInMemory);
}

// Changes memory only; nothing reaches the disc or the backend until a later store or
// synchronisation.
void PrivateUserStateService::SetUserStateData(std::string_view key, JsonValue value)
{
    m_localUserState.Set(key, std::move(value));
    // Counted apart from the revision, which does not move on a second edit before a store.
    // Synchronise compares this count to notice edits made during a load.
    ++m_localChangeCount;
    RaiseInMemoryRevision();
}

std::optional<JsonValue> PrivateUserStateService::GetUserStateData(std::string_view key) const
{
    // A key that holds null gives a JSON null, while a missing key gives nothing.
    if (const JsonValue* value = m_localUserState.Find(key))
        return *value;
    return std::nullopt;
}

void PrivateUserStateService::DeleteUserStateData(std::string_view key)
{
    // The revision is raised even if the key was not there.
    m_localUserState.Remove(key);
    ++m_localChangeCount;
    RaiseInMemoryRevision();
}

void PrivateUserStateService::ForceLocalWriteWithConfirmedSync()
{
    // Raising both above the disc revision forces the store to write. From disc 1, memory and
    // confirmed become 2, the store moves disc to 2, and the sync flag becomes 1 without a
    // request.
    m_dataRevisionInMemory = m_dataRevisionConfirmedServer = Next(m_dataRevisionOnDisc);
    StoreLocalDataLocally();
}

// Makes the copies count as synced without touching the document, so the next Synchronise loads
// even if edits were waiting to be sent.
void PrivateUserStateService::ResetDataRevisions()
{
    m_dataRevisionInMemory = 0;
    m_dataRevisionOnDisc = 0;
    m_dataRevisionConfirmedServer = 0;
}

std::shared_ptr<Request> PrivateUserStateService::MakeRequest(std::string_view url) const
{
    std::shared_ptr<User> user = m_userService ? m_userService->CurrentUser() : nullptr;
    return std::make_shared<Request>(std::string(url), std::move(user));
}

std::shared_ptr<PrivateUserStateService::SynchroniseOperation>
PrivateUserStateService::Synchronise(SynchroniseFinished syncFinishedAction, bool force)
{
    m_currentSyncState = SyncState::LocalOnly;
    // A forced load replaces the document only once the backend's copy is in hand: emptied up
    // front, a failed load would leave nothing, and the next write would send and store nothing.
    if (!force && !AllDataRevisionsSynced())
        return PerformUpdate(UpdateURL, m_localUserStateKey, std::move(syncFinishedAction));

    // An unforced call gets here only with all revisions equal, so no unsent edit is at stake; a
    // forced one may still have some.
    std::shared_ptr<Request> request = MakeRequest(LoadURL);
    request->SetArgument("state", std::string());
    auto operation = std::make_shared<SynchroniseOperation>(request);
    // The operation holds the request; a strong hold back would keep both alive for good.
    std::weak_ptr<SynchroniseOperation> weakOperation = operation;
    // The edit count is captured by value at sending and compared when the reply arrives. `this`
    // is captured as a plain pointer, so the service has to outlive the request.
    request->SetCompleteCallback([this, weakOperation, force, changesAtSend = m_localChangeCount,
                                  action = std::move(syncFinishedAction)](Request& r) {
        // A change made while the load was out was not meant to be dropped by it.
        const bool replaceLocal = force && m_localChangeCount == changesAtSend;
        // lock gives null if the caller has let the operation go; InvokeSyncFinished then skips it
        // and still calls the action.
        OnReadComplete(r, m_dataRevisionOnDisc, replaceLocal, weakOperation.lock(), action);
    });
    // Without a request manager the request is completed here with an error, so the call takes the
    // failure path instead of waiting for a reply.
    if (m_requestManager != nullptr)
        m_requestManager->SendRequest(request);
    else
        request->Complete(RequestStatus(Error::ServiceUnavailable, "SERVER NOT READY!", -1), std::nullopt, false);
    return operation;
}

std::shared_ptr<PrivateUserStateService::SynchroniseOperation>
PrivateUserStateService::PerformUpdate(std::string_view url, const std::string& dataKey,
                                       SynchroniseFinished syncFinishedAction)
{
    // Stored before sending: if the program ends before the reply, the next start finds the
    // document with a sync flag of 0 and sends it again.
    StoreLocalDataLocally();

    std::shared_ptr<Request> request = MakeRequest(url);
    JsonDictionary state;
    state.Set("version", dataKey);
    state.Set("data", m_localUserState);
    request->SetArgument("state", std::move(state));
    // Bound to no request: its outcome is the result's Success.
    auto operation = std::make_shared<SynchroniseOperation>(nullptr);
    // Holding the operation strongly makes no cycle here, as it holds no request, and keeps it
    // alive until the reply even if the caller drops it.
    request->SetCompleteCallback([this, operation, action = std::move(syncFinishedAction)](Request& r) {
        OnWriteComplete(r, m_dataRevisionOnDisc, operation, action);
    });
    if (m_requestManager != nullptr)
        m_requestManager->SendRequest(request);
    else
        request->Complete(RequestStatus(Error::ServiceUnavailable, "SERVER NOT READY!", -1), std::nullopt, false);
    return operation;
}

void PrivateUserStateService::OnReadComplete(Request& request, std::int32_t discRevisionPriorToRead, bool replaceLocal,
                                             const std::shared_ptr<SynchroniseOperation>& op,
                                             const SynchroniseFinished& syncFinishedAction)
{
    // A failed load leaves the document, its version and the revisions as they were.
    if (FailedRequest(request) || !request.ResponseData())
    {
        InvokeSyncFinished(syncFinishedAction, op, false);
        return;
    }
    const JsonDictionary* state = FindObject(*request.ResponseData(), "state");
    if (state == nullptr)
    {
        InvokeSyncFinished(syncFinishedAction, op, false);
        return;
    }
    const std::string* version = FindText(*state, "version");
    const JsonDictionary* data = FindObject(*state, "data");
    if (version == nullptr || data == nullptr)
    {
        // Forced, this finishes as for an empty document, but keeps the document: there is no
        // backend copy to replace it with.
        if (!replaceLocal && !IsLocalUserStateEmpty())
        {
            // This reply brought no copy to hold, so a later Resolve to the backend's side may
            // find nothing to adopt.
            m_currentSyncState = SyncState::ConflictedLocal;
            InvokeSyncFinished(syncFinishedAction, op, false);
        }
        else
        {
            m_currentSyncState = SyncState::UpToDate;
            InvokeSyncFinished(syncFinishedAction, op, true);
        }
        return;
    }

    // The local document is replaced on three grounds only: a forced load with no edit since it
    // was sent, an empty local document, or automatic acceptance while everything is synced.
    if (replaceLocal || IsLocalUserStateEmpty() || GetRemoteDataChangedButShouldAutoAccept(discRevisionPriorToRead))
    {
        m_localUserStateKey = *version;
        m_localUserState = *data;
        // Disc is set one behind so that StoreLocalDataLocally writes the new document, after
        // which all three are 1. With equal numbers it would store only the version and leave the
        // old text on disc.
        m_dataRevisionConfirmedServer = 1;
        m_dataRevisionInMemory = 1;
        m_dataRevisionOnDisc = 0;
        StoreLocalDataLocally();
        m_currentSyncState = SyncState::UpToDate;
        InvokeSyncFinished(syncFinishedAction, op, true);
    }
    else if (*version == m_localUserStateKey)
    {
        m_currentSyncState = SyncState::UpToDate;
        InvokeSyncFinished(syncFinishedAction, op, true);
    }
    else
    {
        // The local document stays in use and the backend's copy is held beside it with its
        // version, since Resolve needs both.
        m_serverUserStateKey = *version;
        m_serverUserState = *data;
        m_currentSyncState = SyncState::ConflictedLocal;
        InvokeSyncFinished(syncFinishedAction, op, false);
    }
}

// The three revisions have to agree, so an unsent edit blocks the takeover: with memory at 2 and
// the others at 1 this is false even when the setting is on.
bool PrivateUserStateService::GetRemoteDataChangedButShouldAutoAccept(std::int32_t discRevisionPriorToRead) const
{
    return m_autoAcceptRemoteWhenDataSynced && m_serverUserStateKey != m_localUserStateKey &&
           discRevisionPriorToRead == m_dataRevisionInMemory && m_dataRevisionInMemory == m_dataRevisionOnDisc &&
           m_dataRevisionOnDisc == m_dataRevisionConfirmedServer;
}

void PrivateUserStateService::OnWriteComplete(Request& request, std::int32_t discRevisionPriorToWrite,
                                              const std::shared_ptr<SynchroniseOperation>& op,
                                              const SynchroniseFinished& syncFinishedAction)
{
    if (m_dataRevisionConfirmedServer >= discRevisionPriorToWrite)
    {
        // Overtaken: a later write (or an adopted copy) already confirmed at least this revision,
        // so this reply is stale and changes nothing. It still finishes, so that a caller waiting
        // on it is released.
        InvokeSyncFinished(syncFinishedAction, op, true);
        return;
    }
    if (FailedRequest(request) || !request.ResponseData())
    {
        // The confirmed revision stays behind the disc revision, so the next Synchronise sends the
        // document again.
        m_currentSyncState = SyncState::LocalOnly;
        InvokeSyncFinished(syncFinishedAction, op, false);
        return;
    }

    const JsonDictionary& reply = *request.ResponseData();
    if (const JsonDictionary* state = FindObject(reply, "state"))
        if (const std::string* version = FindText(*state, "version"))
        {
            // The store below saves the new version with its sync flag. If an edit is still
            // unsaved, say memory 2 and disc 1, confirmed becomes 1, the store raises disc to 2
            // and writes flag 0, and that edit is sent next time.
            m_localUserStateKey = *version;
            m_dataRevisionConfirmedServer = discRevisionPriorToWrite;
            StoreLocalDataLocally();
            m_currentSyncState = SyncState::UpToDate;
            InvokeSyncFinished(syncFinishedAction, op, true);
            return;
        }

    const JsonDictionary* conflict = FindObject(reply, "conflict");
    const std::string* version = conflict != nullptr ? FindText(*conflict, "version") : nullptr;
    const JsonDictionary* data = conflict != nullptr ? FindObject(*conflict, "data") : nullptr;
    if (version == nullptr || data == nullptr)
    {
        // Neither accepted nor refused with the backend's copy: handled like a failed write, so the
        // next synchronisation sends the document again.
        Log::Warning(LogID::ORVANE, "PrivateUserState: a write reply held neither a new version nor a conflict");
        m_currentSyncState = SyncState::LocalOnly;
        InvokeSyncFinished(syncFinishedAction, op, false);
        return;
    }
    // The write was refused. The local document keeps its old version until Resolve either sends
    // it under the version held here or adopts the copy.
    m_serverUserStateKey = *version;
    m_serverUserState = *data;
    m_currentSyncState = SyncState::ConflictedServer;
    InvokeSyncFinished(syncFinishedAction, op, false);
}

std::shared_ptr<PrivateUserStateService::SynchroniseOperation>
PrivateUserStateService::Resolve(ResolveChoice resolveAction, SynchroniseFinished syncFinishedAction)
{
    // Any other choice keeps the local side: the document is sent under the version of the
    // backend's copy in place of its own.
    if (resolveAction != ResolveChoice::Server)
        return PerformUpdate(ResolveURL, m_serverUserStateKey, std::move(syncFinishedAction));

    if (!m_serverUserState)
    {
        // Nothing to adopt: emptying the document would throw the player's data away, and marking
        // it confirmed would let the next load overwrite it. It stays as it was, unresolved.
        Log::Warning(LogID::ORVANE, "PrivateUserState: no backend copy is held to resolve to; the local document is kept");
        m_currentSyncState = SyncState::LocalOnly;
        auto operation = std::make_shared<SynchroniseOperation>(nullptr);
        InvokeSyncFinished(syncFinishedAction, operation, false);
        return operation;
    }
    // Document and version are taken over together. The shared next revision then forces a store:
    // from disc 1, memory and confirmed become 2, and the store brings disc to 2.
    m_localUserState = std::move(*m_serverUserState);
    m_localUserStateKey = m_serverUserStateKey;
    m_dataRevisionInMemory = m_dataRevisionConfirmedServer = Next(m_dataRevisionOnDisc);
    StoreLocalDataLocally();
    // Reset before the result is reported, so the caller is not handed the moved-from remains. A
    // second Resolve to the backend's side finds nothing held and reports failure.
    m_serverUserState.reset();
    m_serverUserStateKey.clear();
    m_currentSyncState = SyncState::UpToDate;
    auto operation = std::make_shared<SynchroniseOperation>(nullptr);
    InvokeSyncFinished(syncFinishedAction, operation, true);
    return operation;
}

void PrivateUserStateService::InvokeSyncFinished(const SynchroniseFinished& syncFinishedAction,
                                                 const std::shared_ptr<SynchroniseOperation>& op, bool success)
{
    // The operation completes first, so the action already sees it finished. Both report
    // m_currentSyncState as it stands now, so callers have to set it before this call.
    if (op != nullptr)
        op->Complete(SynchroniseResult{success, m_currentSyncState, m_localUserState, m_serverUserState});
    if (syncFinishedAction)
        syncFinishedAction(success, m_currentSyncState, m_localUserState, m_serverUserState);
}

}  // namespace Tarnby::Orvane::Services
