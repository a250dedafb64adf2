#pragma once

#include "engine/Behaviour.h"

/// The resolve screen's buttons: settle the private user state's pending conflict.
class ResolveConflictLuaFunctions : public engine::Behaviour
{
public:
    /// Keeps the device's copy (`use_local`) or adopts the backend's, then raises the save
    /// manager's cloud-save-finished event with the choice. Without the backend client or its
    /// private user state service nothing happens.
    void GAResolveProfileConflict(bool use_local);
};
