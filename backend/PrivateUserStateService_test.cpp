/*
 * Runs the user state service against a fake backend and the app's own key-value store, then
 * checks the outcome from both sides. The fixture signs an account in, seeds the backend or the
 * store, lets a synchronisation run by pumping the rig until the operation completes, and compares
 * callback records, request counts, the three revisions, the stored copy and the backend's
 * document. Tests that need a reply or a change at a chosen moment call the service directly and
 * pump afterwards. The key-value store is reached through static calls, so a simulated restart has
 * to dispose of it before a new service reads it.
 */
#include "backend/PrivateUserStateService.h"

#include <gtest/gtest.h>

#include "backend/OrvaneManager.h"
#include "backend/testing/UserStateTestRig.h"
#include "core/json/Json.h"
#include "engine/crypto/CredentialStore.h"
#include "engine/testing/ConsoleCapture.h"
#include "store/KeyValueStorage.h"

namespace Tarnby::Orvane::Services {
namespace {

using Core::Storage::KeyValueStorage;
using Core::Storage::Value;
using Testing::FakeBackendReply;
using Testing::UserStateTestRig;
using SyncState = PrivateUserStateService::SyncState;
using ResolveChoice = PrivateUserStateService::ResolveChoice;

// The account the rig signs in; the backend documents that tests write or read are looked up under
// the same number, so both sides must use this constant.
constexpr std::int64_t USER = 7;
// A distinctive text, so finding it in a log line or a file means the token itself got there and
// not some chance match.
constexpr const char* TOKEN = "tok-5f1c9e-secret";

// Lets tests compare parsed documents instead of JSON text, so spacing in the literals does not
// matter.
JsonDictionary Doc(std::string_view json) { return JSON::Deserialise(json).AsDictionary(); }

// What one callback received. The documents are held by value because the callback gets
// references, and the service's live document changes with later calls.
struct Finish
{
    bool m_success = false;
    SyncState m_state = SyncState::LocalOnly;
    JsonDictionary m_local;
    std::optional<JsonDictionary> m_server;
};

class PrivateUserStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Signing in comes before the service is fetched, so a test body starts with an account. A
        // failed ASSERT in SetUp makes the test framework skip the body, which would otherwise use
        // a null service.
        ASSERT_NE(m_rig.SignIn(USER, "session-7", TOKEN), nullptr);
        m_service = Manager().GetService<PrivateUserStateService>();
        ASSERT_NE(m_service, nullptr);
    }

    OrvaneManager& Manager() { return m_rig.Rig().Manager(); }
    Testing::FakeUserStateEndpoints& Server() { return m_rig.Endpoints(); }
    std::size_t Calls(std::string_view path) { return m_rig.Rig().Backend().CallCount(path); }
    /// The "state" argument of the latest call to the path.
    JsonDictionary LastState(std::string_view path)
    {
        // Overwritten on each matching call, so the last one wins; with no matching call, or none
        // whose state is an object, the result is an empty dictionary.
        JsonDictionary state;
        for (const auto& call : m_rig.Rig().Backend().Calls())
            if (call.m_path == path && call.m_message.Find("state") && call.m_message.Find("state")->IsDictionary())
                state = call.m_message.Find("state")->AsDictionary();
        return state;
    }

    // Appends and never replaces, so the size of m_finishes shows whether a call finished exactly
    // once. A test that goes on to a second step clears the vector first.
    PrivateUserStateService::SynchroniseFinished Recorder()
    {
        return [this](bool success, SyncState state, const JsonDictionary& local,
                      const std::optional<JsonDictionary>& server) {
            m_finishes.push_back({success, state, local, server});
        };
    }

