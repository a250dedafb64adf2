#pragma once

#include <utility>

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

    /// A setting that a layout reads changed: the layout of this object's rectangle is rebuilt.
    void SetLayoutDirty() const;
    /// Assigns a layout setting, marking the layout when the value is another.
    template <class T>
    void SetLayoutValue(T& field, T value)
    {
        if constexpr (requires { field.Equals(value); }) {
            if (field.Equals(value))
                return;
        } else if (field == value) {
            return;
        }
        field = std::move(value);
        SetLayoutDirty();
    }
};

}  // namespace engine::ui
