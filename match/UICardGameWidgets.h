#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Small steps on the card-game windows' widgets, each of which may be absent.
namespace CardGameWidgets {

/// The list's element at `index`; none past its end or once it is gone.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t index)
{
    return index < list.size() ? list[index].Get() : nullptr;
}

inline void SetText(engine::ui::Text* label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

inline void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable)
{
    if (engine::ui::Button* live = button.Get())
        live->SetInteractable(interactable);
}

}  // namespace CardGameWidgets