    // Returns after the reply has been handled. A test that must act while the request is still
    // out calls Synchronise itself and pumps later.
    std::shared_ptr<PrivateUserStateService::SynchroniseOperation> Sync(bool force)
    {
        auto op = m_service->Synchronise(Recorder(), force);
        EXPECT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));
        return op;
    }

    /// A new service over the store as it stands in its file, as after a restart of the app.
    PrivateUserStateService& Restart()
    {
        // Has to come before the new service starts: Start reads the stored copy, and it should
        // see what reached the file rather than what the running store still holds in memory.
        KeyValueStorage::Dispose();
        m_restarted = std::make_shared<PrivateUserStateService>();
        // The manager serves as both the request manager and the service manager. The new service
        // is started by hand and owned by the fixture, so the manager's own instance stays in
        // place beside it.
        m_restarted->Start(Manager(), Manager());
        // From here on the helpers and assertions look at the restarted service, since they go
        // through m_service.
        m_service = m_restarted.get();
        return *m_service;
    }

    // Writes the same three keys the service uses, so a test can start from a stored state no
    // synchronisation produced. `synced` is 1 for a confirmed copy and 0 for one with changes
    // still to be sent. The flush puts the values in the file, which is what Restart reads.
    static void StoreCopy(const std::string& curr, const std::string& version, std::int32_t synced)
    {
        KeyValueStorage::SetValue(PrivateUserStateService::StorageCurrentDataKey, Value(curr));
        KeyValueStorage::SetValue(PrivateUserStateService::StorageCurrentDataVersionKey, Value(version));
        KeyValueStorage::SetValue(PrivateUserStateService::StorageCurrentSyncKey, Value(synced));
        KeyValueStorage::Flush();
    }

    // A key that was never stored reads as an empty text.
    static std::string StoredText(std::string_view key)
    {
        return KeyValueStorage::GetValue(key, Value(std::string())).ToText();
    }
    // 1 when the stored copy is confirmed by the backend, 0 when it holds changes the backend has
    // not accepted.
    static std::int32_t StoredFlag()
    {
        return KeyValueStorage::GetValue(PrivateUserStateService::StorageCurrentSyncKey).ToInt32();
    }
    /// The stored document, read through the credential store.
    static JsonDictionary StoredDocument()
    {
        const std::string stored = StoredText(PrivateUserStateService::StorageCurrentDataKey);
        // Makes each test that reads the stored document also check that it is not kept as plain
        // text.
        EXPECT_TRUE(engine::crypto::CredentialStore::IsProtected(stored));
        engine::crypto::CredentialStore store;
        const std::optional<std::string> text = store.Unprotect(stored);
        // A text that cannot be unprotected becomes an empty document, so a test expecting entries
        // fails on its comparison instead of dereferencing an empty optional.
        return text ? Doc(*text) : JsonDictionary();
    }

    // Order: in memory, on disc, confirmed. From {1, 1, 1} a change gives {2, 1, 1}, sending it
    // stores it as {2, 2, 1}, and an accepted write ends at {2, 2, 2}.
    std::vector<std::int32_t> Revisions() const
    {
        return {m_service->DataRevisionInMemory(), m_service->DataRevisionOnDisc(),
                m_service->DataRevisionConfirmedServer()};
    }

    /// A document adopted from the backend at `version`, all revisions 1.
    void AdoptServerCopy(std::string_view json)
    {
        // Written straight to the backend, as another device would do it; the returned version
        // becomes the base the service's later writes are expected to name.
        m_version1 = Server().WriteDocument(USER, Doc(json));
        // With no pending change this synchronisation is a load, so it adds one call to LoadURL
        // that later counts must include.
        Sync(false);
        ASSERT_EQ(m_service->CurrentSyncState(), SyncState::UpToDate);
        ASSERT_EQ(Revisions(), (std::vector<std::int32_t>{1, 1, 1}));
        // Drops the record of the load above, so the calling test counts its own finishes from
        // zero.
        m_finishes.clear();
    }

    // Declared first, so it captures output from before the rig is built until after the rig is
    // destroyed.
    engine::testing::ConsoleCapture m_console;
    // Outlives the rig, whose transport may still call it back while shutting down.
    std::shared_ptr<PrivateUserStateService> m_restarted;
    UserStateTestRig m_rig;
    // Not owned: points at the manager's instance until Restart aims it at m_restarted.
    PrivateUserStateService* m_service = nullptr;
    std::vector<Finish> m_finishes;
    // The backend version adopted by AdoptServerCopy, which is the base of the local document
    // until a later write or adoption replaces it.
    std::string m_version1;
};

TEST_F(PrivateUserStateTest, FreshInstallLoadsAndAdoptsTheBackendCopy)
{
    EXPECT_TRUE(m_service->IsLocalUserStateEmpty());
    EXPECT_EQ(m_service->LocalDataKey(), "");
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(m_service->CurrentSyncState(), SyncState::LocalOnly);
    // Placed on the backend after the service has started, so the service can learn of it only
    // through the load below.
    const std::string version = Server().WriteDocument(USER, Doc(R"({"DWK:us":"us-text","DWK:new":1})"));

    auto op = Sync(false);

    // The two counts show which way the synchronisation went: at {0, 0, 0} nothing waits to be
    // sent, so it loads and does not write.
    EXPECT_EQ(Calls(PrivateUserStateService::LoadURL), 1u);
    EXPECT_EQ(Calls(PrivateUserStateService::UpdateURL), 0u);
    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_TRUE(m_finishes[0].m_success);
    EXPECT_EQ(m_finishes[0].m_state, SyncState::UpToDate);
    EXPECT_TRUE(op->IsSuccessful());
    EXPECT_TRUE(op->Data().Success);
    EXPECT_EQ(op->Data().SyncState, SyncState::UpToDate);
    EXPECT_EQ(op->Data().LocalData, Doc(R"({"DWK:us":"us-text","DWK:new":1})"));

    EXPECT_EQ(m_service->LocalDataKey(), version);
    EXPECT_EQ(m_service->GetUserStateData("DWK:us"), JsonValue("us-text"));
    EXPECT_EQ(m_service->GetUserStateData("DWK:missing"), std::nullopt);
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{1, 1, 1}));
    EXPECT_EQ(StoredText(PrivateUserStateService::StorageCurrentDataVersionKey), version);
    // Adoption leaves a confirmed copy on disc, not just in memory, so a restart has nothing to
    // send.
    EXPECT_EQ(StoredFlag(), 1);
    EXPECT_EQ(StoredDocument(), m_service->LocalData());
}

