#pragma once

#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

/// Clips what lies below its object to its rectangle, for drawing and for hits. Headless, the
/// mask's shape is its rectangle (the graphic's transparency does not cut it further). The
/// graphic on the mask's own object draws unless ShowMaskGraphic is off.
class Mask : public UIBehaviour, public ICanvasRaycastFilter
{
public:
    bool ShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { m_showMaskGraphic = value; }

    bool IsRaycastLocationValid(const Vector2& screenPoint, const IUICamera* eventCamera) const override;

private:
    bool m_showMaskGraphic = true;
};

/// Clips what lies below its object to its rectangle, with no graphic of its own needed.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter
{
public:
    bool IsRaycastLocationValid(const Vector2& screenPoint, const IUICamera* eventCamera) const override;
};

}  // namespace engine::ui
