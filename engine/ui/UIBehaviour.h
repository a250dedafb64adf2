#pragma once

#include "engine/Behaviour.h"

namespace engine::ui {

class RectTransform;

/// Base of the toolkit's components: a behaviour that hears when its rectangle changes size.
class UIBehaviour : public Behaviour
{
public:
    /// Active in the hierarchy and enabled.
    bool IsActive() const { return IsActiveAndEnabled(); }
    /// The object's RectTransform, or none for an object that has a plain Transform.
    RectTransform* GetRectTransform() const;

    /// Called on every running component of an object whose rectangle changed size, at the
    /// change (a setter of this or a parent rectangle) or at the next canvas update (a change of
    /// parent or screen).
    virtual void OnRectTransformDimensionsChange() {}

protected:
    UIBehaviour() = default;
};

}  // namespace engine::ui
