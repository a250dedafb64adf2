/*
 * Puts the role components on athletes and makes them available to code that knows only a role.
 * RegisterRoles hands AthleteRoles an add and a find callback for each of four roles and sets the
 * hook that gives a catcher the ball; it has to run before anyone places or looks up these roles
 * there. CheckContent is separate from play: it gathers the animation names the behaviours can ask
 * for and looks each up in the athlete controller, logging what is missing.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "powerplay/athletes/AthleteHoldingBallComponent.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/OppositionAttackerComponent.h"
#include "powerplay/athletes/OppositionBlockerComponent.h"
#include "powerplay/athletes/OppositionPasserComponent.h"
#include "powerplay/athletes/OppositionTipoffComponent.h"
#include "powerplay/athletes/ReceiverComponent.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr const char* CONTROLLER_NAME = "Athletes/athlete_controller";
// A sequence chains a few clips; a longer chain means a loop in the content.
constexpr int MAX_SEQUENCE_STEPS = 8;

// The set drops names that several lists share, so each one is looked up, and reported, once.
void Append(std::set<std::string>& names, const std::vector<std::string>& list)
{
    names.insert(list.begin(), list.end());
}

// Every name the kinds can play, read from the kinds' own lists on an object that never runs.
std::set<std::string> PlayedAnimations()
{
    using M = MobileAthleteComponentBase;
    std::set<std::string> names;
    SceneObject* probe = SceneObject::Create("AnimationProbe");
    // Inactive before the components are added, so that none of them starts to act as an athlete.
    probe->SetActive(false);
    const auto* receiver = probe->AddComponent<ReceiverComponent>();
    const auto* blocker = probe->AddComponent<OppositionBlockerComponent>();
    // Both kinds are read through the common base, since each object may hold different names in a
    // list of the same type.
    for (const M* kind : {static_cast<const M*>(receiver), static_cast<const M*>(blocker)}) {
        for (const auto* list : {&kind->IDLE_ANIMATIONS, &kind->IDLE_ONESHOT_ANIMATIONS, &kind->RUNNING_BACK_ANIMATIONS,
                                 &kind->EMOTING_POSITIVE_ANIMATIONS, &kind->EMOTING_NEGATIVE_ANIMATIONS,
                                 &kind->ANIM_ATHLETE_CATCH_BALL_STRAIGHT_ANIMS, &kind->ANIM_ATHLETE_LOOK_PAST_LEFT_HIGH_ANIMS,
                                 &kind->ANIM_ATHLETE_LOOK_PAST_RIGHT_HIGH_ANIMS})
            Append(names, *list);
    }
    Append(names, receiver->IDLE_NO_PASS_ANIMATIONS);
    Append(names, receiver->IDLE_POST_THROW_ANIMATIONS);
    // Read once more through the blocker's own type: data members are not virtual, so the loop
    // above sees the base's list even where a kind declares one of the same name.
    Append(names, blocker->IDLE_ANIMATIONS);
    Append(names, blocker->JUMP_BLOCK_ANIMATIONS);
    Append(names, blocker->PRESSING_ANIMATIONS);
    // Removed at once instead of at the end of the frame, so no lookup later in this frame can
    // find the probe. The names are copies and survive it; the two component pointers do not.
    engine::Object::DestroyImmediate(probe);
    // Names that are played singly and stand in none of the lists above. A new constant of this
    // sort must be added here, or CheckContent will not notice that the controller lacks it.
    names.insert({M::ANIM_ATHLETE_WAITING, M::ANIM_ATHLETE_POSTTHROW_RUN, M::ANIM_ATHLETE_CATCH_BALL_HIGH,
                  M::ANIM_ATHLETE_CATCH_BALL_LEFT_HIGH, M::ANIM_ATHLETE_CATCH_BALL_RIGHT_HIGH,
                  M::ANIM_ATHLETE_CATCH_BALL_LEFT_HIGH_SPECIAL, M::ANIM_ATHLETE_CATCH_BALL_RIGHT_HIGH_SPECIAL,
                  M::ANIM_ATHLETE_CATCH_BALL_LEFT_LOW, M::ANIM_ATHLETE_CATCH_BALL_RIGHT_LOW, M::ANIM_ATHLETE_LOOK_PAST_LEFT,
                  M::ANIM_ATHLETE_LOOK_PAST_RIGHT, M::ANIM_ATHLETE_LUNGE_LEFT, M::ANIM_ATHLETE_LUNGE_RIGHT,
                  ReceiverComponent::ANIM_SIDESTEP_ASKING, ReceiverComponent::ANIM_SIDESTEP, ReceiverComponent::ANIM_BACKWARDS,
                  ReceiverComponent::ANIM_FORWARDS, OppositionBlockerComponent::ANIM_SIDESTEP,
                  OppositionBlockerComponent::ANIM_BACKWARDS, OppositionBlockerComponent::ANIM_FORWARDS,
                  OppositionAttackerComponent::FAIL_ANIMATION, OppositionPasserComponent::PASSER_ANIM_PASS});
    return names;
}

// Asks the attacker's own name builder instead of repeating its rules: three speeds, two hand
// swaps, two end hands and two indices make 24 calls.
std::vector<std::string> DribbleSequences()
{
    std::vector<std::string> names;
    for (const float speed : {0.0f, OppositionAttackerComponent::DRIBBLE_SPEED_THRESHOLD_MED,
                              OppositionAttackerComponent::DRIBBLE_SPEED_THRESHOLD_HIGH})
        for (const bool swapHands : {false, true})
            for (const bool endOnRightHand : {false, true})
                for (const int index : {0, 1}) {
                    const std::string name = OppositionAttackerComponent::CreateAnimationSequence(speed, swapHands, endOnRightHand, index);
                    // Different arguments may give the same name; it is kept once, in the order of
                    // first appearance.
                    if (std::find(names.begin(), names.end(), name) == names.end())
                        names.push_back(name);
                }
    return names;
}

// Hands the verdict back so that callers can fold it into their result while the fault is logged
// here.
bool Report(bool ok, const std::string& fault)
{
    if (!ok)
        engine::Console::Error("The athletes' content: " + fault);
    return ok;
}

// Whether the state's exit-time chain reaches a state with no way out.
bool ChainEnds(const engine::AnimatorLayer& layer, const engine::AnimatorState& first)
{
    const engine::AnimatorState* state = &first;
    // Step 0 looks at the first state and step 7 at the eighth, so a chain of eight states still
    // passes. Two states that lead to each other use up the steps and fail, where an unbounded
    // walk would not return.
    for (int step = 0; step < MAX_SEQUENCE_STEPS; ++step) {
        const engine::AnimatorTransition* next = nullptr;
        // Only a transition that fires by itself at exit time counts. One with conditions is
        // passed over, so a state that has no other kind is taken as an end. If several qualify,
        // the last one is followed.
        for (const engine::AnimatorTransition& transition : state->m_transitions)
            if (transition.m_hasExitTime && transition.m_conditions.empty())
                next = &transition;
        if (!next)
            return true;
        state = layer.FindState(next->m_destination);
        // A destination that is not in this layer breaks the chain, which counts as not ending.
        if (!state)
            return false;
    }
    return false;
}

// The kinds that take their role name as well as the layout's values.
template <class Kind>
Kind* AddWithRole(SceneObject& athlete, const char* role, AthleteBehaviours::EAthletePreThrowMovement prethrowMovement,
                  float prethrowMovementSpeedScalar, const Vector3& destination, float destinationRotation, float prethrowMovementStartT)
{
    // The component belongs to the athlete's object; the returned pointer is only a view of it and
    // is not to be deleted.
    auto* kind = athlete.AddComponent<Kind>();
    kind->Initialise(role, prethrowMovement, prethrowMovementSpeedScalar, destination, destinationRotation, prethrowMovementStartT);
    return kind;
}

}  // namespace

ReceiverComponent* AthleteBehaviours::AddReceiver(SceneObject& athlete, EAthletePreThrowMovement prethrowMovement,
                                                  float prethrowMovementSpeedScalar, const Vector3& destination,
                                                  float destinationRotation, float prethrowMovementStartT)
{
    return AddWithRole<ReceiverComponent>(athlete, "receiver", prethrowMovement, prethrowMovementSpeedScalar, destination,
                                          destinationRotation, prethrowMovementStartT);
}

OppositionBlockerComponent* AthleteBehaviours::AddOppositionBlocker(SceneObject& athlete, EAthletePreThrowMovement prethrowMovement,
                                                                    float prethrowMovementSpeedScalar, const Vector3& destination,
                                                                    float destinationRotation, float prethrowMovementStartT)
{
    return AddWithRole<OppositionBlockerComponent>(athlete, "blocker", prethrowMovement, prethrowMovementSpeedScalar, destination,
                                                   destinationRotation, prethrowMovementStartT);
}

OppositionAttackerComponent* AthleteBehaviours::AddOppositionAttacker(SceneObject& athlete, EAthletePreThrowMovement prethrowMovement,
                                                                      float prethrowMovementSpeedScalar, const Vector3& destination,
                                                                      float destinationRotation, float prethrowMovementStartT)
{
    // This kind's Initialise takes no role name, so it cannot go through AddWithRole.
    auto* attacker = athlete.AddComponent<OppositionAttackerComponent>();
    attacker->Initialise(prethrowMovement, prethrowMovementSpeedScalar, destination, destinationRotation, prethrowMovementStartT);
    return attacker;
}

OppositionPasserComponent* AthleteBehaviours::AddOppositionPasser(SceneObject& athlete, EAthletePreThrowMovement prethrowMovement,
                                                                  float prethrowMovementSpeedScalar, const Vector3& destination,
                                                                  float destinationRotation, float prethrowMovementStartT)
{
    return AddWithRole<OppositionPasserComponent>(athlete, "passer", prethrowMovement, prethrowMovementSpeedScalar, destination,
                                                  destinationRotation, prethrowMovementStartT);
}

OppositionTipoffComponent* AthleteBehaviours::AddOppositionTipoff(SceneObject& athlete)
{
    // There is no placement to pass on, so the component is added without an Initialise call. Its
    // signature does not fit RegisterRole either, and RegisterRoles leaves it out.
    return athlete.AddComponent<OppositionTipoffComponent>();
}

namespace {

// Kind is deduced from the add function, which keeps the two callbacks on the same type: what the
// first one adds is what the second one finds.
template <class Kind>
void RegisterRole(EAthleteRole role,
                  Kind* (*add)(SceneObject&, AthleteBehaviours::EAthletePreThrowMovement, float, const Vector3&, float, float))
{
    AthleteRoles::Register(
        role,
        [add](SceneObject& athlete, const AthleteRolePlacement& p) -> AthleteComponentBase* {
            return add(athlete, p.m_movement, p.m_speedScalar, p.m_destination, p.m_destinationRotation, p.m_startT);
        },
        [](SceneObject& athlete) -> AthleteComponentBase* {
            // A component destroyed earlier in this frame is still attached until the frame ends.
            // Skipping it lets a role that was taken off and added again in one frame resolve to
            // the new component.
            for (Kind* kind : athlete.GetComponents<Kind>())
                if (!kind->IsDestroyed())
                    return kind;
            return nullptr;
        });
}

}  // namespace

void AthleteBehaviours::RegisterRoles()
{
    RegisterRole(EAthleteRole::Receiver, &AthleteBehaviours::AddReceiver);
    RegisterRole(EAthleteRole::Blocker, &AthleteBehaviours::AddOppositionBlocker);
    RegisterRole(EAthleteRole::Attacker, &AthleteBehaviours::AddOppositionAttacker);
    RegisterRole(EAthleteRole::Passer, &AthleteBehaviours::AddOppositionPasser);
    // A caught pass puts the ball in the catcher's hands.
    AthleteBallHolding::s_takeBall = [](SceneObject& athlete, const Vector3& ballPos, float blendTime) {
        athlete.AddComponent<AthleteHoldingBallComponent>()->Initialise(ballPos, blendTime);
    };
}

// Serves the first live receiver or blocker and stops there; an athlete with neither is left
// unchanged.
void AthleteBehaviours::InitializeRotateToFaceFlags(SceneObject& athlete, const Vector3& ballFinish)
{
    for (MobileAthleteComponentBase* mobile : athlete.GetComponents<MobileAthleteComponentBase>()) {
        // A failed pointer cast gives null, so any other mobile kind is passed over. If a receiver
        // was destroyed this frame and a blocker added, the blocker gets the call.
        const bool placed = dynamic_cast<ReceiverComponent*>(mobile) || dynamic_cast<OppositionBlockerComponent*>(mobile);
        if (placed && !mobile->IsDestroyed()) {
            mobile->InitializeRotateToFaceFlags(ballFinish);
            return;
        }
    }
}

bool AthleteBehaviours::CheckContent()
{
    const auto controller = engine::Resources::Load<engine::AnimatorController>(CONTROLLER_NAME);
    // Without a controller or a layer there is nothing to look names up in, so this fault alone
    // ends the check early; the later ones are collected.
    if (!Report(controller && !controller->Layers().empty(), std::string("no controller \"") + CONTROLLER_NAME + "\""))
        return false;
    // Just the first layer is searched; a state that exists in another layer counts as missing.
    const engine::AnimatorLayer& layer = controller->Layers().front();
    bool ok = true;
    // Report stands to the left of &&, so it still runs after an earlier failure. With ok first,
    // the loop would log one missing name and stay silent about the rest.
    for (const std::string& name : PlayedAnimations())
        ok = Report(layer.FindState(name) != nullptr, "the behaviours play \"" + name + "\", which the athlete controller lacks") && ok;
    for (const std::string& name : DribbleSequences()) {
        const engine::AnimatorState* state = layer.FindState(name);
        ok = Report(state != nullptr, "no dribble sequence \"" + name + "\" in the athlete controller") && ok;
        // A missing sequence was reported on the line above; passing it here avoids a second
        // message and keeps the null state out of ChainEnds.
        ok = Report(!state || ChainEnds(layer, *state), "the dribble sequence \"" + name + "\" does not come to an end") && ok;
    }
    return ok;
}
