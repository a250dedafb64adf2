/*
 * Runs the consent start-up flow against a fake backend and a fake game, stepping the engine by
 * hand so that a test decides on which frame something happens. Most tests set the backend's
 * current record, start the routine, write the result of the check through the fake's m_check and
 * then read what came out: updates sent, popups opened, advertising flags and the two preference
 * keys. The fixture, the fakes and the manager share their state, so records and stored answers
 * have to be in place before the routine starts. Preferences and reachability are global and are
 * reset around the fixture's tests.
 */
#include "menus/consent/ConsentManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "menus/testing/ConsentFakes.h"
#include "platform/analytics/AnalyticEvent.h"
#include "platform/testing/DesktopDeviceScope.h"
#include "platform/testing/TempDeviceStorage.h"

namespace {

using Tarnby::Orvane::Services::Consent;
using Tarnby::Orvane::Services::ConsentAction;
using Tarnby::Orvane::Services::ConsentAdsInteraction;
using Tarnby::Orvane::Services::ConsentStatus;
using Tarnby::Orvane::Services::UserConsentActionType;
using PromptResult = ConsentManager::PendingConsentContext::PromptResult;
using State = ConsentManager::ConsentRequestState;
using menus::testing::FakeConsentBackend;
using menus::testing::FakeConsentGame;
using menus::testing::Record;

// Holds one manager wired to the fakes. Tests that need a second start create another manager,
// because the start-up flow of the first has already run.
class ConsentManagerTest : public ::testing::Test
{
protected:
    // Puts back the global state that an earlier test may have changed: the offline test, for one,
    // leaves reachability at NotReachable. The fakes go in before any routine starts, since the
    // manager otherwise uses its default live backend and game.
    ConsentManagerTest()
    {
        engine::Preferences::SetFilePath({});
        engine::Preferences::DeleteAll();
        engine::App::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        m_manager = engine::SceneObject::Create("Consent")->AddComponent<ConsentManager>();
        m_manager->SetBackend(m_backend);
        m_manager->SetGame(m_game);
    }
    // Preferences outlive the fixture, so an answer left here would be read as pending or
    // confirmed by a later test.
    ~ConsentManagerTest() override { engine::Preferences::DeleteAll(); }

    // Only starts the routine; it moves on when Frames steps the engine.
    void Start() { m_manager->StartCoroutine(m_manager->DoConsentRoutine()); }
    // Simulated time is count times seconds: the default of 0.02 makes 5 frames 0.1 s, while the
    // timeout tests pass 0.1 to cover whole seconds.
    void Frames(int count, float seconds = 0.02f)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(seconds);
    }
    /// Starts the routine and answers its check with `record`.
    void StartChecked(std::optional<Consent> record, bool success = true)
    {
        // Set before the start, so that the record is already there when the routine asks for it.
        m_backend->m_current = std::move(record);
        Start();
        Frames(2);
        // Guards the write through m_check below. An ASSERT in a helper leaves only the helper, so
        // the calling test still runs on after a failure here.
        ASSERT_TRUE(m_backend->m_check) << "the check was sent";
        *m_backend->m_check = success;
        // The result is only written to the fake above; these frames let the waiting routine pick
        // it up and act on it.
        Frames(2);
    }
    // Gives a missing key its own text, so that a key that was removed can be told from one that
    // holds a value.
    static std::string Key(std::string_view key)
    {
        return engine::Preferences::HasKey(key) ? engine::Preferences::GetString(key) : std::string("<none>");
    }
    std::string Pending() const { return Key(ConsentManager::PP_PENDING_CONSENT_KEY); }
    std::string Confirmed() const { return Key(ConsentManager::PP_CONFIRMED_CONSENT_KEY); }

    // Members are destroyed in reverse order: the engine goes before the fakes, and the console
    // capture goes last. The engine is also ready before the constructor body creates the
    // manager's scene object.
    engine::testing::ConsoleCapture m_console;
    std::shared_ptr<FakeConsentBackend> m_backend = std::make_shared<FakeConsentBackend>();
    std::shared_ptr<FakeConsentGame> m_game = std::make_shared<FakeConsentGame>();
    engine::Engine m_engine;
    // Not owned by the fixture; it points at a component made through its scene object.
    ConsentManager* m_manager = nullptr;
};

