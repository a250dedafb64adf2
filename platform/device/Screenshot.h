#pragma once

#include <functional>
#include <memory>

#include "core/singletons/BaseSingleton.h"
#include "engine/Routine.h"
#include "engine/Texture2D.h"
#include "engine/math/Rect.h"

/// Captures a rectangle of the rendered screen into a new image at the end of the frame.
class Screenshot final : public Tarnby::Core::Singleton<Screenshot>
{
public:
    /// Receives the image, which is the receiver's from then on.
    using Callback = std::function<void(std::shared_ptr<engine::Texture2D>)>;

    /// Starts CaptureScreenShot on this component and returns at once; the callback runs at the
    /// end of this frame. Several captures may run at once.
    void GetScreenShot(const engine::Rect& screenshotAreaZeroToOne, float constrainAspectRatio, Callback callback);

    /// `screenshotAreaZeroToOne` is (x minimum, y minimum, width, height) in fractions of the
    /// screen, origin at the bottom left. A ratio above 0 trims the area symmetrically to that
    /// width-to-height ratio. The image is 24-bit colour without mipmaps.
    engine::Routine CaptureScreenShot(engine::Rect screenshotAreaZeroToOne, float constrainAspectRatio,
                                      Callback callback);
};