TEST_F(PrivateUserStateTest, WriteIsAcceptedAndReadBackAfterARestart)
{
    m_service->SetUserStateData("DWK:us", "us-1");
    // The first change lifts the memory revision above the disc revision, 0 to 1. It is already
    // above for the second change, so the number stays at 1.
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{1, 0, 0}));
    m_service->SetUserStateData("DWK:up", "up-1");
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{1, 0, 0})) << "a second change before storing raises nothing";

    auto op = Sync(false);

    // A pending change turns an unforced synchronisation into a write, with no load before it.
    EXPECT_EQ(Calls(PrivateUserStateService::LoadURL), 0u);
    ASSERT_EQ(Calls(PrivateUserStateService::UpdateURL), 1u);
    // The message carries the base version and the whole document, both keys together, not just
    // the latest change.
    EXPECT_EQ(LastState(PrivateUserStateService::UpdateURL), Doc(R"({"version":"","data":{"DWK:us":"us-1","DWK:up":"up-1"}})"));
    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_TRUE(m_finishes[0].m_success);
    EXPECT_TRUE(op->IsSuccessful());
    EXPECT_EQ(m_service->CurrentSyncState(), SyncState::UpToDate);
    const auto document = Server().GetDocument(USER);
    EXPECT_EQ(m_service->LocalDataKey(), document.m_version);
    EXPECT_EQ(document.m_data, m_service->LocalData());
    // Storing and confirming bring the other two revisions up to the memory revision, which does
    // not move: {1, 0, 0} becomes {1, 1, 1}.
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{1, 1, 1}));
    EXPECT_EQ(StoredFlag(), 1);

    // A confirmed stored copy restarts at 0/0/0; the first load adopts the backend's copy, here
    // changed meanwhile by another device, even though the local document has entries.
    Restart();
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_EQ(m_service->LocalDataKey(), document.m_version);
    EXPECT_EQ(m_service->LocalData(), document.m_data);
    // Moves the backend to a version the restarted service does not know, while its own copy has
    // no pending change and so nothing that could be lost.
    const std::string newer = Server().WriteDocument(USER, Doc(R"({"DWK:us":"us-2"})"));
    m_finishes.clear();

    Sync(false);

    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_TRUE(m_finishes[0].m_success);
    EXPECT_EQ(m_service->CurrentSyncState(), SyncState::UpToDate);
    EXPECT_EQ(m_service->LocalDataKey(), newer);
    EXPECT_EQ(m_service->GetUserStateData("DWK:us"), JsonValue("us-2"));
    EXPECT_EQ(StoredDocument(), Doc(R"({"DWK:us":"us-2"})"));
}

TEST_F(PrivateUserStateTest, UnchangedDocumentLoadsAndStaysUpToDate)
{
    AdoptServerCopy(R"({"DWK:us":"a"})");
    Sync(false);
    // Two loads: the first was made by AdoptServerCopy, the second by the call above. The version
    // is the same both times, so there is nothing to adopt.
    EXPECT_EQ(Calls(PrivateUserStateService::LoadURL), 2u);
    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_TRUE(m_finishes[0].m_success);
    EXPECT_EQ(m_service->CurrentSyncState(), SyncState::UpToDate);
    EXPECT_EQ(m_service->LocalDataKey(), m_version1);
}

TEST_F(PrivateUserStateTest, ForcedSynchroniseDropsPendingChangesAndAdoptsTheBackendCopy)
{
    AdoptServerCopy(R"({"DWK:us":"server"})");
    m_service->SetUserStateData("DWK:us", "pending");

    auto op = Sync(true);

    // Unforced, the pending change at {2, 1, 1} would have been written. Forcing loads instead and
    // leaves the backend's document untouched.
    EXPECT_EQ(Calls(PrivateUserStateService::UpdateURL), 0u);
    EXPECT_TRUE(op->Data().Success);
    EXPECT_EQ(m_service->GetUserStateData("DWK:us"), JsonValue("server"));
    // Back to 1 and not on to 2 or 3: a forced adoption drops the pending revision and numbers the
    // document as a first adoption does.
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{1, 1, 1}));
}

// One raw load reply and the outcome expected from a forced load that receives it. m_name becomes
// part of the test name, so it must be unique and made of letters and digits.
struct ForcedLoadCase
{
    const char* m_name;
    std::string m_reply;
    bool m_success;
    SyncState m_state;
};

// Adds the parameter interface to the existing fixture. Deriving from TestWithParam instead would
// bring in a second ::testing::Test base.
class PrivateUserStateForcedLoadTest : public PrivateUserStateTest,
                                       public ::testing::WithParamInterface<ForcedLoadCase>
{
};

