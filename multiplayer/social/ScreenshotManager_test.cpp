#include "multiplayer/social/ScreenshotManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/ImageConversion.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/io/Files.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TempPersistentData.h"
#include "platform/testing/DesktopDeviceScope.h"

namespace {

using engine::Color32;

class ScreenshotManagerTest : public ::testing::Test
{
protected:
    ScreenshotManagerTest()
    {
        engine::Screen::SetResolution(4, 3);
        Paint({10, 20, 30, 255});
        m_manager = engine::SceneObject::Create("ScreenshotManager")->AddComponent<ScreenshotManager>();
    }
    // Focus and screen size are reached through static calls rather than fixture members, so they
    // are put back here for the tests that follow, even if a share sheet was left open.
    ~ScreenshotManagerTest() override
    {
        engine::App::SetFocused(true);
        engine::Screen::Reset();
    }

    // Red grows with x and green with y, so a flipped, shifted or cropped picture would not match.
    // With the base {10, 20, 30} the pixel at (3, 2) is (13, 22, 30). Keep bases low enough that
    // the sums stay within 255, or the cast wraps.
    static void Paint(Color32 base)
    {
        engine::Texture2D& frame = engine::Screen::FrameBuffer();
        for (int y = 0; y < frame.Height(); ++y)
            for (int x = 0; x < frame.Width(); ++x)
                frame.SetPixel(x, y, Color32(static_cast<std::uint8_t>(base.r + x), static_cast<std::uint8_t>(base.g + y),
                                             base.b, 255));
    }
    void Share()
    {
        m_manager->GAShareScreenshotOnClick(engine::Rect(0.0f, 0.0f, 1.0f, 1.0f), 0.0f, [this] { ++m_finished; }, false);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(1.0f / 60.0f);
    }
    // Null when the file cannot be read, so tests assert on the pointer before using it.
    std::shared_ptr<engine::Texture2D> StoredPicture() const
    {
        const auto bytes = engine::io::ReadAllBytes(m_manager->ScreenshotPath());
        return bytes ? engine::ImageConversion::Decode(*bytes) : nullptr;
    }
    // Exact comparison works because PNG is lossless. A failed ASSERT here leaves only this
    // helper, not the calling test.
    static void ExpectPainted(const engine::Texture2D& picture, Color32 base)
    {
        ASSERT_EQ(picture.Width(), 4);
        ASSERT_EQ(picture.Height(), 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) {
                const Color32 pixel = picture.GetPixel(x, y);
                EXPECT_EQ(pixel.r, base.r + x);
                EXPECT_EQ(pixel.g, base.g + y);
                EXPECT_EQ(pixel.b, base.b);
            }
    }

    // Members are destroyed in reverse order, so the engine goes before the device and the
    // temporary folder declared above it.
    engine::testing::TempPersistentData m_data;
    platform::testing::DesktopDeviceScope m_device;
    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
    ScreenshotManager* m_manager = nullptr;
    int m_finished = 0;
};

TEST_F(ScreenshotManagerTest, ShareWritesThePngWaitsForFocusAndCallsBackOnce)
{
    // Keeps the sheet in front, so that the wait for focus can be observed before the share ends.
    m_device->KeepShareSheetOpen(true);
    Share();
    Frames(3);

    EXPECT_EQ(m_manager->ScreenshotPath(), (m_data.Path() / "Screenshots" / "ShareScreenshot.png").string());
    const auto picture = StoredPicture();
    ASSERT_TRUE(picture);
    ExpectPainted(*picture, {10, 20, 30, 255});

    ASSERT_EQ(m_device->ShareRequests().size(), 1u);
    const DesktopDevice::ShareRequest& request = m_device->ShareRequests()[0];
    EXPECT_EQ(request.m_intent.m_action, "android.intent.action.SEND");
    EXPECT_EQ(request.m_intent.m_stream, "content://com.tarnby.dwk.play.provider/Screenshots/ShareScreenshot.png");
    EXPECT_EQ(request.m_intent.m_type, "image/png");
    EXPECT_EQ(request.m_intent.m_subject, "");
    EXPECT_EQ(request.m_intent.m_text,
              "You've been invited to a Basketball paradise!\nDownload now:  \n#Grenmoor #basketball #free");
    EXPECT_TRUE(request.m_intent.m_grantReadUriPermission);
    EXPECT_EQ(request.m_chooserTitle, "Share your high score");

    // The sheet holds the app's focus: the share waits.
    EXPECT_FALSE(engine::App::IsFocused());
    EXPECT_EQ(m_finished, 0);
    m_device->CloseShareSheet();
    // Closing the sheet does not run the callback by itself; the waiting routine notices the focus
    // only when frames are stepped.
    Frames(3);
    EXPECT_EQ(m_finished, 1);
    EXPECT_EQ(m_console.Count(engine::LogSeverity::Error), 0);
}

TEST_F(ScreenshotManagerTest, SecondShareReplacesTheFile)
{
    Share();
    Frames(3);
    ASSERT_EQ(m_finished, 1);
    // Different colours from the first share prove that the file was rewritten; an old file left
    // in place would fail the comparison below.
    Paint({100, 50, 7, 255});
    Share();
    Frames(3);

    EXPECT_EQ(m_finished, 2);
    EXPECT_EQ(m_device->ShareRequests().size(), 2u);
    const auto picture = StoredPicture();
    ASSERT_TRUE(picture);
    ExpectPainted(*picture, {100, 50, 7, 255});
    // Counts the folder's entries: one means that the second picture took the first one's name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_data.Path() / "Screenshots"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(ScreenshotManagerTest, FailedShareOrUnwritableFolderIsLoggedAndStillCallsBack)
{
    // This failure comes after the picture is stored, so the folder exists by now and has to be
    // removed before the second half.
    m_device->FailNextShare();
    Share();
    Frames(3);
    EXPECT_EQ(m_finished, 1);
    EXPECT_TRUE(m_device->ShareRequests().empty());
    EXPECT_EQ(m_console.Count(engine::LogSeverity::Error), 1);

    // A file where the folder should be.
    std::filesystem::remove_all(m_data.Path() / "Screenshots");
    // The temporary stream closes at the end of the statement, so the blocking file is on disk
    // before Share runs.
    std::ofstream(m_data.Path() / "Screenshots") << "in the way";
    Share();
    Frames(3);
    EXPECT_EQ(m_finished, 2);
    EXPECT_TRUE(m_device->ShareRequests().empty());
    // The count runs on from the first failure: one error for each failed share.
    EXPECT_EQ(m_console.Count(engine::LogSeverity::Error), 2);
}

}  // namespace
