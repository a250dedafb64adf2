#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/math/Vector3.h"
#include "gamedata/athletes/PositionData.h"
#include "gamedata/plays/OpportunityLayoutData.h"

class OpportunitiesDataResource;
class PositionsOpportunityDataResource;

/// Chooses the type of the next play of a power play from how the last one ended, the next ball
/// holder's position and where the ball is. A component beside the match flow manager; the
/// tables are the scene's when set, else the data controller's. Main thread only.
class OpportunitySelector : public engine::Behaviour
{
public:
    static constexpr float BALL_HEIGHT = 1.6f;
    /// Once this many passes were played in a power play, "pass" leaves the weighted choice.
    static constexpr int MAX_PASS_OPPS = 1;

    void Initialise() { m_passOppsPlayed = 0; }
    void ResetPassOppsPlayed() { m_passOppsPlayed = 0; }
    int GetPassOppsPlayed() const { return m_passOppsPlayed; }

    /// Writes the chosen play id to `opportunityTypeOut` and sets `ballPosition`'s height to 1.6.
    /// A failure leads to "dunk_concede", a transition event to "tip_off", a goal to
    /// "sideline_restart"; otherwise a weighted draw of the offensive plays the ball holder's
    /// position weights at the ball's spot, or of a fixed fallback list when none qualifies.
    void SelectNextMatchOpportunityType(bool fromOffense, bool fromSuccess, bool fromGoal, const std::string& previousOpportunityId,
                                        PositionData::EAthletePosition nextBallHolderPosition, engine::Vector3& ballPosition,
                                        std::string& opportunityTypeOut);
    static bool IsOpportunityTypeDisabled(const std::string& opportunityId);

    // Scene settings; each falls back to the data controller's table when unset.
    std::shared_ptr<OpportunitiesDataResource> m_opportunitiesDataResource;
    std::shared_ptr<PositionsOpportunityDataResource> m_positionsDataResource;
    /// The court zone of a spot; without it every spot counts as mid-court.
    CourtZoneLookup m_courtZones;

private:
    int m_passOppsPlayed = 0;
};
