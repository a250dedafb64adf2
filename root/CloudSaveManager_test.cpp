/*
 * Checks how the game settles a difference between the save on the device and the one in the
 * cloud: when a conflict is seen, when its popup opens, what each choice restores or pushes, and
 * when a push is allowed at all. The fixture gives the device fixed figures, and a test pulls a
 * cloud document that differs from them, signs in and runs the rig until the popup stands. Clicks
 * then go through the rig's driver. The backend finishes its work in Settle, so a test settles it
 * before reading what a push left there.
 */
#include "storage/profile/CloudSaveManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/crypto/CredentialStore.h"
#include "engine/Engine.h"
#include "store/KeyValueStorage.h"
#include "storage/SaveTreeBindings.h"
#include "storage/playerstate/UserStateSave.h"
#include "app/testing/CloudSaveTestRig.h"
#include "root/SaveTreeRegistration.h"
#include "storage/profile/CloudConflictChecker.h"
#include "storage/profile/ResolveConflictLuaFunctions.h"
#include "storage/profile/UiConflictPopup.h"
#include "match/CardGameSpeedSave.h"

namespace {

using storage::testing::CloudSaveTestRig;
using storage::testing::ProfileTestRig;
using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;

// Device: cash 10001, 20 gold, 3 matches.
void ShapeDevice(UserState& state)
{
    // The cloud saves in the tests are measured against these figures; most use cash 10000, just
    // one less, which is already a conflict.
    state.SetCash(10001);
    state.SetPremiumCurrency(20);
    state.SetTeamMatchesPlayed(3);
}

// A cloud save with the given cash, the device's gold and matches, a changed fame and speed, cloud
// saves on, and a profile.
JsonDictionary CloudSave(std::int32_t cash, std::int32_t premium = 20)
{
    // Records are picked by their type, not their key; those that match neither cast stay as the
    // rig made them.
    JsonDictionary cloud = CloudSaveTestRig::CloudRecords([&](std::vector<NamedSaveRecord>& records) {
        for (NamedSaveRecord& binding : records) {
            if (auto state = std::dynamic_pointer_cast<UserStateSave>(binding.recordToSave)) {
                state->Cash = cash;
                state->PremiumCurrency = premium;
                state->TeamMatchesPlayed = 3;
                // Fame is not compared for a conflict, so it can differ freely, and after a
                // restore it shows that more than the compared figures came across.
                state->Fame = 999;
                // Cloud saves on and progress 6, past the fifth step, meet the push rule, so a
                // restored state may go back up.
                state->GuidCloudSavesEnabled = true;
                state->NUFPathProgress[0] = 6;
            }
            if (auto speed = std::dynamic_pointer_cast<CardGameSpeedSave>(binding.recordToSave))
                speed->Speed = 2;
        }
    });
    // A record is stored as JSON text inside the document, not as a nested object. The session
    // count is itself a string, yet is later read as the number 3.
    cloud.Set("DWK:up", JsonValue(R"({"orvaneid":"4200000017","sessions_count":"3"})"));
    return cloud;
}

std::string Text(const JsonDictionary& document, std::string_view key)
{
    // A missing key and a value that is not a string both give empty text, so callers can test for
    // presence with empty().
    const JsonValue* value = document.Find(key);
    return value && value->IsString() ? value->AsString() : std::string();
}

std::int32_t CashOf(const std::string& userStateText)
{
    // Takes the record's own text, as returned by Text, and parses it a second time; it must hold
    // a "cash" member.
    return static_cast<std::int32_t>(JSON::Deserialise(userStateText).AsDictionary().At("cash").AsInt64());
}

// Over the whole save tree, as the game binds it.
class CloudSaveTest : public ::testing::Test
{
protected:
    // gtest calls this once per suite, and the two parameterised suites below inherit it, so
    // registering must bear being repeated within one run.
    static void SetUpTestSuite() { SaveTreeRegistration::Register(); }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // state without checking it.
        ASSERT_NE(m_rig.User(), nullptr);
        ShapeDevice(m_rig.State());
    }
    // Looks the popup up afresh on every call, because it is gone once closed; a kept pointer
    // would not show that.
    UiConflictPopup* Popup() { return engine::Object::FindObjectOfType<UiConflictPopup>(); }
    // Sign-in against a cloud save with other cash, up to the open popup.
    void OpenConflictPopup(const JsonDictionary& cloud = CloudSave(10000))
    {
        m_rig.EnableCloudSaves();
        ASSERT_TRUE(m_rig.PullCloud(cloud));
        m_rig.Manager().OnOrvaneLogin();
        m_rig.Run(0.1f);
        ASSERT_EQ(m_rig.ConflictPopupsShown(), 1);
        ASSERT_NE(Popup(), nullptr);
    }
    // Gives the message's localisation key, not the translated words.
    std::string PopupText() { return engine::Resources::Load<StringVar>(UiConflictPopup::POPUP_TEXT_ASSET)->sVal; }

