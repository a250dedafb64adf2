#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
}

/// Fades its image's transparency along a curve over one second, in white, for flash effects.
/// Idle at a time of 1 or more.
class WhiteFlashAnimation : public engine::Behaviour
{
public:
    void ResetAnimation() { time = 0.0f; }

    /// Transparency by seconds since the flash started; set up with the UI.
    std::function<float(float)> curve;
    float time = 1.0f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::ui::Image> image;
};
