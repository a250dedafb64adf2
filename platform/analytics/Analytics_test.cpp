/*
 * Follows analytics events from the caller to the providers: a test builds an event, fills it
 * through Add, sends it and reads it back from the rig's two recording providers. The cases cover
 * the segmentation attributes merged in at sending, failing providers that must not hold up the
 * others, focus changes that pause and resume sessions, and a second hub giving way to the first.
 * The tests of the system segmentation call that provider directly, so that its attributes can be
 * seen alone. The last test runs without the rig, and so without a hub.
 */
#include "platform/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/App.h"
#include "engine/SceneObject.h"
#include "platform/analytics/AnalyticsIDs.h"
#include "platform/analytics/SystemSegmentationProvider.h"
#include "platform/analytics/testing/AnalyticsTestRig.h"

namespace {

using platform::testing::AttributeOf;
using platform::testing::FixedSegmentationProvider;
using platform::testing::FakeAnalyticsUser;

class AnalyticsTest : public ::testing::Test
{
protected:
    platform::testing::AnalyticsTestRig m_rig;
};

TEST_F(AnalyticsTest, AnEventWithoutSegmentationReachesEveryProviderWithExactlyTheCallersAttributes)
{
    // The false turns the common segmentation off, so the count of exactly 6 below covers the
    // caller's attributes alone.
    AnalyticEvent e = Analytics::Event("Match End", false);
    e.Add("Score", 21).Add("Minutes", std::int64_t{48}).Add("Ratio", 0.5f).Add("Precise", 0.25).Add("Won", true).Add(
        "Opponent", "Rivals");
    e.Send();

    for (const auto* provider : {m_rig.m_first.get(), m_rig.m_second.get()}) {
        // The assertion ends the test here on a wrong size, as indexing an empty list would be
        // undefined.
        ASSERT_EQ(provider->m_sent.size(), 1u);
        const AnalyticEvent& sent = provider->m_sent[0];
        EXPECT_EQ(sent.Name(), "Match End");
        ASSERT_EQ(sent.Attributes().Count(), 6u);
        // Each value is read back as the type it was added with: 21 as 32 bits, 48 as 64 bits, and
        // 0.5f as a float apart from the double 0.25.
        EXPECT_EQ(AttributeOf<std::int32_t>(sent, "Score"), 21);
        EXPECT_EQ(AttributeOf<std::int64_t>(sent, "Minutes"), 48);
        EXPECT_EQ(AttributeOf<float>(sent, "Ratio"), 0.5f);
        EXPECT_EQ(AttributeOf<double>(sent, "Precise"), 0.25);
        EXPECT_EQ(AttributeOf<bool>(sent, "Won"), true);
        EXPECT_EQ(AttributeOf<std::string>(sent, "Opponent"), "Rivals");
    }
}

TEST_F(AnalyticsTest, SegmentationCarriesTheBackendUserIdAsDecimalTextInPlaceOfTheCallersNumber)
{
    FakeAnalyticsUser backend;
    // This is 2^53 + 1, the first whole number a double cannot hold. An id that went through
    // floating point would come out ending in 992.
    backend.SignIn(9007199254740993);
    m_rig.m_device->GetFacts().m_advertising = {"ad-1234", false};

    AnalyticEvent e = Analytics::Event("Login", true);
    // The id goes in first, as the number 5, so the checks below can see both that segmentation
    // replaces the value and that the name keeps its place.
    e.Add(ParameterIDs::ORVANE_ID, std::int64_t{5}).Add("Screen", "Menu");
    e.Send();

    const AnalyticEvent& sent = m_rig.m_first->m_sent.at(0);
    EXPECT_EQ(AttributeOf<std::string>(sent, "OrvaneID"), "9007199254740993");
    EXPECT_EQ(AttributeOf<std::string>(sent, "AdvertizingID"), "ad-1234");
    EXPECT_EQ(AttributeOf<std::string>(sent, "Screen"), "Menu");
    // The caller's attributes come first; segmentation replaces a name in place.
    EXPECT_EQ(sent.Attributes().begin()->first, "OrvaneID");
}

// One row of the table: the state of the user and the device, then the two attributes expected
// from it. An id of nullopt stands for no such text attribute, while limited tracking is expected
// to give the text "null" as the advertising id.
struct SystemCase
{
    const char* m_name;
    bool m_backend;
    bool m_signedIn;
    bool m_limitTracking;
    std::optional<std::string> m_orvaneId;
    std::string m_advertisingId;
};

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in Test a second time.
class SystemSegmentationTest : public AnalyticsTest, public ::testing::WithParamInterface<SystemCase>
{
};

TEST_P(SystemSegmentationTest, TheUserIdNeedsASignedInUserAndTheAdvertisingIdNeedsTracking)
{
    const SystemCase& c = GetParam();
    // The fake user exists only in rows with a backend and goes away with the test. A row that
    // sets m_signedIn must set m_backend too, since the optional is dereferenced below.
    std::optional<FakeAnalyticsUser> backend;
    if (c.m_backend)
        backend.emplace();
    if (c.m_signedIn)
        backend->SignIn(42);
    m_rig.m_device->GetFacts().m_advertising = {"ad-1234", c.m_limitTracking};

    AnalyticEvent e = Analytics::Event("Login", true);
    // The event is never sent, so it holds what this one provider attached and nothing from the
    // hub's others.
    SystemSegmentationProvider().AttachCommonSegmentationParams(e);

    EXPECT_EQ(AttributeOf<std::string>(e, "OrvaneID"), c.m_orvaneId);
    EXPECT_EQ(AttributeOf<std::string>(e, "AdvertizingID"), c.m_advertisingId);
}

// The name of each row becomes part of the test's name, so it must be unique and keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemSegmentationTest,
    ::testing::Values(SystemCase{"SignedInTracked", true, true, false, "42", "ad-1234"},
                      SystemCase{"SignedInNotTracked", true, true, true, "42", "null"},
                      SystemCase{"NoCurrentUser", true, false, false, std::nullopt, "ad-1234"},
                      SystemCase{"NoBackend", false, false, true, std::nullopt, "null"}),
    [](const ::testing::TestParamInfo<SystemCase>& info) { return std::string(info.param.m_name); });

