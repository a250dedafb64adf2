#pragma once

#include <functional>
#include <utility>

#include "engine/Routine.h"

/// The privacy-consent flow the app manager starts once it is created; implemented by the
/// consent manager of a later subsystem and found through the singleton registry.
class IAppConsent
{
public:
    virtual ~IAppConsent() = default;
    virtual engine::Routine DoConsentRoutine() = 0;
};

/// What the app manager tells the features above the app shell once the remote config is in:
/// the energy manager's server start. The composition root registers it
/// (root/ContentLoadRegistration); unregistered, nothing is told.
class AppStartLinks
{
public:
    static void SetServerInitialised(std::function<void()> hook) { ServerInitialisedHook() = std::move(hook); }
    static void ServerInitialised()
    {
        if (const std::function<void()>& hook = ServerInitialisedHook())
            hook();
    }

private:
    static std::function<void()>& ServerInitialisedHook()
    {
        static std::function<void()> s_hook;
        return s_hook;
    }
};

/// The final scores of the last match, which the match-out loading panel shows; implemented by
/// match setup, which keeps the match results, and found through the singleton registry.
class IMatchFinalScores
{
public:
    virtual ~IMatchFinalScores() = default;
    virtual int FinalPlayerScore() const = 0;
    virtual int FinalOpponentScore() const = 0;
};
