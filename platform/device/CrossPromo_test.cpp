/*
 * Runs the cross-promotion component against a loopback HTTP server that plays the promotion
 * service. The fixture points a registered config at that server, and a test then makes the
 * component and runs frames until a web view appears or the request settles. The device hands out
 * desktop web views that the tests finish, fail or close by hand, and a fake clock fixes the time
 * sent and stored. Outcomes are read from the request target, the view, the captured console and
 * the key-value store. A reply or setting has to be in place before the component fetches, so
 * tests change them before making or restarting it.
 */
#include "platform/device/CrossPromo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/net/HttpClient.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/FakeClock.h"
#include "engine/testing/TestHttpServer.h"
#include "platform/device/ConfigManager.h"
#include "platform/device/CrossPromoConfig.h"
#include "platform/device/ProjectConfig.h"
#include "platform/testing/DesktopDeviceScope.h"
#include "platform/testing/TempDeviceStorage.h"
#include "store/KeyValueStorage.h"

namespace {

using Tarnby::Core::Storage::KeyValueStorage;

constexpr std::int64_t START_TIME = 1710504000;  // the fake clock's 2024-03-15 12:00 UTC
constexpr const char* PROMO_PATH = "/services/xpromo/xpromo/";
// The .invalid top-level domain is reserved and does not resolve, so no real page can answer.
constexpr const char* PROMO_PAGE = "https://promo.test.invalid/page/42";

// `id` is pasted in unquoted, so the caller picks its JSON type: 42 gives a number, "\"17\"" a
// string and null a null. `url` is quoted but not escaped, so it must already be valid inside a
// JSON string.
std::string Reply(const std::string& id, const std::string& url)
{
    return "{\"ResponseCode\":0,\"ResponseObject\":{\"id\":" + id + ",\"url\":\"" + url + "\"}}";
}

class CrossPromoTest : public ::testing::Test
{
protected:
    // Members are constructed before this body runs, so the device, server and engine already
    // exist here. The values set below are the ones the first test expects back in the request
    // address.
    CrossPromoTest()
    {
        auto project = std::make_shared<ProjectConfig>();
        project->m_appShortName = "dwk";
        project->m_buildVersion = "2.4.0";
        engine::Resources::Add(std::string(ProjectConfig::ASSET_NAME), project);
        m_device->GetFacts().m_device = "Pixel 7 Pro";
        m_device->GetFacts().m_locale = "en_GB";
        m_device->GetFacts().m_sdkVersion = "33";
        engine::Screen::SetResolution(1080, 1920);

        m_config = std::make_shared<CrossPromoConfig>();
        // Replaces the default https host with the loopback server. The address must still end in
        // "games[]=", because GetUrl appends the app's short name directly to it.
        m_config->UrlBase = m_server.Url(PROMO_PATH) + "?games[]=";
        ConfigManager::Instance()->SetConfig(m_config);
        // The default reply; a test that needs another calls ServeReply again before MakePromo.
        ServeReply(Reply("42", PROMO_PAGE));
    }
    // Screen and input state is static and outlives the fixture, so it is put back for the next
    // test.
    ~CrossPromoTest() override
    {
        engine::Screen::Reset();
        engine::Input::Reset();
    }

    void ServeReply(std::string body, int status = 200)
    {
        engine::testing::TestHttpResponse response;
        response.m_status = status;
        response.m_body = std::move(body);
        // Else the server's stop waits out the shared client's kept-alive connection.
        response.m_headers = {{"Connection", "close"}};
        m_server.Respond("GET", PROMO_PATH, response);
    }

    CrossPromo* MakePromo()
    {
        return engine::SceneObject::Create("CrossPromo")->AddComponent<CrossPromo>();
    }

    void Step() { m_engine.Step(1.0f / 60.0f); }

