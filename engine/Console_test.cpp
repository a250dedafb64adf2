/*
 * Checks that the severity filter and the removal of a capture decide which console lines are
 * seen.
 */
#include "engine/Console.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"

namespace engine {
namespace {

TEST(ConsoleTest, FilterDropsLessSevereLines)
{
    testing::ConsoleCapture capture;
    const LogSeverity was = Console::Filter();
    Console::SetFilter(LogSeverity::Warning);
    Console::Info("quiet");
    Console::Warning("loud");
    Console::Error("louder");
    // Restored before the assertions, because a failing ASSERT leaves the test and the static
    // filter would stay at Warning.
    Console::SetFilter(was);

    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "loud"));
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "louder"));
    EXPECT_FALSE(capture.Contains("quiet"));
}

TEST(ConsoleTest, CaptureRemovedDuringALineStillSeesThatLine)
{
    int calls = 0;
    int id = 0;
    // Captured by reference, since id gets its value only after the lambda has been built.
    id = Console::AddCapture([&](LogSeverity, std::string_view, const Object*) {
        ++calls;
        Console::RemoveCapture(id);
    });
    testing::ConsoleCapture quiet;
    Console::Info("one");
    Console::Info("two");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
