/*
 * Turns one authored play layout into a staged court: items are optionally mirrored, sorted into
 * roles, moved as one rigid group about the ball and handed to the athlete factory with a card
 * athlete chosen for each. PopulateLayout drives this; the choosing functions work on a list that
 * it builds per side and marks as roles are filled, so the order of the items decides who is still
 * free for the later ones. The ball's spot is settled before any athlete is placed, because every
 * athlete's spot is computed relative to it. The factory, world and tables are looked up at each
 * use, and a missing one skips its part of the staging instead of stopping it.
 */
#include "powerplay/plays/OpportunityPopulator.h"

#include <algorithm>
#include <exception>

#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "engine/math/Quaternion.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"
#include "gamedata/plays/CourtAreasDataResource.h"
#include "gamedata/plays/OpportunitiesDataResource.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Position = PositionData::EAthletePosition;

/// Court athletes on one side at most.
constexpr int SIDE_ATHLETES = 5;

// Null at either step (no athlete, no data component) gives null, so callers need only one check.
const CardInstance* CardOf(engine::SceneObject* athlete)
{
    const AthleteDataComponent* data = athlete ? athlete->GetComponent<AthleteDataComponent>() : nullptr;
    return data ? data->GetCardInstance() : nullptr;
}

// Reflects an item across the x = 0 plane. The argument is a copy, so the authored layout stays
// unchanged. A spot at x = 2 goes to x = -2 and a facing of 90 becomes 270; a facing of 0 becomes
// 360, which is the same direction.
OpportunityLayoutItem Mirrored(OpportunityLayoutItem item)
{
    item.Position.x = -item.Position.x;
    item.Destination.x = -item.Destination.x;
    item.Rotation = 360.0f - item.Rotation;
    item.DestinationRotation = 360.0f - item.DestinationRotation;
    return item;
}

using Placement = engine::SceneObject* (AthleteFactory::*)(int, AthleteFactory::EAthletePreThrowMovement, const Vector3&, float,
                                                          const Vector3&, float, float, float);

// The four factory methods share one signature, so the role can be picked here and called later
// through a single pointer. An id that is none of the four gives null, which the add step in
// PopulateLayout skips.
Placement OppositionPlacement(const std::string& objectId)
{
    if (objectId == OpportunityDefines::ATHLETE_TYPE_BLOCKER)
        return &AthleteFactory::AddOppositionBlocker;
    if (objectId == OpportunityDefines::ATHLETE_TYPE_ATTACKER)
        return &AthleteFactory::AddOppositionAttacker;
    if (objectId == OpportunityDefines::ATHLETE_TYPE_SHOOTER)
        return &AthleteFactory::AddOppositionShooter;
    if (objectId == OpportunityDefines::ATHLETE_TYPE_PASSER)
        return &AthleteFactory::AddOppositionPasser;
    return nullptr;
}

// The -1 test comes first because it means "no holder" and is also the default AthleteId, so it
// must not match an unset entry. An id that is not in the list gives none too, which lets
// PopulateLayout try the same holder id against both teams.
std::optional<std::size_t> FindId(const OpportunityPopulator::AthleteList& athletes, int athleteId)
{
    if (athleteId == -1)
        return std::nullopt;
    for (std::size_t i = 0; i < athletes.size(); ++i)
        if (athletes[i].AthleteId == athleteId)
            return i;
    return std::nullopt;
}

}  // namespace

// A factory found through the registry is not stored, so each call looks again until the scene
// setting is filled.
AthleteFactory* OpportunityPopulator::Factory() const
{
    if (AthleteFactory* factory = m_athleteFactory.Get())
        return factory;
    return FindSingleton<AthleteFactory>();
}

DWKGameWorld* OpportunityPopulator::World() const
{
    if (DWKGameWorld* world = m_world.Get())
        return world;
    return FindSingleton<DWKGameWorld>();
}

const CourtAreasDataResource* OpportunityPopulator::CourtAreas() const
{
    if (m_courtAreasDataResource)
        return m_courtAreasDataResource.get();
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetCourtAreasDataResource().get() : nullptr;
}

