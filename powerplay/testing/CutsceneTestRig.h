/*
 * Builds the props that cut-scene play tests need: cards, athletes whose animation states have
 * chosen lengths, a recorder for the play handler's static events, and an extra row for the play
 * table of an existing power-play rig. AddPlay also installs the factory hook that starts an
 * animation on an athlete; the hook needs an AthleteAnimationComponent, which Athlete adds only
 * when given clips. A PlayEvents object has to be created before the play it watches, because it
 * sees only what is raised during its own lifetime.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "powerplay/athletes/AnimationInfo.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/testing/PowerPlayTestRig.h"

namespace cutscene_testing {

/// A card of the position and height, with its instance id.
inline std::shared_ptr<CardInstance> Card(int instanceId, PositionData::EAthletePosition position, float height)
{
    auto data = std::make_shared<CardData>();
    data->position = position;
    data->m_height = height;
    return std::make_shared<CardInstance>(instanceId, data, 1);
}

/// An athlete with the card and, when given, an animation driver whose states have these
/// lengths (no markers, one-shot).
inline engine::SceneObject* Athlete(const std::string& name, std::shared_ptr<CardInstance> card,
                                    const std::map<std::string, float>& clips = {})
{
    engine::SceneObject* athlete = engine::SceneObject::Create(name);
    athlete->AddComponent<AthleteDataComponent>()->Initialise(std::move(card));
    // Without clips the athlete carries its card data and nothing to animate, so the hook set by
    // AddPlay finds no animation component and does nothing.
    if (clips.empty())
        return athlete;
    std::string clipsJson;
    // Idle comes first without a leading comma, so each entry added in the loop can begin with
    // one. For {"dunk", 1.5} the loop adds a clip "dunk_clip" of length 1.500000 and a state
    // "dunk" that plays it. Names are pasted in as they are, so they must not contain quotes or
    // backslashes.
    std::string statesJson = R"({"name": "Idle", "clip": "idle"})";
    auto info = std::make_shared<AnimationInfo>("lengths");
    for (const auto& [state, length] : clips) {
        clipsJson += R"(, {"name": ")" + state + R"(_clip", "length": )" + std::to_string(length) + "}";
        statesJson += R"(, {"name": ")" + state + R"(", "clip": ")" + state + R"(_clip"})";
        // The same length goes into the clip and the info table, so the animator and whatever
        // reads the table agree on when a state ends.
        info->m_animationInfo.Add(state, length);
    }
    const std::string json = R"({"clips": [{"name": "idle", "length": 1.0, "loop": true})" + clipsJson +
                             R"(], "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [)" + statesJson + "]}]}";
    athlete->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(engine::AnimatorController::FromJson(json, name));
    auto* animation = athlete->AddComponent<AthleteAnimationComponent>();
    animation->m_animationInfo = info;
    animation->Initialise(nullptr, {athlete});
    return athlete;
}

/// Records the play events while it lives.
class PlayEvents
{
public:
    struct Goal
    {
        bool m_isPlayer = false;
        int m_points = 0;
        int m_scorer = -1;
    };

    PlayEvents()
    {
        using H = OpportunityHandlerBase;
        // The second argument names the owner of the listener, which is what the destructor uses
        // to take it off again.
        H::OpportunityStarted.Add([this](const std::string&) { ++m_started; }, this);
        H::OpportunityEnded.Add([this](const std::string&) { ++m_ended; }, this);
        H::OpportunitySuccess.Add([this](const std::string&, OpportunityDefines::EOpportunitySuccessQuality quality, bool goal) {
            // Each success adds to both lists, so the same index in m_successes and m_successGoals
            // describes one event.
            m_successes.push_back(quality);
            m_successGoals.push_back(goal);
        }, this);
        H::OpportunityFailure.Add([this](const std::string&, int param) { m_failures.push_back(param); }, this);
        H::OpportunityTimeExpired.Add([this] { ++m_expired; }, this);
        H::GoalScored.Add([this](bool isPlayer, int points, bool, bool, int scorer) { m_goals.push_back({isPlayer, points, scorer}); }, this);
        H::DunkSuccess.Add([this] { ++m_dunks; }, this);
    }
    ~PlayEvents()
    {
        using H = OpportunityHandlerBase;
        // The events are static and their listeners hold this object's address, so each event
        // joined in the constructor needs its removal here. One left behind would write into a
        // destroyed recorder when next raised.
        H::OpportunityStarted.RemoveAllOf(this);
        H::OpportunityEnded.RemoveAllOf(this);
        H::OpportunitySuccess.RemoveAllOf(this);
        H::OpportunityFailure.RemoveAllOf(this);
        H::OpportunityTimeExpired.RemoveAllOf(this);
        H::GoalScored.RemoveAllOf(this);
        H::DunkSuccess.RemoveAllOf(this);
    }
    // The listeners write to the address captured in the constructor, so a copy would never record
    // anything.
    PlayEvents(const PlayEvents&) = delete;
    PlayEvents& operator=(const PlayEvents&) = delete;

    int m_started = 0;
    int m_ended = 0;
    int m_expired = 0;
    int m_dunks = 0;
    std::vector<OpportunityDefines::EOpportunitySuccessQuality> m_successes;
    std::vector<bool> m_successGoals;
    std::vector<int> m_failures;
    std::vector<Goal> m_goals;
};

/// The power-play rig with one more play row of the base type (a 0.5 s intro, a timed 1 s window,
/// input-window speeds 0.3 to 0.5, retries allowed) and the factory's cut-scene athlete
/// started on the animations it is asked for.
inline void AddPlay(powerplay_testing::PowerPlayRig& rig, const std::string& id, OpportunityDefines::EBaseType baseType, bool offensive)
{
    OpportunityData row;
    row.Id = id;
    row.BaseType = baseType;
    row.Offensive = offensive;
    row.AllowRetry = true;
    row.EnableStealTimer = true;
    row.IntroLength = 0.5f;
    row.InputWindowLength = 1.0f;
    row.InputWindowPlaySpeedMin = 0.3f;
    row.InputWindowPlaySpeedMax = 0.5f;
    row.PopupPrefix = "TIP";
    row.FailurePopups = 1;
    row.SuccessGreatPopups = 1;
    row.SuccessOkPopups = 1;
    row.SuccessPoorPopups = 1;
    rig.m_table->m_opportunitiesData.push_back(row);
    // The row list is changed directly, so the dictionary is synchronised afterwards, as the rig
    // does for its own rows.
    rig.m_table->SyncDictionary();
    // The hook captures nothing, so it can outlive this call, and setting it again for a second
    // play changes nothing.
    rig.m_court.m_factory->m_playCutsceneAnim = [](engine::SceneObject& athlete, const std::string& anim) {
        if (auto* animation = athlete.GetComponent<AthleteAnimationComponent>())
            animation->PlayAnimation(anim, AnimationFlag::AnimationNormal, false, AthleteAnimationComponent::CROSS_FADE_TIME);
    };
}

}  // namespace cutscene_testing
