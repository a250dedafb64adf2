/*
 * Checks the screen's settings, its end-of-frame copies and how routines wait for them. No frame
 * loop runs here: each test paints the frame buffer and calls EndOfFrame() itself, so the order of
 * those calls is part of what is tested. The screen is static state shared by all tests, hence the
 * reset before and after each one. Copies are compared with a pattern computed from screen
 * coordinates.
 */
#include "engine/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "engine/RoutineRunner.h"
#include "engine/testing/ConsoleCapture.h"

namespace engine {
namespace {

// The moduli keep each channel within a byte, and their differing periods make a shifted or
// swapped copy show up. Pixel (420, 0) gives 420 % 251 = 169, 0 and 2940 % 239 = 72. Alpha is 255
// because RGB24 stores none and reads back opaque.
Color32 Pattern(int x, int y)
{
    return {static_cast<std::uint8_t>(x % 251), static_cast<std::uint8_t>(y % 241),
            static_cast<std::uint8_t>((x * 7 + y) % 239), 255};
}

const Color32 BLACK{0, 0, 0, 255};

// Call after SetResolution, which clears the buffer.
void PaintPattern()
{
    Texture2D& buffer = Screen::FrameBuffer();
    for (int y = 0; y < buffer.Height(); ++y)
        for (int x = 0; x < buffer.Width(); ++x)
            buffer.SetPixel(x, y, Pattern(x, y));
}

class ScreenTest : public ::testing::Test
{
protected:
    // This does not remove a read-back source; a test that sets one has to clear it.
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, SettingsReadBackAndSafeAreaFollowsTheResolution)
{
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1920, 1080}));
    EXPECT_EQ(Screen::SleepTimeout(), Screen::SYSTEM_SETTING);

    Screen::SetResolution(2560, 1440);
    Screen::SetDpi(480.0f);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Screen::SetSleepTimeout(Screen::NEVER_SLEEP);
    // Set after the resolution, or the change from 1920 to 2560 would have scaled it.
    Screen::SetSafeArea({80, 0, 2400, 1440});
    EXPECT_EQ(Screen::Width(), 2560);
    EXPECT_EQ(Screen::Height(), 1440);
    EXPECT_EQ(Screen::FrameBuffer().Width(), 2560);
    EXPECT_EQ(Screen::FrameBuffer().Height(), 1440);
    EXPECT_EQ(Screen::Dpi(), 480.0f);
    EXPECT_EQ(Screen::Orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NEVER_SLEEP);

    // Half the size in both directions: x goes from 80 to 40, the width from 2400 to 1200 and the
    // height from 1440 to 720.
    Screen::SetResolution(1280, 720, false);
    EXPECT_FALSE(Screen::FullScreen());
    EXPECT_EQ(Screen::SafeArea(), (Rect{40, 0, 1200, 720}));
}

TEST_F(ScreenTest, ImpossibleResolutionIsRefused)
{
    testing::ConsoleCapture capture;
    Screen::SetResolution(0, 720);
    // Only the height is out of range, by one; a single bad side refuses the whole change.
    Screen::SetResolution(1280, Screen::MAX_SIDE + 1);
    EXPECT_EQ(Screen::Width(), 1920);
    EXPECT_EQ(Screen::Height(), 1080);
    EXPECT_EQ(capture.Count(LogSeverity::Warning), 2);
}

