#pragma once

#include "powerplay/athletes/MobileAthleteComponentBase.h"

/// A moving-athlete kind that nothing places: the shooter placement stands its athlete without a
/// behaviour. Its movement animation and catch effect were never written and throw
/// NotImplementedException.
class OppositionShooterComponent : public MobileAthleteComponentBase
{
public:
    static constexpr const char* NOT_IMPLEMENTED = "Not implemented!!!";

    void PlayMovementAnim() override;
    void CreateCatchEffect(const engine::Vector3& translation) override;
};
