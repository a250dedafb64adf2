#include "backend/ForceUpgradeHandler.h"

#include <gtest/gtest.h>

#include "backend/OrvaneManager.h"
#include "backend/testing/BackendTestRig.h"
#include "engine/App.h"
#include "engine/SceneObject.h"

namespace Tarnby::Orvane::AppIntegration {
namespace {

using Testing::BackendTestRig;
using Testing::FakeBackendReply;

struct ShownAlert
{
    std::string m_title;
    std::string m_message;
    std::string m_button;
};

/// Records the alerts made and shown; an alert stays visible until the test hides it.
struct AlertLog
{
    int m_made = 0;
    std::vector<ShownAlert> m_shown;
    bool m_visible = false;
    IUpgradeAlertView* m_last = nullptr;
};

class FakeAlertView : public IUpgradeAlertView
{
public:
    explicit FakeAlertView(AlertLog& log) : m_log(log) {}
    bool IsVisible() const override { return m_log.m_visible; }
    void ShowAlways(const std::string& title, const std::string& message, const std::string& button0) override
    {
        m_log.m_shown.push_back({title, message, button0});
        m_log.m_visible = true;
    }

private:
    AlertLog& m_log;
};

class ForceUpgradeHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ForceUpgradeHandler::SetAlertViewFactory([this](engine::SceneObject&) {
            ++m_log.m_made;
            auto alert = std::make_unique<FakeAlertView>(m_log);
            m_log.m_last = alert.get();
            return alert;
        });
        engine::App::OpenURL("");
    }
    void TearDown() override { ForceUpgradeHandler::SetAlertViewFactory({}); }

    /// Sends a request that the fake rejects as an old app version, and waits for it.
    void SendRejected()
    {
        auto request = m_rig.MakeRequest("/time");
        m_rig.Manager().SendRequest(request);
        ASSERT_TRUE(m_rig.PumpUntil([&] { return request->IsComplete(); }));
        EXPECT_EQ(request->Status()->OrvaneError(), Error::OldAppVersion);
    }

    AlertLog m_log;
    BackendTestRig m_rig;
};

TEST_F(ForceUpgradeHandlerTest, RepeatedOldVersionShowsOneAlertWhoseButtonOpensTheStore)
{
    m_rig.Backend().Respond("/time", FakeBackendReply::Error(1150, "Old app version"), {true, false});
    ASSERT_TRUE(m_rig.Connect());
    SendRejected();
    SendRejected();

    EXPECT_EQ(m_log.m_made, 1);
    ASSERT_EQ(m_log.m_shown.size(), 1u);
    EXPECT_EQ(m_log.m_shown[0].m_title, "GRENMOOR BASKETBALL");
    EXPECT_EQ(m_log.m_shown[0].m_message, "Application Update Required");
    EXPECT_EQ(m_log.m_shown[0].m_button, "Update");
    EXPECT_EQ(engine::App::LastOpenedURL(), "");

    m_log.m_last->ButtonPressed.Raise(0);
    EXPECT_EQ(engine::App::LastOpenedURL(), OrvaneManager::STORE_LISTING_URL);
    EXPECT_EQ(m_log.m_shown.size(), 1u);
}

TEST_F(ForceUpgradeHandlerTest, AHiddenAlertIsShownAgainFromTheSameView)
{
    m_rig.Backend().Respond("/time", FakeBackendReply::Error(1150, "Old app version"), {true, false});
    ASSERT_TRUE(m_rig.Connect());
    SendRejected();
    m_log.m_visible = false;
    SendRejected();
    EXPECT_EQ(m_log.m_made, 1);
    EXPECT_EQ(m_log.m_shown.size(), 2u);
}

TEST_F(ForceUpgradeHandlerTest, TheSceneHandlerIsUsedWithItsOwnTexts)
{
    m_rig.Backend().Respond("/time", FakeBackendReply::Error(1150, "Old app version"), {true, false});
    auto* handler = engine::SceneObject::Create("Upgrade")->AddComponent<ForceUpgradeHandler>();
    handler->SetTitle("T");
    handler->SetBody("B");
    handler->SetButton("Go");
    handler->SetURL("https://store.example/app");
    m_rig.Manager().SetUpgradeHandler(handler);
    ASSERT_TRUE(m_rig.Connect());
    EXPECT_EQ(m_rig.Manager().UpgradeHandler(), handler);
    EXPECT_EQ(m_rig.Manager().GetComponent<ForceUpgradeHandler>(), nullptr);
    SendRejected();
    ASSERT_EQ(m_log.m_shown.size(), 1u);
    EXPECT_EQ(m_log.m_shown[0].m_title, "T");
    m_log.m_last->ButtonPressed.Raise(2);
    EXPECT_EQ(engine::App::LastOpenedURL(), "https://store.example/app");
}

TEST_F(ForceUpgradeHandlerTest, OtherFailuresShowNothing)
{
    m_rig.Backend().Respond("/time", FakeBackendReply::Error(1100, "Invalid session"), {true, false});
    ASSERT_TRUE(m_rig.Connect());
    auto request = m_rig.MakeRequest("/time");
    m_rig.Manager().SendRequest(request);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return request->IsComplete(); }));
    EXPECT_EQ(m_log.m_made, 0);
}

}  // namespace
}  // namespace Tarnby::Orvane::AppIntegration
