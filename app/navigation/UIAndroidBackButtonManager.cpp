#include "app/navigation/UIAndroidBackButtonManager.h"

#include <array>
#include <string_view>

#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"

namespace {

constexpr std::array<std::string_view, 5> HUB_SCREENS = {"MainMenu", "OfficeMenu", "TeamMenu", "DraftMenu",
                                                         "PlayMenu"};

bool InEarlyNewUserFlow()
{
    const UserState* user = FindSingleton<UserState>();
    return user && user->GetUserStateSave() && user->GetNUFPathProgress(0) <= 5;
}

}  // namespace

void UIAndroidBackButtonManager::Start()
{
    m_transitionManager = SingletonsManager::p_instance()->GetSingleton<UITransitionManager>();
}

void UIAndroidBackButtonManager::Update()
{
    if (engine::Input::GetKeyDown(engine::Input::BACK_KEY))
        OnBackButtonPressed();
}

void UIAndroidBackButtonManager::OnBackButtonPressed()
{
    UITransitionManager* manager = m_transitionManager.Get();
    if (!manager)
        manager = (m_transitionManager = SingletonsManager::p_instance()->GetSingleton<UITransitionManager>()).Get();
    if (!manager)
        return;
    const std::string screen = manager->CurrentScreenName();
    if (InEarlyNewUserFlow() && screen != "Title")
        return;
    for (std::string_view hub : HUB_SCREENS)
        if (screen == hub) {
            PromptToExitTheGame();
            return;
        }
    if (screen == "SelectTour") {
        StartCoroutine(BackToScene("PlayMenu"));
        return;
    }
    if (screen == "MatchPrototype")
        return;
    if (manager->IsBackAvailable() && engine::ui::EventSystem::Current())
        manager->BackPressed();
}

void UIAndroidBackButtonManager::PromptToExitTheGame()
{
    // Quitting from a hub must not lose what was played since the last save.
    if (SaveManager* save = FindSingleton<SaveManager>())
        save->SaveUserData();
    engine::App::Quit();
}

engine::Routine UIAndroidBackButtonManager::BackToScene(std::string scene)
{
    co_yield engine::NextFrame;
    if (UITransitionManager* manager = m_transitionManager.Get())
        manager->ChangeToScreen(scene, false, false);
}