    // Frames run until the condition holds; the loopback server answers on its own thread.
    bool StepUntil(const std::function<bool()>& done)
    {
        // Measured on the real steady clock, since the fake clock moves only when a test advances
        // it. The condition is checked before the first frame, so one that already holds runs no
        // frame; one that still fails after five seconds gives false.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Step();
            // Gives the server's thread time to answer instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Runs frames until the request number `count` has been answered and its routine has ended.
    void SettleFetch(std::size_t count)
    {
        // Waits for the request to arrive first: the active count is also 0 before the request is
        // sent, so checking it alone could pass too early. A failed assertion here leaves only
        // this method, and the calling test goes on.
        ASSERT_TRUE(StepUntil([&] { return m_server.RequestCount() >= count; }));
        ASSERT_TRUE(StepUntil([] { return engine::net::HttpClient::Shared().ActiveCount() == 0; }));
        // With the transfer over, these frames let the routine pick up the reply and run to its
        // end.
        Step();
        Step();
    }

    // The web view of the reply, once it is made.
    DesktopWebView* AwaitWebView(std::size_t count = 1)
    {
        // `count` is the number of views made so far, removed ones included, so the page after a
        // restart is awaited with 2. The result is null on a timeout, which callers assert against
        // before using it.
        if (!StepUntil([&] { return m_device->WebViews().size() >= count; }))
            return nullptr;
        return m_device->WebViews().back().get();
    }

    std::string Target(std::size_t index) const { return m_server.Requests().at(index).m_target; }

    // Members are destroyed in reverse order, so the engine goes down while the server, clock,
    // console, device and storage it may still use exist. Keep m_engine below them.
    platform::testing::TempDeviceStorage m_storage;
    platform::testing::DesktopDeviceScope m_device;
    engine::testing::ConsoleCapture m_console;
    engine::testing::FakeClock m_clock;
    engine::testing::TestHttpServer m_server;
    engine::Engine m_engine;
    std::shared_ptr<CrossPromoConfig> m_config;
};

// With nothing stored, the time since the last close is the whole clock reading, 1710504000, and
// last_id is 0.
TEST_F(CrossPromoTest, TheFirstRequestCarriesLastIdZeroAndTheTimeSince1970)
{
    MakePromo();
    DesktopWebView* view = AwaitWebView();
    ASSERT_NE(view, nullptr);

    EXPECT_EQ(Target(0), std::string(PROMO_PATH) +
                             "?games%5b%5d=dwk&sessions=1&last_id=0&platform=android&hardware=Pixel%207%20Pro"
                             "&version=2.4.0&resolution=1080x1920&seconds_since_last=1710504000&os_version=33"
                             "&locale=en_GB&xpromo_version=2&language=en");
    EXPECT_EQ(m_server.Requests().at(0).Query("games[]"), "dwk");
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "[CrossPromo]"));
    // The log holds the address before its brackets are encoded, unlike the request target checked
    // above.
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "CrossPromo: url=" + m_server.Url(PROMO_PATH) +
                                                                  "?games[]=dwk&sessions=1&"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "Loading CrossPromo 42"));

    EXPECT_EQ(view->Url(), PROMO_PAGE);
    // The page has been requested, but FinishLoading was not called, so the view must still be
    // hidden.
    EXPECT_FALSE(view->Visible());
    EXPECT_EQ(view->CloseText(), "");
    EXPECT_FALSE(view->UseOverlayHitbox());
    EXPECT_TRUE(view->JavaScriptEnabled());
}

