#include "app/account/AccountScenes.h"

#include <string>

#include "app/account/GenericErrorPopup.h"
#include "app/account/MainMenuLuaFunctions.h"
#include "app/account/PopupOrvaneSingInLuaFunctions.h"
#include "app/account/RestoreProfileLuaFunctions.h"
#include "app/hud/HUDLayout.h"
#include "app/ui/NoticePopupLayout.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/FacebookManager.h"
#include "services/GoogleManager.h"
#include "services/GoogleSignInBridge.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

engine::SceneObject* Child(const char* name, engine::SceneObject& parent)
{
    return engine::SceneObject::Create(name, parent.GetTransform());
}

template <class T>
engine::ui::Button* AddButton(const char* name, engine::SceneObject& parent, T* target, void (T::*onClick)())
{
    auto* button = Child(name, parent)->AddComponent<engine::ui::Button>();
    button->OnClick().AddListener(target, onClick);
    return button;
}

void BuildRestoreProfilePopup(engine::Scene)
{
    engine::SceneObject* popup = engine::ui::CreateUIObject(std::string(RestoreProfileLuaFunctions::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*popup, 10);
    auto* controller = popup->AddComponent<RestoreProfileLuaFunctions>();
    AddButton("FacebookButton", *popup, controller, &RestoreProfileLuaFunctions::FacebookButtonOnClick);
    AddButton("GoogleButton", *popup, controller, &RestoreProfileLuaFunctions::GoogleButtonOnClick);
    AddButton("CloseButton", *popup, controller, &RestoreProfileLuaFunctions::CloseOnClick);
}

void BuildSignInPopup(engine::Scene)
{
    engine::SceneObject* popup = engine::ui::CreateUIObject(std::string(PopupOrvaneSingInLuaFunctions::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*popup, 10);
    auto* controller = popup->AddComponent<PopupOrvaneSingInLuaFunctions>();
    auto* facebook = AddButton("FacebookButton", *popup, controller, &PopupOrvaneSingInLuaFunctions::FacebookButtonOnClick);
    controller->m_inviteButton = engine::Ref<engine::ui::Button>(facebook);
    AddButton("CloseButton", *popup, controller, &PopupOrvaneSingInLuaFunctions::CloseOnClick);
}

void BuildGenericErrorPopup(engine::Scene)
{
    engine::SceneObject* popup = engine::ui::CreateUIObject(std::string(IErrorContextDialog::GENERIC_ERROR_POPUP));
    HUDLayout::MakeScreenCanvas(*popup, 10);
    NoticePopupLayout::DrawFrame(*popup);
    auto* controller = popup->AddComponent<GenericErrorPopup>();
    controller->m_title = engine::Ref<engine::ui::Text>(NoticePopupLayout::AddLabel(*popup, "Title", {0.05f, 0.80f}, {0.95f, 0.96f}, 52.0f));
    controller->m_message = engine::Ref<engine::ui::Text>(NoticePopupLayout::AddLabel(*popup, "Message", {0.06f, 0.30f}, {0.94f, 0.80f}, 40.0f));
    auto* first = NoticePopupLayout::AddButton(*popup, "Button01", {0.05f, 0.06f}, {0.48f, 0.24f}, "");
    auto* second = NoticePopupLayout::AddButton(*popup, "Button02", {0.52f, 0.06f}, {0.95f, 0.24f}, "");
    first->OnClick().AddListener(controller, &GenericErrorPopup::Button01OnClick);
    second->OnClick().AddListener(controller, &GenericErrorPopup::Button02OnClick);
    controller->m_button01 = engine::Ref<engine::SceneObject>(first->GetSceneObject());
    controller->m_button02 = engine::Ref<engine::SceneObject>(second->GetSceneObject());
    controller->m_button01Label = engine::Ref<engine::ui::Text>(NoticePopupLayout::ButtonLabel(*first));
    controller->m_button02Label = engine::Ref<engine::ui::Text>(NoticePopupLayout::ButtonLabel(*second));
    controller->m_noWifiIcon = engine::Ref<engine::SceneObject>(Child("NoWifiIcon", *popup));
}

}  // namespace

void AccountScenes::Register()
{
    engine::SceneManager::RegisterScene(std::string(RestoreProfileLuaFunctions::SCENE_NAME), BuildRestoreProfilePopup);
    engine::SceneManager::RegisterScene(std::string(PopupOrvaneSingInLuaFunctions::SCENE_NAME), BuildSignInPopup);
    engine::SceneManager::RegisterScene(std::string(IErrorContextDialog::GENERIC_ERROR_POPUP), BuildGenericErrorPopup);
    const std::string noCloudSave(CloudSaveManager::NO_CLOUD_SAVE_POPUP);
    if (!engine::SceneManager::IsSceneRegistered(noCloudSave))
        engine::SceneManager::RegisterScene(noCloudSave, [name = noCloudSave](engine::Scene) {
            engine::SceneObject::Create(name);
        });
}

void AccountScenes::AddManagers(engine::SceneObject& managers)
{
    Child("FacebookManager", managers)->AddComponent<FacebookManager>();
    engine::SceneObject* google = Child("GoogleManager", managers);
    google->AddComponent<GoogleManager>();
    google->AddComponent<GoogleSignInBridge>();
    Child("ErrorContextDialog", managers)->AddComponent<ErrorContextDialog>();
}

void AccountScenes::AddMainMenuControls(engine::SceneObject& menu)
{
    auto* controls = menu.AddComponent<MainMenuLuaFunctions>();
    auto* restore = Child("RestoreProfileButton", menu)->AddComponent<engine::ui::Button>();
    // The button shows only to players who may restore, so it opens the popup whatever the upsell says.
    restore->OnClick().AddListener([controls = engine::Ref<MainMenuLuaFunctions>(controls)] {
        if (MainMenuLuaFunctions* live = controls.Get())
            live->FBLaunchRestoreProfilePopup(true);
    });
    auto* like = AddButton("LikeButton", menu, controls, &MainMenuLuaFunctions::FBLikePressed);
    controls->m_restoreButton = engine::Ref<engine::SceneObject>(restore->GetSceneObject());
    controls->m_likeButton = engine::Ref<engine::SceneObject>(like->GetSceneObject());
    // Hidden until the account checks show it.
    restore->GetSceneObject()->SetActive(false);
    like->GetSceneObject()->SetActive(false);
}
