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
