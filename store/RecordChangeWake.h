#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "store/SaveRecord.h"

/// Puts a behaviour back on the Update pass at every report of a save record's change, for as long
/// as it is kept: for a manager that acts only on what records hold, and leaves the pass while
/// they give it nothing to do.
class RecordChangeWake
{
public:
    explicit RecordChangeWake(engine::Behaviour& behaviour)
        : m_listener(SaveRecord::AnyChange().Add([&behaviour] { behaviour.SetNeedsUpdate(true); }, this))
    {
    }
    ~RecordChangeWake() { SaveRecord::AnyChange().Remove(m_listener); }
    RecordChangeWake(const RecordChangeWake&) = delete;
    RecordChangeWake& operator=(const RecordChangeWake&) = delete;

private:
    engine::ListenerId m_listener;
};
