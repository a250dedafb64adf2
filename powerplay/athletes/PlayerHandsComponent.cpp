/*
 * Keeps the hands and the visible ball together from the play set-up until the throw. The set-up
 * resets the ball model and shows or hides the hands, LateUpdate then moves hands and model to the
 * ball every frame, and the throw sets a flag that stops this and starts the pass or shot
 * animation. Initialise finds the world first, since the visible ball is reached through it.
 */
#include "powerplay/athletes/PlayerHandsComponent.h"

#include "core/singletons/SingletonsManager.h"
#include "engine/Random.h"
#include "powerplay/athletes/PlayerAthleteComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"

using engine::Quaternion;
using engine::Vector3;

void PlayerHandsComponent::Initialise()
{
    m_world = engine::Ref<DWKGameWorld>(FindSingleton<DWKGameWorld>());
    m_lighting = engine::Ref<ICourtHandsLighting>(GetComponent<ICourtHandsLighting>());
    // Read before any play moves the model into the hands; without a ball the scale stays at one.
    if (engine::SceneObject* ball = VisibleBall())
        m_ballModelScale = ball->GetTransform()->LocalScale();
    // Guards against double registration when Initialise runs again. Passing this as the owner
    // lets Destroy remove the listeners.
    if (!m_listening) {
        if (ICourtMatchController* controller = FindSingleton<ICourtMatchController>()) {
            m_controller = engine::Ref<ICourtMatchController>(controller);
            controller->AddOpportunitySetupListener(
                [this](const std::string& type, const std::string& layout, bool mirrored, int difficulty) {
                    OnOpportunitySetup(type, layout, mirrored, difficulty);
                },
                this);
            controller->AddPauseStateChangedListener([this]() { OnPauseChange(); }, this);
        }
        BallPhysicsComponent::BallThrown.Add(this, &PlayerHandsComponent::OnBallThrown);
        m_listening = true;
    }
    GetTransform()->SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
}

// OnDestroy calls this too, so a second call has to find nothing left to do. The throw event is
// static and outlives the hands, so it is left even when the controller has already gone.
void PlayerHandsComponent::Destroy()
{
    if (!m_listening)
        return;
    m_listening = false;
    if (ICourtMatchController* controller = m_controller.Get()) {
        controller->RemoveOpportunitySetupListener(this);
        controller->RemovePauseStateChangedListener(this);
    }
    m_controller = {};
    BallPhysicsComponent::BallThrown.Remove(this, &PlayerHandsComponent::OnBallThrown);
}

engine::SceneObject* PlayerHandsComponent::VisibleBall() const
{
    const DWKGameWorld* world = m_world.Get();
    const BallPhysicsComponent* ball = world ? world->GetBall() : nullptr;
    return ball ? ball->BallModel.Get() : nullptr;
}

void PlayerHandsComponent::SetHandsVisible(bool visible)
{
    m_handsShown = visible;
    GetSceneObject()->SetActive(visible);
}

void PlayerHandsComponent::OnOpportunitySetup(const std::string& opportunityType, const std::string&, bool, int)
{
    m_ballThrown = false;
    // Done before the play type is checked, so that plays without hands also start with the model
    // back on its parent at its own scale.
    if (engine::SceneObject* ball = VisibleBall()) {
        ball->GetTransform()->SetLocalPosition(Vector3::Zero());
        ball->GetTransform()->SetLocalScale(m_ballModelScale);
    }
    // Drawn once per play: the ball lies differently from play to play but does not spin in the
    // hands.
    m_ballInitialRotation = engine::Random::RotationUniform();
    if (!PlayerAthleteComponent::IsBallHandlingOpportunity(opportunityType)) {
        SetHandsVisible(false);
        return;
    }
    if (engine::SceneObject* shadow = m_handShadow.Get())
        shadow->SetActive(true);
    if (ICourtHandsLighting* lighting = m_lighting.Get())
        lighting->SetUp();
    SetHandsVisible(true);
    if (engine::Animator* animation = m_handsAnimation.Get())
        animation->Play(IDLE_STATE, 0, 0.0f);
}

void PlayerHandsComponent::LateUpdate()
{
    engine::SceneObject* ball = VisibleBall();
    const ICourtAthleteFactory* factory = m_world ? m_world->GetAthleteFactory() : nullptr;
    engine::SceneObject* player = factory ? factory->GetPlayerAthlete() : nullptr;
    // A player can only have come from the world's factory, so past this check m_world is known to
    // be set.
    if (!ball || !player || m_ballThrown)
        return;
    engine::Transform* hands = GetTransform();
    hands->SetPosition(m_world->GetBallPosition());
    // Looks against the player's forward direction. A player facing +z gives hands facing -z, the
    // same half turn that Initialise sets.
    hands->SetRotation(Quaternion::LookRotation(-player->GetTransform()->Forward(), Vector3::Up()));
    engine::Transform* visible = ball->GetTransform();
    // Read after the hands have moved, so a locator attached to them gives this frame's place. The
    // play's random rotation is applied within the locator's own.
    if (const engine::Transform* locator = m_ballLocator.Get()) {
        visible->SetPosition(locator->Position());
        visible->SetRotation(locator->Rotation() * m_ballInitialRotation);
    }
    visible->SetLocalScale(m_ballModelScale);
}

void PlayerHandsComponent::OnBallThrown(Vector3, bool isShot)
{
    m_ballThrown = true;
    if (engine::SceneObject* shadow = m_handShadow.Get())
        shadow->SetActive(false);
    if (engine::SceneObject* ball = VisibleBall())
        ball->GetTransform()->SetLocalPosition(Vector3::Zero());
    // Hidden hands play no animation, but the flag is set and the model is back on its parent by
    // now.
    if (!m_handsShown)
        return;
    if (engine::Animator* animation = m_handsAnimation.Get())
        animation->Play(isShot ? SHOT_STATE : PASS_STATE, 0, 0.0f);
}

void PlayerHandsComponent::OnPauseChange()
{
    const ICourtMatchController* controller = m_controller.Get();
    // With no controller the animation runs at normal speed.
    if (engine::Animator* animation = m_handsAnimation.Get())
        animation->SetSpeed(controller && controller->IsGamePaused() ? 0.0f : 1.0f);
}
