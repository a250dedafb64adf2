/*
 * Signs in to the platform's games service, loads achievements after a success, and delays
 * quitting until the quit listeners have left. Both waits are coroutines that check their
 * condition once a frame.
 */
#include "services/PlatformServices.h"

#include <string>

#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Preferences.h"
#include "engine/Ref.h"
#include "platform/gameservices/NativeGameServices.h"

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

}  // namespace

void PlatformServices::Initialise() { Authenticate(true, {}); }

void PlatformServices::Authenticate(std::function<void(bool)> onAuthenticated) { Authenticate(false, std::move(onAuthenticated)); }

// `onLaunch` only changes the log line; a launch and a later sign-in take the same path.
void PlatformServices::Authenticate(bool onLaunch, std::function<void(bool)> /*onAuthenticatedCallback*/)
{
    engine::Console::Info(std::string("D/PlatformServices: Authenticate called. onLaunch = ") + BoolText(onLaunch));
    const std::shared_ptr<INativeGameServices> service = NativeGameServices::Get();
    service->Activate();
    // The answer may come after this component is gone, so the lambda holds a Ref and drops the
    // result when Get returns null.
    service->Authenticate([self = engine::Ref<PlatformServices>(this)](bool success) {
        if (PlatformServices* live = self.Get())
            live->ProcessAuthentication(success);
    });
}

void PlatformServices::ProcessAuthentication(bool success)
{
    engine::Console::Info(std::string("D/PlatformServices: ProcessAuthentication called. success = ") + BoolText(success));
    if (success)
        NativeGameServices::Get()->LoadAchievements([](std::size_t) {});
}

// The direct callback runs before the event, and an empty one is skipped.
void PlatformServices::FireOnAuthenticatedCallbacks(const std::function<void(bool)>& onAuthenticatedCallback, bool success)
{
    if (onAuthenticatedCallback)
        onAuthenticatedCallback(success);
    OnAuthenticated.Raise(success);
}

engine::Routine PlatformServices::CheckForSignOut()
{
    // If nobody is signed in at the start, the keys are cleared without waiting a frame.
    while (NativeGameServices::Get()->IsAuthenticated())
        co_yield engine::NextFrame;
    engine::Preferences::SetInt(GPGSRequestedSignInKey, 0);
    engine::Preferences::SetInt(GPGSHasSignedInKey, 0);
}

void PlatformServices::QuitGame() { StartCoroutine(QuitRoutine()); }

engine::Routine PlatformServices::QuitRoutine()
{
    if (!OnQuittingGame.Empty())
    {
        OnQuittingGame.Raise();
        // Raised once, then polled: a listener that never removes itself keeps the game from
        // quitting.
        while (!OnQuittingGame.Empty())
            co_yield engine::NextFrame;
    }
    engine::App::Quit();
}