// The close comes 90 seconds after the start and stores START_TIME + 90. The restart comes 30
// seconds later, so the difference is 120 - 90 = 30, sent together with last_id=42.
TEST_F(CrossPromoTest, APageIsShownOnlyOnceLoadedAndClosingItIsSentWithTheNextRequest)
{
    CrossPromo* promo = MakePromo();
    DesktopWebView* view = AwaitWebView();
    ASSERT_NE(view, nullptr);
    Step();
    EXPECT_FALSE(view->Visible());
    EXPECT_TRUE(promo->Ready());

    ASSERT_TRUE(view->FinishLoading());
    EXPECT_TRUE(view->Visible());

    m_clock.AdvanceMilliseconds(90'000);
    ASSERT_TRUE(view->Close());
    EXPECT_TRUE(view->Removed());
    EXPECT_FALSE(promo->Ready());
    EXPECT_EQ(KeyValueStorage::GetValue(CrossPromo::LastIdKey).ToInt32(), 42);
    EXPECT_EQ(KeyValueStorage::GetValue(CrossPromo::LastTimeKey).ToInt64(), START_TIME + 90);
    // The component holds a stopped view for a frame before freeing it, so one frame runs before
    // the restart.
    Step();

    m_clock.AdvanceMilliseconds(30'000);
    promo->Restart();
    ASSERT_NE(AwaitWebView(2), nullptr);
    EXPECT_EQ(promo->PreviousPromo(), 42);
    EXPECT_EQ(promo->DiffTime(), 30);
    EXPECT_NE(Target(1).find("&last_id=42&"), std::string::npos) << Target(1);
    EXPECT_NE(Target(1).find("&seconds_since_last=30&"), std::string::npos) << Target(1);
}

// The page is loaded and visible here, so only the way it is closed differs from the test above.
// Neither key is written, and the next request therefore still sends last_id=0.
TEST_F(CrossPromoTest, TheBackKeyHidesThePageWithoutRememberingIt)
{
    CrossPromo* promo = MakePromo();
    DesktopWebView* view = AwaitWebView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->FinishLoading());

    // A queued key is seen by the next frame, so the checks come after Step.
    engine::Input::QueueKeyDown(engine::Input::BACK_KEY);
    Step();
    EXPECT_TRUE(view->Removed());
    EXPECT_FALSE(view->Visible());
    EXPECT_FALSE(promo->Ready());
    EXPECT_FALSE(KeyValueStorage::Contains(CrossPromo::LastIdKey));
    EXPECT_FALSE(KeyValueStorage::Contains(CrossPromo::LastTimeKey));

    promo->Restart();
    ASSERT_NE(AwaitWebView(2), nullptr);
    EXPECT_NE(Target(1).find("&last_id=0&"), std::string::npos) << Target(1);
}

// The flag is changed before the component is made, so it already holds when the page is fetched
// and shown.
TEST_F(CrossPromoTest, WhenTheConfigSaysSoTheBackKeyLeavesThePage)
{
    m_config->BackButtonCloses = false;
    MakePromo();
    DesktopWebView* view = AwaitWebView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->FinishLoading());

    engine::Input::QueueKeyDown(engine::Input::BACK_KEY);
    Step();
    EXPECT_TRUE(view->Visible());
    EXPECT_FALSE(view->Removed());
}

// Covers two ways a page can exist without being shown. In both the view stays with the component,
// and closing one that was not shown must leave the store untouched.
TEST_F(CrossPromoTest, APageThatFailsOrLoadsWhilePausedStaysHiddenAndItsCloseIsNotRemembered)
{
    CrossPromo* promo = MakePromo();
    DesktopWebView* failed = AwaitWebView();
    ASSERT_NE(failed, nullptr);
    ASSERT_TRUE(failed->FailLoading("net::ERR_NAME_NOT_RESOLVED"));
    EXPECT_FALSE(failed->Visible());
    // A failed load does not release the view, so Ready stays true until a stop, a restart or a
    // close.
    EXPECT_TRUE(promo->Ready());

    promo->Pause();
    // A pause does not hold back the request: the page is still fetched and loaded, only not
    // shown. Restart stops first, which is why the failed view is removed below.
    promo->Restart();
    DesktopWebView* paused = AwaitWebView(2);
    ASSERT_NE(paused, nullptr);
    EXPECT_TRUE(failed->Removed());
    ASSERT_TRUE(paused->FinishLoading());
    // Resuming only clears the flag; a page that finished loading during the pause stays hidden.
    promo->Resume();
    Step();
    EXPECT_FALSE(paused->Visible());

    ASSERT_TRUE(paused->Close());
    EXPECT_FALSE(KeyValueStorage::Contains(CrossPromo::LastIdKey));
}

// One frame lets the fetch begin, then Stop makes its reply stale. The later restart must not be
// affected by the dropped reply.
TEST_F(CrossPromoTest, AReplyArrivingAfterStopIsDroppedAndARestartShowsItsOwn)
{
    CrossPromo* promo = MakePromo();
    Step();
    promo->Stop();
    // Waits until the reply has come and been handled; without this the checks below would pass
    // merely because nothing had arrived yet.
    SettleFetch(1);
    EXPECT_TRUE(m_device->WebViews().empty());
    EXPECT_FALSE(promo->Ready());
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "a reply that arrived after Stop was dropped"));

    promo->Restart();
    DesktopWebView* view = AwaitWebView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->FinishLoading());
    EXPECT_TRUE(view->Visible());
}

// The test flushes once itself to get a file and a base size. It does not flush after the close,
// so a larger file shows that closing wrote the keys through.
TEST_F(CrossPromoTest, ClosingThePageWritesItsKeysThroughToTheStoreFile)
{
    MakePromo();
    DesktopWebView* view = AwaitWebView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->FinishLoading());
    KeyValueStorage::Flush();
    const std::filesystem::path file = engine::App::PersistentDataPath() / std::string(KeyValueStorage::FILE_NAME);
    const auto before = std::filesystem::file_size(file);

    ASSERT_TRUE(view->Close());
    EXPECT_GT(std::filesystem::file_size(file), before);
}

