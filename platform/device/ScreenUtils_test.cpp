/*
 * Drives the resolution limits against a 2560 x 1440 screen at 320 DPI and counts the change
 * events. The recorded native size outlives each test, so all tests start from the same screen
 * size. The fixture undoes the scale and its listener afterwards.
 */
#include "platform/device/ScreenUtils.h"

#include <gtest/gtest.h>

#include "engine/Screen.h"

namespace {

class ScreenUtilsTest : public ::testing::Test
{
protected:
    ScreenUtilsTest()
    {
        // Set directly on the screen, so no change event is raised and the count starts at 0.
        engine::Screen::SetResolution(2560, 1440);
        engine::Screen::SetDpi(320.0f);
        m_listener = ScreenUtils::AddOnScreenResolutionChanged([this] { ++m_changes; });
    }
    ~ScreenUtilsTest() override
    {
        // Brings the shared DPI scale back to 1 for the next test. The listener captures this
        // fixture, so it must be removed before the fixture is gone.
        ScreenUtils::ResetToNativeResolution();
        ScreenUtils::RemoveOnScreenResolutionChanged(m_listener);
        engine::Screen::Reset();
    }

    int m_changes = 0;
    engine::ListenerId m_listener = 0;
};

TEST_F(ScreenUtilsTest, MaxWidthKeepsTheRatioAndScalesTheDpiUntilReset)
{
    ScreenUtils::SetMaxWidthScreenResolution(1280);

    EXPECT_EQ(engine::Screen::Width(), 1280);
    EXPECT_EQ(engine::Screen::Height(), 720);
    EXPECT_FLOAT_EQ(ScreenUtils::DPI(), 160.0f);
    EXPECT_EQ(ScreenUtils::NativeWidth(), 2560);
    EXPECT_EQ(ScreenUtils::NativeHeight(), 1440);
    EXPECT_EQ(m_changes, 1);

    ScreenUtils::ResetToNativeResolution();

    EXPECT_EQ(engine::Screen::Width(), 2560);
    EXPECT_EQ(engine::Screen::Height(), 1440);
    EXPECT_FLOAT_EQ(ScreenUtils::DPI(), 320.0f);
    EXPECT_EQ(m_changes, 2);
    // The width is already native, so a second reset raises nothing.
    ScreenUtils::ResetToNativeResolution();
    EXPECT_EQ(m_changes, 2);
}

TEST_F(ScreenUtilsTest, MaxHeightTruncatesTheWidth)
{
    ScreenUtils::SetMaxHeightScreenResolution(1000);

    // 2560 / 1440 * 1000 is about 1777.8, cut to 1777.
    EXPECT_EQ(engine::Screen::Width(), 1777);
    EXPECT_EQ(engine::Screen::Height(), 1000);
    EXPECT_FLOAT_EQ(ScreenUtils::DPI(), 320.0f * (1777.0f / 2560.0f));
    EXPECT_EQ(m_changes, 1);
}

TEST_F(ScreenUtilsTest, LimitsAtOrAboveTheNativeSizeChangeNothing)
{
    ScreenUtils::SetMaxWidthScreenResolution(2560);
    ScreenUtils::SetMaxHeightScreenResolution(4000);
    ScreenUtils::ResetToNativeResolution();

    EXPECT_EQ(engine::Screen::Width(), 2560);
    EXPECT_EQ(engine::Screen::Height(), 1440);
    EXPECT_FLOAT_EQ(ScreenUtils::DPI(), 320.0f);
    EXPECT_EQ(m_changes, 0);
}

TEST_F(ScreenUtilsTest, ARemovedCallbackIsNotCalled)
{
    EXPECT_TRUE(ScreenUtils::RemoveOnScreenResolutionChanged(m_listener));
    // A second removal finds nothing and returns false, so the one in the destructor does no harm
    // here.
    EXPECT_FALSE(ScreenUtils::RemoveOnScreenResolutionChanged(m_listener));
    ScreenUtils::SetMaxWidthScreenResolution(640);
    EXPECT_EQ(m_changes, 0);
    EXPECT_EQ(engine::Screen::Height(), 360);
}

}  // namespace
