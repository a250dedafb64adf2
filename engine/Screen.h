#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/Routine.h"
#include "engine/Texture2D.h"
#include "engine/math/Rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// One pending copy of the screen. It is an IRoutine that ends once the copy is made, so a
/// routine can `co_yield` it.
class ScreenReadback final : public IRoutine
{
public:
    bool IsDone() const { return m_texture != nullptr; }
    /// Empty until done.
    const std::shared_ptr<Texture2D>& Texture() const { return m_texture; }
    /// In screen pixels, origin at the bottom left.
    const engine::Rect& Area() const { return m_rect; }

    bool MoveNext() override { return !IsDone(); }
    WaitValue Current() const override { return NextFrame; }
    void Reset() override {}

private:
    friend class Screen;
    engine::Rect m_rect;
    std::function<void(std::shared_ptr<Texture2D>)> m_callback;
    std::shared_ptr<Texture2D> m_texture;
};

/// The device's screen: size, density, safe area, orientation and sleep time-out, all settable
/// (tests set them; a front end will report the window's). Headless, the rendered image is the
/// frame buffer, which a renderer or a test paints each frame.
class Screen
{
public:
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SETTING = -2;
    static constexpr int MAX_SIDE = 16384;

    static int Width();
    static int Height();
    /// Takes effect at once. The frame buffer is resized and cleared; a safe area that was set is
    /// scaled with the screen. Sizes below 1 or above MAX_SIDE are refused with a warning.
    static void SetResolution(int width, int height, bool fullScreen = true);
    static bool FullScreen();

    static float Dpi();
    static void SetDpi(float dpi);

    /// In pixels, origin at the bottom left; the whole screen until one is set.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& area);

    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);

    /// Seconds of inactivity before the device sleeps, or NEVER_SLEEP / SYSTEM_SETTING.
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);

    /// Width × Height, RGB24, rows from the bottom. Valid until the next SetResolution or Reset.
    static Texture2D& FrameBuffer();

    /// Asks for a copy of `rect` (pixels, origin at the bottom left) of this frame's finished image. The copy is made when the engine
    /// calls EndOfFrame(); then the callback (if any) receives the texture and the request is done.
    /// The texture is trunc(width) × trunc(height) pixels from (trunc(x), trunc(y)); pixels outside
    /// the screen come out black and the request logs a warning.
    static std::shared_ptr<ScreenReadback> ReadPixels(const Rect& rect,
                                                      std::function<void(std::shared_ptr<Texture2D>)> callback = {});

    /// Called by the frame loop once a frame, after drawing and after the end-of-frame routines
    /// (so a routine that waited for the end of the frame can still ask for this frame's image).
    /// Requests made while this runs wait for the next frame's call.
    static void EndOfFrame();
    static std::size_t PendingReadbacks();
    /// What paints the frame buffer before pending read-backs copy it (a front end's renderer);
    /// none leaves it as it is. Kept across Reset; valid until replaced.
    static void SetReadbackSource(std::function<void(Texture2D& frameBuffer)> source);

    /// Back to the defaults (1920 × 1080 landscape, 160 dpi, system sleep setting, black frame
    /// buffer); pending requests are dropped.
    static void Reset();
};

}  // namespace engine
