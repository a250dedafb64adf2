#pragma once

#include <vector>

class TeamSelect;

// What the team screens ask of subsystems that land later. Each is implemented by its owner's
// component and found through the singleton registry by interface when it is needed; while none
// is live, the screens go on without it.

/// The tours: which cards are away.
class ICardScreenTours
{
public:
    virtual ~ICardScreenTours() = default;
    /// The card instance ids on every tour that is not finished, one entry per card sent.
    virtual std::vector<int> InstanceIdsOnLiveTours() const = 0;
};

/// The new-user flow's scene controller of the line-up editor; the scene holds it.
class ITeamSelectTutorial
{
public:
    virtual ~ITeamSelectTutorial() = default;
    /// Called once the editor's grid and line-up are built.
    virtual void Initialise(TeamSelect& screen) = 0;
};

