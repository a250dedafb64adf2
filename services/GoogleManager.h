#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"

class StringVar;

/// Turns the platform account's identity token into a backend account operation: an upgrade of
/// the anonymous backend account, falling back to restoring the profile linked to the platform
/// account when the upgrade fails. Reached through the registry; its routines run on it and nothing
/// waits for them. Main thread only.
class GoogleManager : public engine::Behaviour
{
public:
    /// A Google upgrade succeeded; raised before RestoreCallback. Listeners remove themselves.
    static inline engine::Event<> OnUpgradeUser;

    /// The game's Google buttons: starts the interactive sign-in of the bridge.
    void OnSignIn();
    void OnSignInSilently() {}
    void UpgradeuserBridge(const std::string& token);
    /// Stores the token (protected, not flushed), then restores.
    void RestoreUserBridge(const std::string& token);
    engine::Routine UpgradeGoogleUser(std::string token);
    engine::Routine RestoreGoogleUser(std::string token);
    /// Replaces the token of a current "google" user and raises ConnectCallback.
    void UpdateLoginToken(const std::string& token);
    static bool UserIsAnonymous();

    std::shared_ptr<StringVar> m_errorKey;
    engine::Event<> ConnectCallback;
    engine::Event<> RestoreCallback;

protected:
    void Awake() override;
};
