#pragma once

#include "engine/ui/CanvasScaler.h"

/// The UI canvas scaler, except that a screen taller than m_maxAspectRatio times its width scales
/// as if it were only that tall (so tall phones keep the layout of a 16:10 screen).
class DWKCanvasScaler : public engine::ui::CanvasScaler
{
public:
    /// 0 or less turns the cap off.
    float MaxAspectRatio() const { return m_maxAspectRatio; }
    void SetMaxAspectRatio(float ratio)
    {
        m_maxAspectRatio = ratio;
        SettingsChanged();
    }

    /// The screen size the scale is computed for.
    engine::Vector2 ScaledScreenSize() const;

protected:
    void HandleScaleWithScreenSize() override;

private:
    float m_maxAspectRatio = 1.6f;
    // What the factor was last computed from (asked at every canvas update), so an unchanged screen
    // and unchanged settings apply nothing.
    struct Inputs
    {
        const engine::ui::Canvas* canvas = nullptr;
        int width = 0, height = 0;
        engine::Vector2 reference;
        ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
        float match = 0.0f, pixelsPerUnit = 0.0f, maxAspectRatio = 0.0f, factor = 0.0f;
        bool operator==(const Inputs&) const = default;
    };
    Inputs m_applied;
};
