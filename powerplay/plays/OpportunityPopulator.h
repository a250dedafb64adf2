#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "gamedata/athletes/PositionData.h"
#include "gamedata/plays/OpportunityLayoutData.h"

class AthleteFactory;
class CourtAreasDataResource;
struct CourtAreaData;
class DWKGameWorld;
class OpportunitiesDataResource;

/// Stages a play's layout: takes every athlete off the court, places the ball and the athletes
/// of both teams (optionally mirrored, and shifted and turned to the ball's current spot) and
/// chooses which card athlete takes each role. A component of the match scene that keeps no
/// state between calls; what it places belongs to the athlete factory and the ball. The court,
/// the factory and the tables are the scene's when set, else found (the registry, the data
/// controller). Main thread only.
class OpportunityPopulator : public engine::Behaviour
{
public:
    static constexpr float BALL_HEIGHT = 1.6f;

    /// One athlete of a team while a layout is staged.
    struct AthleteFormationPositionNew
    {
        int AthleteId = -1;
        bool Assigned = false;
        PositionData::EAthletePosition Position = PositionData::EAthletePosition::AthletePositionNotSet;
    };
    using AthleteList = std::vector<AthleteFormationPositionNew>;

    /// `currentBallPosition` is read, then set to the ball's new spot. `nextBallHolderId` (or -1)
    /// is the card instance id of the athlete who should get the ball. A layout without a ball
    /// item is staged around its ball spot, and a role no unassigned athlete is left for stays
    /// empty; both are logged.
    void PopulateLayout(const std::string& opportunityType, const OpportunityLayout& layout, bool layoutMirrored,
                        engine::Vector3& currentBallPosition, int nextBallHolderId, bool correctOffset);

    /// The side's line-up as the factory holds it, in line-up order, none assigned.
    AthleteList GetAthleteFormationPositionsNew(bool playersTeam) const;
    /// An unassigned athlete drawn by the court zone's weight for its position, then evenly among
    /// that position's; none when every athlete is assigned. Returns an index into `athletes`.
    std::optional<std::size_t> ChooseBestFit(const engine::Vector3& position, const AthleteList& athletes) const;
    /// The choice of an athlete for a court spot: among the candidates' distinct positions (in
    /// list order, AthletePositionNotSet left out) one is drawn by the zone row's weight (1 each
    /// without a row), then one candidate of it evenly. Returns an index into `positions`; none
    /// when no candidate is left.
    static std::optional<std::size_t> DrawByZoneWeight(const CourtAreaData* zoneRow, const std::vector<PositionData::EAthletePosition>& positions);
    /// The first athlete with the greatest card height, assigned or not; none for an empty list.
    std::optional<std::size_t> ChooseTallestPlayer(const AthleteList& athletes) const;

    // Scene settings.
    engine::Ref<DWKGameWorld> m_world;
    engine::Ref<AthleteFactory> m_athleteFactory;
    std::shared_ptr<OpportunitiesDataResource> m_opportunitiesDataResource;
    std::shared_ptr<CourtAreasDataResource> m_courtAreasDataResource;
    /// The court zone of a spot; without it every spot counts as mid-court.
    CourtZoneLookup m_courtZones;

private:
    AthleteFactory* Factory() const;
    DWKGameWorld* World() const;
    const CourtAreasDataResource* CourtAreas() const;
    bool IsOffensive(const std::string& opportunityType) const;
};