// Follows one prompt from the check to the confirmed answer, once for each prompt result. The
// order matters: the popup waits for the main menu and for other popups to go, the answer is
// stored as pending, advertising is told, and only a successful update turns pending into
// confirmed.
TEST_F(ConsentManagerTest, AnOptInRecordIsAskedOverTheMainMenuAndTheAnswerReachesAdvertising)
{
    // Each row gives the popup's result, the action that must be sent, the advertising call the
    // record asks for and whether that counts as consent. ATTFlowActioned is expected to send
    // Rejected here, so finishing that flow alone does not count as an opt-in.
    const struct
    {
        PromptResult m_result;
        ConsentAction m_sent;
        ConsentAdsInteraction m_ads;
        bool m_consented;
    } cases[] = {
        {PromptResult::Accepted, ConsentAction::OptIn, ConsentAdsInteraction::SetConsent, true},
        {PromptResult::Rejected, ConsentAction::Rejected, ConsentAdsInteraction::SetDoNotSell, false},
        {PromptResult::ATTFlowActioned, ConsentAction::Rejected, ConsentAdsInteraction::SetConsent, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(ToString(c.m_result));
        // The previous row ended with a confirmed answer in the preferences, and its manager has
        // completed its flow, so the stored keys, both fakes and the manager are all replaced.
        engine::Preferences::DeleteAll();
        m_backend = std::make_shared<FakeConsentBackend>();
        m_game = std::make_shared<FakeConsentGame>();
        m_manager = engine::SceneObject::Create("Consent")->AddComponent<ConsentManager>();
        m_manager->SetBackend(m_backend);
        m_manager->SetGame(m_game);

        StartChecked(Record(UserConsentActionType::UserMustOptIn, ConsentAction::None, "GDPR", c.m_ads));
        EXPECT_EQ(m_manager->State(), State::WaitingForUserConsentAction);
        Frames(5);
        EXPECT_TRUE(m_game->m_popups.empty()) << "nothing opens before the main menu";
        m_game->m_screen = "MainMenu";
        // On the main menu another open popup still holds the prompt back; it opens only after the
        // list is cleared below.
        m_game->m_popups = {"OtherPopup"};
        Frames(3);
        EXPECT_EQ(m_game->m_popups, std::vector<std::string>{"OtherPopup"}) << "waits for no popup";
        m_game->m_popups.clear();
        Frames(3);
        ASSERT_EQ(m_game->m_popups, std::vector<std::string>{"ConsentPopup"});
        ASSERT_TRUE(m_manager->PendingContext());
        EXPECT_FALSE(m_manager->PendingContext()->UseATTFlow);

        // Stands in for the popup, which writes into this same shared context. One frame later the
        // manager has read the result, sent the update and dropped the context.
        m_manager->PendingContext()->Result = c.m_result;
        Frames(1);
        ASSERT_EQ(m_backend->m_updates, std::vector<ConsentAction>{c.m_sent});
        EXPECT_EQ(Pending(), ToString(c.m_sent)) << "pending while the update runs";
        EXPECT_EQ(Confirmed(), "<none>");
        EXPECT_FALSE(m_manager->PendingContext());
        // The update is still unanswered during these frames, yet advertising gets its flag and is
        // initialised. A slow report therefore does not hold up the ads.
        Frames(3);
        // Only the flag named by the record's interaction is checked. Do-not-sell is the reverse
        // of consent: the Rejected row has consent false and so expects m_doNotSell to be true.
        if (c.m_ads == ConsentAdsInteraction::SetConsent)
            EXPECT_EQ(m_game->m_consented, c.m_consented);
        else
            EXPECT_EQ(m_game->m_doNotSell, !c.m_consented);
        EXPECT_EQ(m_game->m_initialised, 1);
        EXPECT_EQ(m_manager->State(), State::ConsentGatheringCompleted);

        *m_backend->m_update = true;
        // With the update reported as successful, one frame moves the answer from the pending key
        // to the confirmed key.
        Frames(1);
        EXPECT_EQ(Pending(), "<none>");
        EXPECT_EQ(Confirmed(), ToString(c.m_sent));
        EXPECT_FALSE(m_manager->HasPendingConsent());
        EXPECT_TRUE(m_manager->HasConfirmedConsent());
    }
}

// Same action type as in the GDPR case but another scheme name: the action type decides that the
// player is asked, not the scheme.
TEST_F(ConsentManagerTest, AnOptInRecordOfAnotherSchemeIsAskedToo)
{
    StartChecked(Record(UserConsentActionType::UserMustOptIn, ConsentAction::None, "CCPA"));
    Frames(3);
    // The screen is not the main menu yet, so an update at this point could not have come from a
    // player's answer.
    EXPECT_TRUE(m_backend->m_updates.empty()) << "no answer is made up for the player";
    m_game->m_screen = "MainMenu";
    Frames(3);
    EXPECT_EQ(m_game->m_popups, std::vector<std::string>{"ConsentPopup"});
    m_manager->PendingContext()->Result = PromptResult::Accepted;
    Frames(1);
    EXPECT_EQ(m_backend->m_updates, std::vector<ConsentAction>{ConsentAction::OptIn});
}

// Where the player can opt out later, a record without an answer is taken as an opt-in and sent
// straight away. Do-not-sell then has to be false.
TEST_F(ConsentManagerTest, AnOptOutRecordIsOptedInAtOnceWithoutAPopup)
{
    StartChecked(Record(UserConsentActionType::UserCanOptOut, ConsentAction::None, "CCPA",
                        ConsentAdsInteraction::SetDoNotSell));
    EXPECT_EQ(m_backend->m_updates, std::vector<ConsentAction>{ConsentAction::OptIn}) << "sent before the main menu";
    EXPECT_EQ(Pending(), "OptIn");
    Frames(2);
    EXPECT_TRUE(m_game->m_popups.empty());
    EXPECT_EQ(m_game->m_doNotSell, false);
    EXPECT_EQ(m_game->m_initialised, 1);
}

// The backend's recorded answer wins over the one stored on the device: the pending OptIn is
// dropped rather than sent, and advertising follows the recorded Rejected.
TEST_F(ConsentManagerTest, ARecordWithAnAnswerSendsNothingAndDropsTheStoredPendingAnswer)
{
    engine::Preferences::SetString(ConsentManager::PP_PENDING_CONSENT_KEY, "OptIn");
    StartChecked(Record(UserConsentActionType::UserMustOptIn, ConsentAction::Rejected, "GDPR",
                        ConsentAdsInteraction::SetConsent));
    Frames(2);
    EXPECT_TRUE(m_backend->m_updates.empty());
    EXPECT_EQ(Pending(), "<none>");
    EXPECT_EQ(m_game->m_consented, false) << "the recorded answer";
    EXPECT_EQ(m_game->m_initialised, 1);
    EXPECT_TRUE(m_game->m_popups.empty());
}

// Starts with two stored answers that disagree. The record has no answer, so the confirmed OptIn
// is removed, while the pending Rejected is sent again in place of a prompt.
TEST_F(ConsentManagerTest, APendingAnswerIsResentBeforeAnyPromptAndAFailedUpdateKeepsIt)
{
    engine::Preferences::SetString(ConsentManager::PP_PENDING_CONSENT_KEY, "Rejected");
    engine::Preferences::SetString(ConsentManager::PP_CONFIRMED_CONSENT_KEY, "OptIn");
    StartChecked(Record(UserConsentActionType::UserMustOptIn, ConsentAction::None));
    EXPECT_EQ(m_backend->m_updates, std::vector<ConsentAction>{ConsentAction::Rejected});
    EXPECT_EQ(Confirmed(), "<none>") << "a record without an answer drops the confirmed one";
    *m_backend->m_update = false;
    // A failed update leaves the pending key as it was and confirms nothing. Advertising still
    // follows the stored answer, hence consent false.
    Frames(3);
    EXPECT_TRUE(m_game->m_popups.empty());
    EXPECT_EQ(Pending(), "Rejected") << "sent again at the next start";
    EXPECT_EQ(Confirmed(), "<none>");
    EXPECT_EQ(m_game->m_consented, false);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "[ConsentManager] WriteConsentStatus failed Rejected"));
}

