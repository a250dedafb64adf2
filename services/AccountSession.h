#pragma once

#include <memory>
#include <string>
#include <string_view>

class StringVar;

namespace Tarnby::Orvane {
class User;
}

/// The steps the account managers and popups share: the backend's current user, the generic
/// loading screen, a fresh server login and the login-failed report. Each step is skipped while
/// the manager it needs is absent. Main thread only.
class AccountSession
{
public:
    static constexpr std::string_view LOGIN_FAILED_ERROR = "LOGIN_FAILED_ERROR";
    static constexpr std::string_view ERROR_POPUP = "ErrorPopup";

    /// None without a backend client or before a user exists.
    static std::shared_ptr<Tarnby::Orvane::User> CurrentUser();
    /// The current user is authenticated and its primary sign-in is "guid".
    static bool UserIsAnonymous();
    /// The current user's primary sign-in type; empty without one.
    static std::string PrimaryServiceType();

    static void ShowLoadingScreen();
    static void HideLoadingScreen();
    /// The server manager's login with its own result handler.
    static void RestartLogin();
    /// The server manager reports itself online.
    static bool IsOnline();

    /// Logs the expiry, graph domain and permissions of the signed-in Facebook token, never the
    /// token itself; nothing while signed out.
    static void LogFacebookToken();

    /// The shared key the error popup shows (the "PopupText" resource, made when missing).
    static std::shared_ptr<StringVar> ErrorKey();
    /// Writes "LOGIN_FAILED_ERROR" into `errorKey` (the shared key when none) and opens "ErrorPopup".
    static void ReportLoginFailed(const std::shared_ptr<StringVar>& errorKey);
};
