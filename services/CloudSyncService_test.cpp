/*
 * Tests the cloud sync flow against a fake backend, reading three signs of progress: the waiting
 * flag, the number of state loads and the console text. The fixture raises the flag in advance,
 * each test arranges login and load replies, then starts a sync and pumps the rig until the flag
 * drops. The last test enters through CloudSaveManager instead and checks what is written to the
 * backend.
 */
#include "services/CloudSyncService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "services/testing/ServerManagerRig.h"
#include "storage/SaveManager.h"
#include "storage/SaveTreeBindings.h"
#include "storage/playerstate/UserState.h"
#include "storage/profile/CloudSaveLinks.h"
#include "storage/profile/CloudSaveManager.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using services::testing::ServerManagerRig;
using Tarnby::Orvane::Services::PrivateUserStateService;
using Tarnby::Orvane::Testing::FakeBackendCall;
using Tarnby::Orvane::Testing::FakeBackendReply;

/// The transition manager's waiting-for-cloud-sync flag.
class WaitingFlag : public engine::Behaviour, public ICloudSaveTransitions
{
public:
    void ShowPopup(std::string_view) override {}
    bool IsPopupVisible() const override { return false; }
    void ClosePopup(std::string_view) override {}
    void ChangeToScreen(std::string_view, bool, bool) override {}
    void SetWaitingForCloudSync(bool waiting) override { m_waiting = waiting; }

    bool m_waiting = false;
};

class CloudSyncServiceTest : public ::testing::Test
{
protected:
    CloudSyncServiceTest()
    {
        // The flag starts raised so that a test can see the service lower it, or see that it was
        // left alone.
        m_flag = engine::SceneObject::Create("Transitions")->AddComponent<WaitingFlag>();
        m_flag->m_waiting = true;
    }

    // Brings the rig online with exactly one login done, which is the baseline for the later login
    // counts.
    void LogIn()
    {
        ASSERT_TRUE(m_rig.ConnectBackend());
        ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
        ASSERT_TRUE(m_rig.Settle());
    }

    /// Answers the first `failures` loads of the private user state with an error, later ones with
    /// an empty document after `delay`.
    void ServeLoads(int failures, std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        // The handler holds its own copy of the shared counter, so the count stays valid however
        // long the backend keeps the handler.
        m_rig.Backend().Backend().Handle(
            std::string(PrivateUserStateService::LoadURL),
            [failures, delay, count = m_loads](const FakeBackendCall&) {
                // fetch_add returns the count before this load. With failures = 1 the first load
                // sees 0 < 1 and is refused, while the second sees 1 < 1, which is false, and gets
                // the document.
                if (count->fetch_add(1) < failures)
                    return FakeBackendReply::Error(1000, "load refused");
                JsonDictionary document;
                document.Set("version", std::string());
                document.Set("data", JsonDictionary());
                JsonDictionary body;
                body.Set("state", document);
                FakeBackendReply reply = FakeBackendReply::Json(body);
                reply.m_delay = delay;
                return reply;
            });
    }

    CloudSyncService& Service()
    {
        auto* service = m_rig.Manager().GetService<CloudSyncService>();
        EXPECT_NE(service, nullptr);
        return *service;
    }

    engine::testing::ConsoleCapture m_console;
    ServerManagerRig m_rig;
    WaitingFlag* m_flag = nullptr;
    std::shared_ptr<std::atomic<int>> m_loads = std::make_shared<std::atomic<int>>(0);
};

TEST_F(CloudSyncServiceTest, LocalOnlyCallsBackAndLeavesTheSyncAndTheFlagAlone)
{
    LogIn();
    ServeLoads(0);
    int callbacks = 0;
    // Calls the service directly; a local only request stops after the callback, so neither a load
    // nor a flag change may follow.
    Service().CloudSync(true, [&] { ++callbacks; });
    ASSERT_TRUE(m_rig.Settle());

    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(m_loads->load(), 0);
    EXPECT_TRUE(m_flag->m_waiting);
}

TEST_F(CloudSyncServiceTest, OfflineClearsTheFlagAtOnce)
{
    // One frame runs without LogIn, so the online condition is not met when the sync is requested.
    m_rig.Frame(0.0f);
    ServeLoads(0);
    int callbacks = 0;
    m_rig.Manager().CloudSync(false, [&] { ++callbacks; });

    EXPECT_FALSE(m_flag->m_waiting);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(m_loads->load(), 0);
}

