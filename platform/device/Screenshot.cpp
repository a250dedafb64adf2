/*
 * Turns a fractional screen area into pixels, trims it to a wanted aspect ratio and asks the
 * screen for those pixels. GetScreenShot starts the coroutine, which waits for the end of the
 * frame, computes the rectangle and hands the image to the callback through the read-back.
 */
#include "platform/device/Screenshot.h"

#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "engine/Screen.h"

void Screenshot::GetScreenShot(const engine::Rect& screenshotAreaZeroToOne, float constrainAspectRatio,
                               Callback callback)
{
    StartCoroutine(CaptureScreenShot(screenshotAreaZeroToOne, constrainAspectRatio, std::move(callback)));
}

// The area is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the wait.
engine::Routine Screenshot::CaptureScreenShot(engine::Rect screenshotAreaZeroToOne, float constrainAspectRatio,
                                              Callback callback)
{
    co_yield engine::WaitForEndOfFrame;

    const engine::Rect& area = screenshotAreaZeroToOne;
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    float x0 = area.x * screenWidth;
    float y0 = area.y * screenHeight;
    float x1 = (area.width + area.x) * screenWidth;
    float y1 = (area.height + area.y) * screenHeight;
    float w = x1 - x0;
    float h = y1 - y0;

    // Zero or a negative ratio leaves the area untouched, and so does a ratio equal to the area's
    // own.
    if (constrainAspectRatio > 0.0f) {
        const float ratio = w / h;
        if (constrainAspectRatio > ratio) {
            // Too tall: the width stays. 1920 x 1080 at ratio 2 gives height 960, and half of the
            // spare 120 moves y0 to 60 and y1 to 1020.
            const float newHeight = w / constrainAspectRatio;
            y0 = y0 + (h - newHeight) * 0.5f;
            y1 = newHeight + y0;
            engine::Console::Info(StringUtils::Format("Constrain ratio from {0} to {1} : height {2} to {3}", ratio,
                                                      constrainAspectRatio, h, newHeight));
            h = newHeight;
        } else if (constrainAspectRatio < ratio) {
            // Too wide: the height stays. 1920 x 1080 at ratio 1 gives width 1080, with x from 420
            // to 1500.
            const float newWidth = constrainAspectRatio * h;
            x0 = x0 + (w - newWidth) * 0.5f;
            x1 = newWidth + x0;
            engine::Console::Info(StringUtils::Format("Constrain ratio from {0} to {1} : width {2} to {3}", ratio,
                                                      constrainAspectRatio, w, newWidth));
            w = newWidth;
        }
    }

    engine::Console::Info(StringUtils::Format(
        "DoScreenShot captures pixels... x: {0} to {1}, y: {2} to {3}\n -> Texture size is {4} by {5}", x0, x1, y0, y1,
        w, h));

    // The screen's read-back makes the image (trunc(w) x trunc(h)) later in this frame's end.
    engine::Screen::ReadPixels(engine::Rect(x0, y0, w, h),
                               [callback = std::move(callback)](std::shared_ptr<engine::Texture2D> image) {
                                   // An empty std::function throws when called, so a capture
                                   // without a callback just drops its image.
                                   if (callback)
                                       callback(std::move(image));
                               });
}