// A forced load that brings no backend copy must not cost the document: the next write sends it
// whole, on its own base, and the stored copy keeps it throughout.
TEST_P(PrivateUserStateForcedLoadTest, LoadWithoutACopyKeepsTheDocumentForTheNextWrite)
{
    const ForcedLoadCase& c = GetParam();
    AdoptServerCopy(R"({"DWK:us":"server","DWK:up":"profile"})");
    m_service->SetUserStateData("DWK:us", "pending");
    // A copy, because LocalData returns a reference to the live document and the comparisons below
    // would otherwise compare it with itself.
    const JsonDictionary local = m_service->LocalData();
    // Set after AdoptServerCopy, whose own load needs the endpoint's normal answer.
    m_rig.Rig().Backend().Respond(std::string(PrivateUserStateService::LoadURL), FakeBackendReply::Raw(c.m_reply));

    auto op = Sync(true);

    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_EQ(m_finishes[0].m_success, c.m_success);
    EXPECT_EQ(m_service->CurrentSyncState(), c.m_state);
    EXPECT_EQ(op->Data().Success, c.m_success);
    EXPECT_EQ(op->Data().LocalData, local);
    EXPECT_EQ(m_service->LocalData(), local);
    EXPECT_EQ(m_service->LocalDataKey(), m_version1);
    // Still {2, 1, 1}: the change stays pending, which is what makes the next unforced
    // synchronisation a write.
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{2, 1, 1}));
    // The pending change has lived in memory only, so the store still holds the text adopted at
    // the start.
    EXPECT_EQ(StoredDocument(), Doc(R"({"DWK:us":"server","DWK:up":"profile"})"));
    EXPECT_EQ(Server().GetDocument(USER).m_data, Doc(R"({"DWK:us":"server","DWK:up":"profile"})"));

    m_finishes.clear();
    Sync(false);

    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_TRUE(m_finishes[0].m_success);
    // The write names the version adopted before the forced load. Had that load cleared or altered
    // the base version, the backend would have treated the write as stale.
    EXPECT_EQ(LastState(PrivateUserStateService::UpdateURL).Find("version")->AsString(), m_version1);
    EXPECT_EQ(Server().GetDocument(USER).m_data, local);
    EXPECT_EQ(StoredDocument(), local);
    EXPECT_TRUE(m_service->AllDataRevisionsSynced());
}

// An error or a reply with no state fails the load and drops the sync state from UpToDate to
// LocalOnly. A state object without version or data counts as a successful load of nothing;
// unforced, the same reply against local entries is a conflict, as the read cases further down
// show.
INSTANTIATE_TEST_SUITE_P(
    Replies, PrivateUserStateForcedLoadTest,
    ::testing::Values(ForcedLoadCase{"BackendError", R"({"error":{"code":1000,"message":"no"}})", false,
                                     SyncState::LocalOnly},
                      ForcedLoadCase{"NoState", "{}", false, SyncState::LocalOnly},
                      ForcedLoadCase{"StateWithoutACopy", R"({"state":{}})", true, SyncState::UpToDate}),
    [](const ::testing::TestParamInfo<ForcedLoadCase>& info) { return std::string(info.param.m_name); });

// Both requests are out together. The write takes its content from the document as it stands when
// it is sent, so a forced load that emptied the document early would make this write erase the
// backend's copy.
TEST_F(PrivateUserStateTest, WriteSentWhileAForcedLoadIsOutCarriesTheWholeDocument)
{
    AdoptServerCopy(R"({"DWK:us":"server","DWK:up":"profile"})");
    m_service->SetUserStateData("DWK:us", "pending");
    const JsonDictionary local = m_service->LocalData();

    auto load = m_service->Synchronise(Recorder(), true);
    EXPECT_EQ(m_service->LocalData(), local) << "nothing is emptied while the load is out";
    // The change is still pending at {2, 1, 1}, so this unforced call becomes a write although a
    // load is already out.
    auto write = m_service->Synchronise(Recorder(), false);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return load->IsComplete() && write->IsComplete(); }));

    EXPECT_EQ(LastState(PrivateUserStateService::UpdateURL),
              JsonDictionary::FromDistinctEntries({{"version", JsonValue(m_version1)}, {"data", JsonValue(local)}}));
    EXPECT_EQ(Server().GetDocument(USER).m_data, local);
}

TEST_F(PrivateUserStateTest, ChangeMadeDuringAForcedLoadIsNotDroppedByIt)
{
    AdoptServerCopy(R"({"DWK:us":"base"})");

    auto op = m_service->Synchronise(Recorder(), true);
    // Comes after the request was sent and before its reply is handled. The change count then
    // differs from the one at sending, so the reply is treated as that of an unforced load and
    // does not replace the document.
    m_service->SetUserStateData("DWK:us", "made meanwhile");
    ASSERT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));

    // The backend still holds the version the document is based on.
    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_TRUE(m_finishes[0].m_success);
    EXPECT_EQ(m_service->CurrentSyncState(), SyncState::UpToDate);
    EXPECT_EQ(m_service->GetUserStateData("DWK:us"), JsonValue("made meanwhile"));
    EXPECT_FALSE(m_service->AllDataRevisionsSynced()) << "the change is still to be written";
}

TEST_F(PrivateUserStateTest, ServerResolutionWithoutABackendCopyKeepsTheLocalDocument)
{
    AdoptServerCopy(R"({"DWK:us":"base","DWK:up":"profile"})");
    m_service->SetUserStateData("DWK:us", "local");
    // This write is accepted, so no conflict is open and the service holds no backend copy when
    // Resolve is called.
    Sync(false);
    const JsonDictionary local = m_service->LocalData();
    const std::string version = m_service->LocalDataKey();
    const std::vector<std::int32_t> revisions = Revisions();
    ASSERT_FALSE(m_service->ServerData().has_value());
    m_finishes.clear();

    auto resolved = m_service->Resolve(ResolveChoice::Server, Recorder());

    // Checked without pumping: choosing the server's side needs no request, so the operation is
    // already complete on return.
    ASSERT_TRUE(resolved->IsComplete());
    EXPECT_FALSE(resolved->Data().Success);
    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_FALSE(m_finishes[0].m_success);
    // The refused resolution moves the state from UpToDate to LocalOnly, while the document, its
    // version, the revisions and the stored copy stay as they were.
    EXPECT_EQ(m_service->CurrentSyncState(), SyncState::LocalOnly);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "no backend copy is held"));
    EXPECT_EQ(m_service->LocalData(), local);
    EXPECT_EQ(m_service->LocalDataKey(), version);
    EXPECT_EQ(Revisions(), revisions);
    EXPECT_EQ(StoredDocument(), local);
    EXPECT_EQ(StoredText(PrivateUserStateService::StorageCurrentDataVersionKey), version);
}

