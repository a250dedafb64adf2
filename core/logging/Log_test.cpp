/*
 * Tests the logging classes together by capturing what reaches the engine's console and comparing
 * severity and text. Most tests make a category under a name of their own, open a ConsoleCapture,
 * log and then inspect the captured lines. The category registry is shared by the whole process
 * and is not reset between tests, so expectations about ids and logger counts must hold in
 * whatever order the tests run. Tests that replace a clock source must put it back before they
 * end.
 */
#include "core/logging/Log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/logging/ConsoleLog.h"
#include "core/logging/ConsoleLogger.h"
#include "core/logging/Debug.h"
#include "core/logging/EmptyLogger.h"
#include "core/logging/LogConfigCollection.h"
#include "core/logging/LogID.h"
#include "core/logging/StopwatchLog.h"
#include "core/util/Exceptions.h"
#include "core/testing/TestText.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

using engine::LogSeverity;
using engine::testing::ConsoleCapture;

// Categories live for the process, so each test names its own.
std::string UniqueName(const char* base)
{
    // For parameterised tests the suite and test names include the instantiation and the case
    // index, so each case gets a category of its own as well.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(base) + "." + info->test_suite_name() + "." + info->name();
}

// Feeds each configuration of the asset through the same call that code uses for its own
// categories, in asset order.
void ApplyAsset(const LogConfigCollection& asset)
{
    for (const ConsoleLogConfig& config : asset.AllConfigs())
        Log::CreateOrGetCategoryWithLogger<ConsoleLogger>(config);
}

TEST(LogTest, InfoPrintsCategoryTimeAndText)
{
    const std::string name = UniqueName("Loader");
    const int category = ConsoleLog::CreateCategory(name);
    ConsoleCapture capture;
    Log::Info(category, "Loading finished");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].m_severity, LogSeverity::Info);
    // The dots in the unique name are escaped to match literally. The time comes from the real
    // clock here, so only its digit pattern is checked.
    const std::regex line("\\[" + std::regex_replace(name, std::regex("\\."), "\\.") + "\\]<\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d> Loading finished");
    EXPECT_TRUE(std::regex_match(capture.Lines()[0].m_message, line)) << capture.Lines()[0].m_message;
}

// Fixes the engine's wall clock and zone for one test.
class FixedClock
{
public:
    FixedClock(std::int64_t unixTicks, std::int32_t offsetSeconds)
    {
        // The lambda copies unixTicks, so the source does not depend on the constructor's
        // parameter staying alive.
        engine::Clock::SetWallSource([unixTicks] { return unixTicks; });
        engine::Clock::SetLocalUtcOffsetOverride(offsetSeconds);
    }
    // Runs on a failed ASSERT too, which returns early from the test, so later tests get the real
    // clock back.
    ~FixedClock() { engine::Clock::ResetSources(); }
};

TEST(LogTest, TimestampIsTheLocalClockTime)
{
    // 2024-03-05 13:03:27.512 UTC, one hour east of UTC.
    const std::int64_t unixTicks = (1'709'643'807LL * 1000 + 512) * engine::Clock::TICKS_PER_MILLISECOND;
    // The 3600 second offset turns 13:03:27.512 into 14:03:27.512, which shows that the zone is
    // applied and the milliseconds are kept.
    FixedClock clock(unixTicks, 3600);
    const std::string name = UniqueName("Clock");
    const int category = ConsoleLog::CreateCategory(name);
    ConsoleCapture capture;
    Log::Info(category, "Loading finished");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].m_message, "[" + name + "]<14:03:27.512> Loading finished");
}

// The default set NoVerbose is 30 = 2 + 4 + 8 + 16. Verbose is 1, and 1 & 30 is 0, so CanLog
// refuses it, while Info gives 2 & 30 = 2 and passes.
TEST(LogTest, VerboseIsDroppedByDefault)
{
    const int category = ConsoleLog::CreateCategory(UniqueName("Quiet"));
    ConsoleCapture capture;
    Log::Verbose(category, "details {0}", 1);
    EXPECT_TRUE(capture.Lines().empty());
    Log::Info(category, "shown");
    EXPECT_EQ(capture.Lines().size(), 1u);
}

struct LevelCase
{
    LogLevel m_level;
    LogSeverity m_severity;
};

// Found by GoogleTest through argument-dependent lookup, so a failing case prints its level rather
// than raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << static_cast<int>(c.m_level); }

class LogLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LogLevelTest, LevelsMapToConsoleSeverities)
{
    // LogLevel::All is needed because the default set would drop the Verbose case before it
    // reached the console.
    const int category = ConsoleLog::CreateCategory(UniqueName("Levels"), LogLevel::All);
    ConsoleCapture capture;
    Log::TryLog(GetParam().m_level, category, nullptr, "text");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].m_severity, GetParam().m_severity);
}

INSTANTIATE_TEST_SUITE_P(Levels, LogLevelTest,
                         ::testing::Values(LevelCase{LogLevel::Verbose, LogSeverity::Info}, LevelCase{LogLevel::Info, LogSeverity::Info},
                                           LevelCase{LogLevel::Warning, LogSeverity::Warning}, LevelCase{LogLevel::Error, LogSeverity::Error},
                                           LevelCase{LogLevel::Exception, LogSeverity::Error}));

// The same text is logged twice: without arguments "{0}" is ordinary text, with one argument it is
// a placeholder and becomes 5.
TEST(LogTest, BracesWithoutArgumentsPrintUnchanged)
{
    const int category = ConsoleLog::CreateCategory(UniqueName("Braces"));
    ConsoleCapture capture;
    Log::Info(category, "a {0} b");
    Log::Info(category, "a {0} b", 5);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Lines()[0].m_message.ends_with("> a {0} b"));
    EXPECT_TRUE(capture.Lines()[1].m_message.ends_with("> a 5 b"));
}

TEST(LogTest, FourArgumentsWithSpecifiers)
{
    const int category = ConsoleLog::CreateCategory(UniqueName("Args"));
    ConsoleCapture capture;
    // D3 pads 7 with zeros to 007, n0 groups the thousands without decimals, and the width 4 in
    // {3,4} adds nothing because "True" already has four characters.
    Log::Warning(category, "{0}|{1:D3}|{2:n0}|{3,4}", "x", 7, 1234567, true);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Lines()[0].m_message.ends_with("> x|007|1,234,567|True"));
}

TEST(LogTest, MismatchedPlaceholdersRaiseToTheCaller)
{
    const int category = ConsoleLog::CreateCategory(UniqueName("Mismatch"));
    ConsoleCapture capture;
    // One argument fills index 0 only, so "{1}" has nothing to refer to.
    EXPECT_THROW(Log::Info(category, "{1}", 5), FormatException);
    // The logger reuses one builder, so this line checks that nothing of the failed message is
    // left in front of the next one.
    Log::Info(category, "next line is whole");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Lines()[0].m_message.ends_with("> next line is whole"));
}

TEST(LogTest, WithoutTimestampOnlyTheBracketedName)
{
    const std::string name = UniqueName("NoTime");
    // Made through Log directly, since the configuration must leave out the time; the result has
    // no "<...>" part at all.
    const int category = Log::CreateOrGetCategoryWithLogger<ConsoleLogger>(ConsoleLogConfig(name, false, LogLevel::NoVerbose, false));
    ConsoleCapture capture;
    Log::Info(category, "plain");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].m_message, "[" + name + "] plain");
}

TEST(LogTest, UnknownCategoryPrintsNothingAndRaisesNothing)
{
    ConsoleCapture capture;
    // -1 is also what GetCategoryId returns for an unregistered name, so a failed lookup can be
    // logged to without a check.
    EXPECT_NO_THROW(Log::Error(-1, "lost {0}", 1));
    EXPECT_NO_THROW(Log::Info(987654, "lost"));
    EXPECT_TRUE(capture.Lines().empty());
    // An unknown id yields the default list, whose single entry is the EmptyLogger.
    ASSERT_EQ(Log::Loggers(-1).size(), 1u);
    EXPECT_NE(dynamic_cast<EmptyLogger*>(Log::Loggers(-1)[0].get()), nullptr);
}

// "Core" is also one of the LogID categories, so it may exist before this test. The count is still
// one, because a placeholder configuration never adds a second logger of the same class.
TEST(LogTest, SameNameGivesSameIdAndOneLogger)
{
    const int first = ConsoleLog::CreateCategory("Core");
    const int second = ConsoleLog::CreateCategory("Core");
    EXPECT_EQ(first, second);
    EXPECT_EQ(Log::Loggers(first).size(), 1u);
    EXPECT_EQ(Log::GetCategoryId("Core"), first);
}