bool OpportunityPopulator::IsOffensive(const std::string& opportunityType) const
{
    // The local shared pointer keeps the table alive during the lookup, whichever source it came
    // from.
    std::shared_ptr<OpportunitiesDataResource> plays = m_opportunitiesDataResource;
    if (!plays)
        if (const DWKDataController* data = FindSingleton<DWKDataController>())
            plays = data->GetOpportunitiesDataResource();
    if (!plays)
        return false;
    // The table throws for an id it does not hold. That is logged and answered as not offensive,
    // so the layout is still staged, only without the turn toward the rim.
    try {
        return plays->IsOpportunityOffensive(opportunityType);
    } catch (const std::exception&) {
        engine::Console::Error("OpportunityPopulator: the play \"" + opportunityType + "\" is not in the play table", this);
        return false;
    }
}

// Staging calls this after the athletes were taken off the court, so it depends on the factory
// finding them by id even then.
OpportunityPopulator::AthleteList OpportunityPopulator::GetAthleteFormationPositionsNew(bool playersTeam) const
{
    AthleteList athletes;
    const TeamManager* teams = FindSingleton<TeamManager>();
    AthleteFactory* factory = Factory();
    if (!teams || !factory)
        return athletes;
    for (const int id : teams->GetAllAthletesInTeam(playersTeam)) {
        engine::SceneObject* athlete = playersTeam ? factory->GetFriendlyAthleteById(id) : factory->GetOppositionAthleteById(id);
        const CardInstance* card = CardOf(athlete);
        // An athlete without a reachable card is left out, so the list can be shorter than the
        // line-up and an index into it is not a line-up slot.
        if (!card)
            continue;
        athletes.push_back({id, false, card->GetCardData().GetAthletePosition()});
    }
    return athletes;
}

std::optional<std::size_t> OpportunityPopulator::DrawByZoneWeight(const CourtAreaData* zoneRow, const std::vector<Position>& positions)
{
    std::vector<Position> distinct;
    std::vector<float> weights;
    for (const Position position : positions) {
        // Each position enters the draw once, however many athletes play it, so a crowded position
        // gains no extra weight. Two guards, an unset entry and a center give two distinct
        // positions with two weights; if the guard is drawn, ofPosition becomes {0, 1}.
        if (position == Position::AthletePositionNotSet || std::find(distinct.begin(), distinct.end(), position) != distinct.end())
            continue;
        const int index = static_cast<int>(position);
        distinct.push_back(position);
        // The position's enum value is the column in the zone row. A value outside the row, or no
        // row at all, weighs 1.
        weights.push_back(zoneRow && index >= 0 && index < static_cast<int>(zoneRow->PositionWeights.size())
                              ? zoneRow->PositionWeights[static_cast<std::size_t>(index)]
                              : 1.0f);
    }
    if (distinct.empty())
        return std::nullopt;
    // When the weighted draw picks nothing, the first distinct position is used, so a role is not
    // left empty while a candidate remains.
    const Position drawn = distinct[static_cast<std::size_t>(ZUNUtilities::SelectRandomWeightedIndex(weights).value_or(0))];
    std::vector<std::size_t> ofPosition;
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (positions[i] == drawn)
            ofPosition.push_back(i);
    // The drawn position came from this same list, so ofPosition holds at least one entry. The
    // index counts on Range leaving out its upper end.
    return ofPosition[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(ofPosition.size())))];
}

std::optional<std::size_t> OpportunityPopulator::ChooseBestFit(const Vector3& position, const AthleteList& athletes) const
{
    const OpportunityDefines::ECourtZone zone = m_courtZones ? m_courtZones(position) : OpportunityDefines::ECourtZone::CourtZoneMidCourt;
    const CourtAreasDataResource* areas = CourtAreas();
    std::vector<Position> positions;
    // Assigned athletes are blanked rather than removed, so the index that comes back from the
    // draw is also valid for the athletes list.
    for (const AthleteFormationPositionNew& athlete : athletes)
        positions.push_back(athlete.Assigned ? Position::AthletePositionNotSet : athlete.Position);
    return DrawByZoneWeight(areas ? areas->GetCourtAreaData(zone) : nullptr, positions);
}

