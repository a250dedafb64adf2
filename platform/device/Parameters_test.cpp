/*
 * Checks Parameters through its static getters against a desktop device, temporary storage and a
 * real engine. The device values are captured at first use, so a test sets its facts, failures,
 * stored count or configuration first, and the first getter call then builds the instance from
 * them. The fixture is made anew for each test, which lets each one begin like a new run. The stub
 * record is built directly, without the fixture.
 */
#include "platform/device/Parameters.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/testing/ConsoleCapture.h"
#include "platform/device/ParametersPlatform.h"
#include "platform/device/ProjectConfig.h"
#include "platform/testing/DesktopDeviceScope.h"
#include "platform/testing/TempDeviceStorage.h"
#include "store/KeyValueStorage.h"

namespace {

using Tarnby::Core::Storage::KeyValueStorage;

class ParametersTest : public ::testing::Test
{
protected:
    platform::testing::TempDeviceStorage m_storage;
    platform::testing::DesktopDeviceScope m_device;
    engine::testing::ConsoleCapture m_console;
    // Declared last and so destroyed first, while the storage, the device and the console capture
    // it may still use exist.
    engine::Engine m_engine;
};

TEST_F(ParametersTest, SessionCountStartsAtOneAndGrowsWithEachResume)
{
    // Asks the store directly and not through Parameters, so no instance is created and nothing is
    // counted yet.
    EXPECT_FALSE(KeyValueStorage::Contains(Parameters::SessionCountKey));
    EXPECT_EQ(Parameters::SessionCount(), 1);

    // Only the return from a pause counts, so two rounds add two to the 1 from creation and give
    // 3.
    for (int i = 0; i < 2; ++i) {
        engine::App::SetPaused(true);
        engine::App::SetPaused(false);
    }

    EXPECT_EQ(Parameters::SessionCount(), 3);
    EXPECT_EQ(KeyValueStorage::GetValue(Parameters::SessionCountKey).ToInt32(), 3);
    Parameters::SetSessionCount(7);
    // The key is spelled out on purpose: a changed SessionCountKey fails here, where it would
    // otherwise leave already stored counts behind unnoticed.
    EXPECT_EQ(KeyValueStorage::GetValue("param:sc").ToInt32(), 7);
}

TEST_F(ParametersTest, TheNextRunCountsOnFromTheStoredCount)
{
    // Written before the instance exists, as if left by an earlier run; creation then adds one to
    // 41.
    KeyValueStorage::SetValue(Parameters::SessionCountKey, 41);
    EXPECT_EQ(Parameters::SessionCount(), 42);
}

TEST_F(ParametersTest, AnUnreadableStoredCountStartsAgainAndTheTopOfTheRangeWraps)
{
    // The text is no number and reads as 0, and the creation of the instance makes it 1.
    KeyValueStorage::SetValue(Parameters::SessionCountKey, "many");
    EXPECT_EQ(Parameters::SessionCount(), 1);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "the session count many is unreadable"));

    // The instance exists by now, so the top value is stored as it is and the resume below adds
    // the one that wraps it.
    Parameters::SetSessionCount(2147483647);
    engine::App::SetPaused(true);
    engine::App::SetPaused(false);
    // Written as a subtraction because 2147483648 does not fit an int and the minus sign would
    // apply only after the literal.
    EXPECT_EQ(Parameters::SessionCount(), -2147483647 - 1);
}

// One case: the device's tablet flag and the DeviceType text it has to give.
struct FormFactorCase
{
    bool m_tablet;
    const char* m_deviceType;
};

class ParametersFormFactorTest : public ParametersTest, public ::testing::WithParamInterface<FormFactorCase>
{
};

TEST_P(ParametersFormFactorTest, TheDeviceReportsItsFormFactor)
{
    // Must come before the first getter, which reads the flag into the record for good.
    m_device->GetFacts().m_tablet = GetParam().m_tablet;
    EXPECT_EQ(Parameters::DeviceType(), GetParam().m_deviceType);
    EXPECT_EQ(Parameters::IsTablet(), GetParam().m_tablet);
}

INSTANTIATE_TEST_SUITE_P(FormFactors, ParametersFormFactorTest,
                         ::testing::Values(FormFactorCase{true, "tablet"}, FormFactorCase{false, "phone"}));