TEST(LogTest, CategoryIdsCountUpAndRepeatsAreRefused)
{
    const int a = Log::CreateCategoryId(UniqueName("IdA"));
    const int b = Log::CreateCategoryId(UniqueName("IdB"));
    // Only a lower bound, as other tests in the process may have taken ids already. The two calls
    // follow each other directly, so their ids must be neighbours.
    EXPECT_GE(a, 1);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(Log::CreateCategoryId(UniqueName("IdA")), -1);
    EXPECT_EQ(Log::GetCategoryId(UniqueName("Never")), -1);
    // CreateCategoryId registers the name alone; a logger comes only from AddLogger or
    // CreateOrGetCategoryWithLogger.
    EXPECT_FALSE(Log::LoggerOfTypeExistsAtCategory<ConsoleLogger>(a));
}

class AssetOrderTest : public ::testing::TestWithParam<bool> {};

// With the asset first, the later placeholder finds a ConsoleLogger and leaves it. With the code
// first, the asset's configuration re-initialises the placeholder. Both ways end with one logger.
TEST_P(AssetOrderTest, AssetConfigurationWinsInEitherOrder)
{
    const bool assetFirst = GetParam();
    const std::string name = UniqueName("Asset");
    const LogConfigCollection asset({ConsoleLogConfig(name, true, LogLevel::Error, false)});
    if (assetFirst)
        ApplyAsset(asset);
    const int category = ConsoleLog::CreateCategory(name);
    if (!assetFirst)
        ApplyAsset(asset);

    EXPECT_EQ(Log::Loggers(category).size(), 1u);
    ConsoleCapture capture;
    Log::Info(category, "info");
    Log::Warning(category, "warning");
    Log::Error(category, "error");
    // The asset enables exactly Error (8), so Info (2 & 8 = 0) and Warning (4 & 8 = 0) are dropped
    // and one line remains.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].m_severity, LogSeverity::Error);
}

INSTANTIATE_TEST_SUITE_P(Orders, AssetOrderTest, ::testing::Values(false, true));