// The rectangle as asked for, beside the whole-pixel origin and size the copy should have.
struct ReadbackCase
{
    int m_screenWidth;
    int m_screenHeight;
    Rect m_rect;
    int m_x0;
    int m_y0;
    int m_width;
    int m_height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadbackCase.
void PrintTo(const ReadbackCase& c, std::ostream* os)
{
    *os << c.m_screenWidth << "x" << c.m_screenHeight << " read " << c.m_width << "x" << c.m_height;
}

class ScreenReadbackTest : public ScreenTest, public ::testing::WithParamInterface<ReadbackCase>
{
};

// Painting after the request proves that the copy is taken at EndOfFrame() and not when it is
// asked for.
TEST_P(ScreenReadbackTest, CopyOfTheRectangleIsMadeAtTheEndOfTheFrame)
{
    const ReadbackCase& c = GetParam();
    Screen::SetResolution(c.m_screenWidth, c.m_screenHeight);
    std::shared_ptr<Texture2D> delivered;
    auto request = Screen::ReadPixels(c.m_rect, [&](std::shared_ptr<Texture2D> texture) { delivered = texture; });
    PaintPattern();  // drawn after the request, before the end of the frame
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(Screen::PendingReadbacks(), 1u);

    Screen::EndOfFrame();
    ASSERT_TRUE(request->IsDone());
    // Compares pointers: the callback and the request share one texture.
    ASSERT_EQ(delivered, request->Texture());
    const Texture2D& texture = *delivered;
    EXPECT_EQ(texture.Format(), TextureFormat::RGB24);
    EXPECT_FALSE(texture.MipChain());
    ASSERT_EQ(texture.Width(), c.m_width);
    ASSERT_EQ(texture.Height(), c.m_height);
    // Three bytes per pixel with no row padding; the empty rectangle gives 0.
    ASSERT_EQ(texture.PixelData().size(), static_cast<std::size_t>(c.m_width * c.m_height * 3));
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x)
            ASSERT_EQ(texture.GetPixel(x, y), Pattern(c.m_x0 + x, c.m_y0 + y)) << x << "," << y;
    EXPECT_EQ(Screen::PendingReadbacks(), 0u);
}

// Every rectangle stays on the screen, since the pattern check has no notion of black borders. The
// fractional one shows that each value is truncated by itself: 10.7, 3.2, 20.9 and 5.99 become 10,
// 3, 20 and 5. The last one shows that an empty request still completes.
INSTANTIATE_TEST_SUITE_P(Rectangles, ScreenReadbackTest,
                         ::testing::Values(ReadbackCase{1920, 1080, {0, 0, 1920, 1080}, 0, 0, 1920, 1080},
                                           ReadbackCase{1920, 1080, {420, 0, 1080, 1080}, 420, 0, 1080, 1080},
                                           ReadbackCase{1920, 1080, {0, 60, 1920, 960}, 0, 60, 1920, 960},
                                           ReadbackCase{1000, 800, {250, 200, 500, 400}, 250, 200, 500, 400},
                                           ReadbackCase{64, 32, {10.7f, 3.2f, 20.9f, 5.99f}, 10, 3, 20, 5},
                                           ReadbackCase{64, 32, {0, 0, 0, 0}, 0, 0, 0, 0}));

TEST_F(ScreenTest, PixelsOutsideTheScreenAreBlackAndWarned)
{
    Screen::SetResolution(8, 8);
    PaintPattern();
    testing::ConsoleCapture capture;
    // Covers columns 6 to 9 and rows -1 to 1, of which only columns 6 and 7 and rows 0 and 1
    // exist. Texture pixel (0, 1) is therefore screen pixel (6, 0), while (0, 0) lies on row -1
    // and (2, 1) on column 8.
    auto request = Screen::ReadPixels({6, -1, 4, 3});
    Screen::EndOfFrame();
    const Texture2D& texture = *request->Texture();
    ASSERT_EQ(texture.Width(), 4);
    EXPECT_EQ(texture.GetPixel(0, 1), Pattern(6, 0));
    EXPECT_EQ(texture.GetPixel(1, 2), Pattern(7, 1));
    EXPECT_EQ(texture.GetPixel(0, 0), BLACK);
    EXPECT_EQ(texture.GetPixel(2, 1), BLACK);
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "outside"));
}

