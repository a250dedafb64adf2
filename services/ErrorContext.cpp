/*
 * Builds popup descriptions field by field: a factory starts from the class defaults and
 * overwrites what its kind needs, so a field it does not set keeps its default. CreateMessageError
 * and CreateRetryNoCancelError hand over to CreateOfflineContext when AccountSession reports no
 * connection, CreateRetryError swaps only its texts, and the custom factories do not look at the
 * connection. The setters and ClearRetryAction adjust a finished context in place.
 */
#include "services/ErrorContext.h"

#include <utility>

#include "services/AccountSession.h"

bool ErrorContext::IsOnline() { return AccountSession::IsOnline(); }

// Makes no connection check of its own. With allowCancel false the second button is hidden, though
// its key and action are still filled in.
ErrorContext ErrorContext::CreateOfflineContext(ButtonAction retryAction, bool allowCancel, ButtonAction cancelAction)
{
    ErrorContext context;
    context.TitleKey = "ErrorPopup_OfflineTitle";
    context.MessageKey = "ErrorPopup_Offline";
    context.Button01Key = "ErrorPopup_Retry";
    context.Button02Key = "ErrorPopup_Cancel";
    context.ShowButton1 = true;
    context.ShowButton2 = allowCancel;
    context.ActionOnButton01 = std::move(retryAction);
    context.ActionOnButton02 = std::move(cancelAction);
    context.DefaultEnglishString = std::string(OFFLINE_TEXT);
    context.ContextType = allowCancel ? ErrorContextType::RetryCancelButtons : ErrorContextType::RetryNoCancelButton;
    context.ShowNoWifiIcon = true;
    return context;
}

ErrorContext ErrorContext::CreateMessageError(std::string messageKey, ButtonAction okAction,
                                              std::string englishIfNoTranslation, bool showOKButton,
                                              bool showNoWifiIcon)
{
    // Offline, okAction becomes the retry action, and showOKButton, showNoWifiIcon and the
    // caller's texts have no effect: the button and the icon are both shown.
    if (!IsOnline())
        return CreateOfflineContext(std::move(okAction), false, {});
    ErrorContext context;
    context.TitleKey = "ErrorPopup_Title";
    context.MessageKey = std::move(messageKey);
    context.Button01Key = "Common_Button_OK";
    context.ShowButton1 = showOKButton;
    context.ActionOnButton01 = std::move(okAction);
    context.DefaultEnglishString = std::move(englishIfNoTranslation);
    context.ContextType = ErrorContextType::OkButton;
    context.ShowNoWifiIcon = showNoWifiIcon;
    return context;
}

ErrorContext ErrorContext::CreateRetryNoCancelError(std::string messageKey, ButtonAction okAction,
                                                    std::string englishIfNoTranslation, bool showNoWifiIcon)
{
    if (!IsOnline())
        return CreateOfflineContext(std::move(okAction), false, {});
    // The button flags stay at their defaults, the first shown and the second hidden, which gives
    // the single retry button.
    ErrorContext context;
    context.TitleKey = "ErrorPopup_Title";
    context.MessageKey = std::move(messageKey);
    context.Button01Key = "ErrorPopup_Retry";
    context.ActionOnButton01 = std::move(okAction);
    context.DefaultEnglishString = std::move(englishIfNoTranslation);
    context.ContextType = ErrorContextType::RetryNoCancelButton;
    context.ShowNoWifiIcon = showNoWifiIcon;
    return context;
}

// The cancel action comes before the retry action in the parameters, yet retry lands on button 1
// and cancel on button 2. Both have the same type, so swapped arguments would still compile.
ErrorContext ErrorContext::CreateRetryError(std::string messageKey, ButtonAction cancelAction,
                                            ButtonAction retryAction, std::string englishIfNoTranslation,
                                            bool showNoWifiIcon)
{
    ErrorContext context;
    context.Button01Key = "ErrorPopup_Retry";
    context.Button02Key = "ErrorPopup_Cancel";
    context.ShowButton1 = true;
    context.ShowButton2 = true;
    context.ActionOnButton01 = std::move(retryAction);
    context.ActionOnButton02 = std::move(cancelAction);
    context.ContextType = ErrorContextType::RetryCancelButtons;
    // The icon follows the caller even when offline, unlike in CreateOfflineContext: with false,
    // the no-connection texts appear without it.
    context.ShowNoWifiIcon = showNoWifiIcon;
    if (IsOnline()) {
        context.TitleKey = "ErrorPopup_Title";
        context.MessageKey = std::move(messageKey);
        context.DefaultEnglishString = std::move(englishIfNoTranslation);
    } else {
        context.TitleKey = "ErrorPopup_OfflineTitle";
        context.MessageKey = "ErrorPopup_Offline";
        context.DefaultEnglishString = std::string(OFFLINE_TEXT);
    }
    return context;
}

// The message key comes before the title key, and both are plain strings. DefaultEnglishString
// stays empty, because this factory takes no English text.
ErrorContext ErrorContext::CreateCustomError(std::string messageKey, std::string titleKey, std::string button01Key,
                                             ButtonAction button01Action, std::string button02Key,
                                             ButtonAction button02Action, bool showNoWifiIcon)
{
    ErrorContext context;
    context.TitleKey = std::move(titleKey);
    context.MessageKey = std::move(messageKey);
    context.Button01Key = std::move(button01Key);
    context.Button02Key = std::move(button02Key);
    context.ShowButton1 = true;
    context.ShowButton2 = true;
    context.ActionOnButton01 = std::move(button01Action);
    context.ActionOnButton02 = std::move(button02Action);
    context.ContextType = ErrorContextType::CustomButtons;
    context.ShowNoWifiIcon = showNoWifiIcon;
    return context;
}

ErrorContext ErrorContext::CreateCustomMessage(std::string messageKey, std::string titleKey, std::string button01Key,
                                               ButtonAction okAction, std::string englishIfNoTranslation,
                                               bool showOKButton, bool showNoWifiIcon)
{
    ErrorContext context;
    context.TitleKey = std::move(titleKey);
    context.MessageKey = std::move(messageKey);
    context.Button01Key = std::move(button01Key);
    context.ShowButton1 = showOKButton;
    context.ActionOnButton01 = std::move(okAction);
    context.DefaultEnglishString = std::move(englishIfNoTranslation);
    context.ContextType = ErrorContextType::OkButton;
    context.ShowNoWifiIcon = showNoWifiIcon;
    return context;
}

// The separate flag lets a code of 0 be shown, since ErrorCode is already 0 in a context that was
// given none.
void ErrorContext::SetErrorCode(std::int32_t errorCode)
{
    ErrorCode = errorCode;
    ShowErrorCode = true;
}

// Replaces both actions, so an empty argument removes that button's action; labels, visibility and
// type stay as they were.
void ErrorContext::SetButtonActions(ButtonAction button01Action, ButtonAction button02Action)
{
    ActionOnButton01 = std::move(button01Action);
    ActionOnButton02 = std::move(button02Action);
}

void ErrorContext::ClearRetryAction()
{
    // Without a second button there is no cancel action to take over, so the popup keeps its
    // label, action and type.
    if (!ShowButton2)
        return;
    // With retry on button 1 and cancel on button 2, button 1 now runs cancel and the retry action
    // is dropped. An empty cancel action leaves button 1 without one too.
    ActionOnButton01 = ActionOnButton02;
    ShowButton2 = false;
    Button01Key = "Common_Button_OK";
    ContextType = ErrorContextType::OkButton;
}