// Names are matched with their case, so "OptIn" counts and "optin" does not. Numerals are accepted
// too, but only some: "1" counts as an answer and "7" does not.
TEST_F(ConsentManagerTest, AStoredPendingTextThatIsNoMemberNameCountsAsNoAnswer)
{
    for (const char* text : {"OptIn", "1", "optin", "7", ""})
    {
        engine::Preferences::SetString(ConsentManager::PP_PENDING_CONSENT_KEY, text);
        // A new manager for each text, so that an answer already loaded by an earlier one cannot
        // decide the result. No frames are needed, as HasPendingConsent works without the routine.
        ConsentManager* manager = engine::SceneObject::Create("C")->AddComponent<ConsentManager>();
        manager->SetBackend(m_backend);
        const bool known = std::string(text) == "OptIn" || std::string(text) == "1";
        EXPECT_EQ(manager->HasPendingConsent(), known) << text;
    }
}

// Tells apart two ways of ending without an answer. A successful check with no record is stored as
// "None", while a failed check stores nothing. Both complete the flow and leave advertising
// uninitialised.
TEST_F(ConsentManagerTest, ACheckWithoutARecordConfirmsNoneAndAFailedCheckStoresNothing)
{
    StartChecked(std::nullopt);
    EXPECT_EQ(Confirmed(), "None");
    EXPECT_EQ(m_manager->State(), State::ConsentGatheringCompleted);
    EXPECT_EQ(m_game->m_initialised, 0);

    engine::Preferences::DeleteAll();
    m_manager = engine::SceneObject::Create("Consent2")->AddComponent<ConsentManager>();
    m_manager->SetBackend(m_backend);
    m_manager->SetGame(m_game);
    // The record would call for a prompt if the check had succeeded, so the failure alone is what
    // stops the flow.
    StartChecked(Record(UserConsentActionType::UserMustOptIn, ConsentAction::None), false);
    EXPECT_EQ(Confirmed(), "<none>");
    EXPECT_EQ(m_manager->State(), State::ConsentGatheringCompleted);
    EXPECT_TRUE(m_backend->m_updates.empty());
    EXPECT_EQ(m_game->m_initialised, 0);
}

