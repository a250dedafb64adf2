/*
 * Places three navigation buttons under a hub screen's object. Each is built by the same helper,
 * which wires a click to a scene-change component holding the name of the screen to open.
 */
#include "cards/feed/CardScreenEntries.h"

#include <string>

#include "app/navigation/UIChangeSceneButton.h"
#include "cards/evolve/EvolveMenu.h"
#include "cards/feed/CardLimitPopup.h"
#include "cards/feed/FeedMenu.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

void Entry(engine::SceneObject& parent, const char* name, const char* target, engine::Vector2 position)
{
    engine::SceneObject* node = engine::ui::CreateUIObject(name, parent.GetTransform());
    // The cast relies on CreateUIObject giving its objects a RectTransform.
    auto* rect = static_cast<engine::ui::RectTransform*>(node->GetTransform());
    rect->SetSizeDelta({220.0f, 80.0f});
    rect->SetAnchoredPosition(position);
    node->AddComponent<engine::ui::Image>();
    auto* button = node->AddComponent<engine::ui::Button>();
    auto* change = node->AddComponent<UIChangeSceneButton>();
    change->TargetScene = target;
    button->OnClick().AddListener(change, &UIChangeSceneButton::ButtonPressed);
}

}  // namespace

void CardScreenEntries::AddTeamHubEntries(engine::SceneObject& parent)
{
    // The centres lie 260 apart and each button is 220 wide, which leaves gaps of 40 along one
    // row.
    Entry(parent, FEED_BUTTON, FeedMenu::SCENE_NAME, {-260.0f, -280.0f});
    Entry(parent, EVOLVE_BUTTON, EvolveMenu::SCENE_NAME, {0.0f, -280.0f});
    Entry(parent, CARD_LIMIT_BUTTON, CardLimitPopup::SCENE_NAME, {260.0f, -280.0f});
}
