#include "platform/device/Links.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/testing/FakeClock.h"
#include "platform/device/ConfigManager.h"
#include "platform/device/LinksConfig.h"
#include "platform/device/ProjectConfig.h"
#include "platform/testing/DesktopDeviceScope.h"
#include "platform/testing/TempDeviceStorage.h"

namespace {

// The provider list only grows, so a test's provider goes quiet when the test ends.
class ScopedProvider
{
public:
    explicit ScopedProvider(std::function<void(SupportArgs&)> append)
        : m_provider(std::make_shared<Forwarder>(std::move(append)))
    {
        Links::RegisterSupportInfoProvider(m_provider);
    }
    ~ScopedProvider() { m_provider->m_append = nullptr; }
    ScopedProvider(const ScopedProvider&) = delete;
    ScopedProvider& operator=(const ScopedProvider&) = delete;

    ISupportInfoProvider* Get() const { return m_provider.get(); }

private:
    struct Forwarder final : ISupportInfoProvider
    {
        explicit Forwarder(std::function<void(SupportArgs&)> append) : m_append(std::move(append)) {}
        void AppendSupportArgs(SupportArgs& args) override
        {
            if (m_append)
                m_append(args);
        }
        std::function<void(SupportArgs&)> m_append;
    };
    std::shared_ptr<Forwarder> m_provider;
};

class LinksTest : public ::testing::Test
{
protected:
    LinksTest()
    {
        auto project = std::make_shared<ProjectConfig>();
        project->m_appShortName = "DWK";
        project->m_buildVersion = "2.4.0";
        engine::Resources::Add(std::string(ProjectConfig::ASSET_NAME), project);
        m_device->GetFacts().m_device = "Pixel 7 Pro";
        m_device->GetFacts().m_locale = "en_GB";
        m_device->GetFacts().m_sdkVersion = "33";
    }

    platform::testing::TempDeviceStorage m_storage;
    platform::testing::DesktopDeviceScope m_device;
    // 12:00 UTC, 13:00 on the device.
    engine::testing::FakeClock m_clock{engine::CivilTime{2024, 3, 5, 12, 0, 30, 0}, 3600};
    engine::Engine m_engine;
};

constexpr const char* DEFAULT_QUERY =
    "os=android&osversion=33&device=Pixel%207%20Pro&locale=en_GB&appname=DWK&bundleversion=2.4.0"
    "&datetime=05-03-2024%2013%3A00";

TEST_F(LinksTest, WithOnlyTheDefaultProviderTheSupportLinkHoldsTheSevenDeviceArguments)
{
    EXPECT_EQ(Links::CustomerSupport(), std::string(LinksConfig::DEFAULT_SUPPORT_SITE) + "?" + DEFAULT_QUERY);
    EXPECT_EQ(Links::CollectSupportArgs().Count(), 7u);
}

TEST_F(LinksTest, ALaterProviderAddsAfterTheDefaultsAndReplacesInPlace)
{
    ScopedProvider account([](SupportArgs& args) {
        args.Set("currentid", "9001");
        args.Set("type", "guid");
        args.Set("hashedid", "1A7674EB");
    });
    EXPECT_EQ(Links::SupportInfoProviders().back().get(), account.Get());
    EXPECT_EQ(Links::CustomerSupport(), std::string(LinksConfig::DEFAULT_SUPPORT_SITE) + "?" + DEFAULT_QUERY +
                                            "&currentid=9001&type=guid&hashedid=1A7674EB");

    ScopedProvider replacing([](SupportArgs& args) { args.Set("os", "a&b=c"); });
    const SupportArgs& args = Links::CollectSupportArgs();
    EXPECT_EQ(args.Count(), 10u);
    EXPECT_EQ(args.begin()->first, "os");
    EXPECT_EQ(args.begin()->second, "a&b=c");
    EXPECT_EQ(Links::CustomerSupport().find("?os=a%26b%3Dc&osversion=33&"), LinksConfig::DEFAULT_SUPPORT_SITE.size());
}

TEST_F(LinksTest, TheMapIsRebuiltOnEveryCall)
{
    {
        ScopedProvider extra([](SupportArgs& args) { args.Set("extra", "1"); });
        EXPECT_EQ(Links::CollectSupportArgs().Count(), 8u);
    }
    EXPECT_EQ(Links::CollectSupportArgs().Count(), 7u);
    EXPECT_EQ(Links::CollectSupportArgs().Find("extra"), nullptr);
}

TEST_F(LinksTest, StoreLinksLowerCaseTheShortName)
{
    EXPECT_EQ(Links::MoreGames(), std::string(LinksConfig::DEFAULT_BACKEND_WEB_HOST) +
                                      "/services/xpromo/moregames/play?games=dwk");
    EXPECT_EQ(Links::RateGame(), std::string(LinksConfig::DEFAULT_BACKEND_WEB_HOST) + "/services/links/play/dwk");
}

TEST_F(LinksTest, HostsComeFromTheRegisteredConfig)
{
    auto config = std::make_shared<LinksConfig>();
    config->BackendWebHost = "https://web.test.invalid";
    config->SupportSite = "https://help.test.invalid/ask";
    ConfigManager::Instance()->SetConfig(config);

    EXPECT_EQ(Links::MoreGames(), "https://web.test.invalid/services/xpromo/moregames/play?games=dwk");
    EXPECT_EQ(Links::RateGame(), "https://web.test.invalid/services/links/play/dwk");
    EXPECT_EQ(Links::CustomerSupport(), std::string("https://help.test.invalid/ask?") + DEFAULT_QUERY);
}

}  // namespace
