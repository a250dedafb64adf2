#include "powerplay/plays/OpportunityLayoutCheck.h"

#include <cmath>
#include <utility>

#include "gamedata/plays/OpportunitiesDataResource.h"
#include "gamedata/plays/OpportunityDefines.h"
#include "gamedata/plays/OpportunityLayoutData.h"

namespace {

constexpr int SIDE_ATHLETES = 5;
constexpr float COURT_HALF_WIDTH = 7.6f;
constexpr float COURT_HALF_LENGTH = 14.35f;

// The layouts the first match's tutorial forces, by play.
const std::pair<const char*, const char*> TUTORIAL_LAYOUTS[] = {
    {"intercept", "intercept_00_000"}, {"pass", "pass_00_000"}, {"dunk", "dunk_01_001"},
    {"steal", "steal_00_000"},         {"shot", "shot_00_000"},
};

bool OnCourt(const engine::Vector3& spot)
{
    return std::fabs(spot.x) <= COURT_HALF_WIDTH && std::fabs(spot.z) <= COURT_HALF_LENGTH;
}

void CheckLayout(const std::string& type, int index, const OpportunityLayout& layout, std::vector<std::string>& problems)
{
    const std::string where = "layouts \"" + type + "\" layout " + std::to_string(index) + " \"" + layout.LayoutName + "\"";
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
}

}  // namespace

std::vector<std::string> CheckOpportunityLayouts(const OpportunityLayoutData* layouts, const OpportunitiesDataResource* plays)
{
    std::vector<std::string> problems;
    if (!layouts) {
        problems.push_back("the play layouts are missing");
        return problems;
    }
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
