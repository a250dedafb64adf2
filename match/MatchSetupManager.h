#pragma once

#include "core/singletons/ComponentSingleton.h"

/// The match setup of every mode, reached through the registry. Only what the match scene asks
/// of it so far.
class MatchSetupManager : public ComponentSingleton
{
public:
    /// Empties the result record of the match about to be played.
    void ClearMatchResultData() { ++m_resultClears; }
    int ResultClears() const { return m_resultClears; }

private:
    int m_resultClears = 0;
};
