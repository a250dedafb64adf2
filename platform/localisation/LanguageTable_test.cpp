/*
 * Checks the language table as a whole and by sample values, then the rules that pick a language
 * key for a device. The table tests read the shared instance directly. The rule tests pass
 * hand-made devices straight to LanguageKeyFor and touch no global state, while the
 * DeviceLocaleTest fixture covers the source behind DeviceLocale::Current and puts the global
 * settings back after each test.
 */
#include "platform/localisation/LanguageTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/testing/ConsoleCapture.h"
#include "platform/testing/DesktopDeviceScope.h"
#include "platform/testing/TempDeviceStorage.h"
#include "platform/localisation/DeviceLocale.h"
#include "platform/localisation/LocalisationManager.h"

namespace {

using engine::SystemLanguage;
using Tarnby::Localisation::DeviceLocale;
using Tarnby::Localisation::FixedDeviceLocale;
using Tarnby::Localisation::LanguageTable;
using Tarnby::Localisation::LocalisationManager;
using Tarnby::Localisation::TimeSpanFormat;

// Works on its own copy and leaves underscores alone, so "spanish_mexican" becomes
// "SPANISH_MEXICAN". The lambda takes unsigned char because std::toupper is undefined for negative
// values.
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Pins both the set and the order of the keys, so adding, removing or moving a row means changing
// this list too.
TEST(LanguageTableTest, HoldsTheTwentySixLanguagesInOrder)
{
    std::vector<std::string> keys;
    for (const auto& row : LanguageTable::Instance().Rows())
        keys.push_back(row.first);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "english", "french", "italian", "german", "spanish", "spanish_mexican", "portuguese",
                        "russian", "chinese_simplified", "chinese_traditional", "japanese", "korean", "danish",
                        "dutch", "finnish", "indonesian", "malay", "norwegian", "turkish", "vietnamese", "swedish",
                        "arabic", "thai", "greek", "polish", "ukrainian"}));
    // Compares addresses, which shows that the manager hands out the shared table itself and not a
    // copy.
    EXPECT_EQ(&LocalisationManager::ValidLanguageDetails(), &LanguageTable::Instance());
}

// Walks all the rows, so a new language is checked here without any change to the test.
TEST(LanguageTableTest, EveryRowIsCompleteInItsShape)
{
    for (const auto& [key, details] : LanguageTable::Instance().Rows()) {
        // Adds the language key to any failure in the loop body, which otherwise would not tell
        // the row.
        SCOPED_TRACE(key);
        EXPECT_EQ(details->Title, Upper(key));
        EXPECT_FALSE(details->AcceptHeader.empty());
        EXPECT_FALSE(details->CultureCode.empty());
        // Covers all eight patterns of a row: four units in the long form and four in the short.
        for (const TimeSpanFormat* words : {&details->TimeSpanFormatLong, &details->TimeSpanFormatShort})
            for (const std::string* word : {&words->Days, &words->Hours, &words->Minutes, &words->Seconds})
                EXPECT_TRUE(word->starts_with("{0}")) << *word;
        const auto& format = details->DateFormat;
        EXPECT_EQ(format.LongMonths.has_value(), format.UseMonthNames);
        EXPECT_EQ(format.ShortMonths.has_value(), format.UseMonthNames);
        // The lists may be read only when present; dereferencing an empty optional is undefined.
        if (format.UseMonthNames) {
            // The array always has twelve elements, and a list written with fewer names leaves
            // empty strings at its end. This is what catches a forgotten month.
            for (std::size_t month = 0; month < 12; ++month)
                EXPECT_TRUE(!(*format.LongMonths)[month].empty() && !(*format.ShortMonths)[month].empty());
        }
        // A 12-hour row needs both markers and a 24-hour row has neither.
        EXPECT_EQ(format.AM.has_value(), !format.Is24Hour);
        EXPECT_EQ(format.PM.has_value(), !format.Is24Hour);
    }
}