TEST_F(PrivateUserStateTest, FullNetworkLogShowsNoTokenOfTheProfileText)
{
    // The profile travels as one JSON text inside the document, token and all.
    const std::string profile = std::string(R"({"auth_type":"facebook","token":")") + TOKEN +
                                R"(","methods":[{"session_id":")" + TOKEN + R"(-sid"}]})";
    Manager().SetLogLevel(NetworkLogLevel::Full);
    m_rig.Rig().Frame(0.0f);  // the level reaches the transport with the next frame
    m_service->SetUserStateData("DWK:up", profile);
    Sync(false);
    // The write above puts the profile in a logged request; this forced load brings it back in a
    // logged response, so both directions are covered.
    Sync(true);
    ASSERT_EQ(m_service->GetUserStateData("DWK:up"), JsonValue(profile));

    EXPECT_TRUE(m_console.Contains("JSON Request: "));
    EXPECT_TRUE(m_console.Contains("JSON Response: "));
    // Inside the document the profile is a JSON text, so its quotes are logged with backslashes.
    // The masking has to recognise the token member in that escaped form and leave its neighbours
    // readable.
    EXPECT_TRUE(m_console.Contains(R"(\"auth_type\":\"facebook\",\"token\":\"****\")"));
    // The session id in the profile contains the token as well, so this search also fails if that
    // member is logged unmasked.
    for (const auto& line : m_console.Lines())
        EXPECT_EQ(line.m_message.find(TOKEN), std::string::npos) << line.m_message;
}

TEST_F(PrivateUserStateTest, ServerChangeMeetsALocalWriteAsAConflictAndClientResolutionOverwritesIt)
{
    AdoptServerCopy(R"({"DWK:us":"base"})");
    // Moves the backend past m_version1, the version the local document is still based on, so the
    // write below is refused as stale.
    const std::string other = Server().WriteDocument(USER, Doc(R"({"DWK:us":"other device"})"));
    m_service->SetUserStateData("DWK:us", "this device");

    auto op = Sync(false);

    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_FALSE(m_finishes[0].m_success);
    EXPECT_EQ(m_finishes[0].m_state, SyncState::ConflictedServer);
    EXPECT_TRUE(op->IsSuccessful()) << "the write's operation is bound to no request";
    EXPECT_FALSE(op->Data().Success);
    ASSERT_TRUE(m_service->ServerData().has_value());
    EXPECT_EQ(*m_service->ServerData(), Doc(R"({"DWK:us":"other device"})"));
    EXPECT_EQ(m_service->GetUserStateData("DWK:us"), JsonValue("this device"));
    // A refused write leaves the local base version alone. The backend's newer version is held
    // apart, beside its document, until the conflict is resolved.
    EXPECT_EQ(m_service->LocalDataKey(), m_version1);

    m_finishes.clear();
    auto resolved = m_service->Resolve(ResolveChoice::Client, Recorder());
    ASSERT_TRUE(m_rig.PumpUntil([&] { return resolved->IsComplete(); }));

    ASSERT_EQ(Calls(PrivateUserStateService::ResolveURL), 1u);
    // The resolving write names the held backend version and not the local base; with m_version1
    // it would be as stale as the write that was just refused.
    EXPECT_EQ(LastState(PrivateUserStateService::ResolveURL).Find("version")->AsString(), other);
    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_TRUE(m_finishes[0].m_success);
    EXPECT_EQ(m_service->CurrentSyncState(), SyncState::UpToDate);
    EXPECT_EQ(Server().GetDocument(USER).m_data, Doc(R"({"DWK:us":"this device"})"));
    EXPECT_EQ(m_service->LocalDataKey(), Server().GetDocument(USER).m_version);
    EXPECT_TRUE(m_service->AllDataRevisionsSynced());
}

