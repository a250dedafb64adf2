/*
 * Keeps a hint visible exactly while its field is empty, calling SetActive only when that state
 * has to change.
 */
#include "cards/customise/InputFieldHint.h"

#include "engine/SceneObject.h"
#include "engine/ui/InputField.h"

void InputFieldHint::Refresh()
{
    const engine::ui::InputField* field = m_field.Get();
    engine::SceneObject* hint = m_hint.Get();
    if (!field || !hint)
        return;
    const bool empty = field->GetText().empty();
    if (hint->ActiveSelf() != empty)
        hint->SetActive(empty);
}
