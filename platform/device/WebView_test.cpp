#include "platform/device/WebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/testing/ConsoleCapture.h"
#include "platform/testing/DesktopDeviceScope.h"

namespace {

class WebViewTest : public ::testing::Test
{
protected:
    ~WebViewTest() override { engine::Screen::Reset(); }

    std::unique_ptr<WebView> MakeWebView(std::optional<engine::Vector2> landscape = std::nullopt,
                                         std::optional<engine::Vector2> portrait = std::nullopt)
    {
        auto view = std::make_unique<WebView>("close.png", "Close", true, landscape, portrait);
        view->WebViewLoaded.Add([this](bool success) { m_loads.push_back(success); });
        view->WebViewClosed.Add([this] { ++m_closes; });
        return view;
    }

    DesktopWebView& Native() { return *m_device->WebViews().back(); }

    platform::testing::DesktopDeviceScope m_device;
    engine::testing::ConsoleCapture m_console;
    std::vector<bool> m_loads;
    int m_closes = 0;
    engine::Engine m_engine;
};

struct HitboxCase
{
    int m_width;
    int m_height;
    std::optional<engine::Vector2> m_landscape;
    std::optional<engine::Vector2> m_portrait;
    float m_expectedWidth;
    float m_expectedHeight;
};

class WebViewHitboxTest : public WebViewTest, public ::testing::WithParamInterface<HitboxCase>
{
};

TEST_P(WebViewHitboxTest, TheScreenOrientationPicksTheHitboxProportion)
{
    const HitboxCase& c = GetParam();
    engine::Screen::SetResolution(c.m_width, c.m_height);
    auto view = MakeWebView(c.m_landscape, c.m_portrait);
    EXPECT_EQ(Native().HitboxWidth(), c.m_expectedWidth);
    EXPECT_EQ(Native().HitboxHeight(), c.m_expectedHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, WebViewHitboxTest,
    ::testing::Values(HitboxCase{1080, 1920, std::nullopt, std::nullopt, 1.0f, 0.33333334f},
                      HitboxCase{1920, 1080, std::nullopt, std::nullopt, 0.25f, 0.5f},
                      HitboxCase{1000, 1000, std::nullopt, std::nullopt, 1.0f, 0.33333334f},
                      HitboxCase{1920, 1080, engine::Vector2(0.1f, 0.2f), engine::Vector2(0.3f, 0.4f), 0.1f, 0.2f},
                      HitboxCase{1080, 1920, engine::Vector2(0.1f, 0.2f), engine::Vector2(0.3f, 0.4f), 0.3f, 0.4f}));

TEST_F(WebViewTest, TheNativeViewIsInitialisedWithTheListenerAndItsHandlers)
{
    auto view = MakeWebView();
    const std::string& receiver = Native().ReceiverName();

    EXPECT_EQ(receiver.rfind("WebViewListener_", 0), 0u);
    EXPECT_EQ(Native().ClosedHandler(), "OnWebViewClosed");
    EXPECT_EQ(Native().LoadedHandler(), "OnWebViewLoaded");
    EXPECT_EQ(Native().ErrorHandler(), "OnWebViewError");
    EXPECT_TRUE(Native().UseOverlayHitbox());
    EXPECT_EQ(Native().CloseText(), "Close");
    EXPECT_TRUE(Native().JavaScriptEnabled());
    ASSERT_NE(engine::SceneObject::Find(receiver), nullptr);

    auto second = MakeWebView();
    EXPECT_NE(Native().ReceiverName(), receiver);
}

TEST_F(WebViewTest, ReportsLoadedErrorAndClosed)
{
    auto view = MakeWebView();
    view->Load("https://example.test/promo");
    view->Show();
    EXPECT_EQ(Native().Url(), "https://example.test/promo");
    EXPECT_TRUE(Native().Visible());

    EXPECT_TRUE(Native().FinishLoading());
    EXPECT_TRUE(view->Loaded());
    EXPECT_TRUE(Native().FailLoading("net::ERR_NAME_NOT_RESOLVED"));
    EXPECT_FALSE(view->Loaded());
    EXPECT_EQ(m_loads, (std::vector<bool>{true, false}));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "OnWebViewError:net::ERR_NAME_NOT_RESOLVED"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "[WebView]"));

    EXPECT_TRUE(Native().Close());
    EXPECT_TRUE(view->Closed());
    EXPECT_EQ(m_closes, 1);

    view->Show();
    EXPECT_FALSE(view->Closed());
    EXPECT_TRUE(Native().Visible());
    view->Hide();
    EXPECT_FALSE(Native().Visible());
}

TEST_F(WebViewTest, DisposeRemovesTheNativeViewAndTheListener)
{
    auto view = MakeWebView();
    const std::string receiver = Native().ReceiverName();

    view->Dispose();
    EXPECT_TRUE(Native().Removed());
    EXPECT_FALSE(Native().FinishLoading());
    m_engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine::SceneObject::Find(receiver), nullptr);

    view->Dispose();
    view->Show();
    view->Load("https://example.test/");
    EXPECT_EQ(Native().Url(), "");
    EXPECT_TRUE(m_loads.empty());
}

TEST_F(WebViewTest, AMessageToADisposedListenerReachesNothing)
{
    auto view = MakeWebView();
    const std::string receiver = Native().ReceiverName();
    view->Dispose();

    // Until the end of the frame the listener is still there, but it no longer has a web view.
    EXPECT_TRUE(engine::NativeMessages::Send(receiver, "OnWebViewLoaded"));
    EXPECT_TRUE(m_loads.empty());
    view.reset();
}

}  // namespace