TEST_F(PrivateUserStateTest, ServerChangeDuringALoadIsAReadConflictAndServerResolutionAdoptsIt)
{
    AdoptServerCopy(R"({"DWK:us":"base"})");
    const std::string other = Server().WriteDocument(USER, Doc(R"({"DWK:us":"other device"})"));

    // Called directly instead of through Sync, because the local change below has to fall between
    // sending the load and handling its reply.
    auto op = m_service->Synchronise(Recorder(), false);
    // Changed before the reply is handled: the copy is no longer all synced, so no auto-accept.
    m_service->SetUserStateData("DWK:us", "this device");
    ASSERT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));

    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_FALSE(m_finishes[0].m_success);
    // ConflictedLocal marks a conflict found by a load; the same clash found by a write is
    // reported as ConflictedServer.
    EXPECT_EQ(m_finishes[0].m_state, SyncState::ConflictedLocal);
    ASSERT_TRUE(m_finishes[0].m_server.has_value());
    EXPECT_EQ(*m_finishes[0].m_server, Doc(R"({"DWK:us":"other device"})"));
    EXPECT_TRUE(op->IsSuccessful()) << "the load's operation is bound to its request, which succeeded";
    EXPECT_FALSE(op->Data().Success);

    m_finishes.clear();
    auto resolved = m_service->Resolve(ResolveChoice::Server, Recorder());

    ASSERT_TRUE(resolved->IsComplete());
    EXPECT_TRUE(resolved->IsSuccessful());
    EXPECT_TRUE(resolved->Data().Success);
    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_EQ(m_service->CurrentSyncState(), SyncState::UpToDate);
    EXPECT_EQ(m_service->LocalDataKey(), other);
    EXPECT_EQ(m_service->GetUserStateData("DWK:us"), JsonValue("other device"));
    // The held copy is released once adopted, so a second choice of the server's side would find
    // nothing to adopt.
    EXPECT_FALSE(m_service->ServerData().has_value());
    EXPECT_EQ(StoredDocument(), Doc(R"({"DWK:us":"other device"})"));
    EXPECT_EQ(StoredText(PrivateUserStateService::StorageCurrentDataVersionKey), other);
    EXPECT_EQ(StoredFlag(), 1);
    // The change during the load gave {2, 1, 1}. Adopting the backend's copy brings disc and
    // confirmed up to 2, without starting again from 1 as a forced load does.
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{2, 2, 2}));
    // The backend already has the chosen document, so settling on it sends nothing.
    EXPECT_EQ(Calls(PrivateUserStateService::ResolveURL), 0u);
}

TEST_F(PrivateUserStateTest, OvertakenWriteStillCallsBackAndChangesNothing)
{
    AdoptServerCopy(R"({"DWK:us":"base"})");
    m_service->SetUserStateData("DWK:us", "first");
    // Keeps the first write waiting at the backend, so that a later write can be confirmed ahead
    // of it.
    Server().HoldNextWrite();
    // A separate record for the first write, so m_finishes counts the second one alone and shows
    // at the end that it was not called again.
    std::vector<Finish> first;
    auto firstOp = m_service->Synchronise(
        [&](bool success, SyncState state, const JsonDictionary& local, const std::optional<JsonDictionary>& server) {
            first.push_back({success, state, local, server});
        },
        false);
    // The first write must have reached the backend before the second is sent; otherwise the
    // second one would be the write that is held.
    ASSERT_TRUE(m_rig.PumpUntil([&] { return Server().HeldWriteWaiting(); }));

    m_service->SetUserStateData("DWK:us", "second");
    auto secondOp = Sync(false);
    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_TRUE(m_finishes[0].m_success);
    const std::string confirmed = m_service->LocalDataKey();
    // The first change gives {2, 1, 1} and is stored as revision 2; the second raises memory to 3,
    // and its confirmed write ends at {3, 3, 3}.
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{3, 3, 3}));

    // The first write now reaches the backend, which refuses its stale base.
    Server().ReleaseHeldWrite();
    ASSERT_TRUE(m_rig.PumpUntil([&] { return firstOp->IsComplete(); }));

    ASSERT_EQ(first.size(), 1u);
    // The late refusal belongs to revision 2 while 3 is already confirmed, so it reports success
    // and opens no conflict. Treating it as a conflict would hold a backend copy that is in fact
    // this device's own newer document.
    EXPECT_TRUE(first[0].m_success);
    EXPECT_EQ(first[0].m_state, SyncState::UpToDate);
    EXPECT_TRUE(firstOp->Data().Success);
    EXPECT_EQ(m_service->CurrentSyncState(), SyncState::UpToDate);
    EXPECT_EQ(m_service->LocalDataKey(), confirmed);
    EXPECT_FALSE(m_service->ServerData().has_value());
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{3, 3, 3}));
    EXPECT_EQ(Server().GetDocument(USER).m_data, Doc(R"({"DWK:us":"second"})"));
    EXPECT_EQ(m_finishes.size(), 1u);
}

TEST_F(PrivateUserStateTest, ChangeDuringAWriteIsStoredUnconfirmedAndWrittenNext)
{
    AdoptServerCopy(R"({"DWK:us":"base"})");
    m_service->SetUserStateData("DWK:us", "sent");
    auto op = m_service->Synchronise(Recorder(), false);
    // Made after the message was built, so the backend receives "sent" while the local document
    // already says "later".
    m_service->SetUserStateData("DWK:us", "later");
    ASSERT_TRUE(m_rig.PumpUntil([&] { return op->IsComplete(); }));

    EXPECT_TRUE(m_finishes.at(0).m_success);
    // Sending used revision 2 and the later change raised memory to 3. The reply confirms just the
    // revision that was sent, and the newer document is stored as 3.
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{3, 3, 2}));
    // The stored copy is newer than what the backend accepted, so it must be marked unconfirmed; a
    // restart at this point would otherwise not send the change.
    EXPECT_EQ(StoredFlag(), 0);
    EXPECT_EQ(StoredDocument(), Doc(R"({"DWK:us":"later"})"));
    EXPECT_EQ(Server().GetDocument(USER).m_data, Doc(R"({"DWK:us":"sent"})"));

    Sync(false);
    EXPECT_EQ(Calls(PrivateUserStateService::UpdateURL), 2u);
    EXPECT_EQ(Server().GetDocument(USER).m_data, Doc(R"({"DWK:us":"later"})"));
    EXPECT_TRUE(m_service->AllDataRevisionsSynced());
    EXPECT_EQ(StoredFlag(), 1);
}