// The record is one that would be opted in without asking, so an empty update list shows that the
// flow stopped before using it.
TEST_F(ConsentManagerTest, WithoutAUserWithinFifteenSecondsNothingIsAskedOrTold)
{
    m_backend->m_hasUser = false;
    m_backend->m_current = Record(UserConsentActionType::UserCanOptOut, ConsentAction::None);
    Start();
    // 140 frames of 0.1 s make 14 s, just short of the 15 s limit; the 15 frames after that reach
    // 15.5 s and pass it.
    Frames(140, 0.1f);
    EXPECT_EQ(m_backend->m_checks, 0) << "still waiting at 14 s";
    Frames(15, 0.1f);
    EXPECT_EQ(m_backend->m_checks, 0);
    EXPECT_TRUE(m_backend->m_updates.empty());
    EXPECT_EQ(m_game->m_initialised, 0);
    // Giving up on the login leaves the state at waiting and not at completed, unlike a failed
    // check.
    EXPECT_EQ(m_manager->State(), State::WaitingForOrvaneConsentData);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "[ConsentManager] No Orvane. Stop."));
}

// The first half waits 1 s without a user and then supplies one, which is enough for the check to
// go out on the next frame. The second half never gets a connection.
TEST_F(ConsentManagerTest, TheLoginWaitEndsEarlyForAUserAndStopsWhenOffline)
{
    m_backend->m_hasUser = false;
    Start();
    Frames(10, 0.1f);
    m_backend->m_hasUser = true;
    Frames(1);
    EXPECT_EQ(m_backend->m_checks, 1) << "the user arrived within the wait";

    m_backend = std::make_shared<FakeConsentBackend>();
    m_backend->m_hasUser = false;
    m_manager = engine::SceneObject::Create("Offline")->AddComponent<ConsentManager>();
    m_manager->SetBackend(m_backend);
    m_manager->SetGame(m_game);
    engine::App::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Start();
    // 2.5 s in all, past the 2 s connection wait. The user that appears afterwards comes too late,
    // because the routine has already ended.
    Frames(25, 0.1f);
    m_backend->m_hasUser = true;
    Frames(5);
    EXPECT_EQ(m_backend->m_checks, 0) << "no connection within 2 s";
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "[ConsentManager] Connection: NotReachable"));

    m_backend->m_userService = false;
    EXPECT_EQ(m_manager->State(), State::WaitingForOrvaneConsentData);
}

