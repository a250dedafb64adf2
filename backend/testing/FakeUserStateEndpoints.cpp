/*
 * Serves the state, public-text and blob paths from maps in one shared State, through handlers
 * that the constructor registers on the backend. A call's session is turned into a user id through
 * m_users, and that id keys the other maps. Update and resolve share one write routine, which
 * compares versions and can be paused by the hold flags, while the test-side methods work on the
 * same maps directly. One mutex guards all of it, because a test may act while a handler is
 * blocked.
 */
#include "backend/testing/FakeUserStateEndpoints.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>

#include "backend/testing/FakeOrvaneBackend.h"

namespace Tarnby::Orvane::Testing {

// Each handler keeps its own shared_ptr to this, so the data stays valid for a handler that runs
// after the owning object is gone. UserOf and NewVersion expect the caller to hold m_mutex;
// WaitIfHeld and Write lock it themselves and must be called without it, because std::mutex is not
// recursive.
struct FakeUserStateEndpoints::State
{
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::int64_t> m_users;
    std::map<std::int64_t, Document> m_documents;
    std::map<std::int64_t, std::string> m_publicStates;
    std::map<std::int64_t, std::vector<Blob>> m_blobs;
    int m_nextVersion = 1;
    std::int32_t m_nextBlobId = 1;
    // Three flags drive the hold: m_holdNext arms it, m_holding says a write has arrived and is
    // blocked, and m_released lets that write go on. The write that takes the hold clears
    // m_holdNext at once, so a second write passes straight through while the first waits.
    bool m_holdNext = false;
    bool m_holding = false;
    bool m_released = false;

    std::optional<std::int64_t> UserOf(const FakeBackendCall& call) const
    {
        if (!call.m_sessionId)
            return std::nullopt;
        const auto found = m_users.find(*call.m_sessionId);
        return found != m_users.end() ? std::optional<std::int64_t>(found->second) : std::nullopt;
    }

    // The counter is shared by all users: if one user's write gets "v1", the next accepted write
    // by another gets "v2".
    std::string NewVersion() { return "v" + std::to_string(m_nextVersion++); }

    static JsonDictionary StateObject(const Document& document)
    {
        JsonDictionary state;
        state.Set("version", document.m_version);
        state.Set("data", document.m_data);
        return state;
    }

    void WaitIfHeld()
    {
        std::unique_lock lock(m_mutex);
        if (!m_holdNext)
            return;
        m_holdNext = false;
        m_holding = true;
        m_changed.notify_all();
        // Waiting gives up the mutex, so other calls and the test's own methods can still run. The
        // predicate guards against spurious wake-ups, and after the time limit the write simply
        // carries on, so a forgotten release does not block the handler for good.
        m_changed.wait_for(lock, std::chrono::seconds(5), [this] { return m_released; });
        m_holding = false;
        m_released = false;
    }