    CloudSaveTestRig m_rig;
};

// The figures conflict just as in the other tests, so only the kind of account keeps the popup
// away. The run is five times as long as the popup otherwise needs, and the cloud profile is not
// even loaded.
TEST_F(CloudSaveTest, AGuidAccountNeverGetsThePopupAtSignIn)
{
    m_rig.SignIn("guid");
    m_rig.EnableCloudSaves();
    ASSERT_TRUE(m_rig.PullCloud(CloudSave(10000)));
    m_rig.Manager().OnOrvaneLogin();
    m_rig.Run(0.5f);
    EXPECT_EQ(m_rig.ConflictPopupsShown(), 0);
    EXPECT_EQ(m_rig.Manager().ServerProfile(), nullptr);
    EXPECT_FALSE(m_rig.Manager().PopupActive());
}

struct ConflictCase
{
    // Becomes the end of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* m_name;
    std::int32_t m_cloudCash;
    std::int32_t m_cloudPremium;
    bool m_conflict;
};

class CloudConflictTest : public CloudSaveTest, public ::testing::WithParamInterface<ConflictCase>
{
};

TEST_P(CloudConflictTest, OnlyCashGoldAndMatchesAreCompared)
{
    // Asks the manager directly, with no sign-in and no popup involved.
    ASSERT_TRUE(m_rig.PullCloud(CloudSave(GetParam().m_cloudCash, GetParam().m_cloudPremium)));
    EXPECT_EQ(m_rig.Manager().HasConflict(), GetParam().m_conflict);
}

