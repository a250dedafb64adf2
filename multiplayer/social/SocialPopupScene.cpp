/*
 * Builds the social popup's object tree in code and registers that builder under the popup's scene
 * name. The builder creates an inactive root, adds the popup and its animation component, then the
 * friend rows and buttons, and fills the popup's references along the way. Activating the root is
 * the last step, so nothing in the tree becomes active while those references are still empty.
 * Clicks reach the popup and the rows through weak links that are checked on each click.
 */
#include "multiplayer/social/UIMultiplayerSocialPopup.h"

#include <string>

#include "app/account/PopupOrvaneSingInLuaFunctions.h"
#include "app/animation/UIAnimClipLoader.h"
#include "app/animation/UIAnimationComp.h"
#include "app/hud/HUDLayout.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "multiplayer/social/FacebookFriendHolder.h"

namespace {

using engine::SceneObject;

// GetFriendsList takes its row count from the holders built here, so this number alone decides how
// many friends can be shown.
constexpr int FRIEND_ROWS = 5;
constexpr const char* CLIP_FILE = "UIAnim/MultiplayerPopupSocial/Window";

// Every node below the root is made here, parented to the given object.
SceneObject* Part(SceneObject& parent, const std::string& name) { return engine::ui::CreateUIObject(name, parent.GetTransform()); }

// The caption sits on a child object named "Text" and carries only a key for LocaliseText, so no
// wording is set here. The returned button has no listener yet; the caller adds one.
engine::ui::Button* Labelled(SceneObject& parent, const std::string& name, const std::string& key)
{
    SceneObject* node = Part(parent, name);
    auto* button = node->AddComponent<engine::ui::Button>();
    SceneObject* label = Part(*node, "Text");
    label->AddComponent<engine::ui::Text>();
    label->AddComponent<LocaliseText>()->SetKey(key);
    return button;
}

// The listener keeps a Ref instead of the raw pointer and asks for the target at click time. A
// click that comes after the target has gone does nothing, where a raw pointer would dangle.
template <class Screen>
void OnClick(engine::ui::Button& button, Screen* screen, void (Screen::*handler)())
{
    button.OnClick().AddListener([live = engine::Ref<Screen>(screen), handler] {
        if (Screen* target = live.Get())
            (target->*handler)();
    });
}

// Makes one row and fills each reference its holder exposes. A new row starts with the full check
// box active and the empty one inactive, and with both resend texts hidden. Object names follow
// the index, "Friend0" to "Friend4" for five rows.
FacebookFriendHolder* FriendRow(SceneObject& list, int index)
{
    SceneObject* row = Part(list, "Friend" + std::to_string(index));
    auto* holder = row->AddComponent<FacebookFriendHolder>();
    holder->UsernameText = engine::Ref<engine::ui::Text>(Part(*row, "Username")->AddComponent<engine::ui::Text>());
    holder->ProfilePicture = engine::Ref<engine::ui::Image>(Part(*row, "Picture")->AddComponent<engine::ui::Image>());
    SceneObject* resend = Part(*row, "TextResend");
    resend->SetActive(false);
    resend->AddComponent<engine::ui::Text>();
    resend->AddComponent<LocaliseText>()->SetKey("SOCIAL_RESEND_IN");
    holder->TextResend = engine::Ref<SceneObject>(resend);
    SceneObject* resendTime = Part(*row, "TextResendTime");
    resendTime->SetActive(false);
    resendTime->AddComponent<engine::ui::Text>();
    holder->TextResendTime = engine::Ref<SceneObject>(resendTime);
    auto* button = row->AddComponent<engine::ui::Button>();
    // The whole row is the button, so a click on it calls the holder's Toggle.
    OnClick(*button, holder, &FacebookFriendHolder::Toggle);
    holder->Btn = engine::Ref<engine::ui::Button>(button);
    holder->CheckBoxFull = engine::Ref<SceneObject>(Part(*row, "CheckBoxFull"));
    SceneObject* empty = Part(*row, "CheckBoxEmpty");
    empty->SetActive(false);
    holder->CheckBoxEmpty = engine::Ref<SceneObject>(empty);
    return holder;
}

void BuildSocialPopup(engine::Scene)
{
    SceneObject* root = engine::ui::CreateUIObject(std::string(UIMultiplayerSocialPopup::SCENE_NAME));
    HUDLayout::MakeScreenCanvas(*root, 10);
    root->SetActive(false);
    auto* popup = root->AddComponent<UIMultiplayerSocialPopup>();
    auto* animations = root->AddComponent<UIAnimationComp>();
    // A clip file that does not load is passed over: the popup is still built and keeps its
    // animation component, only without these clips.
    if (const auto text = engine::Resources::Load<engine::TextAsset>(CLIP_FILE))
        UIAnimClipLoader::LoadInto(*animations, text->Text(), CLIP_FILE);
    popup->m_uiAimComp = engine::Ref<UIAnimationComp>(animations);

    SceneObject* title = Part(*root, "Title");
    title->AddComponent<engine::ui::Text>();
    title->AddComponent<LocaliseText>()->SetKey("SOCIAL_POPUP_TITLE");
    SceneObject* list = Part(*root, "Friends");
    // The order of pushing matters, because GetFriendsList gives friend i to holder i.
    for (int i = 0; i < FRIEND_ROWS; ++i)
        popup->FacebookFriendHolders.push_back(engine::Ref<FacebookFriendHolder>(FriendRow(*list, i)));

    OnClick(*Labelled(*root, "SendButton", "SOCIAL_SEND_ENERGY"), popup, &UIMultiplayerSocialPopup::SendMessages);
    engine::ui::Button* invite = Labelled(*root, "InviteButton", "SOCIAL_INVITE_FRIENDS");
    OnClick(*invite, popup, &UIMultiplayerSocialPopup::GAInviteFriends);
    // The invite falls back to the social sign-in; only its button handler is used here.
    SceneObject* signIn = Part(*root, "SignIn");
    auto* login = signIn->AddComponent<PopupOrvaneSingInLuaFunctions>();
    login->m_inviteButton = engine::Ref<engine::ui::Button>(invite);
    login->m_doBack = false;
    popup->m_loginLua = engine::Ref<PopupOrvaneSingInLuaFunctions>(login);
    // The transition manager is looked up at click time and nothing is captured, so this listener
    // does not depend on the popup object. With no manager the click has no effect.
    Labelled(*root, "CloseButton", "SOCIAL_CLOSE")->OnClick().AddListener([] {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ClosePopup(UIMultiplayerSocialPopup::SCENE_NAME);
    });
    root->SetActive(true);
}

}  // namespace

void UIMultiplayerSocialPopup::Register()
{
    engine::SceneManager::RegisterScene(std::string(SCENE_NAME), BuildSocialPopup);
}

bool UIMultiplayerSocialPopup::CheckContent()
{
    // These are the three names Refresh chooses from, so a layout added there has to be listed
    // here too.
    return UIAnimClipLoader::HasClips(CLIP_FILE, {LAYOUT_FRIENDS, LAYOUT_ONLY_INVITE, LAYOUT_NO_FRIENDS}, "social popup");
}
