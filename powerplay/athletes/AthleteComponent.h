#pragma once

#include "engine/Behaviour.h"

/// The base of every per-play athlete component. The engine removes a component only at the end
/// of the frame, so IsDestroyed tells lookups to skip one already taken off in this frame.
class AthleteComponent : public engine::Behaviour
{
public:
    bool IsDestroyed() const { return m_isDestroyed; }
    /// Removes this component from its object (at the end of the frame); a second call does nothing.
    virtual void Destroy();

private:
    bool m_isDestroyed = false;
};