TEST(LanguageTableTest, TellingRowsHoldTheirValues)
{
    const auto portuguese = LanguageTable::Instance().Find("portuguese");
    // Stops the test on a null row, since the next lines dereference it.
    ASSERT_TRUE(portuguese);
    EXPECT_EQ(portuguese->AcceptHeader, "pt,en;q=0.7,*;q=0.5");
    EXPECT_EQ(portuguese->CultureCode, "pt-BR");
    const auto german = LanguageTable::Instance().Find("german");
    EXPECT_EQ(german->CultureCode, "de-AT");
    EXPECT_EQ(german->TimeSpanFormatShort.Hours, "{0} Std.");
    const auto chinese = LanguageTable::Instance().Find("chinese_simplified");
    EXPECT_EQ(chinese->TimeSpanDelimeter, "");
    EXPECT_EQ(chinese->CultureCode, "zh");
    const auto english = LanguageTable::Instance().Find("english");
    // January is index 0, so index 5 is June, which the English short list keeps in full.
    EXPECT_EQ((*english->DateFormat.ShortMonths)[5], "June");
    EXPECT_EQ(english->AcceptHeader, "en,*;q=0.5");
}

// The manager's lookup differs from LanguageTable::Find, which returns null for the same key. Here
// the title is the key as it was asked for, not upper-cased.
TEST(LanguageTableTest, AnUnknownLanguageIsLoggedAndGetsAnEmptyRowTitledWithItsKey)
{
    // Created before the lookup so that the message is captured.
    engine::testing::ConsoleCapture console;
    const auto row = LocalisationManager::GetLanguageDetails("klingon");
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Error, "Can't find language detail: klingon"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Title, "klingon");
    EXPECT_EQ(row->CultureCode, "");
    EXPECT_EQ(row->DateFormat.DateFormat, "");
    EXPECT_FALSE(row->DateFormat.UseMonthNames);
    EXPECT_FALSE(row->DateFormat.Is24Hour);
}

// One row of the rule table: what the device reports and the key expected for it. An empty
// optional stands for a code the platform does not give.
struct LocaleCase
{
    std::optional<std::string> m_language;
    std::optional<std::string> m_region;
    SystemLanguage m_system;
    const char* m_expected;
};

class SystemLocaleTest : public ::testing::TestWithParam<LocaleCase>
{
};

// The device is passed in directly, so these cases need neither DeviceLocale::Set nor an engine.
TEST_P(SystemLocaleTest, DeviceCodesComeBeforeTheSystemLanguage)
{
    const LocaleCase& c = GetParam();
    EXPECT_EQ(DeviceLocale::LanguageKeyFor(FixedDeviceLocale(c.m_language, c.m_region, c.m_system)), c.m_expected);
}

