#pragma once

#include "engine/math/Vector2.h"

namespace engine::ui {

class IUICamera;

/// A component that can refuse a raycast at a screen point for its object and those below it
/// (a canvas group that blocks nothing, a mask outside its rectangle).
class ICanvasRaycastFilter
{
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const IUICamera* eventCamera) const = 0;
};

}  // namespace engine::ui
