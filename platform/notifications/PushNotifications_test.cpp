#include "platform/notifications/PushNotifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/testing/ConsoleCapture.h"
#include "platform/testing/DesktopDeviceScope.h"
#include "platform/testing/DesktopNotificationsScope.h"

namespace {

class PushNotificationsTest : public ::testing::Test
{
protected:
    PushNotifications& Start()
    {
        PushNotifications& push = PushNotifications::Instance();
        push.DeviceRegistered.Add([this](const std::string& token) { m_tokens.push_back(token); });
        push.DeviceRegistrationError.Add([this](const std::string& error) { m_errors.push_back(error); });
        return push;
    }

    int Count(const std::string& fragment) const
    {
        int count = 0;
        for (const auto& line : m_console.Lines())
            count += line.m_message.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    platform::testing::DesktopDeviceScope m_device;
    platform::testing::DesktopNotificationsScope m_services;
    engine::testing::ConsoleCapture m_console;
    std::vector<std::string> m_tokens;
    std::vector<std::string> m_errors;
    engine::Engine m_engine;
};

TEST_F(PushNotificationsTest, ATokenFromTheServiceIsKeptAndAnnounced)
{
    PushNotifications& push = Start();
    EXPECT_TRUE(m_services.Push().DebugLogging());
    EXPECT_TRUE(push.IsEnabled()) << "enabled before a token arrives";
    EXPECT_EQ(push.PushToken(), "");
    EXPECT_EQ(Count("[Notifications]: RegisterDevice()"), 1);
    EXPECT_EQ(Count("[Notifications]: Registering push token..."), 1);

    m_services.Push().DeliverToken("token-123");

    EXPECT_EQ(push.PushToken(), "token-123");
    EXPECT_EQ(m_tokens, std::vector<std::string>{"token-123"});
    EXPECT_EQ(Count("[Notifications]: Push token received"), 1);
    EXPECT_EQ(Count("token-123"), 0) << "the token is never logged";

    push.RegisterDevice();
    EXPECT_EQ(m_tokens, (std::vector<std::string>{"token-123", "token-123"}));
    EXPECT_EQ(Count("[Notifications]: Registering push token..."), 1) << "listens only once";

    m_services.Push().DeliverMessage();
    EXPECT_EQ(Count("[Notifications]: Push message received"), 1);
}

TEST_F(PushNotificationsTest, WithoutGoogleServicesNothingIsRegistered)
{
    m_device->GetFacts().m_googlePlayServices = false;
    PushNotifications& push = Start();
    EXPECT_FALSE(m_services.Push().DebugLogging());
    EXPECT_EQ(Count("[Notifications]: Registering push token..."), 1);

    m_services.Push().DeliverToken("token-123");
    EXPECT_TRUE(m_tokens.empty());
    EXPECT_EQ(push.PushToken(), "");
}

TEST_F(PushNotificationsTest, AfterUnregisteringNoTokenArrives)
{
    PushNotifications& push = Start();
    push.UnregisterDevice();
    EXPECT_FALSE(push.IsEnabled());

    m_services.Push().DeliverToken("token-456");
    EXPECT_TRUE(m_tokens.empty());
    push.UnregisterDevice();
    EXPECT_FALSE(push.IsEnabled());
}

TEST_F(PushNotificationsTest, NativeCodeReachesTheComponentByItsHandlerNames)
{
    PushNotifications& push = Start();
    const std::string object = PushNotificationsComponent::Instance()->GetSceneObject()->Name();
    EXPECT_EQ(object, "PushNotificationsComponent");

    EXPECT_TRUE(engine::NativeMessages::Send(object, "OnPushNotificationsDeviceRegistrationError", "SERVICE_NOT_AVAILABLE"));
    EXPECT_EQ(m_errors, std::vector<std::string>{"SERVICE_NOT_AVAILABLE"});
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "PUSH ERROR: SERVICE_NOT_AVAILABLE"));

    EXPECT_TRUE(engine::NativeMessages::Send(object, "OnPushNotificationsDeviceRegistered", "token-789"));
    EXPECT_EQ(push.PushToken(), "token-789");
    EXPECT_EQ(m_tokens, std::vector<std::string>{"token-789"});
}

TEST(PushNotificationsStubTest, InitialisesAndIsNeverEnabled)
{
    PushNotificationsPlatform_Stub stub;
    EXPECT_TRUE(stub.Initialise(nullptr));
    stub.RegisterDevice();
    EXPECT_FALSE(stub.Enabled());
}

}  // namespace