// A resume with a live view must leave the request count at 1. After Stop, going into the pause
// still requests nothing, and only the resume that follows sends the second request.
TEST_F(CrossPromoTest, AResumeRequestsAgainOnlyWithoutAWebView)
{
    CrossPromo* promo = MakePromo();
    ASSERT_NE(AwaitWebView(), nullptr);
    promo->OnApplicationPaused(false);
    Step();
    EXPECT_EQ(m_server.RequestCount(), 1u);

    promo->Stop();
    promo->OnApplicationPaused(true);
    EXPECT_FALSE(promo->Ready());
    promo->OnApplicationPaused(false);
    EXPECT_NE(AwaitWebView(2), nullptr);
    EXPECT_EQ(m_server.RequestCount(), 2u);
}

// The two keys are read independently: "many" is no number, so the promotion falls back to 0 with
// a warning, while the valid time still gives a difference of 5 seconds.
TEST_F(CrossPromoTest, ADamagedStoredPromotionCountsAsNone)
{
    KeyValueStorage::SetValue(CrossPromo::LastIdKey, "many");
    KeyValueStorage::SetValue(CrossPromo::LastTimeKey, START_TIME - 5);
    CrossPromo* promo = MakePromo();
    SettleFetch(1);
    EXPECT_EQ(promo->PreviousPromo(), 0);
    EXPECT_EQ(promo->DiffTime(), 5);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "the stored xp:li many is unreadable"));
}

struct RefusedCase
{
    const char* m_url;
};

class CrossPromoRefusedTest : public CrossPromoTest, public ::testing::WithParamInterface<RefusedCase>
{
};

// The reply is well formed and has a usable id, so the address alone causes the refusal. No view
// will appear to wait for, hence SettleFetch.
TEST_P(CrossPromoRefusedTest, APageThatIsNotHttpsIsNeitherLoadedNorShown)
{
    ServeReply(Reply("42", GetParam().m_url));
    CrossPromo* promo = MakePromo();
    SettleFetch(1);
    EXPECT_TRUE(m_device->WebViews().empty());
    EXPECT_FALSE(promo->Ready());
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error,
                                   std::string("CrossPromo: refused promotion 42, its page is not https: ") +
                                       GetParam().m_url));
}

INSTANTIATE_TEST_SUITE_P(Addresses, CrossPromoRefusedTest,
                         ::testing::Values(RefusedCase{"http://promo.test.invalid/page"},
                                           RefusedCase{"javascript:alert(1)"}, RefusedCase{"file:///data/page.html"},
                                           RefusedCase{"//promo.test.invalid/page"}, RefusedCase{"https://"},
                                           RefusedCase{""}));

// m_id is raw JSON text for Reply, and m_stored the number expected in the store after the close.
struct IdCase
{
    const char* m_id;
    const char* m_url;
    int m_stored;
};

class CrossPromoIdTest : public CrossPromoTest, public ::testing::WithParamInterface<IdCase>
{
};

// Checks the stored type as well as the value, so an id that arrives as a string or as 7.0 must
// still be kept as an Int32.
TEST_P(CrossPromoIdTest, TheClosedPromotionIsStoredAsA32BitNumber)
{
    ServeReply(Reply(GetParam().m_id, GetParam().m_url));
    MakePromo();
    DesktopWebView* view = AwaitWebView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->FinishLoading());
    ASSERT_TRUE(view->Close());
    EXPECT_EQ(KeyValueStorage::GetValue(CrossPromo::LastIdKey).GetTypeCode(),
              Tarnby::Core::Storage::TypeCode::Int32);
    EXPECT_EQ(KeyValueStorage::GetValue(CrossPromo::LastIdKey).ToInt32(), GetParam().m_stored);
}

// A quoted 17 is read as a number, null counts as 0, negative ids are kept and 7.0 becomes 7. The
// upper-case "HTTPS" shows that the scheme is matched without regard to case.
INSTANTIATE_TEST_SUITE_P(Ids, CrossPromoIdTest,
                         ::testing::Values(IdCase{"42", PROMO_PAGE, 42}, IdCase{"\"17\"", PROMO_PAGE, 17},
                                           IdCase{"null", PROMO_PAGE, 0}, IdCase{"-3", PROMO_PAGE, -3},
                                           IdCase{"7.0", "HTTPS://promo.test.invalid/p", 7}));

