#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "powerplay/athletes/AnimationInfo.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteComponentBase.h"

namespace athlete_testing {

// Three states: a looping idle with a footstep marker, a one-shot run and a one-shot catch.
inline constexpr const char* CONTROLLER = R"({
  "clips": [
    {"name": "idle", "length": 1.0, "loop": true,
     "events": [{"time": 0.5, "function": "AnimationEvent", "int": 16}]},
    {"name": "run", "length": 0.5},
    {"name": "catch", "length": 0.5}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "idle"},
      {"name": "Run", "clip": "run"},
      {"name": "Catch", "clip": "catch"}
    ]
  }]
})";

inline std::shared_ptr<AnimationInfo> Lengths()
{
    auto info = std::make_shared<AnimationInfo>("lengths");
    info->m_animationInfo.Add("Idle", 1.0f);
    info->m_animationInfo.Add("Run", 0.5f);
    info->m_animationInfo.Add("Catch", 0.5f);
    return info;
}

/// Fills `root` as an athlete template does: an animator on the root and on a "Head" child, and
/// the animation driver linked to the root's marker receiver. Returns the driver.
inline AthleteAnimationComponent* BuildAthlete(engine::SceneObject& root)
{
    const auto controller = engine::AnimatorController::FromJson(CONTROLLER, "athlete");
    root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    engine::SceneObject* head = engine::SceneObject::Create("Head", root.GetTransform());
    head->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    auto* anim = root.AddComponent<AthleteAnimationComponent>();
    anim->m_animationInfo = Lengths();
    root.AddComponent<AnimationEventComponent>()->m_animComp = engine::Ref<AthleteAnimationComponent>(anim);
    return anim;
}

/// Initialises the driver with the root and its head as the model's parts.
inline AthleteAnimationComponent* MakeAthlete(const std::string& name)
{
    engine::SceneObject* root = engine::SceneObject::Create(name);
    AthleteAnimationComponent* anim = BuildAthlete(*root);
    anim->Initialise(nullptr, {root, root->GetTransform()->Find("Head")->GetSceneObject()});
    return anim;
}

/// A behaviour kind that records its state changes.
class TestAthlete final : public AthleteComponentBase
{
public:
    void ChangeState(EAthleteState newState) override
    {
        m_athleteState = newState;
        m_states.push_back(newState);
    }
    void SetThrowOrigin(const engine::Vector3& origin) { m_throwOrigin = origin; }
    void SetPostThrowRun(const engine::Vector3& destination, float period)
    {
        m_initialPos = GetTransform()->Position();
        m_destination = destination;
        m_postthrowMovementPeriod = period;
        m_movementTime = 0.0f;
    }

    std::vector<EAthleteState> m_states;
};

}  // namespace athlete_testing
