/*
 * Builds the account popups' scenes in code, hangs the account managers under a shared object and
 * adds the account controls to the main menu. Register only stores builders under scene names; a
 * popup's objects come into being when its builder runs. Each popup builder creates a root with a
 * screen canvas, adds the controller, and then adds the buttons that call it. Controllers receive
 * engine::Ref handles to the parts they change later, so those parts must be created first.
 */
#include "app/account/AccountScenes.h"

#include <string>

#include "app/account/GenericErrorPopup.h"
#include "app/account/MainMenuLuaFunctions.h"
#include "app/account/PopupOrvaneSingInLuaFunctions.h"
#include "app/account/RestoreProfileLuaFunctions.h"
#include "app/hud/HUDLayout.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/FacebookManager.h"
#include "services/GoogleManager.h"
#include "services/GoogleSignInBridge.h"
#include "storage/profile/CloudSaveManager.h"
#include "storage/profile/UiConflictPopup.h"

namespace {

engine::SceneObject* Child(const char* name, engine::SceneObject& parent)
{
    return engine::SceneObject::Create(name, parent.GetTransform());
}

// The popups' parts are UI objects, so their screen layouts can place and paint them.
engine::SceneObject* UIChild(const char* name, engine::SceneObject& parent)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

// T is deduced from both the target and the handler, so the two must name the same class. A
// handler inherited from a base class would not compile here, as its type names the base.
template <class T>
engine::ui::Button* AddButton(engine::SceneObject* node, T* target, void (T::*onClick)())
{
    auto* button = node->AddComponent<engine::ui::Button>();
    button->OnClick().AddListener(target, onClick);
    return button;
}

engine::ui::Text* AddText(const char* name, engine::SceneObject& parent)
{
    auto* text = UIChild(name, parent)->AddComponent<engine::ui::Text>();
    text->SetWordWrapping(true);
    return text;
}

// The label is a child of the button's own object, so it is placed relative to the button.
engine::ui::Text* ButtonLabel(engine::ui::Button& button) { return AddText("Label", *button.GetSceneObject()); }

void BuildRestoreProfilePopup(engine::Scene)
{
    engine::SceneObject* popup = engine::ui::CreateUIObject(std::string(RestoreProfileLuaFunctions::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*popup, 10);
    // The controller is added before the buttons because AddButton binds each click to this
    // instance.
    auto* controller = popup->AddComponent<RestoreProfileLuaFunctions>();
    AddButton(UIChild("FacebookButton", *popup), controller, &RestoreProfileLuaFunctions::FacebookButtonOnClick);
    AddButton(UIChild("GoogleButton", *popup), controller, &RestoreProfileLuaFunctions::GoogleButtonOnClick);
    AddButton(UIChild("CloseButton", *popup), controller, &RestoreProfileLuaFunctions::CloseOnClick);
}

void BuildSignInPopup(engine::Scene)
{
    engine::SceneObject* popup = engine::ui::CreateUIObject(std::string(PopupOrvaneSingInLuaFunctions::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*popup, 10);
    auto* controller = popup->AddComponent<PopupOrvaneSingInLuaFunctions>();
    auto* facebook =
        AddButton(UIChild("FacebookButton", *popup), controller, &PopupOrvaneSingInLuaFunctions::FacebookButtonOnClick);
    // The controller needs the button itself, not just its click, to stop further presses: after
    // the first one the button is no longer interactable.
    controller->m_inviteButton = engine::Ref<engine::ui::Button>(facebook);
    AddButton(UIChild("CloseButton", *popup), controller, &PopupOrvaneSingInLuaFunctions::CloseOnClick);
}

void BuildGenericErrorPopup(engine::Scene)
{
    engine::SceneObject* popup = engine::ui::CreateUIObject(std::string(IErrorContextDialog::GENERIC_ERROR_POPUP));
    HUDLayout::MakeScreenCanvas(*popup, 10);
    auto* controller = popup->AddComponent<GenericErrorPopup>();
    controller->m_title = engine::Ref<engine::ui::Text>(AddText("Title", *popup));
    controller->m_message = engine::Ref<engine::ui::Text>(AddText("Message", *popup));
    auto* first = AddButton(UIChild("Button01", *popup), controller, &GenericErrorPopup::Button01OnClick);
    auto* second = AddButton(UIChild("Button02", *popup), controller, &GenericErrorPopup::Button02OnClick);
    // The handles point at the buttons' objects, not their Button components, because ShowPending
    // shows or hides a button by switching its whole object.
    controller->m_button01 = engine::Ref<engine::SceneObject>(first->GetSceneObject());
    controller->m_button02 = engine::Ref<engine::SceneObject>(second->GetSceneObject());
    controller->m_button01Label = engine::Ref<engine::ui::Text>(ButtonLabel(*first));
    controller->m_button02Label = engine::Ref<engine::ui::Text>(ButtonLabel(*second));
    controller->m_noWifiIcon = engine::Ref<engine::SceneObject>(UIChild("NoWifiIcon", *popup));
}

}  // namespace

// The first three scenes are registered unconditionally. The conflict popup and the no-cloud-save
// notice are registered only if their names are still free, so a scene registered earlier under
// either name is kept. Call this before any of these popups is shown.
void AccountScenes::Register()
{
    engine::SceneManager::RegisterScene(std::string(RestoreProfileLuaFunctions::SCENE_NAME), BuildRestoreProfilePopup);
    engine::SceneManager::RegisterScene(std::string(PopupOrvaneSingInLuaFunctions::SCENE_NAME), BuildSignInPopup);
    engine::SceneManager::RegisterScene(std::string(IErrorContextDialog::GENERIC_ERROR_POPUP), BuildGenericErrorPopup);
    // The cloud save manager opens it when a sign-in meets a cloud save unlike the device's.
    if (!engine::SceneManager::IsSceneRegistered(std::string(UiConflictPopup::SCENE_NAME)))
        UiConflictPopup::RegisterScene();
    const std::string noCloudSave(CloudSaveManager::NO_CLOUD_SAVE_POPUP);
    if (!engine::SceneManager::IsSceneRegistered(noCloudSave))
        engine::SceneManager::RegisterScene(noCloudSave, [name = noCloudSave](engine::Scene) {
            HUDLayout::MakeScreenCanvas(*engine::ui::CreateUIObject(name), 10);
        });
}

// The Google manager and its sign-in bridge share one object, while the other managers get one
// each. Navigation should already exist when the error dialog starts, since the dialog looks for
// it only once, in Start.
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
    // Wired by hand because the launch method takes a bool and does not fit AddButton's handler
    // type. The lambda holds a Ref and checks it on every click, so a click after the controls are
    // gone does nothing.
    auto* restore = UIChild("RestoreProfileButton", menu)->AddComponent<engine::ui::Button>();
    // The button shows only to players who may restore, so it opens the popup whatever the upsell says.
    restore->OnClick().AddListener([controls = engine::Ref<MainMenuLuaFunctions>(controls)] {
        if (MainMenuLuaFunctions* live = controls.Get())
            live->FBLaunchRestoreProfilePopup(true);
    });
    auto* like = AddButton(UIChild("LikeButton", menu), controls, &MainMenuLuaFunctions::FBLikePressed);
    controls->m_restoreButton = engine::Ref<engine::SceneObject>(restore->GetSceneObject());
    controls->m_likeButton = engine::Ref<engine::SceneObject>(like->GetSceneObject());
    // Hidden until the account checks show it.
    restore->GetSceneObject()->SetActive(false);
    like->GetSceneObject()->SetActive(false);
}
