#include "platform/device/DeepLinkReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "platform/testing/DesktopDeviceScope.h"

namespace {

class RecordingReceiver : public DeepLinkReceiver
{
public:
    std::vector<std::string> m_urls;

protected:
    void ProcessURL(const std::string& url) override { m_urls.push_back(url); }
};

class DeepLinkReceiverTest : public ::testing::Test
{
protected:
    platform::testing::DesktopDeviceScope m_device;
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
};

TEST_F(DeepLinkReceiverTest, RegistersItsObjectAndProcessesTheURLsThatOpenTheApp)
{
    auto* receiver = engine::SceneObject::Create("DeepLinks")->AddComponent<RecordingReceiver>();
    EXPECT_EQ(m_device->MessageObject(), "DeepLinks");

    EXPECT_TRUE(m_device->OpenWithURL("dwk://pack/42"));

    EXPECT_EQ(receiver->m_urls, std::vector<std::string>{"dwk://pack/42"});
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "Attempted to open URL: 'dwk://pack/42'"));
}

TEST_F(DeepLinkReceiverTest, AnEmptyURLIsLoggedButNotProcessed)
{
    auto* receiver = engine::SceneObject::Create("DeepLinks")->AddComponent<RecordingReceiver>();

    EXPECT_TRUE(m_device->OpenWithURL(""));

    EXPECT_TRUE(receiver->m_urls.empty());
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "Attempted to open URL: ''"));
}

}  // namespace