TEST_F(ScreenTest, RoutineWaitingForTheEndOfFrameGetsThatFramesImage)
{
    // The frame loop's order: update, routines, drawing, end-of-frame routines, read-back.
    Screen::SetResolution(16, 16);
    RoutineRunner runner;
    std::vector<std::shared_ptr<Texture2D>> shots;
    // The vector arrives as a parameter because a coroutine copies its parameters into its own
    // frame, whereas captures would stay in the lambda object.
    auto capture = [](std::vector<std::shared_ptr<Texture2D>>* shots) -> Routine {
        co_yield WaitForEndOfFrame;
        const Rect whole{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        // Captures the pointer by value, as the callback runs after the routine has ended.
        Screen::ReadPixels(whole, [shots](std::shared_ptr<Texture2D> texture) { shots->push_back(texture); });
    };
    const int key = 0;
    runner.Start(capture(&shots), &key, &key);
    runner.ResumeAfterUpdate(0.1f, 0.1f);
    // Painted between the two resumes, so only a copy made after drawing can contain it.
    Screen::FrameBuffer().SetPixel(3, 4, {200, 100, 50, 255});
    runner.ResumeEndOfFrame();
    // The routine has asked by now, but the copy waits for EndOfFrame().
    EXPECT_TRUE(shots.empty());
    Screen::EndOfFrame();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->GetPixel(3, 4), Color32(200, 100, 50, 255));
}

TEST_F(ScreenTest, ReadbackCanBeAwaitedAndRequestsFromACallbackWaitAFrame)
{
    RoutineRunner runner;
    const int key = 0;
    std::shared_ptr<Texture2D> awaited;
    auto waiter = [](std::shared_ptr<Texture2D>* out) -> Routine {
        auto request = Screen::ReadPixels({0, 0, 2, 2});
        co_yield request;
        *out = request->Texture();
    };
    // Start runs the routine up to its first yield, so its request is already queued before the
    // first EndOfFrame().
    runner.Start(waiter(&awaited), &key, &key);
    int later = 0;
    Screen::ReadPixels({0, 0, 1, 1}, [&](std::shared_ptr<Texture2D>) {
        // Made while EndOfFrame() is serving the outer request, so it stays pending and `later`
        // becomes 1 only at the second call.
        Screen::ReadPixels({0, 0, 1, 1}, [&](std::shared_ptr<Texture2D>) { ++later; });
    });
    Screen::EndOfFrame();
    EXPECT_EQ(later, 0);
    EXPECT_EQ(Screen::PendingReadbacks(), 1u);
    runner.ResumeEndOfFrame();
    // The request is done by now, so this resume lets the routine go on and store the texture.
    runner.ResumeAfterUpdate(0.1f, 0.1f);
    ASSERT_NE(awaited, nullptr);
    EXPECT_EQ(awaited->Width(), 2);
    Screen::EndOfFrame();
    EXPECT_EQ(later, 1);
}

TEST_F(ScreenTest, ReadbackSourcePaintsTheFrameBufferOnlyWhenACopyIsPending)
{
    Screen::SetResolution(4, 2);
    int painted = 0;
    Screen::SetReadbackSource([&](Texture2D& frameBuffer) {
        ++painted;
        frameBuffer.SetPixel(1, 1, Color32{10, 20, 30, 255});
    });
    // Nothing is pending, so the source must not be called.
    Screen::EndOfFrame();
    EXPECT_EQ(painted, 0);

    auto request = Screen::ReadPixels({0, 0, 4, 2});
    // Drops the first request and restores the default size, which is why the resolution and the
    // request are set again. One paint is then expected, from the only EndOfFrame() with a request
    // waiting.
    Screen::Reset();
    Screen::SetResolution(4, 2);
    request = Screen::ReadPixels({0, 0, 4, 2});
    Screen::EndOfFrame();
    // The source refers to the local `painted` and would survive the fixture's reset. Clearing it
    // before the assertions means a fatal failure cannot skip this.
    Screen::SetReadbackSource({});
    EXPECT_EQ(painted, 1) << "the source stays across a reset";
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Texture()->GetPixel(1, 1), (Color32{10, 20, 30, 255}));
}

}  // namespace
}  // namespace engine