TEST_F(PrivateUserStateTest, UnconfirmedStoredCopyIsWrittenAtTheNextSynchronise)
{
    engine::crypto::CredentialStore store;
    // The test looks at what is sent for this version, not at how the backend answers it.
    StoreCopy(*store.Protect(R"({"DWK:us":"kept"})"), "v9", 0);
    Restart();
    // The stored flag 0 is turned into revisions with confirmed one behind, so the first
    // synchronisation writes. A flag of 1 would give {0, 0, 0} and a load.
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{1, 1, 0}));
    EXPECT_EQ(m_service->GetUserStateData("DWK:us"), JsonValue("kept"));

    Sync(false);

    EXPECT_EQ(Calls(PrivateUserStateService::LoadURL), 0u);
    ASSERT_EQ(Calls(PrivateUserStateService::UpdateURL), 1u);
    EXPECT_EQ(LastState(PrivateUserStateService::UpdateURL), Doc(R"({"version":"v9","data":{"DWK:us":"kept"}})"));
}

TEST_F(PrivateUserStateTest, StoredTextThatIsNoObjectLeavesAnEmptyDocument)
{
    // An array cut off in the middle, so it neither parses nor is an object.
    StoreCopy("[1,2", "v3", 1);
    Restart();
    EXPECT_TRUE(m_service->IsLocalUserStateEmpty());
    // The version is read independently of the document, so a broken text does not lose it. With
    // the flag at 1 nothing is pending, and the empty document is not sent over the backend's
    // copy.
    EXPECT_EQ(m_service->LocalDataKey(), "v3");
    EXPECT_EQ(Revisions(), (std::vector<std::int32_t>{0, 0, 0}));
}

// One raw reply to an unforced load. m_localEmpty both chooses whether the test starts with a
// local entry and says whether the document must be empty afterwards, so a reply may neither add
// nor remove entries.
struct ReadCase
{
    const char* m_name;
    std::string m_reply;
    bool m_localEmpty;
    bool m_success;
    SyncState m_state;
};

class PrivateUserStateReadTest : public PrivateUserStateTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(PrivateUserStateReadTest, ReplyWithoutAUsableCopyFinishesOnce)
{
    const ReadCase& c = GetParam();
    if (!c.m_localEmpty)
    {
        m_service->SetUserStateData("DWK:us", "local");
        // Marks the entry as confirmed without a request. Left pending, it would turn the
        // synchronisation below into a write and the prepared load reply would never be used.
        m_service->ForceLocalWriteWithConfirmedSync();
        ASSERT_TRUE(m_service->AllDataRevisionsSynced());
    }
    m_rig.Rig().Backend().Respond(std::string(PrivateUserStateService::LoadURL), FakeBackendReply::Raw(c.m_reply));

    auto op = Sync(false);

    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_EQ(m_finishes[0].m_success, c.m_success);
    EXPECT_EQ(m_service->CurrentSyncState(), c.m_state);
    EXPECT_EQ(op->Data().Success, c.m_success);
    EXPECT_EQ(m_service->IsLocalUserStateEmpty(), c.m_localEmpty);
}

// Replies with an error, or with no state object, fail and leave LocalOnly. A state object that
// offers no usable copy conflicts with a document that has entries, since the two sides differ;
// against an empty document there is nothing to disagree about, so it succeeds.
INSTANTIATE_TEST_SUITE_P(
    Replies, PrivateUserStateReadTest,
    ::testing::Values(ReadCase{"NoState", "{}", false, false, SyncState::LocalOnly},
                      ReadCase{"BackendError", R"({"error":{"code":1000,"message":"no"}})", false, false,
                               SyncState::LocalOnly},
                      ReadCase{"StateNotAnObject", R"({"state":"v1"})", false, false, SyncState::LocalOnly},
                      ReadCase{"EmptyStateWithLocalEntries", R"({"state":{}})", false, false,
                               SyncState::ConflictedLocal},
                      ReadCase{"VersionNotText", R"({"state":{"version":5,"data":{}}})", false, false,
                               SyncState::ConflictedLocal},
                      ReadCase{"NoDataWithEmptyDocument", R"({"state":{"version":"v1"}})", true, true,
                               SyncState::UpToDate}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.m_name); });

// The error is decided before the conflict member is looked at. Otherwise the empty document in
// this reply would be held as the backend's copy and offered for a resolution.
TEST_F(PrivateUserStateTest, WriteRefusedWithABackendErrorIsAFailedWriteEvenWithAConflictMember)
{
    m_rig.Rig().Backend().Respond(
        std::string(PrivateUserStateService::UpdateURL),
        FakeBackendReply::Raw(R"({"error":{"code":30001,"message":"conflicted"},"conflict":{"version":"x","data":{}}})"));
    m_service->SetUserStateData("DWK:us", "local");

    Sync(false);

    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_FALSE(m_finishes[0].m_success);
    EXPECT_EQ(m_service->CurrentSyncState(), SyncState::LocalOnly);
    EXPECT_FALSE(m_service->ServerData().has_value());
    EXPECT_FALSE(m_service->AllDataRevisionsSynced()) << "the next synchronisation sends it again";
}