TEST_F(ParametersTest, DeviceValuesComeFromTheNativeSide)
{
    // A reference into the device, so the lines below change what it reports. They all have to run
    // before the first getter, which reads the whole record at once.
    DesktopDevice::Facts& facts = m_device->GetFacts();
    facts.m_packageName = "com.example.dwk";
    facts.m_bundleVersion = "321";
    facts.m_carrier = "Carrier One";
    facts.m_device = "Maker Model X";
    facts.m_deviceShort = "ModelX";
    facts.m_defaultLanguage = "de";
    facts.m_locale = "de_DE";
    facts.m_sdkVersion = "33";
    facts.m_androidId = "a1b2c3";
    // The second value is the limit flag: false means no limit, so tracking is expected to be on
    // below.
    facts.m_advertising = {"ad-id-1", false};

    EXPECT_EQ(Parameters::BundleIdentifier(), "com.example.dwk");
    EXPECT_EQ(Parameters::AppVersionCode(), "321");
    EXPECT_EQ(Parameters::Carrier(), "Carrier One");
    EXPECT_EQ(Parameters::DeviceName(), "Maker Model X");
    EXPECT_EQ(Parameters::DeviceShortName(), "ModelX");
    EXPECT_EQ(Parameters::Language(), "de");
    EXPECT_EQ(Parameters::Locale(), "de_DE");
    // Not one of the facts: the Android record sets "android" itself, as it does "AAID".
    EXPECT_EQ(Parameters::OS(), "android");
    EXPECT_EQ(Parameters::OsVersion(), "33");
    EXPECT_EQ(Parameters::UDID(), "a1b2c3");
    EXPECT_EQ(Parameters::AdvertisingID(), "ad-id-1");
    EXPECT_EQ(Parameters::AdvertisingIDType(), "AAID");
    EXPECT_TRUE(Parameters::IsAdvertisingTrackingEnabled());
    EXPECT_EQ(Parameters::SecurityScore(), 0);
    Parameters::SetSecurityScore(5);
    EXPECT_EQ(Parameters::SecurityScore(), 5);
}

// The desktop build as it starts: its ad services give no id, so tracking is off and the
// analytics send "null" instead of logging an empty id as an error with every event.
TEST_F(ParametersTest, TheDesktopHasNoAdvertisingIdToTrackBy)
{
    // Empty and not "unknown", because the id starts empty and only an answer from the ad services
    // replaces it.
    EXPECT_EQ(Parameters::AdvertisingID(), "");
    EXPECT_FALSE(Parameters::IsAdvertisingTrackingEnabled());
}

TEST_F(ParametersTest, LimitedAdTrackingKeepsTheIdButTurnsTrackingOff)
{
    // The limit affects the flag alone: the same answer still supplies the id.
    m_device->GetFacts().m_advertising = {"ad-id-2", true};
    EXPECT_EQ(Parameters::AdvertisingID(), "ad-id-2");
    EXPECT_FALSE(Parameters::IsAdvertisingTrackingEnabled());
}

TEST_F(ParametersTest, WithoutGoogleServicesThereIsNoAdvertisingIdAndAnEmptyCarrierIsUnknown)
{
    m_device->GetFacts().m_googlePlayServices = false;
    // A telltale id: if the record asked for it despite the missing services, it would show up in
    // AdvertisingID.
    m_device->GetFacts().m_advertising = {"never-asked", false};
    m_device->GetFacts().m_carrier = "";
    EXPECT_EQ(Parameters::AdvertisingID(), "");
    EXPECT_FALSE(Parameters::IsAdvertisingTrackingEnabled());
    EXPECT_EQ(Parameters::Carrier(), "unknown");
}

TEST_F(ParametersTest, AFailingServicesCheckCountsAsNoServicesAndLaterFailuresAreUnknown)
{
    // The failed check falls back to false, so the advertising call is skipped just as if the
    // services were absent.
    m_device->FailCall("DoesGooglePlayServicesExist");
    m_device->FailCall("getLocale");
    m_device->GetFacts().m_advertising = {"never-asked", false};

    EXPECT_EQ(Parameters::AdvertisingID(), "");
    EXPECT_EQ(Parameters::Locale(), "unknown");
    // The device name is read after the failed services check and still has its value, so one
    // failure does not spoil the rest.
    EXPECT_EQ(Parameters::DeviceName(), "desktop");
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "Parameters: getLocale failed"));
}

