#pragma once

#include <string>

#include "engine/Event.h"

/// The base of the play handlers and the owner of the play events.
class OpportunityHandlerBase
{
public:
    /// isPlayer, pointsScored, pinballGoal, powerPlayGoal, scorerCardInstanceId.
    static inline engine::Event<bool, int, bool, bool, int> GoalScored;
    /// opportunityType, opportunityParam.
    static inline engine::Event<const std::string&, int> OpportunityFailure;

    static void InvokeGoalScored(bool isPlayer, int pointsScored, bool pinballGoal, bool powerPlayGoal,
                                 int scorerCardInstanceId)
    {
        GoalScored.Raise(isPlayer, pointsScored, pinballGoal, powerPlayGoal, scorerCardInstanceId);
    }
    static void InvokeOpportunityFailure(const std::string& opportunityType, int opportunityParam)
    {
        OpportunityFailure.Raise(opportunityType, opportunityParam);
    }
};
