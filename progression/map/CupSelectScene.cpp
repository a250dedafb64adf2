#include <string>

#include "engine/Camera.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/map/CupMatchSelectMenu.h"
#include "progression/map/CupSelectUIManager.h"

namespace {

using engine::SceneObject;

engine::Ref<SceneObject> ModeButton(SceneObject& parent, const char* name, CupSelectUIManager* map, bool elite)
{
    SceneObject* object = engine::ui::CreateUIObject(name, parent.GetTransform());
    object->AddComponent<engine::ui::Image>();
    object->AddComponent<engine::ui::Button>()->OnClick().AddListener([map, elite] { map->SetElite(elite); });
    return engine::Ref<SceneObject>(object);
}

void BuildCampaignMap(engine::Scene)
{
    SceneObject* cameraObject = SceneObject::Create("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);

    SceneObject* root = engine::ui::CreateUIObject(std::string(CupSelectUIManager::SCENE_NAME));
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    auto* map = root->AddComponent<CupSelectUIManager>();
    map->m_mainCamera = engine::Ref<engine::Camera>(camera);
    map->m_canvasGroup = engine::Ref<engine::ui::CanvasGroup>(group);
    map->m_normalModeButton = ModeButton(*root, "NormalModeButton", map, false);
    map->m_eliteModeButton = ModeButton(*root, "EliteModeButton", map, true);
    // The locked button explains why: pressing it runs the same checks.
    map->m_eliteLockedButton = ModeButton(*root, "EliteLockedButton", map, true);
}

}  // namespace

void CupSelectUIManager::Register()
{
    engine::SceneManager::RegisterScene(std::string(SCENE_NAME), BuildCampaignMap);
    // The cup match lists the flags open.
    CupMatchSelectMenu::Register();
    CupMatchSelectMenuElite::Register();
}
