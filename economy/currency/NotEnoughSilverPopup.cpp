/*
 * Registers a scene whose builder makes a canvas with the popup component, two localised labels
 * and an OK button that carries a label of its own. A tap on the button reaches OkOnClick, which
 * asks the transition manager to go back. Register has to run before the scene can be opened by
 * its name.
 */
#include "economy/currency/NotEnoughSilverPopup.h"

#include <string>

#include "app/hud/HUDLayout.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::SceneObject;

SceneObject* Part(SceneObject& parent, std::string_view name)
{
    return engine::ui::CreateUIObject(std::string(name), parent.GetTransform());
}

// Labels only show: a tap goes through them to the button or the panel underneath.
void Localised(SceneObject& node, std::string_view key)
{
    node.AddComponent<engine::ui::Text>()->SetRaycastTarget(false);
    node.AddComponent<LocaliseText>()->SetKey(std::string(key));
}

void Build(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(NotEnoughSilverPopup::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*root, 10);
    auto* popup = root->AddComponent<NotEnoughSilverPopup>();
    Localised(*Part(*root, "Title"), NotEnoughSilverPopup::TITLE_KEY);
    Localised(*Part(*root, "Message"), NotEnoughSilverPopup::MESSAGE_KEY);
    SceneObject* ok = Part(*root, "OkButton");
    // The listener holds a Ref and not the raw pointer, so a click that arrives once the popup is
    // gone finds null and does nothing.
    ok->AddComponent<engine::ui::Button>()->OnClick().AddListener([live = engine::Ref<NotEnoughSilverPopup>(popup)] {
        if (NotEnoughSilverPopup* target = live.Get())
            target->OkOnClick();
    });
    Localised(*Part(*ok, "Label"), NotEnoughSilverPopup::OK_KEY);
}

}  // namespace

void NotEnoughSilverPopup::Register() { engine::SceneManager::RegisterScene(std::string(SCENE_NAME), Build); }

void NotEnoughSilverPopup::OkOnClick()
{
    // Without a transition manager the tap has no effect and the popup stays open.
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->BackPressed();
}
