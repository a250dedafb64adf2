/*
 * Draws a line before, during and after a recorder's lifetime and checks that only the middle one
 * was recorded.
 */
#include "engine/DebugLines.h"

#include <gtest/gtest.h>

#include "engine/testing/DebugLineRecorder.h"

namespace {

TEST(DebugLinesTest, LinesReachTheInstalledSinkAndAreDroppedWithoutOne)
{
    engine::DebugLines::DrawLine({0, 0, 0}, {1, 0, 0});  // headless: nowhere to go
    std::vector<engine::testing::DebugLineRecorder::Line> lines;
    {
        engine::testing::DebugLineRecorder recorder;
        engine::DebugLines::DrawLine({0, 0, 0}, {0, 2, 0}, engine::Color::Red());
        // Copied out because the recorder is gone after this block, while the assertions run
        // later.
        lines = recorder.m_lines;
    }
    engine::DebugLines::DrawLine({0, 0, 0}, {0, 0, 3});

    EXPECT_EQ(engine::DebugLines::Sink(), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].m_to, (engine::Vector3{0, 2, 0}));
    EXPECT_EQ(lines[0].m_color, engine::Color::Red());
}

}  // namespace
