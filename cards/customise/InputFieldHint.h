#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class InputField;
}
}  // namespace engine

/// Shows a hint in a text field while the field holds no text, however the text was set.
class InputFieldHint : public engine::Behaviour
{
public:
    engine::Ref<engine::ui::InputField> m_field;
    engine::Ref<engine::SceneObject> m_hint;

protected:
    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Refresh();
};
