/*
 * Assembles the court from its model and wires its components, as a template that can be
 * instantiated by name. Register stores Build under that name; Build lays down the model, adds the
 * components and fills their references by looking parts up by path. A part that is not found is
 * logged and left null, and the build goes on without it. CheckContent makes a trial court, tests
 * those references and the animation states the game needs, and destroys it again.
 */
#include "powerplay/court/CourtTemplate.h"

#include <initializer_list>
#include <string>

#include "powerplay/skin/FlexibleUI.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "powerplay/athletes/PlayerHandsComponent.h"
#include "powerplay/ball/BackboardPhysicsComponent.h"
#include "powerplay/ball/BallEffectsComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/ball/HoopPhysicsComponent.h"
#include "powerplay/court/CourtDrawWarmUp.h"
#include "powerplay/court/DWKGameWorld.h"

using engine::SceneObject;
using engine::Transform;

namespace {

// A name's position here becomes its effect's position in m_effectsArray: "Ring2Pointer" is at
// index 3. Keep the order, and give exactly NUM_EFFECT_TYPES names: one too many does not compile,
// and one too few leaves a null pointer that Build would append to a string.
constexpr const char* EFFECT_NAMES[DWKGameWorld::NUM_EFFECT_TYPES] = {
    "RingDunk",   "FxPlayerCatch", "FxOponentCatch", "Ring2Pointer",  "Ring3Pointer",  "Ring2PointerOpponent",
    "Ring3PointerOpponent", "CameraFlash", "BackBoardOpponent", "BackBoard", "BackboardDunk", "BackboardDunkOpponent",
};

// The path is relative to the parent, with a slash between levels, as in "Effects/RingDunk".
// Callers must expect null.
SceneObject* Part(const SceneObject& parent, std::string_view path)
{
    Transform* t = parent.GetTransform()->Find(path);
    if (!t)
        engine::Console::Error("The court has no part '" + std::string(path) + "'");
    return t ? t->GetSceneObject() : nullptr;
}

Transform* Marker(const SceneObject& parent, std::string_view path)
{
    SceneObject* part = Part(parent, path);
    return part ? part->GetTransform() : nullptr;
}

// Both hoops use the same child names, so one routine serves either. The physics component is
// added even when markers are missing; their references then stay null.
void WireHoop(SceneObject* hoop)
{
    if (!hoop)
        return;
    auto* physics = hoop->AddComponent<HoopPhysicsComponent>();
    if (SceneObject* board = Part(*hoop, "Backboard")) {
        physics->m_backboardPhysics = board->AddComponent<BackboardPhysicsComponent>();
        board->AddComponent<FlexibleBackboard>();
    }
    physics->m_backboardBottomLeft = Marker(*hoop, "BackboardBottomLeft");
    physics->m_backboardBottomRight = Marker(*hoop, "BackboardBottomRight");
    physics->m_backboardTopLeft = Marker(*hoop, "BackboardTopLeft");
    physics->m_backboardTopRight = Marker(*hoop, "BackboardTopRight");
    physics->m_rimCenter = Marker(*hoop, "RimCenter");
    physics->m_rimEdge = Marker(*hoop, "RimEdge");
}

engine::Animator* AnimatorOf(SceneObject* part) { return part ? part->GetComponent<engine::Animator>() : nullptr; }

// Only through Instantiate: the components' Awake must wait until everything is wired.
void Build(SceneObject& root)
{
    // The model has to come first, because every Part and Marker lookup below searches the objects
    // it creates.
    if (const auto model = engine::Resources::Load<engine::Template>(CourtTemplate::MODEL_NAME))
        model->Build(root);
    else
        engine::Console::Error("The court model '" + std::string(CourtTemplate::MODEL_NAME) + "' could not be loaded");

    auto* world = root.AddComponent<DWKGameWorld>();
    world->m_arena = Part(root, "Arena");
    // Copies m_arena, so it must follow the line that sets it; the warm-up ends when this object
    // becomes visible.
    root.AddComponent<CourtDrawWarmUp>()->m_arena = world->m_arena;
    // The floor's centre and sides take the player's team colours.
    if (SceneObject* arena = world->m_arena.Get())
        arena->AddComponent<FlexibleCourtCenterSides>();
    world->m_playersHoop = Part(root, "PlayersHoop");
    world->m_opponentsHoop = Part(root, "OpponentsHoop");
    world->m_ball = Part(root, "Ball");
    world->m_ballTarget = Part(root, "BallTarget");
    world->m_playerHands = Part(root, "PlayerHands");
    world->m_banners = AnimatorOf(Part(root, "Banners"));
    world->m_ringDunkEffect = Part(root, "RingDunkEffect");
    world->m_ringDunkEffectOpponent = Part(root, "RingDunkEffectOpponent");
    // A missing effect still adds an empty entry, which keeps the later ones at their own index.
    for (const char* name : EFFECT_NAMES)
        world->m_effectsArray.emplace_back(Part(root, std::string("Effects/") + name));
    // The same markers are looked up again in WireHoop, so a missing rim centre is logged twice.
    world->m_playerRimCenter = Marker(root, "PlayersHoop/RimCenter");
    world->m_opponentRimCenter = Marker(root, "OpponentsHoop/RimCenter");

    // Relies on the hoop references set above; a null hoop is skipped.
    WireHoop(world->m_playersHoop.Get());
    WireHoop(world->m_opponentsHoop.Get());
    if (SceneObject* ball = world->m_ball.Get()) {
        auto* physics = ball->AddComponent<BallPhysicsComponent>();
        physics->BallModel = Part(*ball, "BallModel");
        // Equip is given the ball's model, so BallModel has to be set before this call.
        BallEffectsComponent::Equip(*ball, physics->BallModel.Get());
    }
    if (SceneObject* handsPart = world->m_playerHands.Get()) {
        auto* hands = handsPart->AddComponent<PlayerHandsComponent>();
        hands->m_handsAnimation = AnimatorOf(handsPart);
        hands->m_ballLocator = Marker(*handsPart, "BallLocator");
        hands->m_handShadow = Part(*handsPart, "HandShadow");
    }
}

// Searches the first layer only and goes on after a miss, so that one run names every absent
// state: two missing out of three give two errors and false.
bool HasStates(const char* what, const engine::Animator* animator, std::initializer_list<const char*> states)
{
    if (!animator || !animator->RuntimeAnimatorController() || animator->RuntimeAnimatorController()->Layers().empty()) {
        engine::Console::Error(std::string("The court's ") + what + " has no animator");
        return false;
    }
    bool complete = true;
    for (const char* state : states)
        if (!animator->RuntimeAnimatorController()->Layers().front().FindState(state)) {
            engine::Console::Error(std::string("The court's ") + what + " has no state '" + state + "'");
            complete = false;
        }
    return complete;
}

}  // namespace

