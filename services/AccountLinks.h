#pragma once

#include <string_view>

class ErrorContext;

// What the account sign-in code asks of the app shell. Each is implemented by a component of the
// app shell and found through the singleton registry by interface; while none is live, the step
// that needs it is skipped.

/// The app manager's generic loading screen.
class IAccountLoadingScreen
{
public:
    virtual ~IAccountLoadingScreen() = default;
    virtual void ShowGenericLoadingScreen(bool show) = 0;
    virtual void HideGenericLoadingScreen() = 0;
};

/// Shows an error context in the generic error popup ("GenericErrorPopup"); each button runs its
/// action once and closes the popup.
class IErrorContextDialog
{
public:
    static constexpr std::string_view GENERIC_ERROR_POPUP = "GenericErrorPopup";

    virtual ~IErrorContextDialog() = default;
    virtual void ShowErrorContext(const ErrorContext& context) = 0;
};