// The first case differs from the device in fame alone and is no conflict. The other two move one
// figure by one each, 10001 to 10000 cash and 20 to 21 gold, while the matches stay 3 on both
// sides.
INSTANTIATE_TEST_SUITE_P(Saves, CloudConflictTest,
                         ::testing::Values(ConflictCase{"SameFiguresOtherFame", 10001, 20, false},
                                           ConflictCase{"OtherCash", 10000, 20, true},
                                           ConflictCase{"OtherGold", 10001, 21, true}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(CloudSaveTest, ACloudStateWithoutTheComparedMembersIsNoConflict)
{
    // Cash 1 differs from the device's 10001, yet without gold and matches the state counts as not
    // comparable rather than as different.
    ASSERT_TRUE(m_rig.PullCloud(JsonDictionary::FromDistinctEntries({{"DWK:us", JsonValue(R"({"cash":1})")}})));
    EXPECT_EQ(CloudSaveManager::CloudMemberText("DWK:us"), R"({"cash":1})");
    EXPECT_FALSE(m_rig.Manager().HasConflict());
    // Text that cannot be parsed is treated the same way: no conflict and no error to the caller.
    ASSERT_TRUE(m_rig.PullCloud(JsonDictionary::FromDistinctEntries({{"DWK:us", JsonValue("no json")}})));
    EXPECT_FALSE(m_rig.Manager().HasConflict());
}

// No document is pulled here, so the sign-in finds no cloud save. Step 5 stays silent and step 6
// shows the popup, but the loading screen is hidden both times, which is why the running count
// goes from 1 to 2.
TEST_F(CloudSaveTest, NoCloudSaveShowsItsPopupOnlyPastTheFifthStep)
{
    m_rig.EnableCloudSaves(5);
    m_rig.Manager().OnOrvaneLogin();
    EXPECT_TRUE(m_rig.PopupNames().empty());
    EXPECT_EQ(m_rig.Game().m_loadingScreenHides, 1);

    m_rig.EnableCloudSaves(6);
    m_rig.Manager().OnOrvaneLogin();
    EXPECT_EQ(m_rig.PopupNames(), std::vector<std::string>{"noCloudSaveDetectedPopup"});
    EXPECT_EQ(m_rig.Game().m_loadingScreenHides, 2);
}

TEST_F(CloudSaveTest, TheConflictPopupOpensOnceNoOtherPopupIsVisible)
{
    // Another popup in front makes the conflict request wait.
    m_rig.Transitions().ShowPopup("SettingsPopup");
    ASSERT_TRUE(m_rig.PullCloud(CloudSave(10000)));
    m_rig.Manager().OnOrvaneLogin();
    m_rig.Run(1.0f);
    EXPECT_EQ(m_rig.ConflictPopupsShown(), 0);
    // The request counts as active while it is still waiting, and the cloud profile is already
    // loaded by then.
    EXPECT_TRUE(m_rig.Manager().PopupActive());
    ASSERT_NE(m_rig.Manager().ServerProfile(), nullptr);
    EXPECT_EQ(m_rig.Manager().ServerProfile()->GetInt("sessions_count"), 3);

    m_rig.Transitions().ClosePopup("SettingsPopup");
    m_rig.Run(0.1f);
    EXPECT_EQ(m_rig.ConflictPopupsShown(), 1);
    ASSERT_NE(Popup(), nullptr);
    // Still one: the wait and the late opening do not hide the loading screen a second time.
    EXPECT_EQ(m_rig.Game().m_loadingScreenHides, 1);
}

TEST_F(CloudSaveTest, AWaitingRequestThatIsStoppedLeavesTheWayFree)
{
    m_rig.Transitions().ShowPopup("SettingsPopup");
    ASSERT_TRUE(m_rig.PullCloud(CloudSave(10000)));
    m_rig.Manager().ShowConflictPopup();
    EXPECT_TRUE(m_rig.Manager().PopupActive());
    // Switching the manager's object off ends the wait. The active mark has to go with it, or it
    // would stand for a popup that will never open.
    m_rig.Manager().GetSceneObject()->SetActive(false);
    EXPECT_FALSE(m_rig.Manager().PopupActive());
    EXPECT_EQ(m_rig.ConflictPopupsShown(), 0);
}

TEST_F(CloudSaveTest, APollingCheckerOpensThePopupOnlyOnceUntilItCloses)
{
    // The checker runs only for this kind of account, as the next test shows from the other side.
    m_rig.SignIn("guid");
    ASSERT_TRUE(m_rig.PullCloud(CloudSave(10000)));
    auto* checker = engine::SceneObject::Create("Checker")->AddComponent<CloudConflictChecker>();
    checker->StartCloudConflictCheck();
    ASSERT_TRUE(checker->CheckingCloudConflict());

    // Long enough for several polls. The conflict persists through all of them, but the open popup
    // keeps a second one from being shown.
    m_rig.Run(5.5f);
    EXPECT_EQ(m_rig.ConflictPopupsShown(), 1);
    EXPECT_TRUE(m_rig.Manager().PopupActive());

    // Closed without a choice: the conflict stands, so the next poll asks again.
    m_rig.Transitions().ClosePopup(CloudSaveManager::CONFLICT_POPUP);
    // Two frames are enough for the closed popup to disappear and too few for the next poll to
    // bring it back.
    m_rig.Run(2 / 60.0f);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(m_rig.Manager().PopupActive());
    m_rig.Run(1.5f);
    // The count runs over the whole test, so 2 means one new popup since the first.
    EXPECT_EQ(m_rig.ConflictPopupsShown(), 2);

    checker->StopCloudConflictCheck();
    EXPECT_FALSE(checker->CheckingCloudConflict());
}

TEST_F(CloudSaveTest, TheCheckerStartsOnlyForAnAnonymousAccount)
{
    // No SignIn here: under the rig's own account the start request is simply ignored.
    auto* checker = engine::SceneObject::Create("Checker")->AddComponent<CloudConflictChecker>();
    checker->StartCloudConflictCheck();
    EXPECT_FALSE(checker->CheckingCloudConflict());
}

TEST_F(CloudSaveTest, ChoosingTheCloudSaveRestoresEveryRecordAndGoesToTheMainMenu)
{
    OpenConflictPopup();
    // Kept from before the choice, since the push after the restore writes to the same document.
    const JsonDictionary cloud = m_rig.BackendDocument();
    ASSERT_TRUE(m_rig.Driver().Click("ProfileConflictPopup/ConflictPanel/CloudButton"));
    EXPECT_EQ(Popup()->Selection(), "server");
    m_rig.Driver().Step();
    ASSERT_TRUE(m_rig.Driver().Click("ProfileConflictPopup/ConfirmPanel/ConfirmButton"));

    // 10000 is the cloud's cash; the device had 10001.
    EXPECT_EQ(m_rig.State().GetCash(), 10000);
    EXPECT_EQ(m_rig.State().GetFame(), 999);
    for (const NamedSaveRecord& binding : m_rig.Saves().ObjectsToSave) {
        const std::string stored = Text(cloud, binding.key);
        ASSERT_FALSE(stored.empty()) << binding.key;
        // Reads the cloud text into a fresh default record and compares what both records save.
        // Comparing with the raw text instead would also fail on mere differences in how it is
        // written.
        auto expected = SaveTreeBindings::MakeDefault();
        for (NamedSaveRecord& fresh : expected)
            if (fresh.key == binding.key) {
                fresh.recordToSave->Read(stored);
                EXPECT_EQ(binding.recordToSave->Save(), fresh.recordToSave->Save()) << binding.key;
            }
    }
    // Success and failure share the popup named ErrorPopup, so only the text key tells them apart.
    EXPECT_EQ(PopupText(), "PROFILE_RESTORE_COMPLETE");
    EXPECT_EQ(m_rig.PopupNames(), std::vector<std::string>{"ErrorPopup"});
    EXPECT_EQ(m_rig.Transitions().LoadTimeToMeasure(), "MainMenu");
    // The account of the choice is remembered under this key, and the device view of a later popup
    // reads it.
    EXPECT_EQ(ProfileTestRig::StoredText("last_orvane_id"), std::to_string(ProfileTestRig::USER_ID));
    EXPECT_EQ(m_rig.Game().m_inboxReloads, 1);
    EXPECT_EQ(m_rig.Game().m_uniformUpdates, 1);

    // The restored save goes back up unchanged, with the profile.
    ASSERT_TRUE(m_rig.Backend().Settle());
    EXPECT_EQ(m_rig.Game().m_syncs, 2);
    EXPECT_EQ(m_rig.Game().m_syncsFinished, 2);
    const JsonDictionary pushed = m_rig.BackendDocument();
    EXPECT_EQ(CashOf(Text(pushed, "DWK:us")), 10000);
    EXPECT_FALSE(Text(pushed, "DWK:up").empty());

    m_rig.Run(0.1f);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(m_rig.Manager().PopupActive());
    EXPECT_EQ(m_rig.Transitions().CurrentScreenName(), "MainMenu");
    EXPECT_TRUE(m_rig.PopupNames().empty());
}

TEST_F(CloudSaveTest, ChoosingTheDeviceSaveKeepsItAndPushesIt)
{
    OpenConflictPopup();
    // Noted beforehand because keeping the device save must leave the player on the same screen,
    // unlike the restore, which goes to the main menu.
    const std::string screen = m_rig.Transitions().CurrentScreenName();
    int chosen = 0;
    // The event is static and outlives the test, while the listener refers to a local count, hence
    // the Remove once the click is done.
    const auto id = CloudSaveManager::m_onServerProfileChosen.Add([&] { ++chosen; });
    ASSERT_TRUE(m_rig.Driver().Click("ProfileConflictPopup/ConflictPanel/LocalButton"));
    m_rig.Driver().Step();
    // The confirm panel holds the content for the chosen side only.
    EXPECT_EQ(engine::SceneObject::Find("ProfileConflictPopup/ConfirmPanel/LocalContent") != nullptr, true);
    EXPECT_EQ(engine::SceneObject::Find("ProfileConflictPopup/ConfirmPanel/CloudContent"), nullptr);
    ASSERT_TRUE(m_rig.Driver().Click("ProfileConflictPopup/ConfirmPanel/ConfirmButton"));
    CloudSaveManager::m_onServerProfileChosen.Remove(id);

    // The event fires for the device choice too, not just when the cloud save is taken.
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(m_rig.State().GetCash(), 10001);
    EXPECT_TRUE(m_rig.PopupNames().empty());
    ASSERT_TRUE(m_rig.Backend().Settle());
    m_rig.Run(0.1f);
    EXPECT_EQ(m_rig.Transitions().CurrentScreenName(), screen);
    EXPECT_EQ(Popup(), nullptr);
    // The cloud held 10000 until now, so 10001 proves that the device's state replaced it.
    EXPECT_EQ(CashOf(Text(m_rig.BackendDocument(), "DWK:us")), 10001);
    EXPECT_EQ(Text(m_rig.BackendDocument(), "DWK:new"), R"({"isNew":true})");
}

// A record whose next save fails, once: the restore's own save of the tree then fails.
class FailingOnceRecord : public SaveRecord
{
public:
    std::string Save() override
    {
        if (m_armed) {
            // Disarmed before the throw, so exactly one save fails and later ones return an empty
            // object.
            m_armed = false;
            throw std::runtime_error("disk refused the record");
        }
        return "{}";
    }
    bool m_armed = false;
};

TEST_F(CloudSaveTest, AFailedRestoreIsShownAndPushesNothing)
{
    auto failing = std::make_shared<FailingOnceRecord>();
    // The test keeps its own pointer to the record so that it can arm it later, while the save
    // tree shares it.
    m_rig.Saves().ObjectsToSave.push_back({"DWK:TCP", failing});
    OpenConflictPopup();
    const JsonDictionary before = m_rig.BackendDocument();
    const int syncsBefore = m_rig.Game().m_syncs;

    ASSERT_TRUE(m_rig.Driver().Click("ProfileConflictPopup/ConflictPanel/CloudButton"));
    m_rig.Driver().Step();
    // Armed only after the popup is open and just before confirming; any earlier save of the tree
    // would use the failure up.
    failing->m_armed = true;
    ASSERT_TRUE(m_rig.Driver().Click("ProfileConflictPopup/ConfirmPanel/ConfirmButton"));

    EXPECT_EQ(PopupText(), "PROFILE_RESTORE_FAILED");
    EXPECT_EQ(m_rig.PopupNames(), std::vector<std::string>{"ErrorPopup"});
    // No screen change was asked for, so the player stays where the choice was made.
    EXPECT_EQ(m_rig.Transitions().LoadTimeToMeasure(), "");
    EXPECT_EQ(m_rig.Game().m_syncs, syncsBefore);
    EXPECT_EQ(m_rig.Game().m_inboxReloads, 0);
    // The exception does not reach the click; its message ends up in the log as an error.
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error, "disk refused the record"));
    // Settling first makes sure that a push started by mistake would show in the comparison.
    ASSERT_TRUE(m_rig.Backend().Settle());
    EXPECT_EQ(m_rig.BackendDocument(), before);
    EXPECT_EQ(CashOf(*CloudSaveManager::CloudMemberText("DWK:us")), 10000);
}

