#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

/// One error popup described in data: the localisation keys of its title, message and buttons,
/// which buttons show and what each does, the English message to fall back on, an optional code
/// and the no-connection icon. The factories build the usual kinds; those that check the
/// connection turn into the no-connection popup while the game is offline.
class ErrorContext
{
public:
    enum class ErrorContextType : std::int32_t
    {
        OkButton = 0,
        RetryNoCancelButton = 1,
        RetryCancelButtons = 2,
        CustomButtons = 3,
    };
    using ButtonAction = std::function<void()>;

    static constexpr std::string_view OFFLINE_TEXT = "No connection found.\n Plase check your internet connection and try again";

    /// The no-connection popup: retry, and cancel when allowed.
    static ErrorContext CreateOfflineContext(ButtonAction retryAction, bool allowCancel, ButtonAction cancelAction);
    static ErrorContext CreateMessageError(std::string messageKey, ButtonAction okAction,
                                           std::string englishIfNoTranslation, bool showOKButton, bool showNoWifiIcon);
    static ErrorContext CreateRetryNoCancelError(std::string messageKey, ButtonAction okAction,
                                                 std::string englishIfNoTranslation, bool showNoWifiIcon);
    /// Offline it keeps its buttons and actions but shows the no-connection texts.
    static ErrorContext CreateRetryError(std::string messageKey, ButtonAction cancelAction, ButtonAction retryAction,
                                         std::string englishIfNoTranslation, bool showNoWifiIcon);
    static ErrorContext CreateCustomError(std::string messageKey, std::string titleKey, std::string button01Key,
                                          ButtonAction button01Action, std::string button02Key,
                                          ButtonAction button02Action, bool showNoWifiIcon);
    static ErrorContext CreateCustomMessage(std::string messageKey, std::string titleKey, std::string button01Key,
                                            ButtonAction okAction, std::string englishIfNoTranslation,
                                            bool showOKButton, bool showNoWifiIcon);

    void SetErrorCode(std::int32_t errorCode);
    void SetButtonActions(ButtonAction button01Action, ButtonAction button02Action);
    /// A popup with a second button becomes an OK popup whose one button runs the second's action.
    void ClearRetryAction();

    std::string TitleKey;
    std::string MessageKey;
    std::string DefaultEnglishString;
    std::string Button01Key;
    std::string Button02Key;
    bool ShowButton1 = true;
    bool ShowButton2 = false;
    bool UseButton1CTABg = false;
    bool UseButton2CTABg = false;
    bool ShowErrorCode = false;
    std::int32_t ErrorCode = 0;
    bool ShowNoWifiIcon = false;
    ErrorContextType ContextType = ErrorContextType::OkButton;
    ButtonAction ActionOnButton01;
    ButtonAction ActionOnButton02;

private:
    /// The server manager reports itself online; false without one.
    static bool IsOnline();
};