// Before a check has succeeded the event gets no attribute at all, which differs from the "None"
// sent when there is no answer or no record.
TEST_F(ConsentManagerTest, AppendConsentStatusFollowsTheLastSuccessfulCheck)
{
    AnalyticEvent before("e", false);
    m_manager->AppendConsentStatus(before);
    EXPECT_FALSE(before.Attributes().ContainsKey("PrivacyStatus")) << "no check yet";

    StartChecked(Record(UserConsentActionType::UserCanOptOut, ConsentAction::OptOut));
    const struct
    {
        std::optional<Consent> m_record;
        const char* m_status;
    } cases[] = {
        {Record(UserConsentActionType::UserCanOptOut, ConsentAction::OptOut), "OptOut~Rejected"},
        {Record(UserConsentActionType::UserMustOptIn, ConsentAction::OptIn), "OptIn~Authorized"},
        {Record(UserConsentActionType::UserMustOptIn, ConsentAction::None), "None"},
        {std::nullopt, "None"},
    };
    for (const auto& c : cases)
    {
        // Only the backend's record changes between the rows, with no new check, so the status has
        // to be built from the current record at the time of the call.
        m_backend->m_current = c.m_record;
        AnalyticEvent event("e", false);
        m_manager->AppendConsentStatus(event);
        const auto* value = event.Attributes().Find("PrivacyStatus");
        // Stops before the null pointer would be dereferenced. The std::get below would throw if
        // the attribute held something other than a string.
        ASSERT_NE(value, nullptr) << c.m_status;
        EXPECT_EQ(std::get<std::string>(*value), c.m_status);
    }
}

// Checks the links piece by piece, so that the values that depend on the device need not be known.
TEST_F(ConsentManagerTest, LinksAndQueries)
{
    m_backend->m_userId = 42;
    const std::string link = m_manager->ManageConsentLink();
    EXPECT_EQ(link.rfind("https://support.", 0), 0u) << link;
    EXPECT_NE(link.find("/privacy?app="), std::string::npos) << link;
    EXPECT_NE(link.find("&platform=android&advertisingid="), std::string::npos) << link;
    // "&currentid=42" is 13 characters long, so this also proves that the user id comes last.
    // Without a user the parameter is left out altogether.
    EXPECT_EQ(link.substr(link.size() - 13), "&currentid=42") << link;
    m_backend->m_hasUser = false;
    EXPECT_EQ(m_manager->ManageConsentLink().find("currentid"), std::string::npos);
    EXPECT_EQ(m_manager->PrivacyPolicyLink().substr(m_manager->PrivacyPolicyLink().size() - 16), "/privacy-policy/");
    EXPECT_FALSE(m_manager->IDFANotDeterminedMeansApproved());

    EXPECT_FALSE(m_manager->IsIAPDisclosureEnabled());
    m_backend->m_current = Record(UserConsentActionType::UserCanOptOut, ConsentAction::None);
    EXPECT_FALSE(m_manager->IsIAPDisclosureEnabled());

    // Without an answer the action type decides: opt-out records count as consent and opt-in
    // records do not. An explicit OptOut overrides that default.
    EXPECT_TRUE(ConsentManager::UserEffectivelyConsentedToAds(Record(UserConsentActionType::UserCanOptOut, ConsentAction::None)));
    EXPECT_FALSE(ConsentManager::UserEffectivelyConsentedToAds(Record(UserConsentActionType::UserMustOptIn, ConsentAction::None)));
    EXPECT_FALSE(ConsentManager::UserEffectivelyConsentedToAds(Record(UserConsentActionType::UserCanOptOut, ConsentAction::OptOut)));
}

}  // namespace

namespace {

// Needs a device whose advertising id can be set, so it builds its own surroundings instead of
// using the fixture above.
TEST(ConsentManageLinkTest, TheDeviceValuesAreEscapedInTheQuery)
{
    // Locals are destroyed in reverse order, so the engine goes while the console, the device and
    // the storage still exist.
    platform::testing::TempDeviceStorage storage;
    platform::testing::DesktopDeviceScope device;
    engine::testing::ConsoleCapture console;
    engine::Engine engine;
    auto backend = std::make_shared<FakeConsentBackend>();
    ConsentManager* manager = engine::SceneObject::Create("Consent")->AddComponent<ConsentManager>();
    manager->SetBackend(backend);

    // The id holds a space, an ampersand and an equals sign, which must come out as %20, %26 and
    // %3D. Unescaped, it would add a currentid parameter of its own to the query, which the last
    // check rules out.
    device->GetFacts().m_advertising = {"ad id&currentid=7", false};
    EXPECT_NE(manager->ManageConsentLink().find("&advertisingid=ad%20id%26currentid%3D7"), std::string::npos)
        << manager->ManageConsentLink();
    EXPECT_EQ(manager->ManageConsentLink().find("currentid=7"), std::string::npos);
}

}  // namespace
