#pragma once

#include "engine/ui/CanvasScaler.h"

/// The UI canvas scaler, except that a screen taller than m_maxAspectRatio times its width scales
/// as if it were only that tall (so tall phones keep the layout of a 16:10 screen).
class DWKCanvasScaler : public engine::ui::CanvasScaler
{
public:
    /// 0 or less turns the cap off.
    float m_maxAspectRatio = 1.6f;

    /// The screen size the scale is computed for.
    engine::Vector2 ScaledScreenSize() const;

protected:
    void HandleScaleWithScreenSize() override;
};