TEST_F(CloudSaveTest, ARestoreWithAnUnreadableCloudRecordFailsAndPushesNothing)
{
    JsonDictionary cloud = CloudSave(10000);
    // Only the speed record is broken. The user state stays readable, so the conflict is still
    // found and the popup opens as usual.
    cloud.Set("DWK:spd", JsonValue("{broken"));
    OpenConflictPopup(cloud);
    const JsonDictionary before = m_rig.BackendDocument();
    const int syncsBefore = m_rig.Game().m_syncs;

    ASSERT_TRUE(m_rig.Driver().Click("ProfileConflictPopup/ConflictPanel/CloudButton"));
    m_rig.Driver().Step();
    ASSERT_TRUE(m_rig.Driver().Click("ProfileConflictPopup/ConfirmPanel/ConfirmButton"));

    EXPECT_EQ(PopupText(), "PROFILE_RESTORE_FAILED");
    // The cloud's cash was readable, yet the device keeps its 10001: one bad record stops the
    // whole restore, not just its own part.
    EXPECT_EQ(m_rig.State().GetCash(), 10001);
    EXPECT_EQ(m_rig.Game().m_syncs, syncsBefore);
    ASSERT_TRUE(m_rig.Backend().Settle());
    EXPECT_EQ(m_rig.BackendDocument(), before);
    // The unreadable text stays in the cloud as it was, neither repaired nor overwritten.
    EXPECT_EQ(Text(m_rig.BackendDocument(), "DWK:spd"), "{broken");
}