struct UnusableCase
{
    const char* m_body;
};

class CrossPromoUnusableTest : public CrossPromoTest, public ::testing::WithParamInterface<UnusableCase>
{
};

// Unlike a refused address, a reply that cannot be used logs no error in the CrossPromo category,
// as the last check demands.
TEST_P(CrossPromoUnusableTest, AnUnusableReplyShowsAndStoresNothing)
{
    ServeReply(GetParam().m_body);
    CrossPromo* promo = MakePromo();
    SettleFetch(1);
    EXPECT_TRUE(m_device->WebViews().empty());
    EXPECT_FALSE(promo->Ready());
    EXPECT_FALSE(KeyValueStorage::Contains(CrossPromo::LastIdKey));
    EXPECT_FALSE(m_console.Contains(engine::LogSeverity::Error, "[CrossPromo]"));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, CrossPromoUnusableTest,
    ::testing::Values(UnusableCase{""}, UnusableCase{"[1,2]"}, UnusableCase{"{}"}, UnusableCase{"not json"},
                      UnusableCase{"{\"ResponseObject\":[]}"}, UnusableCase{"{\"ResponseObject\":\"x\"}"},
                      UnusableCase{"{\"ResponseObject\":{\"url\":\"https://promo.test.invalid/\"}}"},
                      UnusableCase{"{\"ResponseObject\":{\"id\":1}}"},
                      UnusableCase{"{\"ResponseObject\":{\"id\":1,\"url\":5}}"},
                      UnusableCase{"{\"ResponseObject\":{\"id\":\"x1\",\"url\":\"https://promo.test.invalid/\"}}"},
                      UnusableCase{"{\"ResponseObject\":{\"id\":9999999999,\"url\":\"https://promo.test.invalid/\"}}"},
                      UnusableCase{"{\"ResponseObject\":{\"id\":1,\"url\":\"\\u12\"}}"}));

// The body is the usable default reply, so only status 500 can be what keeps the page from
// loading.
TEST_F(CrossPromoTest, AFailedRequestLogsItsErrorAndShowsNothing)
{
    ServeReply(Reply("42", PROMO_PAGE), 500);
    MakePromo();
    SettleFetch(1);
    EXPECT_TRUE(m_device->WebViews().empty());
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "500"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "[CrossPromo]"));
}

// The request does not reach m_server here, so SettleFetch would wait for a count that does not
// come. The logged error marks the end instead.
TEST_F(CrossPromoTest, AnUnreachableServiceLogsItsErrorAndShowsNothing)
{
    engine::testing::RefusingPort refusing;
    m_config->UrlBase = refusing.Url(PROMO_PATH) + "?games[]=";
    MakePromo();
    ASSERT_TRUE(StepUntil([&] { return m_console.Contains(engine::LogSeverity::Error, "[CrossPromo]"); }));
    EXPECT_TRUE(m_device->WebViews().empty());
}

// m_config false means the registered config is cleared before the component is made; m_error is
// the text the log must contain.
struct MissingCase
{
    const char* m_shortName;
    bool m_config;
    const char* m_error;
};

class CrossPromoMissingTest : public CrossPromoTest, public ::testing::WithParamInterface<MissingCase>
{
};

// Each case removes one precondition and keeps the other, so its error can be told apart.
TEST_P(CrossPromoMissingTest, WithoutAShortNameOrConfigNothingIsRequested)
{
    ProjectConfig::Instance()->m_appShortName = GetParam().m_shortName;
    if (!GetParam().m_config)
        ConfigManager::Instance()->Clear();
    MakePromo();
    // No request is expected, so there is nothing to wait for: the test runs two frames and then
    // checks that none is active or received.
    Step();
    Step();
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, std::string("[CrossPromo]")));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, GetParam().m_error));
    EXPECT_EQ(engine::net::HttpClient::Shared().ActiveCount(), 0u);
    EXPECT_EQ(m_server.RequestCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Setups, CrossPromoMissingTest,
    ::testing::Values(MissingCase{"", true,
                                  "Parameters.AppShortName not set for this project! CrossPromo will not work until "
                                  "this is fixed."},
                      MissingCase{"dwk", false,
                                  "Cross promo config not found. Add the cross promo config to the build config"}));

