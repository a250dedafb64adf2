/*
 * Scales the canvas from the screen size with its height held to a cap, using the base scaler's
 * formula and apply calls. Each run gathers its inputs and returns at once when they equal those
 * of the last applied run and the canvas still has what was set. Without a canvas that shortcut is
 * not taken.
 */
#include "app/ui/DWKCanvasScaler.h"

#include "engine/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

engine::Vector2 DWKCanvasScaler::ScaledScreenSize() const
{
    const float width = static_cast<float>(engine::Screen::Width());
    float height = static_cast<float>(engine::Screen::Height());
    // Keeps the division defined for a zero width. A 1080 by 2400 screen gives 2.22, above 1.6, so
    // its height counts as 1728.
    const float ratioWidth = width <= 0.0f ? 1.0f : width;
    if (m_maxAspectRatio > 0.0f && height / ratioWidth > m_maxAspectRatio)
        height = m_maxAspectRatio * width;
    return {width, height};
}

void DWKCanvasScaler::HandleScaleWithScreenSize()
{
    const engine::ui::Canvas* canvas = GetCanvas();
    // The canvas's own factor is compared too, in case something else set it.
    const Inputs inputs{canvas, engine::Screen::Width(), engine::Screen::Height(), ReferenceResolution(), GetScreenMatchMode(),
                        MatchWidthOrHeight(), ReferencePixelsPerUnit(), m_maxAspectRatio, canvas ? canvas->ScaleFactor() : 0.0f};
    if (canvas && inputs == m_applied && canvas->ReferencePixelsPerUnit() == m_applied.pixelsPerUnit)
        return;
    const engine::Vector2 screen = ScaledScreenSize();
    const engine::Vector2 reference = ReferenceResolution();
    float factor = 0.0f;
    switch (GetScreenMatchMode()) {
    case ScreenMatchMode::Shrink:
    case ScreenMatchMode::Expand:
        factor = ScaleForScreen(screen, reference, GetScreenMatchMode(), 0.0f);
        break;
    case ScreenMatchMode::MatchWidthOrHeight:
        factor = ScaleForScreen(screen, reference, ScreenMatchMode::MatchWidthOrHeight,
                                engine::Mathf::Clamp01(MatchWidthOrHeight()));
        break;
    }
    ApplyScaleFactor(factor);
    ApplyReferencePixelsPerUnit(ReferencePixelsPerUnit());
    m_applied = inputs;
    // The inputs hold the factor from before this run, so the new one is read back; otherwise the
    // next call would see a difference.
    m_applied.factor = canvas ? canvas->ScaleFactor() : 0.0f;
}
