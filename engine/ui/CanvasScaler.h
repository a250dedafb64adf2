#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIClocks.h"

namespace engine::ui {

class Canvas;

/// Sets the scale factor of the root canvas on its object: a constant factor, or one that
/// scales a reference resolution to the screen. Applied at every canvas update.
class CanvasScaler : public UIBehaviour
{
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return m_scaleMode; }
    void SetUiScaleMode(ScaleMode mode)
    {
        m_scaleMode = mode;
        SettingsChanged();
    }
    /// Constant pixel size's factor.
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor)
    {
        m_scaleFactor = factor;
        SettingsChanged();
    }
    Vector2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(const Vector2& resolution)
    {
        m_referenceResolution = resolution;
        SettingsChanged();
    }
    ScreenMatchMode GetScreenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode)
    {
        m_screenMatchMode = mode;
        SettingsChanged();
    }
    /// 0 matches the width, 1 the height, values between blend them logarithmically.
    float MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match)
    {
        m_matchWidthOrHeight = match;
        SettingsChanged();
    }
    float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value)
    {
        m_referencePixelsPerUnit = value;
        SettingsChanged();
    }

    /// Computes and applies the factor; nothing unless the object has a root canvas.
    void Handle();

    /// The scale-with-screen-size factor for a screen size and these settings.
    static float ScaleForScreen(const Vector2& screenSize, const Vector2& referenceResolution,
                                ScreenMatchMode mode, float match);

protected:
    static void SettingsChanged() { ++detail::g_uiClocks.m_scalerSettings; }
    void OnEnable() override;
    /// Derived scalers may replace the scale-with-screen-size step.
    virtual void HandleScaleWithScreenSize();
    void HandleConstantPixelSize();
    void ApplyScaleFactor(float factor);
    void ApplyReferencePixelsPerUnit(float value);
    Canvas* GetCanvas() const { return m_canvasFoundAt == detail::g_structureVersion ? m_canvas : FindCanvas(); }

private:
    Canvas* FindCanvas() const;

    ScaleMode m_scaleMode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    Vector2 m_referenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.0f;
    float m_referencePixelsPerUnit = 100.0f;
    // The canvas on its object, asked several times at every canvas update: found again only
    // after a component came or went somewhere (the structure version moved).
    mutable Canvas* m_canvas = nullptr;
    mutable std::uint64_t m_canvasFoundAt = 0;
};

}  // namespace engine::ui
