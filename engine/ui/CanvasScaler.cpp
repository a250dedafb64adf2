/*
 * Works out a scale factor, constant or taken from the screen size, and hands it with the
 * reference pixels per unit to the canvas on the same object. Handle chooses the mode and leaves
 * canvases that are not roots alone. Canvas lookups share a cache that holds while the structure
 * version stands still.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

Canvas* CanvasScaler::FindCanvas() const
{
    m_canvas = GetComponent<Canvas>();
    // Stamped even when no canvas was found, so that answer is kept too until the version moves.
    m_canvasFoundAt = detail::g_structureVersion;
    return m_canvas;
}

void CanvasScaler::OnEnable() { Handle(); }

void CanvasScaler::Handle()
{
    Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsRootCanvas())
        return;
    if (m_scaleMode == ScaleMode::ScaleWithScreenSize)
        HandleScaleWithScreenSize();
    else
        HandleConstantPixelSize();
}

void CanvasScaler::HandleConstantPixelSize()
{
    ApplyScaleFactor(m_scaleFactor);
    ApplyReferencePixelsPerUnit(m_referencePixelsPerUnit);
}

float CanvasScaler::ScaleForScreen(const Vector2& screenSize, const Vector2& referenceResolution,
                                   ScreenMatchMode mode, float match)
{
    switch (mode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
        const float logWidth = std::log2(screenSize.x / referenceResolution.x);
        const float logHeight = std::log2(screenSize.y / referenceResolution.y);
        // A 1600x600 screen over an 800x600 reference has logarithms 1 and 0; match 0.5 gives
        // 2^0.5, about 1.41.
        return std::pow(2.0f, Mathf::Lerp(logWidth, logHeight, match));
    }
    case ScreenMatchMode::Expand:
        // That screen gives min(2, 1) = 1, so the canvas is never smaller than the reference.
        return Mathf::Min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    case ScreenMatchMode::Shrink:
        // Here it gives 2, an 800x300 canvas, never larger than the reference.
        return Mathf::Max(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    }
    return 1.0f;
}

void CanvasScaler::HandleScaleWithScreenSize()
{
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    ApplyScaleFactor(ScaleForScreen(screen, m_referenceResolution, m_screenMatchMode, m_matchWidthOrHeight));
    ApplyReferencePixelsPerUnit(m_referencePixelsPerUnit);
}

void CanvasScaler::ApplyScaleFactor(float factor)
{
    if (Canvas* canvas = GetCanvas())
        canvas->SetScaleFactor(factor);
}

void CanvasScaler::ApplyReferencePixelsPerUnit(float value)
{
    if (Canvas* canvas = GetCanvas())
        canvas->SetReferencePixelsPerUnit(value);
}

}  // namespace engine::ui
