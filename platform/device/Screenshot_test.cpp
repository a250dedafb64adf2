/*
 * Captures areas of a simulated screen and checks the size, format, pixels and log lines of the
 * result. Marked pixels at two corners of the expected rectangle must land in the image's own
 * corners, which proves its position as well as its size. Each capture is started first and
 * delivered by stepping the engine one frame.
 */
#include "platform/device/Screenshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

// Differs from OUTSIDE so that a rectangle shifted by one pixel towards a marked neighbour fails
// the corner checks.
constexpr engine::Color32 MARK{200, 10, 10, 255};
constexpr engine::Color32 OUTSIDE{10, 200, 10, 255};

class ScreenshotTest : public ::testing::Test
{
protected:
    ~ScreenshotTest() override { engine::Screen::Reset(); }

    // Marks the corners of the expected rectangle, and the pixels just outside two of them.
    void Mark(int x0, int y0, int x1, int y1)
    {
        engine::Texture2D& frame = engine::Screen::FrameBuffer();
        frame.SetPixel(x0, y0, MARK);
        // x1 and y1 are exclusive bounds, so the last pixel inside is one less on each axis.
        frame.SetPixel(x1 - 1, y1 - 1, MARK);
        // An area touching the screen's edge has no neighbour there to mark.
        if (x0 > 0)
            frame.SetPixel(x0 - 1, y0, OUTSIDE);
        if (y1 < frame.Height())
            frame.SetPixel(x1 - 1, y1, OUTSIDE);
    }

    std::shared_ptr<engine::Texture2D> Capture(const engine::Rect& area, float ratio)
    {
        std::shared_ptr<engine::Texture2D> image;
        // The callback writes to a local by reference, which holds because the step below delivers
        // the image before this method returns.
        Screenshot::Instance()->GetScreenShot(area, ratio, [&image](std::shared_ptr<engine::Texture2D> captured) {
            image = std::move(captured);
        });
        EXPECT_EQ(image, nullptr) << "the capture waits for the end of the frame";
        m_engine.Step(1.0f / 60.0f);
        return image;
    }

    // Declared before the engine, so it is built first and destroyed last and is present for the
    // engine's whole life.
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
};

struct CaptureCase
{
    int m_screenWidth;
    int m_screenHeight;
    engine::Rect m_area;
    float m_ratio;
    int m_x0, m_y0, m_x1, m_y1;
    const char* m_ratioLine;  // empty when no trimming is logged
};

class ScreenshotCaptureTest : public ScreenshotTest, public ::testing::WithParamInterface<CaptureCase>
{
};

TEST_P(ScreenshotCaptureTest, CapturesTheTrimmedRectangle)
{
    const CaptureCase& c = GetParam();
    // The size comes first, since the marks are pixel positions on this case's screen.
    engine::Screen::SetResolution(c.m_screenWidth, c.m_screenHeight);
    Mark(c.m_x0, c.m_y0, c.m_x1, c.m_y1);

    const std::shared_ptr<engine::Texture2D> image = Capture(c.m_area, c.m_ratio);

    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), c.m_x1 - c.m_x0);
    EXPECT_EQ(image->Height(), c.m_y1 - c.m_y0);
    EXPECT_EQ(image->Format(), engine::TextureFormat::RGB24);
    EXPECT_FALSE(image->MipChain());
    EXPECT_EQ(image->GetPixel(0, 0), MARK);
    EXPECT_EQ(image->GetPixel(image->Width() - 1, image->Height() - 1), MARK);
    // The ratio line must appear exactly when the case expects trimming, so an unwanted trim fails
    // too.
    const bool logged = m_console.Contains("Constrain ratio from");
    EXPECT_EQ(logged, *c.m_ratioLine != '\0');
    if (logged) {
        EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, c.m_ratioLine));
    }
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "DoScreenShot captures pixels... x: "));
}

INSTANTIATE_TEST_SUITE_P(
    Areas, ScreenshotCaptureTest,
    ::testing::Values(CaptureCase{1920, 1080, {0, 0, 1, 1}, 0.0f, 0, 0, 1920, 1080, ""},
                      CaptureCase{1920, 1080, {0, 0, 1, 1}, 1.0f, 420, 0, 1500, 1080, "to 1 : width 1920 to 1080"},
                      CaptureCase{1920, 1080, {0, 0, 1, 1}, 2.0f, 0, 60, 1920, 1020, "to 2 : height 1080 to 960"},
                      CaptureCase{1000, 800, {0.25f, 0.25f, 0.5f, 0.5f}, 0.0f, 250, 200, 750, 600, ""},
                      CaptureCase{1000, 500, {0, 0, 1, 1}, 2.0f, 0, 0, 1000, 500, ""}));

TEST_F(ScreenshotTest, TheSquareCaptureLogsItsBounds)
{
    Capture({0, 0, 1, 1}, 1.0f);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info,
                                   "DoScreenShot captures pixels... x: 420 to 1500, y: 0 to 1080\n -> Texture size is "
                                   "1080 by 1080"));
}

TEST_F(ScreenshotTest, CapturesStartedTogetherAllFinishThisFrameAndNeedNoCallback)
{
    int finished = 0;
    Screenshot::Instance()->GetScreenShot({0, 0, 1, 1}, 0.0f, [&](auto) { ++finished; });
    // Has no callback, so three captures raise the count only to 2.
    Screenshot::Instance()->GetScreenShot({0, 0, 0.5f, 0.5f}, 0.0f, {});
    Screenshot::Instance()->GetScreenShot({0, 0, 0.5f, 0.5f}, 1.0f, [&](auto image) {
        ++finished;
        // Half of a 1920 x 1080 screen is 960 x 540, and ratio 1 cuts the width to 540.
        EXPECT_EQ(image->Width(), 540);
    });
    m_engine.Step(1.0f / 60.0f);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(engine::Screen::PendingReadbacks(), 0u);
    // A further frame must not deliver an image twice.
    m_engine.Step(1.0f / 60.0f);
    EXPECT_EQ(finished, 2);
}

}  // namespace
