/*
 * Covers the web view component, the support link rewriting and the white flash. The web view test
 * drives a simulated desktop device through load and close, and the link cases run one table
 * through the shared ConfigManager. The flash test steps an engine by fixed times and compares the
 * image colour with the curve.
 */
#include "app/web/LinkUtility.h"
#include "app/web/WebUtil.h"
#include "app/web/WhiteFlashAnimation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/ConnectionConfig.h"
#include "core/game/GameEvent.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/ui/Image.h"
#include "platform/device/ConfigManager.h"
#include "platform/device/DesktopDevice.h"
#include "platform/device/Links.h"
#include "platform/testing/DesktopDeviceScope.h"

namespace {

class WebUtilTest : public ::testing::Test
{
protected:
    // The engine is shut down in the destructor body, while the device and the console capture
    // still exist for whatever its objects do on the way out.
    ~WebUtilTest() override { m_engine.Shutdown(); }

    engine::testing::ConsoleCapture m_console;
    platform::testing::DesktopDeviceScope m_device;
    engine::Engine m_engine;
};

TEST_F(WebUtilTest, ThePageShowsOnceLoadedAndClosingLeavesAFreshHiddenOne)
{
    auto closeEvent = std::make_shared<GameEvent>("OnCloseWeb");
    auto* listener = engine::SceneObject::Create("Listener")->AddComponent<GameEventListener>();
    listener->Event = closeEvent;
    // The event was assigned after the component had been added, so switching it off and on lets
    // it be enabled again with the event in place.
    listener->SetEnabled(false);
    listener->SetEnabled(true);
    int closes = 0;
    listener->Response.Add([&closes] { ++closes; });

    engine::SceneObject* screen = engine::SceneObject::Create("MoreGames");
    // Inactive until m_OnCloseWeb is assigned, so that enabling the component finds it fully set
    // up.
    screen->SetActive(false);
    auto* web = screen->AddComponent<WebUtil>();
    web->m_OnCloseWeb = closeEvent;
    screen->SetActive(true);

    // Activating the screen is enough to create the first view; nothing else has asked for one
    // yet.
    ASSERT_EQ(m_device->WebViews().size(), 1u);
    DesktopWebView& first = *m_device->WebViews()[0];
    EXPECT_EQ(first.Url(), Links::MoreGames());
    EXPECT_FALSE(first.Visible());
    // Asking too early must change nothing: the loaded flag is still false.
    web->ShowPage();
    EXPECT_FALSE(first.Visible()) << "not loaded yet";
    ASSERT_TRUE(first.FinishLoading());
    web->ShowPage();
    EXPECT_TRUE(first.Visible());

    ASSERT_TRUE(first.Close());
    // Closing retires the view inside its own event; this frame's Update then frees it. The
    // device's record of it is still read below.
    m_engine.Step(0.1f);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(first.Removed());
    ASSERT_EQ(m_device->WebViews().size(), 2u);
    const DesktopWebView& second = *m_device->WebViews()[1];
    EXPECT_FALSE(second.Visible());
    EXPECT_EQ(second.Url(), Links::MoreGames());

    // Destroying the screen must let the second view go at once, with no further frame to do it.
    engine::Object::DestroyImmediate(screen);
    EXPECT_TRUE(second.Removed());
}

// One row of the link table. An empty m_server means that no connection config is registered, and
// an expected nullopt means that the caller opens nothing.
struct LinkCase
{
    std::string m_server;
    std::string m_link;
    std::optional<std::string> m_expected;
};

class LinkUtilityTest : public ::testing::TestWithParam<LinkCase>
{
protected:
    // ConfigManager is shared by all tests, so the config added for a row must not reach whatever
    // runs next.
    ~LinkUtilityTest() override { ConfigManager::Instance()->Clear(); }
    engine::testing::ConsoleCapture m_console;
};

TEST_P(LinkUtilityTest, PointsSupportLinksAtTheConnectedEnvironment)
{
    // Starts from no config, which the row without a server depends on.
    ConfigManager::Instance()->Clear();
    if (!GetParam().m_server.empty())
    {
        auto config = std::make_shared<Tarnby::Orvane::ConnectionConfig>();
        config->SubURL = GetParam().m_server;
        ConfigManager::Instance()->AllConfigs.push_back(config);
    }
    EXPECT_EQ(LinkUtility::GetOrvaneNetworkURL(GetParam().m_link), GetParam().m_expected);
}

// The first server names both environments and must count as test. The rows after it cover
// staging, http made https, the backend's web host, an empty link and no server. The last three
// are refused by the host check: a foreign host, a foreign host behind a user part, and a scheme
// other than https.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkUtilityTest,
    ::testing::Values(
        LinkCase{"https://api-test-staging.example.invalid", "https://support.example.invalid/a?b=1",
                 "https://support-test.example.invalid/a?b=1"},
        LinkCase{"https://api-staging.example.invalid", "https://support.example.invalid/a", "https://support-staging.example.invalid/a"},
        LinkCase{"https://api.example.invalid", "http://support.example.invalid/faq", "https://support.example.invalid/faq"},
        LinkCase{"https://api.example.invalid", "https://web.example.invalid/news", "https://web.example.invalid/news"},
        LinkCase{"https://api.example.invalid", "", std::nullopt},
        LinkCase{"", "https://support.example.invalid/faq", std::nullopt},
        // Safe form: a backend link elsewhere is not opened.
        LinkCase{"https://api.example.invalid", "https://elsewhere.example/phish", std::nullopt},
        LinkCase{"https://api.example.invalid", "https://support.example.invalid@elsewhere.example/", std::nullopt},
        LinkCase{"https://api.example.invalid", "javascript:alert(1)", std::nullopt}));

TEST(WhiteFlashAnimationTest, FadesAlongItsCurveForOneSecondAfterAReset)
{
    engine::Engine engine;
    engine::SceneObject* object = engine::SceneObject::Create("Flash");
    auto* image = object->AddComponent<engine::ui::Image>();
    auto* flash = object->AddComponent<WhiteFlashAnimation>();
    // A falling line makes the expected alpha easy to work out: 1 minus the time since the reset.
    flash->curve = [](float t) { return 1.0f - t; };
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(flash->time, 1.0f) << "idle until reset";

    flash->ResetAnimation();
    engine.Step(0.25f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0.75f);
    EXPECT_FLOAT_EQ(image->GetColor().r, 1.0f);
    // These two steps take the time from 0.25 to 0.75 and then to 1.25. Update tests the time
    // before adding to it, so the curve is read once beyond 1 before the flash goes idle.
    engine.Step(0.5f);
    engine.Step(0.5f);
    const float last = image->GetColor().a;
    // The time is past 1 now, so this step must not touch the colour.
    engine.Step(0.5f);
    EXPECT_GE(flash->time, 1.0f);
    EXPECT_FLOAT_EQ(image->GetColor().a, last) << "stays at its last value";
    engine.Shutdown();
}

}  // namespace