struct LanguageCase
{
    engine::SystemLanguage m_system;
    const char* m_set;  // none: the device's language
    const char* m_expected;
};

class CrossPromoLanguageTest : public CrossPromoTest, public ::testing::WithParamInterface<LanguageCase>
{
protected:
    // The system language is static as well, so it goes back to English; the first request test
    // expects language=en.
    ~CrossPromoLanguageTest() override { engine::App::SetSystemLanguage(engine::SystemLanguage::English); }
};

// Uses its own unregistered config and calls GetUrl directly, so the address is checked without
// waiting for the server.
TEST_P(CrossPromoLanguageTest, TheLanguageIsSentInLowerCase)
{
    engine::App::SetSystemLanguage(GetParam().m_system);
    CrossPromoConfig config;
    if (GetParam().m_set != nullptr)
        config.SetLanguage(GetParam().m_set);
    const std::string url = config.GetUrl(*MakePromo());
    // The language is the last parameter, so the end of the address is compared: for "zh-tw" that
    // is 10 characters of "&language=" plus 5.
    EXPECT_EQ(url.substr(url.size() - std::string("&language=").size() - std::string(GetParam().m_expected).size()),
              std::string("&language=") + GetParam().m_expected);
    // GetUrl also keeps the language it took from the device, so it can be read back here.
    EXPECT_EQ(config.CurrentLanguage(), GetParam().m_expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, CrossPromoLanguageTest,
                         ::testing::Values(LanguageCase{engine::SystemLanguage::ChineseTraditional, nullptr, "zh-tw"},
                                           LanguageCase{engine::SystemLanguage::ChineseSimplified, nullptr, "zh-cn"},
                                           LanguageCase{engine::SystemLanguage::English, "PT-BR", "pt-br"}));

// Brackets are encoded in two places, told apart by letter case: those of "games[]" become
// "%5b%5d" in GetUrl, those in the device name become "%5B7%5D" through EscapeDataString.
TEST_F(CrossPromoTest, BracketsAreSentEncodedAndTheDefaultAddressIsSecure)
{
    m_device->GetFacts().m_device = "Pixel [7]";
    CrossPromoConfig config;
    const std::string url = config.GetUrl(*MakePromo());
    // A search from the end limited to position 0 can match only at the start, so this is a prefix
    // check. The local config keeps the default UrlBase, which the fixture replaces in its own.
    EXPECT_EQ(url.rfind(std::string(LinksConfig::DEFAULT_BACKEND_WEB_HOST) +
                            "/services/xpromo/xpromo/?games%5b%5d=dwk&sessions=",
                        0),
              0u)
        << url;
    EXPECT_EQ(url.rfind("https://", 0), 0u);
    EXPECT_NE(url.find("&hardware=Pixel%20%5B7%5D&"), std::string::npos) << url;
    EXPECT_EQ(url.find('['), std::string::npos);
    EXPECT_EQ(url.find(']'), std::string::npos);
}

// m_ticks counts units of 100 nanoseconds since 1970, 10,000,000 to the second.
struct TimeCase
{
    std::int64_t m_ticks;
    std::int64_t m_seconds;
};

class CrossPromoTimeTest : public ::testing::TestWithParam<TimeCase>
{
};

// Needs only a clock, since GetCurrentTime is static, so it does without the server and device
// fixture.
TEST_P(CrossPromoTimeTest, TheCurrentTimeRoundsToTheNearestSecondHalvesToEven)
{
    engine::testing::FakeClock clock;
    clock.SetUnixTicks(GetParam().m_ticks);
    EXPECT_EQ(CrossPromo::GetCurrentTime(), GetParam().m_seconds);
}

// 10.5 seconds goes down to 10 and 11.5 up to 12, as halves go to the even neighbour. One tick
// less than 11.5 gives 11 and one tick more gives 12, so only exact halves follow that rule.
INSTANTIATE_TEST_SUITE_P(Ticks, CrossPromoTimeTest,
                         ::testing::Values(TimeCase{105'000'000, 10}, TimeCase{115'000'000, 12},
                                           TimeCase{114'999'999, 11}, TimeCase{115'000'001, 12},
                                           TimeCase{START_TIME * 10'000'000, START_TIME}));

}  // namespace