struct PushCase
{
    // Used as the test's name, under the same limits as in ConflictCase.
    const char* m_name;
    bool m_guidCloudSaves;
    bool m_social;
    int m_progress;
    bool m_pushed;
};

class CloudPushTest : public CloudSaveTest, public ::testing::WithParamInterface<PushCase>
{
};

TEST_P(CloudPushTest, PushesOnlyWithCloudSavesOnAndPastTheFifthStep)
{
    const PushCase& c = GetParam();
    m_rig.State().SetGUIDCloudSavesEnabled(c.m_guidCloudSaves);
    m_rig.State().SetNUFPathProgress(0, c.m_progress);
    m_rig.Game().m_social = c.m_social;

    // The return value tells whether a push was started; its result is visible only after Settle.
    EXPECT_EQ(CloudSaveManager::CheckForCloudSync(), c.m_pushed);
    ASSERT_TRUE(m_rig.Backend().Settle());
    const JsonDictionary document = m_rig.BackendDocument();
    EXPECT_EQ(m_rig.Game().m_syncs, c.m_pushed ? 1 : 0);
    // Both keys appear only through a push, so their absence shows that nothing was written.
    EXPECT_EQ(document.ContainsKey("DWK:new"), c.m_pushed);
    EXPECT_EQ(document.ContainsKey("DWK:up"), c.m_pushed);
    // Must be clear in either case, or the game would go on waiting for a sync that is over or
    // never began.
    EXPECT_FALSE(m_rig.Transitions().m_waitingOnCloudSinc);
    // Without a push there is no user state in the document to read cash from.
    if (c.m_pushed) {
        EXPECT_EQ(CashOf(Text(document, "DWK:us")), 10001);
    }
}