TEST_F(AnalyticsTest, AnEmptyAdvertisingIdIsLoggedAndLeftOut)
{
    // Tracking is allowed here, yet there is no id. The attribute is then left out, unlike the
    // limited case, which sends the text "null".
    m_rig.m_device->GetFacts().m_advertising = {"", false};
    AnalyticEvent e = Analytics::Event("Login", true);
    SystemSegmentationProvider().AttachCommonSegmentationParams(e);
    EXPECT_FALSE(e.Attributes().ContainsKey("AdvertizingID"));
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error, "AdvertizingID value was null - Ignoring"));
}

TEST_F(AnalyticsTest, AFailingProviderIsLoggedAndTheNextStillGetsTheEvent)
{
    m_rig.m_first->m_failing = true;
    // The null entry goes between the two providers, so one send meets a failing provider and then
    // an empty slot before it reaches the second.
    m_rig.Hub().m_providers.insert(m_rig.Hub().m_providers.begin() + 1, nullptr);

    AnalyticEvent e = Analytics::Event("Match End", false);
    e.Send();

    EXPECT_EQ(m_rig.m_second->m_sent.size(), 1u);
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error,
                                         "[Analytics] Could not send AnalyticEvent with provider provider down"));
}

TEST_F(AnalyticsTest, AFailingSegmentationProviderIsLoggedAndTheOthersStillAttach)
{
    auto failing = std::make_shared<FixedSegmentationProvider>("Broken", "x");
    failing->m_failing = true;
    auto working = std::make_shared<FixedSegmentationProvider>("Extra", "yes");
    // The failing provider is registered ahead of the working one, so "Extra" arriving shows that
    // attaching went on past the failure.
    Analytics::RegisterSegmentationProvider(failing);
    Analytics::RegisterSegmentationProvider(working);

    AnalyticEvent e = Analytics::Event("Match End", true);
    e.Send();

    EXPECT_EQ(AttributeOf<std::string>(m_rig.m_first->m_sent.at(0), "Extra"), "yes");
    EXPECT_TRUE(m_rig.m_console.Contains(
        engine::LogSeverity::Error,
        "[Analytics] Could not attach segmentation provider parameters to AnalyticEvent segmentation down"));
}