    FakeBackendReply Write(const FakeBackendCall& call)
    {
        // Must come before the lock is taken and the document is looked up, so that a change made
        // during the wait counts. With the document at "v1" and a held write based on "v1", a
        // WriteDocument that moves it to "v2" makes the released write end in a conflict.
        WaitIfHeld();
        std::lock_guard lock(m_mutex);
        const std::optional<std::int64_t> user = UserOf(call);
        const JsonValue* state = call.m_message.Find("state");
        const JsonValue* version = state != nullptr && state->IsDictionary() ? state->AsDictionary().Find("version") : nullptr;
        const JsonValue* data = state != nullptr && state->IsDictionary() ? state->AsDictionary().Find("data") : nullptr;
        // Malformed calls are turned away before operator[] below can create a document for the
        // user.
        if (!user || version == nullptr || !version->IsString() || data == nullptr || !data->IsDictionary())
            return FakeBackendReply::Error(1000, "Bad user state");
        Document& document = m_documents[*user];
        JsonDictionary reply;
        // Only equality counts; versions are not ordered. A document never written has the default
        // version, which a first write must send back exactly.
        if (version->AsString() != document.m_version)
        {
            reply.Set("conflict", StateObject(document));
            return FakeBackendReply::Json(reply);
        }
        document.m_version = NewVersion();
        document.m_data = data->AsDictionary();
        JsonDictionary accepted;
        accepted.Set("version", document.m_version);
        reply.Set("state", std::move(accepted));
        return FakeBackendReply::Json(reply);
    }
};

FakeUserStateEndpoints::FakeUserStateEndpoints(FakeOrvaneBackend& backend)
    : m_backend(backend), m_state(std::make_shared<State>())
{
    FakeEndpointOptions session;
    session.m_requiresSession = true;
    FakeEndpointOptions open;
    const std::shared_ptr<State> state = m_state;

    backend.Handle("/user/state/load", [state](const FakeBackendCall& call) {
        std::lock_guard lock(state->m_mutex);
        const std::optional<std::int64_t> user = state->UserOf(call);
        if (!user)
            return FakeBackendReply::Error(1000, "Unknown user");
        JsonDictionary reply;
        // operator[] creates a default document on a first load, so a new user gets a state object
        // rather than an error.
        reply.Set("state", State::StateObject(state->m_documents[*user]));
        return FakeBackendReply::Json(reply);
    }, session);
    backend.Handle("/user/state/update", [state](const FakeBackendCall& call) { return state->Write(call); }, session);
    backend.Handle("/user/state/resolve", [state](const FakeBackendCall& call) { return state->Write(call); }, session);

    backend.Handle("/public/user/state/update", [state](const FakeBackendCall& call) {
        std::lock_guard lock(state->m_mutex);
        const std::optional<std::int64_t> user = state->UserOf(call);
        const JsonValue* text = call.m_message.Find("state");
        if (!user || text == nullptr || !text->IsString())
            return FakeBackendReply::Error(1000, "Bad public state");
        state->m_publicStates[*user] = text->AsString();
        return FakeBackendReply::Json(JsonDictionary());
    }, session);
    backend.Handle("/public/user/state/get", [state](const FakeBackendCall& call) {
        std::lock_guard lock(state->m_mutex);
        const JsonValue* users = call.m_message.Find("users");
        if (users == nullptr || !users->IsList())
            return FakeBackendReply::Error(1000, "Bad user list");
        JsonList states;
        // The ids come from the message; the caller's own session is not consulted. Items that are
        // not integers or have no public text are skipped, so users [7, 8] with a text for 7 alone
        // gives one entry.
        for (const JsonValue& id : users->AsList())
        {
            if (!id.IsInteger())
                continue;
            const auto found = state->m_publicStates.find(id.AsInt64());
            if (found == state->m_publicStates.end())
                continue;
            JsonDictionary entry;
            entry.Set("id", found->first);
            entry.Set("state", found->second);
            states.emplace_back(std::move(entry));
        }
        JsonDictionary reply;
        reply.Set("states", std::move(states));
        return FakeBackendReply::Json(reply);
    }, open);

    backend.Handle("/blob/get_new", [state](const FakeBackendCall& call) {
        std::lock_guard lock(state->m_mutex);
        const std::optional<std::int64_t> user = state->UserOf(call);
        const JsonValue* type = call.m_message.Find("type");
        const JsonValue* identity = call.m_message.Find("aws_identity");
        if (!user || type == nullptr || !type->IsString() || identity == nullptr || !identity->IsString())
            return FakeBackendReply::Error(1000, "Bad blob request");
        Blob blob;
        blob.m_type = type->AsString();
        blob.m_id = state->m_nextBlobId++;
        // For identity "abc" and type "replay", the first blob of the fake gets the path
        // "abc/replay/1".
        blob.m_path = identity->AsString() + "/" + blob.m_type + "/" + std::to_string(blob.m_id);
        state->m_blobs[*user].push_back(blob);
        JsonDictionary reply;
        reply.Set("path", blob.m_path);
        reply.Set("id", blob.m_id);
        return FakeBackendReply::Json(reply);
    }, session);
    backend.Handle("/blob/get", [state](const FakeBackendCall& call) {
        std::lock_guard lock(state->m_mutex);
        const std::optional<std::int64_t> user = state->UserOf(call);
        if (!user)
            return FakeBackendReply::Error(1000, "Unknown user");
        const JsonValue* type = call.m_message.Find("type");
        JsonList blobs;
        for (const Blob& blob : state->m_blobs[*user])
        {
            if (type != nullptr && type->IsString() && type->AsString() != blob.m_type)
                continue;
            JsonDictionary entry;
            entry.Set("path", blob.m_path);
            entry.Set("id", blob.m_id);
            blobs.emplace_back(std::move(entry));
        }
        JsonDictionary reply;
        reply.Set("blobs", std::move(blobs));
        return FakeBackendReply::Json(reply);
    }, session);
    backend.Handle("/blob/delete", [state](const FakeBackendCall& call) {
        std::lock_guard lock(state->m_mutex);
        const std::optional<std::int64_t> user = state->UserOf(call);
        const JsonValue* type = call.m_message.Find("type");
        if (!user || type == nullptr || !type->IsString())
            return FakeBackendReply::Error(1000, "Bad blob request");
        // A missing key or a value that is not a list counts as listing nothing, and a non-integer
        // element never matches.
        auto listed = [&call](std::string_view key, std::int32_t id) {
            const JsonValue* ids = call.m_message.Find(key);
            if (ids == nullptr || !ids->IsList())
                return false;
            return std::any_of(ids->AsList().begin(), ids->AsList().end(),
                               [id](const JsonValue& v) { return v.IsInteger() && v.AsInt64() == id; });
        };
        // Presence of the key decides, not its contents: without "ids" every blob of the type is a
        // candidate, but an empty "ids" list deletes none. Exclusion wins over inclusion, so ids
        // [1, 2] with excluded_ids [2] removes blob 1 and keeps blob 2.
        const bool specific = call.m_message.ContainsKey("ids");
        // The empty type stands for every type.
        std::erase_if(state->m_blobs[*user], [&](const Blob& blob) {
            return (type->AsString().empty() || type->AsString() == blob.m_type) &&
                   (!specific || listed("ids", blob.m_id)) && !listed("excluded_ids", blob.m_id);
        });
        return FakeBackendReply::Json(JsonDictionary());
    }, session);
}

FakeUserStateEndpoints::~FakeUserStateEndpoints() { ReleaseHeldWrite(); }

void FakeUserStateEndpoints::AddUser(std::int64_t userId, const std::string& sessionId)
{
    {
        // The session is mapped before the backend accepts it, so an accepted call can find its
        // user. The inner scope drops the mutex before the call into the backend.
        std::lock_guard lock(m_state->m_mutex);
        m_state->m_users[sessionId] = userId;
    }
    m_backend.AddSession(sessionId);
}

FakeUserStateEndpoints::Document FakeUserStateEndpoints::GetDocument(std::int64_t userId) const
{
    std::lock_guard lock(m_state->m_mutex);
    const auto found = m_state->m_documents.find(userId);
    return found != m_state->m_documents.end() ? found->second : Document{};
}

std::string FakeUserStateEndpoints::WriteDocument(std::int64_t userId, JsonDictionary data)
{
    std::lock_guard lock(m_state->m_mutex);
    Document& document = m_state->m_documents[userId];
    // Takes its version from the same counter as client writes, so a client still holding the
    // previous version gets a conflict on its next write.
    document.m_version = m_state->NewVersion();
    document.m_data = std::move(data);
    return document.m_version;
}

void FakeUserStateEndpoints::HoldNextWrite()
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_holdNext = true;
    m_state->m_released = false;
}