TEST(LogTest, SecondAssetConfigurationAddsASecondLogger)
{
    const std::string name = UniqueName("Twice");
    const int category = ConsoleLog::CreateCategory(name);
    // Takes over the placeholder, which from then on no longer counts as one. The next call
    // therefore finds nothing to replace and appends a second logger.
    Log::CreateOrGetCategoryWithLogger<ConsoleLogger>(ConsoleLogConfig(name, true, LogLevel::All, false));
    Log::CreateOrGetCategoryWithLogger<ConsoleLogger>(ConsoleLogConfig(name, true, LogLevel::All, false));
    // A later placeholder changes nothing.
    ConsoleLog::CreateCategory(name, LogLevel::None);
    EXPECT_EQ(Log::Loggers(category).size(), 2u);
    ConsoleCapture capture;
    Log::Verbose(category, "twice");
    // Both loggers accept every level, so one message gives two lines. Had the later
    // LogLevel::None placeholder been applied to either, there would be fewer.
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST(LogTest, ConsoleLoggerRejectsAForeignConfiguration)
{
    // Derives from ILogConfig directly and so is not a ConsoleLogConfig; Initialize must throw
    // rather than read it as one.
    class OtherConfig : public ILogConfig
    {
    public:
        const std::string& CategoryName() const override { return m_name; }
        LogLevel EnabledLogLevels() const override { return LogLevel::All; }
        bool PlaceHolder() const override { return false; }
        std::unique_ptr<ILogConfig> Clone() const override { return std::make_unique<OtherConfig>(*this); }

    private:
        std::string m_name = "other";
    };
    ConsoleLogger logger;
    EXPECT_THROW(logger.Initialize(OtherConfig()), ArgumentException);
}

struct ColourCase
{
    engine::Color m_colour;
    const char* m_tag;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << core::testing::TestText(c.m_tag); }

class ColourTagTest : public ::testing::TestWithParam<ColourCase> {};

// Half intensity shows the truncation: 0.5 * 255 = 127.5 becomes 127, which is 7F, where rounding
// would give 80.
TEST_P(ColourTagTest, TagTruncatesEachComponent)
{
    ConsoleLogger logger;
    logger.Initialize(ConsoleLogConfig("Tag", true, LogLevel::All, false, GetParam().m_colour));
    EXPECT_EQ(logger.ColorString(), GetParam().m_tag);
}

INSTANTIATE_TEST_SUITE_P(Colours, ColourTagTest,
                         ::testing::Values(ColourCase{ConsoleLogConfig::WHITE, "<color=#FFFFFFFF>"},
                                           ColourCase{ConsoleLogConfig::GREY, "<color=#7F7F7FFF>"},
                                           ColourCase{ConsoleLogConfig::YELLOW, "<color=#FFEB04FF>"},
                                           ColourCase{engine::Color{0.0f, 0.5f, 1.0f, 1.0f}, "<color=#007FFFFF>"}));

TEST(LogTest, ColourEnumLooksUpTheTable)
{
    const ConsoleLogConfig config("Enum", true, LogLevel::All, false, ColourEnum::Magenta);
    EXPECT_EQ(config.RenderColor(), ConsoleLogConfig::MAGENTA);
    // A default-constructed configuration is not a placeholder, so passing one on would replace or
    // add loggers like an asset's entry.
    const ConsoleLogConfig defaults;
    EXPECT_EQ(defaults.RenderColor(), ConsoleLogConfig::WHITE);
    EXPECT_EQ(defaults.EnabledLogLevels(), LogLevel::NoVerbose);
    EXPECT_TRUE(defaults.IncludeTimestamp());
    EXPECT_FALSE(defaults.PlaceHolder());
}

TEST(LogTest, LibraryCategoriesHaveTheirNames)
{
    // Must come before the lookups by name: this conversion to int registers all five categories.
    // The order in which the two arguments of EXPECT_EQ are evaluated is not fixed, so a lookup
    // could otherwise run first and return -1.
    const int core = LogID::CORE;
    EXPECT_EQ(Log::GetCategoryId("Core"), core);
    EXPECT_EQ(Log::GetCategoryId("ScenePool"), static_cast<int>(LogID::SCENE_POOL));
    EXPECT_EQ(Log::GetCategoryId("Platform"), static_cast<int>(LogID::PLATFORM));
    EXPECT_EQ(Log::GetCategoryId("Analytics"), static_cast<int>(LogID::ANALYTICS));
    EXPECT_EQ(Log::GetCategoryId("Consent"), static_cast<int>(LogID::CONSENT));
    const int debug = Debug::DebugCategory();
    EXPECT_EQ(Log::GetCategoryId("Debug"), debug);
    EXPECT_TRUE(Log::LoggerOfTypeExistsAtCategory<ConsoleLogger>(core));

    ConsoleCapture capture;
    // The constant converts to int implicitly, so it can be passed wherever a category id is
    // expected.
    Log::Info(LogID::PLATFORM, "device {0}", "ready");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Lines()[0].m_message.starts_with("[Platform]<"));
}

TEST(LogTest, StopwatchLogsItsTimeAtVerbose)
{
    // Kept alive for the whole test so that Dispose logs through the category; the next test has
    // no Engine and expects the direct console text.
    engine::Engine engine;
    const int category = ConsoleLog::CreateCategory(UniqueName("Watch"), LogLevel::All);
    std::int64_t now = 0;
    // Captures now by reference, so adding to it moves the clock: 2'500'000'000 ns reads as 2.5 s.
    engine::Clock::SetMonotonicSource([&now] { return now; });
    ConsoleCapture capture;
    {
        StopwatchLog watch("Loading", category);
        now += 2'500'000'000;
    }
    StopwatchLog disposed("Twice", category);
    now += 1'000'000;
    disposed.Dispose();
    // The second call must add no line, which is why two lines are expected for three endings: the
    // scope above and these two calls.
    disposed.Dispose();
    // The source refers to the local variable now, so it has to be removed before the test
    // returns.
    engine::Clock::ResetSources();
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Lines()[0].m_message.ends_with("> Loading took 2.5s")) << capture.Lines()[0].m_message;
    EXPECT_TRUE(capture.Lines()[1].m_message.ends_with("> Twice took 0.001s")) << capture.Lines()[1].m_message;
}

TEST(LogTest, StopwatchWithoutARunningGameWritesToTheConsole)
{
    std::int64_t now = 0;
    engine::Clock::SetMonotonicSource([&now] { return now; });
    ConsoleCapture capture;
    {
        StopwatchLog watch("Import");
        now += 250'000'000;
    }
    engine::Clock::ResetSources();
    ASSERT_EQ(capture.Lines().size(), 1u);
    // The whole line is compared, which proves that no category name or time is put in front.
    // 250'000'000 ns / 1e9 gives 0.25.
    EXPECT_EQ(capture.Lines()[0].m_message, "Import took 0.25s");
}

}  // namespace
