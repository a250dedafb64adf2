/*
 * Audits loaded play layouts and collects one text for each broken rule. The entry function first
 * compares the layouts with the play table and the tutorial list, then walks each stored layout
 * through the per-layout check, which adds a view and throw test for intercepts. The steps append
 * to one vector owned by the entry function, and a failed rule rarely stops the rest, so a single
 * layout can yield several texts. Their order follows the order of the checks and of the stored
 * layouts.
 */
#include "powerplay/plays/OpportunityLayoutCheck.h"

#include <cmath>
#include <utility>

#include "gamedata/plays/OpportunitiesDataResource.h"
#include "gamedata/plays/OpportunityDefines.h"
#include "gamedata/plays/OpportunityLayoutData.h"

namespace {

constexpr int SIDE_ATHLETES = 5;
// Both limits are distances from the origin at the court's centre, x across and z along.
constexpr float COURT_HALF_WIDTH = 7.6f;
constexpr float COURT_HALF_LENGTH = 14.35f;

// The layouts the first match's tutorial forces, by play.
const std::pair<const char*, const char*> TUTORIAL_LAYOUTS[] = {
    {"intercept", "intercept_00_000"}, {"pass", "pass_00_000"}, {"dunk", "dunk_01_001"},
    {"steal", "steal_00_000"},         {"shot", "shot_00_000"},
};

// The defender's camera looks along the defender's facing with a narrow portrait view.
constexpr float INTERCEPT_VIEW_HALF_ANGLE_DEGREES = 12.0f;

// Height is ignored, so a ball held at y 1.6 passes. A spot exactly on the line counts as on the
// court, and a NaN coordinate fails the comparison and is reported.
bool OnCourt(const engine::Vector3& spot)
{
    return std::fabs(spot.x) <= COURT_HALF_WIDTH && std::fabs(spot.z) <= COURT_HALF_LENGTH;
}

// Gives a unit vector in the ground plane: 0 degrees is +z, 90 degrees is +x. The unit length lets
// the caller read a dot product as a cosine once the other vector's length is divided out.
engine::Vector3 Facing(float degrees)
{
    const float radians = degrees * 3.14159265f / 180.0f;
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

// An intercept is played on the pass's flight: the passer must be the one holder of the ball,
// stand in the defender's view and throw (over its shoulder: it is turned half a turn when the
// play starts) toward the defender's side, or the ball is never on screen to swipe at.
void CheckIntercept(const std::string& where, const OpportunityLayout& layout, std::vector<std::string>& problems)
{
    const OpportunityLayoutItem* player = nullptr;
    const OpportunityLayoutItem* passer = nullptr;
    for (const OpportunityLayoutItem& item : layout.Items) {
        if (item.ObjectId == OpportunityDefines::ATHLETE_TYPE_PLAYER)
            player = &item;
        else if (item.ObjectId == OpportunityDefines::ATHLETE_TYPE_PASSER)
            passer = passer ? passer : &item;
        else if (item.ObjectId == OpportunityDefines::ATHLETE_TYPE_ATTACKER)
            problems.push_back(where + " field \"Items\": an attacker would take the ball from the passer");
    }
    // The geometry below dereferences both pointers, so it must not run without them.
    if (!player || !passer) {
        problems.push_back(where + " field \"Items\": an intercept needs the player and a passer");
        return;
    }
    engine::Vector3 toPasser = passer->Position - player->Position;
    toPasser.y = 0.0f;
    const float distance = toPasser.Magnitude();
    const engine::Vector3 view = Facing(player->Rotation);
    // A passer on the player's own spot has no direction. Cosine 0 avoids the division and falls
    // below the limit, so that layout is reported.
    const float cosine = distance > 0.0f ? (toPasser.x * view.x + toPasser.z * view.z) / distance : 0.0f;
    // A smaller cosine means a wider angle, and cos 12° is about 0.978. With the player at the
    // origin facing +z, a passer at (0.5, 0, 12) gives 0.999 and passes, while (6, 0, 2) gives
    // 0.316 and is reported.
    if (cosine < std::cos(INTERCEPT_VIEW_HALF_ANGLE_DEGREES * 3.14159265f / 180.0f))
        problems.push_back(where + " item \"passer\": not in front of the player, where the player's camera looks");
    // toPasser runs from player to passer, so a throw back to the player has a negative dot
    // product. A throw exactly sideways gives zero and is reported too.
    const engine::Vector3 pass = Facing(passer->Rotation + 180.0f);
    if (pass.x * toPasser.x + pass.z * toPasser.z >= 0.0f)
        problems.push_back(where + " item \"passer\": the pass goes away from the player's view");
}

void CheckLayout(const std::string& type, int index, const OpportunityLayout& layout, std::vector<std::string>& problems)
{
    const std::string where = "layouts \"" + type + "\" layout " + std::to_string(index) + " \"" + layout.LayoutName + "\"";
    // The bounds come from named constants but the text spells out 0 to 5, so change them
    // together.
    if (layout.LayoutDifficulty < OpportunityLayoutData::LayoutDifficultyTutorial ||
        layout.LayoutDifficulty > OpportunityLayoutData::LayoutDifficultyMax)
        problems.push_back(where + " field \"LayoutDifficulty\": " + std::to_string(layout.LayoutDifficulty) + " is not 0 to 5");
    if (!OnCourt(layout.BallLocation))
        problems.push_back(where + " field \"BallLocation\": off the court");
    int balls = 0;
    int players = 0;
    int receivers = 0;
    int opposition = 0;
    for (std::size_t i = 0; i < layout.Items.size(); ++i) {
        const OpportunityLayoutItem& item = layout.Items[i];
        // An id not named in this chain counts as opposition, so a misspelled "receiver" moves to
        // the other side's total. Repeated player items still count as one athlete.
        if (item.ObjectId == "ball")
            ++balls;
        else if (item.ObjectId == OpportunityDefines::ATHLETE_TYPE_PLAYER)
            players = 1;
        else if (item.ObjectId == OpportunityDefines::ATHLETE_TYPE_RECEIVER)
            ++receivers;
        else if (item.ObjectId != "ball_target")
            ++opposition;
        if (!OnCourt(item.Position) || !OnCourt(item.Destination))
            problems.push_back(where + " item " + std::to_string(i) + " \"" + item.ObjectId + "\": a spot is off the court");
    }
    if (balls != 1)
        problems.push_back(where + " field \"Items\": " + std::to_string(balls) + " ball items, not one");
    if (players + receivers > SIDE_ATHLETES)
        problems.push_back(where + " field \"Items\": " + std::to_string(players + receivers) + " athletes of the player's side");
    if (opposition > SIDE_ATHLETES)
        problems.push_back(where + " field \"Items\": " + std::to_string(opposition) + " athletes of the opposing side");
    if (type == OpportunityDefines::OPPORTUNITY_ID_INTERCEPT)
        CheckIntercept(where, layout, problems);
}

}  // namespace

std::vector<std::string> CheckOpportunityLayouts(const OpportunityLayoutData* layouts, const OpportunitiesDataResource* plays)
{
    std::vector<std::string> problems;
    // Everything below reads the layouts, so this text is returned alone.
    if (!layouts) {
        problems.push_back("the play layouts are missing");
        return problems;
    }
    // Without a play table this step is skipped and the others still run.
    if (plays)
        for (int i = 0; i < plays->GetOpportunityCount(); ++i) {
            const std::string& id = plays->GetOpportunityData(i).Id;
            if (layouts->GetLayoutCount(id) == 0)
                problems.push_back("layouts \"" + id + "\": the play has no layout");
        }
    for (const auto& [type, name] : TUTORIAL_LAYOUTS)
        if (!layouts->LayoutExists(type, name))
            problems.push_back("layouts \"" + std::string(type) + "\": the tutorial's layout \"" + name + "\" is missing");
    for (const OpportunityLayoutsByTypeContainer& container : layouts->m_opportunityTypes)
        for (int i = 0; i < container.Count(); ++i)
            CheckLayout(container.OpportunityLayoutType, i, *container.GetLayoutByIndex(i), problems);
    return problems;
}
