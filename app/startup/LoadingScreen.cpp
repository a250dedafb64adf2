/*
 * Fills the panel's user name and version labels, then counts down a wait and opens the following
 * menu by its object name. The labels and the menu are optional, and whatever is missing is
 * skipped.
 */
#include "app/startup/LoadingScreen.h"

#include "app/navigation/UIManagerDemo.h"
#include "app/navigation/UIMenu.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "gamedata/ZUNUtilities.h"

void LoadingScreen::SetInfoTexts()
{
    // The lookup goes from the service manager to the user service to the current user; a gap at
    // any step gives an empty name.
    Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    const auto* users = services ? services->GetService<Tarnby::Orvane::Services::UserService>() : nullptr;
    const std::shared_ptr<Tarnby::Orvane::User> user = users ? users->CurrentUser() : nullptr;
    if (engine::ui::Text* label = m_userNameLabel.Get())
        label->SetText(user ? user->Name() : std::string());
    if (engine::ui::Text* label = m_versionLabel.Get())
        label->SetText(engine::App::Version());
}

void LoadingScreen::Update()
{
    // With the default wait of 0.5 and frames of 0.3 seconds, the first frame returns here and the
    // second goes on.
    if (!ZUNUtilities::UpdateTimer(m_debugLoadingTime, engine::Time::DeltaTime()))
        return;
    UIMenu* next = m_afterLoadingMenu.Get();
    if (!next)
        return;
    if (auto* menus = SingletonsManager::p_instance()->GetSingleton<UIManagerDemo>().Get())
        menus->OpenMenu(next->GetSceneObject()->Name(), true);
}
