#pragma once

#include <functional>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Routine.h"

/// Signs the player in to the platform's games service at launch (so achievements and scores
/// reach the player's platform account) and offers an orderly quit. One component of the
/// start-up scene, found through the singleton registry. Main thread only.
class PlatformServices : public engine::Behaviour
{
public:
    static constexpr std::string_view GPGSRequestedSignInKey = "GPG_RequestedSignIn";
    static constexpr std::string_view GPGSHasSignedInKey = "GPG_HasSignedIn";
    /// Another platform's key; neither read nor written here.
    static constexpr std::string_view GameCenterAuthenticateOnLaunchKey = "GameCenterAuthenticateOnLaunch";

    /// Nobody in the game listens; raised only by FireOnAuthenticatedCallbacks.
    engine::Event<bool> OnAuthenticated;
    /// Raised by QuitGame; its listeners remove themselves when they are done.
    engine::Event<> OnQuittingGame;

    void Initialise();
    void Authenticate(std::function<void(bool)> onAuthenticated);
    /// The callback is not used: a sign-in's outcome is only logged.
    void Authenticate(bool onLaunch, std::function<void(bool)> onAuthenticatedCallback);
    void ProcessAuthentication(bool success);
    void FireOnAuthenticatedCallbacks(const std::function<void(bool)>& onAuthenticatedCallback, bool success);
    /// Waits while the player is signed in, then clears both sign-in preference keys.
    engine::Routine CheckForSignOut();
    /// Quits once every OnQuittingGame listener has gone; at once without listeners.
    void QuitGame();

private:
    engine::Routine QuitRoutine();
};
