#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/AthleteTemplates.h"
#include "powerplay/athletes/MobileAthleteComponentBase.h"
#include "powerplay/athletes/OppositionBlockerComponent.h"
#include "powerplay/athletes/ReceiverComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/CourtTemplate.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/handlers/OpportunityLinks.h"
#include "powerplay/testing/CourtTestRig.h"

namespace moving_testing {

/// The match scene as the moving athletes ask it for the play's difficulty.
class FakePlayScene final : public engine::Behaviour, public IOpportunityMatchScene, public IOpportunityMatchFlow
{
public:
    float GetPlaySpeed() const override { return 1.0f; }
    void SetPlaySpeed(float) override {}
    void ResetPlaySpeed() override {}
    int GetRetryCost() const override { return -1; }
    IOpportunityHUD* GetHUD() override { return nullptr; }
    IOpportunityInput* GetInputManager() override { return nullptr; }
    IOpportunityMatchFlow* GetMatchManager() override { return this; }
    IOpportunityCardGame* GetCardGameManager() override { return nullptr; }
    int GetCurrentOpportunityDifficulty() const override { return m_difficulty; }

    int m_difficulty = 3;
};

/// The guided first match in its steal step.
class FakeStealStep final : public engine::Behaviour, public IAthleteTutorialOverrides
{
public:
    void GetStealAnimSwapHandsOverride(bool& swapHands) const override { swapHands = false; }
    void GetStealAnimIndexOverride(int& animIndex) const override { animIndex = 0; }
    void GetStealAthleteSpeedOverride(float& athleteSpeed) const override { athleteSpeed = 3.0f; }
};

/// A ball-holding component that records its release in a list that outlives it (it goes, as
/// the real one does, once it has let go).
class FakeBallHolding final : public AthleteComponent, public IAthleteBallHolding
{
public:
    void ReleaseBall(const engine::Vector3& releaseVelocity) override
    {
        if (m_releases)
            m_releases->push_back(releaseVelocity);
        Destroy();
    }

    std::vector<engine::Vector3>* m_releases = nullptr;
};

/// A running engine with the built-in content, the court and its ball, the real athlete factory
/// with a player athlete, and fakes of the match scene. A ball caught by an athlete is announced
/// as the play handler would. For test programs only: it reads the content from DWK_SOURCE_DIR.
class MovingAthleteRig
{
public:
    MovingAthleteRig()
    {
        engine::App::SetContentPath(std::filesystem::path(DWK_SOURCE_DIR) / "content");
        m_controller = engine::SceneObject::Create("GameFlowNode")->AddComponent<court_testing::FakeMatchController>();
        m_scene = m_controller->GetSceneObject()->AddComponent<FakePlayScene>();
        engine::SceneObject::Create("CameraManager")->AddComponent<court_testing::FakeCameraManager>();
        m_world = engine::Object::Instantiate(CourtTemplate::Register())->GetComponent<DWKGameWorld>();
        m_world->Initialise();
        m_ball = m_world->GetBall();
        // Made after the court so that the court's set-up does not build line-ups.
        m_factory = engine::SceneObject::Create("AthleteFactory")->AddComponent<AthleteFactory>();
        m_factory->Initialise();
        m_world->m_athleteFactory = engine::Ref<ICourtAthleteFactory>(m_factory);
        AthleteTemplates::Register();
        m_player = engine::SceneObject::Create("Player");
        m_factory->SetPlayerAthlete(m_player);
        BallPhysicsComponent::BallHitAthlete.Add(
            [](engine::SceneObject* athlete, engine::Vector3, bool caught) {
                if (caught)
                    OpportunityHandlerBase::AthleteCaughtBall.Raise(athlete);
            },
            this);
    }
    ~MovingAthleteRig()
    {
        BallPhysicsComponent::BallHitAthlete.RemoveAllOf(this);
        engine::App::SetContentPath({});
    }
    MovingAthleteRig(const MovingAthleteRig&) = delete;
    MovingAthleteRig& operator=(const MovingAthleteRig&) = delete;

    /// A built-in athlete on the court at `position`, turned `yaw` degrees.
    engine::SceneObject* Athlete(const std::string& name, const engine::Vector3& position, float yaw = 0.0f)
    {
        engine::SceneObject* athlete =
            engine::Object::Instantiate(engine::Resources::Load<engine::Template>(AthleteTemplates::GUARD_TEMPLATE));
        athlete->SetName(name);
        m_factory->ActivateAthlete(athlete, position, yaw, true);
        // Taken off the court before any behaviour played, it would stop in a state it lacks.
        athlete->GetComponent<AthleteAnimationComponent>()->ForcePlay("def_idle01Source", AnimationFlag::AnimationLoop, false);
        return athlete;
    }
    using Movement = AthleteComponentBase::EAthletePreThrowMovement;

    /// A receiver placed as the factory would; a standing one has its position as destination.
    ReceiverComponent* Receiver(const std::string& name, const engine::Vector3& position,
                                Movement movement = Movement::PrethrowMovementStatic,
                                const engine::Vector3& destination = engine::Vector3::Zero())
    {
        const bool stands = movement == Movement::PrethrowMovementStatic;
        return AthleteBehaviours::AddReceiver(*Athlete(name, position), movement, 1.0f, stands ? position : destination, 0.0f, 0.0f);
    }
    OppositionBlockerComponent* Blocker(const std::string& name, const engine::Vector3& position)
    {
        return AthleteBehaviours::AddOppositionBlocker(*Athlete(name, position), Movement::PrethrowMovementStatic, 1.0f, position, 0.0f,
                                                       0.0f);
    }
    void Frames(int count, float delta = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(delta);
    }
    /// The ball standing still at `position`.
    void PlaceBall(const engine::Vector3& position) { m_ball->ResetBallState(position, 0.0f); }
    void Throw(const engine::Vector3& from, const engine::Vector3& velocity, bool isShot)
    {
        PlaceBall(from);
        m_ball->Throw(velocity, isShot, false);
    }
    static const std::string& Playing(const engine::SceneObject* athlete)
    {
        return athlete->GetComponent<AthleteAnimationComponent>()->CurrentAnimationId();
    }

    engine::Engine m_engine;
    court_testing::FakeMatchController* m_controller = nullptr;
    FakePlayScene* m_scene = nullptr;
    DWKGameWorld* m_world = nullptr;
    BallPhysicsComponent* m_ball = nullptr;
    AthleteFactory* m_factory = nullptr;
    engine::SceneObject* m_player = nullptr;
};

}  // namespace moving_testing
