#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "app/ui/ScreenParts.h"

/// A card screen's button under `parent`: an image, a canvas group for its dimmed look, and a
/// click that calls `handler(screen)` while the screen lives.
template <class Screen, class Handler>
engine::ui::Button* CardScreenButton(engine::SceneObject& parent, const std::string& name, Screen& screen, Handler handler)
{
    engine::SceneObject* node = ScreenParts::Part(parent, name);
    node->AddComponent<engine::ui::Image>();
    node->AddComponent<engine::ui::CanvasGroup>();
    auto* button = node->AddComponent<engine::ui::Button>();
    button->OnClick().AddListener([self = engine::Ref<Screen>(&screen), handler] {
        if (Screen* live = self.Get())
            handler(*live);
    });
    return button;
}

/// The page buttons' enabled look: full alpha and clickable, or half alpha and not.
inline void SetCardScreenButtonEnabled(bool enabled, engine::ui::Button* button)
{
    if (!button)
        return;
    if (auto* group = button->GetSceneObject()->GetComponent<engine::ui::CanvasGroup>())
        group->SetAlpha(enabled ? 1.0f : 0.5f);
    button->SetInteractable(enabled);
}
