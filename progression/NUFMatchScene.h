#pragma once

#include "progression/nuf/NUFController.h"

/// The new-user flow's controller of the match scene; every match scene holds one. It hooks the
/// match tutorial's steps to the match's events when a step is due, and does nothing otherwise.
class NUFMatchScene : public NUFController<NUFMatchScene>
{
public:
    void Initialise() override
    {
        NUFController<NUFMatchScene>::Initialise();
        ++m_initialiseCount;
    }
    int InitialiseCount() const { return m_initialiseCount; }

private:
    int m_initialiseCount = 0;
};