std::optional<std::size_t> OpportunityPopulator::ChooseTallestPlayer(const AthleteList& athletes) const
{
    AthleteFactory* factory = Factory();
    std::optional<std::size_t> tallest;
    float tallestHeight = 0.0f;
    for (std::size_t i = 0; i < athletes.size(); ++i) {
        float height = 0.0f;
        if (factory) {
            // The list does not say which team it belongs to, so the player's side is tried first
            // and then the opposition. An athlete without a card counts as height 0.
            const CardInstance* card = CardOf(factory->GetFriendlyAthleteById(athletes[i].AthleteId));
            if (!card)
                card = CardOf(factory->GetOppositionAthleteById(athletes[i].AthleteId));
            height = card ? card->GetCardData().GetHeight() : 0.0f;
        }
        // The first entry is taken even at height 0, so a list that is not empty always gives a
        // result. The strict comparison keeps the earlier of equals: heights 2.0, 2.1, 2.1 give
        // index 1.
        if (!tallest || height > tallestHeight) {
            tallest = i;
            tallestHeight = height;
        }
    }
    return tallest;
}

void OpportunityPopulator::PopulateLayout(const std::string& opportunityType, const OpportunityLayout& layout, bool layoutMirrored,
                                          Vector3& currentBallPosition, int nextBallHolderId, bool correctOffset)
{
    AthleteFactory* factory = Factory();
    // Athletes from the previous staging that get no role in this one would otherwise stay on the
    // court.
    if (factory)
        factory->RemoveAllAthletes();
    const bool offensive = IsOffensive(opportunityType);

    std::optional<OpportunityLayoutItem> player;
    std::optional<OpportunityLayoutItem> ball;
    std::vector<OpportunityLayoutItem> receivers;
    std::vector<OpportunityLayoutItem> opposition;
    for (const OpportunityLayoutItem& authored : layout.Items) {
        const OpportunityLayoutItem item = layoutMirrored ? Mirrored(authored) : authored;
        // If the player or the ball is listed twice, the last item wins. Any id not named here
        // counts as opposition, and OppositionPlacement later decides whether it can be placed.
        if (item.ObjectId == OpportunityDefines::ATHLETE_TYPE_PLAYER)
            player = item;
        else if (item.ObjectId == "ball")
            ball = item;
        else if (item.ObjectId == "ball_target")
            continue;
        else if (item.ObjectId == OpportunityDefines::ATHLETE_TYPE_RECEIVER)
            receivers.push_back(item);
        else
            opposition.push_back(item);
    }
    if (!ball) {
        engine::Console::Error("OpportunityPopulator: layout \"" + layout.LayoutName + "\" of \"" + opportunityType +
                                   "\" has no ball item; it is staged around its ball spot",
                               this);
        // The layout's ball spot has not been through Mirrored, so its x is flipped by hand to
        // match the items.
        OpportunityLayoutItem spot;
        spot.Position = layout.BallLocation;
        if (layoutMirrored)
            spot.Position.x = -spot.Position.x;
        ball = spot;
    }
    // Only a report: staging goes on, and the surplus items find no unassigned athlete further
    // down.
    if ((player ? 1 : 0) + static_cast<int>(receivers.size()) > SIDE_ATHLETES || static_cast<int>(opposition.size()) > SIDE_ATHLETES)
        engine::Console::Error("OpportunityPopulator: layout \"" + layout.LayoutName + "\" of \"" + opportunityType +
                                   "\" has more athletes than a side has; the roles left over stay empty",
                               this);

    const Vector3 anchorBall = ball->Position;
    Vector3 offset{};
    float turn = 0.0f;
    Quaternion turnRotation = Quaternion::Identity();
    if (layout.Floating && correctOffset) {
        // With the authored ball at (0, 1.6, 5) and the current one at (3, 1.6, 7) the offset is
        // (3, 0, 2). The height difference is carried to the athletes too, and is 0 when both
        // balls are equally high.
        offset = currentBallPosition - anchorBall;
        // The turn applies only to an offensive play whose ball is at negative z. Otherwise, or
        // without a world, turn stays 0 and the rotation stays the identity.
        if (offensive && currentBallPosition.z < 0.0f)
            if (const DWKGameWorld* world = World()) {
                engine::Matrix4x4 unused;
                world->GetRotationFromObjectToRim(currentBallPosition, turn, unused);
                turnRotation = Quaternion::AngleAxis(turn, Vector3::Up());
            }
    }

    // The ball is the pivot, so the turn does not move it; it takes the offset in x and z and a
    // fixed height.
    const Vector3 ballSpot{anchorBall.x + offset.x, BALL_HEIGHT, anchorBall.z + offset.z};
    if (const DWKGameWorld* world = World())
        if (BallPhysicsComponent* physics = world->GetBall())
            physics->ResetBallState(ballSpot, ball->Rotation + turn);
    // This must come after the offset, which reads the old value through the same reference. It is
    // set even when there is no ball to reset.
    currentBallPosition = ballSpot;
    const Vector3 anchor = anchorBall + offset;

    struct Placed
    {
        Vector3 m_position;
        Vector3 m_destination;
        float m_rotation;
        float m_destinationRotation;
    };
    // Rotates an item about the authored ball, then moves it to the new anchor. With the ball
    // authored at (0, 1.6, 0), an item at (0, 0, -1), an anchor of (-6, 1.6, -5) and a turn of 90,
    // the result is (-7, 0, -5): the turn is about the up axis, so heights survive.
    const auto place = [&](const OpportunityLayoutItem& item) {
        return Placed{anchor + turnRotation * (item.Position - anchorBall), anchor + turnRotation * (item.Destination - anchorBall),
                      item.Rotation + turn, item.DestinationRotation + turn};
    };
    const auto add = [&](Placement placement, int athleteId, const OpportunityLayoutItem& item, const Placed& at) {
        if (factory && placement)
            (factory->*placement)(athleteId, item.TypeData0, at.m_position, item.TypeData1, at.m_destination, at.m_rotation,
                                  at.m_destinationRotation, item.TypeData2);
    };
    const auto roleLeftEmpty = [&](const OpportunityLayoutItem& item) {
        engine::Console::Warning("OpportunityPopulator: no athlete is left for the \"" + item.ObjectId + "\" of layout \"" +
                                     layout.LayoutName + "\"",
                                 this);
    };

    AthleteList team = GetAthleteFormationPositionsNew(true);
    if (player) {
        const Placed at = place(*player);
        // The requested holder takes the player role if he is on this team. Otherwise a tip-off
        // takes the tallest, and other plays draw by the zone of the final spot, after mirroring,
        // shift and turn.
        std::optional<std::size_t> chosen = FindId(team, nextBallHolderId);
        if (!chosen)
            chosen = opportunityType == OpportunityDefines::OPPORTUNITY_ID_TIP_OFF ? ChooseTallestPlayer(team)
                                                                                   : ChooseBestFit(at.m_position, team);
        if (chosen) {
            // Marked before the receivers are chosen, so that no athlete takes two roles.
            team[*chosen].Assigned = true;
            add(&AthleteFactory::AddPlayerAthlete, team[*chosen].AthleteId, *player, at);
        } else {
            roleLeftEmpty(*player);
        }
    }
    for (const OpportunityLayoutItem& receiver : receivers) {
        const Placed at = place(receiver);
        const std::optional<std::size_t> chosen = ChooseBestFit(at.m_position, team);
        if (!chosen) {
            roleLeftEmpty(receiver);
            continue;
        }
        team[*chosen].Assigned = true;
        add(&AthleteFactory::AddReceiver, team[*chosen].AthleteId, receiver, at);
    }

    AthleteList opponents = GetAthleteFormationPositionsNew(false);
    bool first = true;
    for (const OpportunityLayoutItem& item : opposition) {
        const Placed at = place(item);
        // Only the first opposition item may go to the requested holder, whatever its role, so the
        // order of the layout's items matters. With -1 or an id from the other team it is drawn by
        // zone like the rest.
        std::optional<std::size_t> chosen = first ? FindId(opponents, nextBallHolderId) : std::nullopt;
        first = false;
        if (!chosen)
            chosen = ChooseBestFit(at.m_position, opponents);
        if (!chosen) {
            roleLeftEmpty(item);
            continue;
        }
        opponents[*chosen].Assigned = true;
        add(OppositionPlacement(item.ObjectId), opponents[*chosen].AthleteId, item, at);
    }
    // The moving athletes face where the ball will go.
    if (factory)
        factory->UpdateAllAthleteTransforms();
}
