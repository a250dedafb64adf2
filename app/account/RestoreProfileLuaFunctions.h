#pragma once

#include <memory>
#include <string_view>

#include "engine/Behaviour.h"

class StringVar;

/// The "RestoreProfilePopup": Facebook and Google buttons that link the anonymous account (or
/// restore the linked one), and a close button. Each press closes the popup through navigation;
/// presses after the first, while it closes, do nothing. Main thread only.
class RestoreProfileLuaFunctions : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "RestoreProfilePopup";

    void FacebookButtonOnClick();
    void GoogleButtonOnClick();
    void CloseOnClick();
    static bool UserIsAnonymous();
    static bool GAMenuFlowWaitingForSocialAuthentication() { return false; }
    void OnUpgrade();
    void OnLogOut();

    std::shared_ptr<StringVar> m_errorKey;

protected:
    void Awake() override;

private:
    bool m_closing = false;
};