TEST_F(CloudSyncServiceTest, ASuccessfulSyncClearsTheFlagWhenItEnds)
{
    LogIn();
    ServeLoads(0);
    m_rig.Manager().CloudSync(false, {});
    // Still raised right after the call, because the reply only arrives while the rig is pumped.
    EXPECT_TRUE(m_flag->m_waiting);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return !m_flag->m_waiting; }));

    EXPECT_EQ(m_loads->load(), 1);
    EXPECT_TRUE(m_console.Contains("PrivateUserState: Syncronise success!"));
    // The single entry is the login from LogIn; a successful sync must not add another.
    EXPECT_EQ(m_rig.LoginTypes().size(), 1u);
}

TEST_F(CloudSyncServiceTest, AFailedSyncLogsInAgainAndSyncsOnceMoreUnwatched)
{
    LogIn();
    // The delay applies only to the served document, as the refusal returns before it is set. The
    // second load therefore stays out for 400 ms, long enough to see the flag drop ahead of it.
    ServeLoads(1, std::chrono::milliseconds(400));
    m_rig.Manager().CloudSync(false, {});
    ASSERT_TRUE(m_rig.PumpUntil([&] { return !m_flag->m_waiting; }));

    // The flag cleared when the login ended, while the second synchronisation is still out.
    EXPECT_TRUE(m_console.Contains("PrivateUserState: Syncronise failed! - Tryin to re-login"));
    EXPECT_EQ(m_rig.LoginTypes().size(), 2u);
    ASSERT_TRUE(m_rig.Settle());
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_loads->load() == 2; }));
    // Lets the second reply arrive before the console check, otherwise the missing success message
    // would prove nothing.
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_EQ(m_loads->load(), 2);
    EXPECT_FALSE(m_console.Contains("PrivateUserState: Syncronise success!"));
}

TEST_F(CloudSyncServiceTest, AFailedReloginEndsTheWaitWithoutAnotherSync)
{
    LogIn();
    ServeLoads(1);
    // Set after LogIn, so the first login succeeds and only the repeated one is refused.
    m_rig.Backend().Backend().Respond("/user/v1/login", FakeBackendReply::Error(1000, "login refused"));
    m_rig.Manager().CloudSync(false, {});
    ASSERT_TRUE(m_rig.PumpUntil([&] { return !m_flag->m_waiting; }));
    ASSERT_TRUE(m_rig.Settle());

    // Only the refused load was made, since a failed login skips the second synchronisation.
    EXPECT_EQ(m_loads->load(), 1);
}

TEST_F(CloudSyncServiceTest, TheCloudSavePushWritesTheRecordsThroughTheServiceAndEndsTheWait)
{
    LogIn();
    auto* saves = engine::SceneObject::Create("SaveManager")->AddComponent<SaveManager>();
    saves->ObjectsToSave = SaveTreeBindings::MakeDefault();
    auto* state = engine::SceneObject::Create("DataController")->AddComponent<UserState>();
    state->SetUserStateSave(saves->GetSaveRecord<UserStateSave>());
    storage::testing::FakePlayerStateServices tables;
    tables.m_userState = state;
    saves->ReadUserData();
    state->SetGUIDCloudSavesEnabled(true);
    state->SetNUFPathProgress(0, 6);
    auto written = std::make_shared<std::atomic<bool>>(false);
    // Records whether the update carries the "DWK:us" key inside state.data, checking each level's
    // type before descending, and answers with a new version so that the write counts as accepted.
    m_rig.Backend().Backend().Handle("/user/state/update", [written](const FakeBackendCall& call) {
        const JsonValue* sent = call.m_message.Find("state");
        const JsonValue* data = sent && sent->IsDictionary() ? sent->AsDictionary().Find("data") : nullptr;
        *written = data && data->IsDictionary() && data->AsDictionary().ContainsKey("DWK:us");
        JsonDictionary accepted;
        accepted.Set("version", std::string("v1"));
        JsonDictionary reply;
        reply.Set("state", accepted);
        return FakeBackendReply::Json(reply);
    });
    // Undoes the fixture's raised flag, so that finding it raised below shows that
    // CheckForCloudSync did it.
    m_flag->m_waiting = false;

    ASSERT_TRUE(CloudSaveManager::CheckForCloudSync());
    EXPECT_TRUE(m_flag->m_waiting);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return !m_flag->m_waiting; }));

    EXPECT_TRUE(written->load());
    EXPECT_TRUE(m_console.Contains("PrivateUserState: Syncronise success!"));
}

}  // namespace
