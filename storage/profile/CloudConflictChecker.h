#pragma once

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/RoutineRunner.h"

/// Polls once a second, for an anonymous account, whether the backend holds a different save,
/// and requests the conflict popup when it does and none is requested or open. Entry points for
/// the scene's bindings; the polling lives until stopped or until its object goes.
class CloudConflictChecker : public engine::Behaviour
{
public:
    /// Starts polling when none runs and the backend's current user is authenticated and
    /// anonymous. Whether the user stays anonymous is not checked again.
    void StartCloudConflictCheck();
    void StopCloudConflictCheck();
    bool CheckingCloudConflict() const { return m_checkingCloudConflict; }

private:
    engine::Routine Poll();

    bool m_checkingCloudConflict = false;
    engine::RoutineHandle m_routine;
};