std::shared_ptr<engine::Template> CourtTemplate::Register()
{
    // Build does not run here but at each instantiation, so every court gets its own objects and
    // components.
    return engine::Resources::AddTemplate(std::string(TEMPLATE_NAME), [](SceneObject& root) { Build(root); });
}

bool CourtTemplate::CheckContent()
{
    // Uses the template already registered under the name, if there is one, and registers it only
    // otherwise.
    auto court = engine::Resources::Load<engine::Template>(TEMPLATE_NAME);
    if (!court)
        court = Register();
    SceneObject* root = engine::Object::Instantiate(court);
    const auto* world = root->GetComponent<DWKGameWorld>();
    bool complete = true;
    for (const auto& part : {world->m_arena, world->m_playersHoop, world->m_opponentsHoop, world->m_ball, world->m_ballTarget,
                             world->m_playerHands, world->m_ringDunkEffect, world->m_ringDunkEffectOpponent})
        complete = part && complete;
    // An effect needs an animator as well as its object. A missing animator fails the check
    // without a message of its own.
    for (const auto& effect : world->m_effectsArray)
        complete = effect && AnimatorOf(effect.Get()) && complete;
    for (const bool players : {true, false}) {
        const HoopPhysicsComponent* hoop = world->GetHoopPhysics(players);
        const char* name = players ? "players' hoop" : "opponents' hoop";
        // The order matters: the rim radius is asked for only once the hoop and both rim markers
        // are known to exist.
        if (!hoop || !hoop->m_backboardPhysics || !hoop->m_rimCenter || !hoop->m_rimEdge || hoop->GetRimRadius() <= 0.0f) {
            engine::Console::Error(std::string("The court's ") + name + " is incomplete");
            complete = false;
        }
        // HasStates stands before complete on purpose. The other way round, an earlier failure
        // would short-circuit the call and its missing states would not be logged.
        complete = HasStates(name, AnimatorOf(players ? world->GetPlayersHoop() : world->GetOpponentsHoop()),
                             {DWKGameWorld::HOOP_STATE_NONE, DWKGameWorld::HOOP_STATE_SHOTCLOCK_OFF, "shotclock_timeupSource",
                              "hoop_bounceSource", "backboard_bounceSource", "net_dunk_heavySource", "net_2_pointer01Source",
                              "net_3_pointer01Source"}) &&
                   complete;
    }
    complete = HasStates("banners", world->m_banners.Get(), {DWKGameWorld::ARENA_GOAL_STATE}) && complete;
    complete = HasStates("hands", AnimatorOf(world->m_playerHands.Get()),
                         {PlayerHandsComponent::IDLE_STATE, PlayerHandsComponent::PASS_STATE, PlayerHandsComponent::SHOT_STATE}) &&
               complete;
    // Removes the trial court before returning, so the check leaves no second court in the scene.
    engine::Object::DestroyImmediate(root);
    return complete;
}
