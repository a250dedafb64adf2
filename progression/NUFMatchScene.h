#pragma once

#include "engine/Behaviour.h"

/// The new-user flow's controller of the match scene; every match scene holds one. It hooks the
/// match tutorial's steps to the match's events when a step is due, and does nothing otherwise.
class NUFMatchScene : public engine::Behaviour
{
public:
    void Initialise() { ++m_initialiseCount; }
    int InitialiseCount() const { return m_initialiseCount; }

private:
    int m_initialiseCount = 0;
};