// Either guid cloud saves or a social sign-in is enough, as the last two cases show, but the
// progress must be above 5: with both on, step 5 still pushes nothing.
INSTANTIATE_TEST_SUITE_P(Rules, CloudPushTest,
                         ::testing::Values(PushCase{"CloudSavesOff", false, false, 6, false},
                                           PushCase{"AtTheFifthStep", true, true, 5, false},
                                           PushCase{"GuidCloudSaves", true, false, 6, true},
                                           PushCase{"SocialSignIn", false, true, 6, true}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(CloudSaveTest, TheCloudCopyOnTheBackendHoldsNoTokenInClear)
{
    m_rig.EnableCloudSaves();
    ASSERT_TRUE(CloudSaveManager::CheckForCloudSync());
    ASSERT_TRUE(m_rig.Backend().Settle());

    const std::string profile = Text(m_rig.BackendDocument(), "DWK:up");
    const JsonDictionary members = JSON::Deserialise(profile).AsDictionary();
    // The token member is still there, but in protected form; the searches below make sure that
    // its clear text does not turn up under some other key or in the backend's files.
    EXPECT_TRUE(engine::crypto::CredentialStore::IsProtected(members.At("orvane_auth_token").AsString()));
    EXPECT_EQ(profile.find(ProfileTestRig::TOKEN), std::string::npos);
    EXPECT_EQ(profile.find(ProfileTestRig::GUID_TOKEN), std::string::npos);
    EXPECT_TRUE(m_rig.Backend().FilesHolding(ProfileTestRig::TOKEN).empty());
    EXPECT_TRUE(m_rig.Backend().FilesHolding(ProfileTestRig::GUID_TOKEN).empty());

    // Read back as a conflict check does, on this device.
    m_rig.Manager().LoadServerProfileForConflict();
    ASSERT_NE(m_rig.Manager().ServerProfile(), nullptr);
    // Loading the profile undoes the protection, so the caller gets the clear token back.
    EXPECT_EQ(m_rig.Manager().ServerProfile()->GetString("orvane_auth_token"), std::string(ProfileTestRig::TOKEN));
    EXPECT_EQ(m_rig.Manager().ServerProfile()->GetInt("ring_info_badge"), 1);
}

TEST_F(CloudSaveTest, ThePopupShowsBothSaves)
{
    // Set before the sign-in; the cloud view and the confirm panel show this id, while the device
    // view shows another.
    KeyValueStorage::SetValue("stored_orvane_id", Value(std::int64_t{777}));
    m_rig.SignIn("google");
    // Five digits on each side, all different, so the thousands separator is seen and swapped
    // views would be noticed.
    m_rig.State().SetPremiumCurrency(12345);
    ASSERT_TRUE(m_rig.PullCloud(CloudSave(10000, 54321)));
    m_rig.Manager().OnOrvaneLogin();
    m_rig.Run(0.1f);
    ASSERT_NE(Popup(), nullptr);

    // The object must exist when asked for, so a path is read only while its panel is open.
    auto text = [](const char* path) { return engine::SceneObject::Find(path)->GetComponent<engine::ui::Text>()->GetText(); };
    EXPECT_EQ(text("ProfileConflictPopup/ConflictPanel/LocalView/Gold"), "GOLD 12,345");
    EXPECT_EQ(text("ProfileConflictPopup/ConflictPanel/LocalView/Cash"), "CASH 10,001");
    EXPECT_EQ(text("ProfileConflictPopup/ConflictPanel/LocalView/Matches"), "3");
    EXPECT_EQ(text("ProfileConflictPopup/ConflictPanel/LocalView/Id"), "TarnbyPlus ID: 4200000017");
    EXPECT_EQ(text("ProfileConflictPopup/ConflictPanel/CloudView/Gold"), "GOLD 54,321");
    EXPECT_EQ(text("ProfileConflictPopup/ConflictPanel/CloudView/Cash"), "CASH 10,000");
    EXPECT_EQ(text("ProfileConflictPopup/ConflictPanel/CloudView/Id"), "TarnbyPlus ID: 777");
    EXPECT_EQ(engine::SceneObject::Find("ProfileConflictPopup/ConflictPanel/CloudText")
                  ->GetComponent<Tarnby::Localisation::UI::LocaliseText>()
                  ->Key(),
              "GOOGLE_CLOUD_SAVE_TEXT");
    // The two panels replace each other: no confirm panel before a choice, and no conflict panel
    // after it.
    EXPECT_EQ(engine::SceneObject::Find("ProfileConflictPopup/ConfirmPanel"), nullptr);

    ASSERT_TRUE(m_rig.Driver().Click("ProfileConflictPopup/ConflictPanel/CloudButton"));
    EXPECT_EQ(text("ProfileConflictPopup/ConfirmPanel/SelectedView/Gold"), "GOLD 54,321");
    EXPECT_EQ(text("ProfileConflictPopup/ConfirmPanel/ServerId"), "TarnbyPlus ID: 777");
    EXPECT_NE(engine::SceneObject::Find("ProfileConflictPopup/ConfirmPanel/CloudContent"), nullptr);
    EXPECT_EQ(engine::SceneObject::Find("ProfileConflictPopup/ConflictPanel"), nullptr);
}

TEST_F(CloudSaveTest, TheDeviceViewShowsTheAccountOfTheLastChoice)
{
    // Stored with blanks around it on purpose of the check below: " 31 " must be shown as 31.
    KeyValueStorage::SetValue("last_orvane_id", Value(" 31 "));
    UiConflictPopup::ProfileView view;
    auto* object = engine::SceneObject::Create("Id");
    // The view works without a popup; it needs its text component before PopulateLocal fills it
    // in.
    view.SetOrvaneText(object->AddComponent<engine::ui::Text>());
    view.PopulateLocal();
    EXPECT_EQ(view.GetOrvaneStringText(), "TarnbyPlus ID: 31");
}

TEST_F(CloudSaveTest, ResolvingTheSyncConflictReportsTheChoice)
{
    std::vector<bool> finished;
    // The listener collects the flags in order, so the final comparison checks both their values
    // and their sequence.
    const auto id = SaveManager::CloudSaveFinished.Add([&](bool local) { finished.push_back(local); });
    auto* screen = engine::SceneObject::Create("Resolve")->AddComponent<ResolveConflictLuaFunctions>();
    screen->GAResolveProfileConflict(false);
    screen->GAResolveProfileConflict(true);
    // The reports may come only as the backend finishes, so the listener is removed after that.
    ASSERT_TRUE(m_rig.Backend().Settle());
    SaveManager::CloudSaveFinished.Remove(id);
    EXPECT_EQ(finished, (std::vector<bool>{false, true}));
}

}  // namespace