bool FakeUserStateEndpoints::HeldWriteWaiting() const
{
    std::lock_guard lock(m_state->m_mutex);
    return m_state->m_holding;
}

void FakeUserStateEndpoints::ReleaseHeldWrite()
{
    std::lock_guard lock(m_state->m_mutex);
    // Also disarms a hold that no write has reached yet. m_released is set only while a write is
    // waiting, so a release with nothing held leaves no flag behind.
    m_state->m_holdNext = false;
    if (m_state->m_holding)
        m_state->m_released = true;
    m_state->m_changed.notify_all();
}

std::optional<std::string> FakeUserStateEndpoints::PublicState(std::int64_t userId) const
{
    std::lock_guard lock(m_state->m_mutex);
    const auto found = m_state->m_publicStates.find(userId);
    return found != m_state->m_publicStates.end() ? std::optional<std::string>(found->second) : std::nullopt;
}

void FakeUserStateEndpoints::SetPublicState(std::int64_t userId, std::string state)
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_publicStates[userId] = std::move(state);
}

std::vector<FakeUserStateEndpoints::Blob> FakeUserStateEndpoints::Blobs(std::int64_t userId) const
{
    std::lock_guard lock(m_state->m_mutex);
    const auto found = m_state->m_blobs.find(userId);
    return found != m_state->m_blobs.end() ? found->second : std::vector<Blob>{};
}

}  // namespace Tarnby::Orvane::Testing
