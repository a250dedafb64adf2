#pragma once

#include "engine/Routine.h"

/// The privacy-consent flow the app manager starts once it is created; implemented by the
/// consent manager of a later subsystem and found through the singleton registry.
class IAppConsent
{
public:
    virtual ~IAppConsent() = default;
    virtual engine::Routine DoConsentRoutine() = 0;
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
