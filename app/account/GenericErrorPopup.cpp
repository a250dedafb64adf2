/*
 * Holds one pending error context, shows it in the generic error popup and runs at most one of its
 * button actions. ShowErrorContext stores the context and asks navigation for the popup, which
 * reads it back from the dialog and sends its clicks to Press. A close that did not come from a
 * button arrives through PopupClosed and is answered as a press.
 */
#include "app/account/GenericErrorPopup.h"

#include <utility>

#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LocalisationManager.h"

using Tarnby::Localisation::LocalisationManager;

void ErrorContextDialog::Start()
{
    if (auto* transitions = FindSingleton<UITransitionManager>()) {
        m_transitions = engine::Ref<UITransitionManager>(transitions);
        transitions->PopupClosed.Add(this, &ErrorContextDialog::OnPopupClosed);
    }
}

void ErrorContextDialog::OnDestroy()
{
    if (UITransitionManager* transitions = m_transitions.Get())
        transitions->PopupClosed.Remove(this, &ErrorContextDialog::OnPopupClosed);
}

// Answers with the last visible button: 2 if it is shown, otherwise 1. When Press itself closed
// the popup, the context is already cleared and this does nothing.
void ErrorContextDialog::OnPopupClosed(const std::string& name)
{
    if (name == GENERIC_ERROR_POPUP && m_pending)
        Press(m_pending->ShowButton2 ? 2 : 1);
}

void ErrorContextDialog::ShowErrorContext(const ErrorContext& context)
{
    const bool open = m_pending.has_value();
    // While a popup is open the new context replaces the old one, whose actions then never run,
    // and no second popup is requested.
    m_pending = context;
    if (open)
        return;
    if (auto* transitions = FindSingleton<UITransitionManager>())
        transitions->ShowPopup(GENERIC_ERROR_POPUP);
}

void ErrorContextDialog::Press(int button)
{
    if (!m_pending)
        return;
    // The context is taken out and cleared before closing, so that PopupClosed cannot answer it a
    // second time. It is also cleared before the action runs: a retry that fails at once can call
    // ShowErrorContext and open a fresh popup.
    const ErrorContext context = std::move(*m_pending);
    m_pending.reset();
    if (auto* transitions = FindSingleton<UITransitionManager>())
        transitions->ClosePopup(GENERIC_ERROR_POPUP);
    const ErrorContext::ButtonAction& action = button == 1 ? context.ActionOnButton01 : context.ActionOnButton02;
    // A button without an action just closes the popup.
    if (action)
        action();
}

// The fallback covers four cases: an empty key, no localisation manager yet, no translation, and a
// translation that is empty.
std::string GenericErrorPopup::Localised(const std::string& key, const std::string& fallback)
{
    if (key.empty() || !LocalisationManager::Exists())
        return fallback;
    std::optional<std::string> text = LocalisationManager::Instance()->TryTranslate(key);
    return text && !text->empty() ? *text : fallback;
}

void GenericErrorPopup::OnEnable()
{
    // The no-connection notice can open before the string tables are in.
    LocalisationManager::CallOnLanguageChange(*this, &GenericErrorPopup::ShowPending);
}

void GenericErrorPopup::OnDisable() { LocalisationManager::OnLanguageChangedEvent().RemoveOwner(this); }

void GenericErrorPopup::Start() { ShowPending(); }

// Runs at Start and again on a language change, so it sets every part from the context instead of
// toggling any. With nothing pending, the popup keeps what it shows.
void GenericErrorPopup::ShowPending()
{
    const ErrorContextDialog* dialog = FindSingleton<ErrorContextDialog>();
    if (!dialog || !dialog->Pending())
        return;
    const ErrorContext& context = *dialog->Pending();
    auto setText = [](const engine::Ref<engine::ui::Text>& label, std::string text) {
        if (engine::ui::Text* live = label.Get())
            live->SetText(std::move(text));
    };
    std::string message = Localised(context.MessageKey, context.DefaultEnglishString);
    // With the code shown, a message "Failed" and code 7 give "Failed (7)".
    if (context.ShowErrorCode)
        message += " (" + std::to_string(context.ErrorCode) + ")";
    // The title and buttons have no English default, so an untranslated one shows its key.
    setText(m_title, Localised(context.TitleKey, context.TitleKey));
    setText(m_message, std::move(message));
    setText(m_button01Label, Localised(context.Button01Key, context.Button01Key));
    setText(m_button02Label, Localised(context.Button02Key, context.Button02Key));
    if (engine::SceneObject* button = m_button01.Get())
        button->SetActive(context.ShowButton1);
    if (engine::SceneObject* button = m_button02.Get())
        button->SetActive(context.ShowButton2);
    if (engine::SceneObject* icon = m_noWifiIcon.Get())
        icon->SetActive(context.ShowNoWifiIcon);
}

void GenericErrorPopup::Button01OnClick()
{
    if (auto* dialog = FindSingleton<ErrorContextDialog>())
        dialog->Press(1);
}

void GenericErrorPopup::Button02OnClick()
{
    if (auto* dialog = FindSingleton<ErrorContextDialog>())
        dialog->Press(2);
}
