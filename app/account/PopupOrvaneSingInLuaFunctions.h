#pragma once

#include <memory>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class FacebookManager;
class StringVar;

namespace engine::ui {
class Button;
}

/// The sign-in popup shown before social play: a Facebook button that upgrades the anonymous
/// account and closes the popup once the upgrade (or the restore after it) has succeeded. While a
/// sign-in is under way further presses do nothing. Main thread only.
class PopupOrvaneSingInLuaFunctions : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "PopupOrvaneSignIn";
    static constexpr float INVITE_BUTTON_LOCK_SECONDS = 1.0f;

    void FacebookButtonOnClick();
    void OnFacebookRestoreCompleted();
    /// Closes this popup through navigation.
    void CloseOnClick();

    std::shared_ptr<StringVar> m_errorKey;
    /// May be none.
    engine::Ref<engine::ui::Button> m_inviteButton;
    bool m_doBack = true;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine ReenableInviteButton();
    void Unsubscribe();

    engine::Ref<FacebookManager> m_subscribedTo;
};
