/*
 * Gives a set of small screen components their behaviour, each run by an engine callback or a UI
 * event and none relying on another. References to menus, labels and managers are resolved at the
 * moment of use, and an empty one skips the step it was needed for.
 */
#include "app/startup/SmallScreens.h"

#include <sstream>

#include "app/navigation/UIManagerDemo.h"
#include "app/navigation/UITransitionManager.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/ui/Text.h"

void ErrorKeySelector::SetKeyValue() { SetKeyValueArg(errorKey); }

void ErrorKeySelector::SetKeyValueArg(const std::string& key)
{
    if (errorVariable)
        errorVariable->SetValue(key);
}

void TapToPlayMenu::Update()
{
    // Passes on the press frame alone, so a menu that is closed again while the pointer stays down
    // is not reopened.
    if (!engine::Input::GetMouseButtonDown(0))
        return;
    if (engine::SceneObject* menu = m_menuAfterTap.Get())
        menu->SetActive(true);
}

void ProvisionalChangeScreen::OnPointerClick(engine::ui::PointerEventData&)
{
    // On comes before off, so if both references name the same object it ends up inactive.
    if (engine::SceneObject* on = screen_to_turnon.Get())
        on->SetActive(true);
    if (engine::SceneObject* off = screen_to_turnoff.Get())
        off->SetActive(false);
}

void PlayMenu::SinglePlayerOnClick()
{
    if (auto* menus = SingletonsManager::p_instance()->GetSingleton<UIManagerDemo>().Get())
        menus->OpenMenu(SINGLE_PLAYER_MENU, true);
}

void QuitOnScape::Update()
{
    if (engine::Input::GetKey(engine::Input::BACK_KEY))
        engine::App::Quit();
}

void GoToSelectScene::GoToMainMenu() { engine::SceneManager::LoadScene(SCENE); }

void TimeLoadConunter::Update()
{
    engine::ui::Text* label = loadTime.Get();
    auto* transitions = SingletonsManager::p_instance()->GetSingleton<UITransitionManager>().Get();
    // The text is rebuilt each frame, since nothing here signals a new load time; until both
    // objects exist the label keeps its old text.
    if (!label || !transitions)
        return;
    std::ostringstream text;
    text << transitions->GetLoadTime("GalleryMenu");
    label->SetText(text.str());
}

void DebugFunctionalities::CalcCurrentResolution()
{
    (void)engine::Screen::Width();
    (void)engine::Screen::Height();
}

void ResultAspecRatioDebug::Awake() { GetSceneObject()->SetActive(false); }
