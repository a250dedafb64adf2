/*
 * Checks the bar's formula directly, without an engine: the order of its stages and the bounds
 * within them.
 */
#include "app/startup/StartUpProgress.h"

#include <gtest/gtest.h>

namespace {

TEST(StartUpProgressTest, TheBarGrowsWhileWaitingAndIsFullOnlyOnceTheContentIsIn)
{
    float last = 0.0f;
    for (float waited : {0.0f, 1.0f, 5.0f, 60.0f, 3600.0f}) {
        const float shown = StartUpProgress::Progress(false, false, waited);
        EXPECT_GE(shown, last) << waited;
        // Equality is allowed because at 3600 s the exponential vanishes in float and the sum
        // reaches 0.5.
        EXPECT_LE(shown, 0.5f) << waited;
        last = shown;
    }
    EXPECT_GT(StartUpProgress::Progress(false, false, 0.0f), 0.0f) << "an empty bar looks stuck";
    // Here last holds the longest wait's value, so the server stage must lie above the creep's
    // ceiling.
    EXPECT_GT(StartUpProgress::Progress(true, false, 0.0f), last);
    EXPECT_LT(StartUpProgress::Progress(true, false, 3600.0f), 1.0f);
    EXPECT_EQ(StartUpProgress::Progress(true, true, 0.0f), 1.0f);
}

}  // namespace