TEST_F(PrivateUserStateTest, WriteReplyWithNeitherVersionNorConflictIsAFailedWrite)
{
    // A reply can arrive without an error and still confirm nothing: an accepted write is
    // recognised by the new version it returns.
    m_rig.Rig().Backend().Respond(std::string(PrivateUserStateService::UpdateURL), FakeBackendReply::Raw("{}"));
    m_service->SetUserStateData("DWK:us", "local");

    Sync(false);

    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_FALSE(m_finishes[0].m_success);
    EXPECT_EQ(m_service->CurrentSyncState(), SyncState::LocalOnly);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "neither a new version nor a conflict"));
}

TEST_F(PrivateUserStateTest, ConflictWithAnEmptyDocumentIsHeldAndResolvedOnItsVersion)
{
    m_rig.Rig().Backend().Respond(std::string(PrivateUserStateService::UpdateURL),
                                  FakeBackendReply::Raw(R"({"conflict":{"version":"x","data":{}}})"));
    m_service->SetUserStateData("DWK:us", "local");

    Sync(false);

    ASSERT_EQ(m_finishes.size(), 1u);
    EXPECT_FALSE(m_finishes[0].m_success);
    EXPECT_EQ(m_service->CurrentSyncState(), SyncState::ConflictedServer);
    // An empty backend document still counts as held. The optional tells it apart from no copy at
    // all, so test for a value and not for entries.
    ASSERT_TRUE(m_service->ServerData().has_value());
    EXPECT_TRUE(m_service->ServerData()->Empty());

    m_rig.Rig().Backend().Respond(std::string(PrivateUserStateService::ResolveURL),
                                  FakeBackendReply::Raw(R"({"state":{"version":"y"}})"));
    // Called without a callback, so the operation alone reports the result.
    auto resolved = m_service->Resolve(ResolveChoice::Client);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return resolved->IsComplete(); }));
    // The base is "x", taken from the conflict reply, even though the document that came with it
    // was empty.
    EXPECT_EQ(LastState(PrivateUserStateService::ResolveURL), Doc(R"({"version":"x","data":{"DWK:us":"local"}})"));
    EXPECT_TRUE(resolved->Data().Success);
    // The version in the reply becomes the new local base, so the next write will name "y".
    EXPECT_EQ(m_service->LocalDataKey(), "y");
}

TEST_F(PrivateUserStateTest, StoredCopyIsProtectedSoTheStoreFileHoldsNoSignInToken)
{
    // After a login the profile, which carries the sign-in token, comes down with the backend's copy
    // and goes up again with the next write.
    const std::string profile = std::string(R"({"auth_type":"facebook","auth_token":")") + TOKEN + R"("})";
    Server().WriteDocument(USER, JsonDictionary::FromDistinctEntries({{"DWK:up", JsonValue(profile)}}));
    Sync(true);
    ASSERT_EQ(m_service->GetUserStateData("DWK:up"), JsonValue(profile));
    // A second token-bearing text, this time set locally, so the store is checked for content that
    // came from the backend and content made on the device.
    m_service->SetUserStateData("DWK:us", std::string("{\"token\":\"") + TOKEN + "-2\"}");
    Sync(false);
    ASSERT_TRUE(m_service->AllDataRevisionsSynced());

    EXPECT_TRUE(engine::crypto::CredentialStore::IsProtected(StoredText(PrivateUserStateService::StorageCurrentDataKey)));
    EXPECT_EQ(m_rig.StoreFileBytes().find(TOKEN), std::string::npos);
    // Pausing the app compacts the store, which leaves a recovery copy beside the main file; the
    // search that follows covers those files too.
    KeyValueStorage::ApplicationPaused(true);
    EXPECT_EQ(m_rig.FilesHolding(TOKEN), std::vector<std::string>{}) << "no file of the app holds it";
    EXPECT_FALSE(m_console.Contains(TOKEN));

    // The stored copy reads back after a restart.
    Restart();
    EXPECT_EQ(m_service->GetUserStateData("DWK:up"), JsonValue(profile));
}

TEST_F(PrivateUserStateTest, PlainStoredCopyOfAnEarlierBuildIsReadAndKeptProtected)
{
    const std::string plain = std::string(R"({"DWK:up":"{\"auth_token\":\")") + TOKEN + R"(\"}"})";
    StoreCopy(plain, "v4", 1);
    // Confirms that the search can find the token in the file at all, so the searches for its
    // absence below prove something.
    ASSERT_NE(m_rig.StoreFileBytes().find(TOKEN), std::string::npos) << "the file shows a plain token";

    Restart();

    EXPECT_EQ(m_service->LocalData(), Doc(plain));
    EXPECT_EQ(m_service->LocalDataKey(), "v4");
    // No synchronisation has run since the restart, so it was reading the plain copy at start that
    // stored it again in protected form.
    EXPECT_EQ(StoredDocument(), Doc(plain));
    // The next compaction drops the plain record from the main file; the recovery copy it leaves
    // is the old file, replaced in turn by the compaction after.
    KeyValueStorage::ApplicationPaused(true);
    EXPECT_EQ(m_rig.StoreFileBytes().find(TOKEN), std::string::npos);
    KeyValueStorage::ApplicationPaused(true);
    EXPECT_EQ(m_rig.FilesHolding(TOKEN), std::vector<std::string>{});
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