// Case does not matter in the codes: "us" and "hk" work in lower case, "MX" and "TW" in upper. A
// region can outweigh the system language, as "zh" with "MO" gives traditional Chinese though the
// system says simplified. "es" with no region falls through to the system's Spanish, and Czech,
// which has no row, ends as English.
INSTANTIATE_TEST_SUITE_P(
    Rules, SystemLocaleTest,
    ::testing::Values(LocaleCase{"ms", "MY", SystemLanguage::English, "malay"},
                      LocaleCase{"MS_my", std::nullopt, SystemLanguage::Unknown, "malay"},
                      LocaleCase{"es", "us", SystemLanguage::Spanish, "spanish_mexican"},
                      LocaleCase{"es", "MX", SystemLanguage::English, "spanish_mexican"},
                      LocaleCase{"es", "ES", SystemLanguage::Spanish, "spanish"},
                      LocaleCase{"es", std::nullopt, SystemLanguage::Spanish, "spanish"},
                      LocaleCase{"zh", "TW", SystemLanguage::Chinese, "chinese_traditional"},
                      LocaleCase{"zh", "hk", SystemLanguage::Chinese, "chinese_traditional"},
                      LocaleCase{"zh", "MO", SystemLanguage::ChineseSimplified, "chinese_traditional"},
                      LocaleCase{"zh", "CN", SystemLanguage::Chinese, "chinese_simplified"},
                      LocaleCase{"fil", "PH", SystemLanguage::English, "filipino"},
                      LocaleCase{"in", "ID", SystemLanguage::English, "indonesian"},
                      LocaleCase{"id", std::nullopt, SystemLanguage::Unknown, "indonesian"},
                      LocaleCase{std::nullopt, std::nullopt, SystemLanguage::German, "german"},
                      LocaleCase{"pt", "BR", SystemLanguage::Portuguese, "portuguese"},
                      LocaleCase{"zh", "TW", SystemLanguage::ChineseTraditional, "chinese_traditional"},
                      LocaleCase{std::nullopt, "TW", SystemLanguage::ChineseTraditional, "chinese_traditional"},
                      LocaleCase{"cs", "CZ", SystemLanguage::Czech, "english"},
                      LocaleCase{"he", "IL", SystemLanguage::Hebrew, "english"},
                      LocaleCase{"hi", "IN", SystemLanguage::Hindi, "english"},
                      LocaleCase{std::nullopt, std::nullopt, SystemLanguage::Unknown, "english"}));

// Sets up a device, storage and engine for the default source, which reads real device parameters.
class DeviceLocaleTest : public ::testing::Test
{
protected:
    // Runs after a failed test as well, so a source or system language set by one test does not
    // reach the next. The body runs before the members are destroyed, while the engine still
    // exists.
    ~DeviceLocaleTest() override
    {
        DeviceLocale::Set(nullptr);
        engine::App::SetSystemLanguage(m_systemLanguageWas);
    }

    // Declared first, so it records the language before the engine and the other members are
    // built.
    SystemLanguage m_systemLanguageWas = engine::App::GetSystemLanguage();
    platform::testing::TempDeviceStorage m_storage;
    platform::testing::DesktopDeviceScope m_device;
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
};

TEST_F(DeviceLocaleTest, TheDefaultSourceReadsTheDeviceParametersAndTheEngine)
{
    m_device->GetFacts().m_defaultLanguage = "es";
    m_device->GetFacts().m_locale = "MX";
    engine::App::SetSystemLanguage(SystemLanguage::Spanish);
    const auto device = DeviceLocale::Current();
    EXPECT_EQ(device->Language(), "es");
    EXPECT_EQ(device->Locale(), "MX");
    EXPECT_EQ(device->SystemLanguage(), SystemLanguage::Spanish);
    // The region decides here: Spanish as the system language alone would give "spanish".
    EXPECT_EQ(DeviceLocale::LanguageKeyFor(*device), "spanish_mexican");
}

TEST_F(DeviceLocaleTest, AnUnknownParameterCountsAsNone)
{
    // With both calls failing, only the system language is left to choose the key.
    m_device->FailCall("getDefaultLanguage");
    m_device->FailCall("getLocale");
    engine::App::SetSystemLanguage(SystemLanguage::Swedish);
    const auto device = DeviceLocale::Current();
    EXPECT_EQ(device->Language(), std::nullopt);
    EXPECT_EQ(device->Locale(), std::nullopt);
    EXPECT_EQ(DeviceLocale::LanguageKeyFor(*device), "swedish");
}

TEST_F(DeviceLocaleTest, ASetSourceStandsInUntilItIsCleared)
{
    DeviceLocale::Set(std::make_shared<FixedDeviceLocale>("ko", "KR", SystemLanguage::Korean));
    EXPECT_EQ(DeviceLocale::Current()->Language(), "ko");
    DeviceLocale::Set(nullptr);
    // The pointer form of dynamic_cast gives null for another type, so a non-null result proves
    // that the default source is back.
    EXPECT_NE(dynamic_cast<const Tarnby::Localisation::ParametersDeviceLocale*>(DeviceLocale::Current().get()),
              nullptr);
}

}  // namespace