TEST_F(ParametersTest, AppValuesComeFromTheProjectConfiguration)
{
    auto config = std::make_shared<ProjectConfig>();
    config->m_appName = "Dunk Kings";
    config->m_appShortName = "dwk";
    config->m_buildVersion = "2.4.0";
    config->m_buildNumber = "812";
    config->m_buildTime = "2024-03-05 09:07";
    config->m_iTunesApplicationIdentifier = "123456";
    config->m_googlePlayProjectIdentifier = "7890";
    // Has to be added before the first getter, since the instance fetches the configuration once,
    // in its constructor.
    engine::Resources::Add(std::string(ProjectConfig::ASSET_NAME), config);

    EXPECT_EQ(Parameters::AppName(), "Dunk Kings");
    EXPECT_EQ(Parameters::AppShortName(), "dwk");
    EXPECT_EQ(Parameters::AppVersion(), "2.4.0");
    EXPECT_EQ(Parameters::BuildNumber(), "812");
    EXPECT_EQ(Parameters::BuildTime(), "2024-03-05 09:07");
    EXPECT_EQ(Parameters::iTunesApplicationId(), "123456");
    EXPECT_EQ(Parameters::GooglePlayProjectId(), "7890");
}

TEST_F(ParametersTest, WithoutAProjectConfigurationAppValuesAreEmpty)
{
    // Missing app values are empty strings; "unknown" is used for device values only.
    EXPECT_EQ(Parameters::AppName(), "");
    EXPECT_EQ(Parameters::AppVersion(), "");
    EXPECT_EQ(Parameters::GooglePlayProjectId(), "");
}

TEST_F(ParametersTest, LogAllWritesOneLineWithSixteenValues)
{
    auto config = std::make_shared<ProjectConfig>();
    // The braces test the order of work in LogAll: the line is formatted first and then logged
    // without arguments, so braces inside a value must come out unchanged.
    config->m_appName = "Dunk {Kings}";
    config->m_buildVersion = "2.4.0";
    engine::Resources::Add(std::string(ProjectConfig::ASSET_NAME), config);
    m_device->GetFacts().m_tablet = true;

    m_console.Clear();
    Parameters::LogAll();

    // The short name, build number and build time were not set, so their places stay empty. The
    // flag is written as "True" with a capital, and the remaining device values are the desktop's
    // defaults.
    EXPECT_TRUE(m_console.Contains(
        engine::LogSeverity::Info,
        "Paramaters: AppName: Dunk {Kings}, AppShortName: , AppVersion: 2.4.0, AppVersionCode: 1, BuildNumber: , "
        "BuildTime: , Carrier: unknown, DeviceName: desktop, DeviceShortName: desktop, DeviceType: tablet, "
        "IsTablet: True, Language: en, Locale: en_US, OS: android, OsVersion: 0, UDID: 0000000000000000"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "[Parameters]"));
}

TEST(ParametersPlatformStubTest, IsUnknownButForTheAppIdentifierAndTheLanguage)
{
    engine::App::SetIdentifier("com.example.dwk");
    engine::App::SetSystemLanguage(engine::SystemLanguage::German);
    ParametersPlatform_Stub stub;
    // The identifier and the language are set through static calls, so they are put back before
    // the checks. The stub copied both in its constructor and still holds the earlier values.
    engine::App::SetIdentifier("");
    engine::App::SetSystemLanguage(engine::SystemLanguage::English);

    EXPECT_EQ(stub.BundleIdentifier, "com.example.dwk");
    EXPECT_EQ(stub.Language, "German");
    EXPECT_EQ(stub.Carrier, "unknown");
    EXPECT_EQ(stub.DeviceType, "unknown");
    EXPECT_EQ(stub.AdvertisingID, "unknown");
    // A flag has no "unknown", so the stub leaves both at the false of the base class.
    EXPECT_FALSE(stub.IsTablet);
    EXPECT_FALSE(stub.IsAdvertisingTrackingEnabled);
    EXPECT_EQ(stub.SecurityScore, 0);
}

}  // namespace