TEST_F(AnalyticsTest, RemovingASegmentationProviderTakesAwayItsFirstOccurrence)
{
    auto extra = std::make_shared<FixedSegmentationProvider>("Extra", "yes");
    const std::size_t own = m_rig.Hub().SegmentationProviders().size();
    EXPECT_EQ(own, 3u);
    Analytics::RegisterSegmentationProvider(extra);
    Analytics::RegisterSegmentationProvider(extra);
    // Two registrations less one removal leave the provider in the list once: 3 + 1 = 4 entries,
    // and a single call when the event is sent.
    Analytics::RemoveSegmentationProvider(extra);

    AnalyticEvent e = Analytics::Event("Match End", true);
    e.Send();
    EXPECT_EQ(extra->m_calls, 1);
    EXPECT_EQ(m_rig.Hub().SegmentationProviders().size(), own + 1);
}

TEST_F(AnalyticsTest, EmptyTextIsLoggedAndLeftOut)
{
    AnalyticEvent e = Analytics::Event("Match End", false);
    // Add returns the event even when it turns a value down, so the chain goes on. The cast gives
    // the null pointer the type const char*, which selects that overload.
    e.Add("Opponent", "").Add("Team", static_cast<const char*>(nullptr)).AddString("Mode", "");
    EXPECT_EQ(e.Attributes().Count(), 0u);
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error, "Opponent value was null"));
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error, "Team value was null"));
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error, "Mode value was null - Ignoring"));
}

TEST_F(AnalyticsTest, ASecondHubGivesWayAndDestroysItsOwnObject)
{
    Analytics* first = Analytics::Instance();
    Analytics* second = m_rig.MakeHub({});
    // The reference tests false once its object is destroyed, so the outcome can be checked
    // without touching a dead object.
    engine::Ref<engine::SceneObject> secondObject(second->GetSceneObject());

    // The check waits until a frame has run, which leaves room for a destruction that is deferred
    // to the frame.
    engine::Engine::Current()->Step(1 / 60.0f);

    EXPECT_EQ(Analytics::Instance(), first);
    EXPECT_FALSE(secondObject);
}

TEST_F(AnalyticsTest, FocusChangesPauseAndResumeEveryProviderAndAFailingOneDoesNotStopTheNext)
{
    // The first provider fails at pausing, resuming and taking the user id. The second still gets
    // one of each, so every operation has to handle failures provider by provider.
    m_rig.m_first->m_failing = true;
    engine::App::SetFocused(false);
    engine::App::SetFocused(true);
    Analytics::SetUserID("player-7");

    EXPECT_EQ(m_rig.m_second->m_pauses, 1);
    EXPECT_EQ(m_rig.m_second->m_resumes, 1);
    EXPECT_EQ(m_rig.m_second->m_userIds, std::vector<std::string>{"player-7"});
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error,
                                         "[Analytics] Could not pause the session with provider provider down"));
}

TEST(AnalyticsWithoutHubTest, StaticOperationsDoNothing)
{
    // No fixture means no hub. The event still collects its own attribute, and asking for
    // segmentation adds nothing, so the count ends at 1.
    AnalyticEvent e = Analytics::Event("Match End", true);
    e.Add("Score", 1);
    e.Send();
    Analytics::ResumeSession();
    Analytics::PauseSession();
    Analytics::RegisterSegmentationProvider(std::make_shared<FixedSegmentationProvider>("Extra", "yes"));
    EXPECT_EQ(Analytics::Instance(), nullptr);
    EXPECT_EQ(e.Attributes().Count(), 1u);
}

}  // namespace
