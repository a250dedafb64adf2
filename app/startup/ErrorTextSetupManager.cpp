/*
 * Turns a shared message key into the text of the error popup and controls its close button. Awake
 * finds the key variable, OnEnable follows language changes, and Start shows the text and then
 * reports the intro as over. While the key is PROCESSING_TRANSACTION the close button is hidden
 * and the store is told to go on; RestoreFinished later swaps the key and runs the set-up again.
 */
#include "app/startup/ErrorTextSetupManager.h"

#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/DWKFontsManager.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LocalisationManager.h"

using Tarnby::Localisation::LocalisationManager;

engine::Event<>& ErrorTextSetupManager::StartAnimationFinished()
{
    static engine::Event<> s_event;
    return s_event;
}

// The key ID_USER_BANNED_STRING is looked up as USER_BANNED_STRING. Without a localisation manager
// the result is an empty string.
std::string ErrorTextSetupManager::MessageText(std::string_view key)
{
    std::string id(key);
    StringUtils::ReplaceAll(id, "ID_", "");
    std::string text = LocalisationManager::Exists() ? LocalisationManager::Instance()->Translate(id) : std::string();
    StringUtils::ReplaceAll(text, "\\n", "<br>");
    // The pair has to be replaced before the single newline, or a stray carriage return would stay
    // in front of the <br>.
    StringUtils::ReplaceAll(text, "\r\n", "<br>");
    StringUtils::ReplaceAll(text, "\n", "<br>");
    StringUtils::ReplaceAll(text, "<COL=255,0,0,255>", "<color=#FF0000>");
    StringUtils::ReplaceAll(text, "</COL>", "</color>");
    return text;
}

void ErrorTextSetupManager::Awake()
{
    // A variable assigned before this point is kept; the shared resource is just the default.
    if (!m_ActuallErrorKey)
        m_ActuallErrorKey = engine::Resources::Load<StringVar>(UITransitionManager::ERROR_KEY_ASSET);
}

void ErrorTextSetupManager::OnEnable()
{
    // The popup may open before the string tables are in (a failed login at start-up).
    LocalisationManager::CallOnLanguageChange(*this, &ErrorTextSetupManager::ShowMessage);
}

void ErrorTextSetupManager::OnDisable() { LocalisationManager::OnLanguageChangedEvent().RemoveOwner(this); }

void ErrorTextSetupManager::Start()
{
    // The text is set and the close button hidden before the event goes out, so listeners find the
    // popup ready.
    SetUpText();
    // The popup has no intro to wait for: its intro is over as soon as it shows.
    IntroAnimFinished();
}

void ErrorTextSetupManager::SetUpText()
{
    // A missing variable counts as an empty key, which leaves the close button alone.
    const std::string key = m_ActuallErrorKey ? m_ActuallErrorKey->sVal : std::string();
    if (key == PROCESSING_TRANSACTION)
        if (engine::SceneObject* close = m_closeButton.Get())
            close->SetActive(false);
    ShowMessage();
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>()) {
        hud->RefreshTeamText();
        hud->RefreshVIPText();
    }
}

void ErrorTextSetupManager::ShowMessage()
{
    engine::ui::Text* label = m_LocaliseTextObj.Get();
    if (!label)
        return;
    label->SetText(MessageText(m_ActuallErrorKey ? m_ActuallErrorKey->sVal : std::string()));
    // The label's own face has no glyphs for every script the message may be in.
    if (const DWKFontsManager* fonts = FindSingleton<DWKFontsManager>())
        fonts->CheckCurrentFont(label);
}

void ErrorTextSetupManager::DoBack()
{
    if (auto* transitions = SingletonsManager::p_instance()->GetSingleton<UITransitionManager>().Get())
        transitions->BackPressed();
}

void ErrorTextSetupManager::ClosePopup() { DoBack(); }

void ErrorTextSetupManager::IntroAnimFinished()
{
    if (m_ActuallErrorKey && m_ActuallErrorKey->sVal == PROCESSING_TRANSACTION)
        StartAnimationFinished().Raise();
}

void ErrorTextSetupManager::OnShowCloseButton()
{
    if (engine::SceneObject* close = m_closeButton.Get())
        close->SetActive(true);
}

void ErrorTextSetupManager::RestoreFinished()
{
    // The key changes first. With the old one still in place, SetUpText would hide the close
    // button again straight after it was shown.
    if (m_ActuallErrorKey)
        m_ActuallErrorKey->SetValue(std::string(RESTORE_SUCCESS));
    OnShowCloseButton();
    SetUpText();
}
