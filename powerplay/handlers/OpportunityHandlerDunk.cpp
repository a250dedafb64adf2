/*
 * Plays a dunk or lay-up as a chain of animations on the cut-scene athlete, each phase named from
 * the one variant picked in Activate. The end of an animation moves the play out of pre-input and
 * the input window; a swipe, or a finger still down at the end, leads to Dunk, otherwise the miss
 * plays. The result and the ball's release can come in either order, so a release that comes first
 * is kept pending and replayed by the success or failure handler. The goal and the hoop effects
 * belong to that release and happen at most once per activation.
 */
#include "powerplay/handlers/OpportunityHandlerDunk.h"

#include <algorithm>

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/math/Mathf.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteHoldingBallComponent.h"
#include "powerplay/ball/BallEffectsComponent.h"
#include "powerplay/court/CameraBase.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/plays/GameInputManager.h"

using engine::Vector3;

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;
using Trail = ICourtBallEffects::ETrailType;

constexpr int POINTS = 2;
constexpr float ANIM_CROSS_FADE = 0.2f;
constexpr const char* SPECIAL_LAYOUT = "dunk_01_004";
constexpr const char* SPECIAL_VARIANT = "atkball_dunk03";
// Its z of 11.62799 already lies below MAX_DUNK_START_Z, so replacing the capped start with it
// keeps the limit.
const Vector3 SPECIAL_LAYOUT_START{1.32492f, -1.324919f, 11.62799f};

constexpr const char* NET_DUNK = "net_dunk_heavySource";
constexpr const char* HOOP_BOUNCE = "hoop_bounceSource";

}  // namespace

std::string OpportunityHandlerDunk::AnimName(std::string_view pattern, std::string_view phase)
{
    // For example, "attacker_dunk_{0}02" with "entry" gives "attacker_dunk_entry02". Only the
    // first {0} is replaced, and a pattern without one comes back unchanged.
    std::string name(pattern);
    const std::size_t at = name.find("{0}");
    if (at != std::string::npos)
        name.replace(at, 3, phase);
    return name;
}

OpportunityHandlerDunk::OpportunityHandlerDunk() = default;

OpportunityHandlerDunk::~OpportunityHandlerDunk() { Listen(false); }

void OpportunityHandlerDunk::Listen(bool listen)
{
    // Repeated calls with the same value do nothing, so a second Activate does not add the
    // listeners twice, and the destructor may follow Deactivate.
    if (listen == m_listening)
        return;
    m_listening = listen;
    if (listen) {
        GameInputManager::SwipeInput.Add(this, &OpportunityHandlerDunk::OnSwipeInput);
        AthleteHoldingBallComponent::BallReleased.Add(this, &OpportunityHandlerDunk::OnBallReleased);
    } else {
        GameInputManager::SwipeInput.Remove(this, &OpportunityHandlerDunk::OnSwipeInput);
        AthleteHoldingBallComponent::BallReleased.Remove(this, &OpportunityHandlerDunk::OnBallReleased);
    }
}

std::string OpportunityHandlerDunk::VariantAnim(std::string_view phase) const
{
    return AnimName(ANIM_VARIANTS[static_cast<std::size_t>(m_animVariantIndex)], phase);
}

void OpportunityHandlerDunk::PlayVariantAnim(std::string_view phase)
{
    // The cross-fade blends out of whatever phase is playing. Without an animation driver nothing
    // plays, and the play still advances because the animation then counts as finished.
    if (AthleteAnimationComponent* animation = CutsceneAnimation())
        animation->PlayAnimation(VariantAnim(phase), AnimationFlag::AnimationNormal, false, ANIM_CROSS_FADE);
}

void OpportunityHandlerDunk::Activate(const std::string& currentOpportunityType, bool blendIn)
{
    OpportunityHandlerBase::Activate(currentOpportunityType, blendIn);
    FindCourt();
    // Both release flags must be cleared for each play: a handled flag left set would swallow the
    // next release, and with it the goal.
    m_releasePending = false;
    m_releaseHandled = false;
    SetInputEnabled(false);
    const engine::SceneObject* player = PlayerAthlete();
    m_dunkStartPos = player ? player->GetTransform()->Position() : Vector3::Zero();
    Listen(true);

    m_animVariantIndex = engine::Random::Range(0, static_cast<int>(ANIM_VARIANTS.size()));
    // The tutorial gets the random index by reference and may replace it.
    if (const IOpportunityTutorial* tutorial = FindSingleton<IOpportunityTutorial>())
        tutorial->GetDunkAnimIndexOverride(m_animVariantIndex);
    // The index is used unchecked to read ANIM_VARIANTS from here on, so an override outside 0 to
    // 5 is pulled to the nearest end.
    m_animVariantIndex = std::clamp(m_animVariantIndex, 0, static_cast<int>(ANIM_VARIANTS.size()) - 1);
    // This has to follow the choice of variant, which it reads, and precede the athlete's rotation
    // and the camera choice, which use the corrected start.
    CorrectDunkStartPos();
    // Variants 1 and 2 are the lay-ups; the other four contain "dunk". The flag later picks the
    // instruction text, the popup and the hoop animation.
    m_animIsDunk = ANIM_VARIANTS[static_cast<std::size_t>(m_animVariantIndex)].find("dunk") != std::string_view::npos;

    DWKGameWorld* world = World();
    const engine::SceneObject* hoop = world ? world->GetOpponentsHoop() : nullptr;
    const Vector3 hoopPosition = hoop ? hoop->GetTransform()->Position() : Vector3::Zero();
    // The athlete is placed at the hoop, not at the dunk's start. The start only gives the
    // direction, through the yaw from there toward the rim.
    engine::SceneObject* athlete = AddCutsceneAthlete(NextBallHolderId(), true, hoopPosition, VariantAnim(INTRO_ANIM_STRING), true, true);
    if (athlete) {
        const Vector3 rim = world ? world->GetOpponentsRimPosition() : Vector3::Zero();
        athlete->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, YawToward(m_dunkStartPos, rim), 0.0f));
    }

    m_cameraPosition = ChooseInitialCameraPosition(m_dunkStartPos);
    FollowWithCamera(athlete, m_cameraPosition);

    EnterFirstState(blendIn);
    // Old effects and the old trail go first, so the player's trail added last is the one that
    // remains.
    if (ICourtBallEffects* effects = BallEffects()) {
        effects->StopAllEffects();
        effects->RemoveTrail();
        effects->AddTrail(Trail::Player, false);
    }
}

void OpportunityHandlerDunk::Deactivate()
{
    // The scale was set to one when the athlete was added for the play, so it is given back as the
    // play ends.
    RestoreCutsceneAthleteScale();
    Listen(false);
    OpportunityHandlerBase::Deactivate();
}

void OpportunityHandlerDunk::CorrectDunkStartPos()
{
    // A start at z = 12.5 is pulled back to 11.75, while one at 9 stays where it is.
    m_dunkStartPos.z = std::min(m_dunkStartPos.z, MAX_DUNK_START_Z);
    const IOpportunityMatchScene* scene = GameFlowNode();
    // Both the layout and the variant must match; among the variants only index 3,
    // "atkball_dunk03_{0}Source", contains the text.
    if (scene && scene->GetCurrentOpportunityLayoutFilename() == SPECIAL_LAYOUT &&
        ANIM_VARIANTS[static_cast<std::size_t>(m_animVariantIndex)].find(SPECIAL_VARIANT) != std::string_view::npos)
        m_dunkStartPos = SPECIAL_LAYOUT_START;
}

Vector3 OpportunityHandlerDunk::ChooseInitialCameraPosition(const Vector3& dunkStartPosition) const
{
    float angle = CAMERA_ANGLES[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(CAMERA_ANGLES.size())))];
    if (dunkStartPosition.x < 0.0f)
        angle = -angle;
    // The offset turns about the vertical axis, so the camera stays 4 m from the hoop on the level
    // whatever the angle; 0.31415927 radians, for instance, is 18 degrees. The lift of 1.1 m is
    // added afterwards and does not turn with it.
    const Vector3 offset = engine::Quaternion::AngleAxis(angle * engine::Mathf::Rad2Deg, Vector3::Up()) * CAMERA_OFFSET;
    const DWKGameWorld* world = World();
    const engine::SceneObject* hoop = world ? world->GetOpponentsHoop() : nullptr;
    const Vector3 hoopPosition = hoop ? hoop->GetTransform()->Position() : Vector3::Zero();
    return hoopPosition + offset + CAMERA_LIFT;
}

void OpportunityHandlerDunk::UpdateHandler()
{
    OpportunityHandlerBase::UpdateHandler();
    // The state is tested once per update, so a play that enters the input window in the branch
    // below is not also checked for the window's end in the same frame.
    if (m_opportunityState == State::OpportunityStateInputWindow) {
        if (IsCutsceneAnimationFinished())
            HandleStateTimerExpiry();
    } else if (m_opportunityState == State::OpportunityStatePreInput) {
        if (IsCutsceneAnimationFinished()) {
            // The expiry runs before the take-off animation starts, so the state change is made
            // first. The window's play speed does not depend on this order, since it is worked out
            // from the animation's name.
            HandleStateTimerExpiry();
            PlayVariantAnim(INPUT_ANIM_STRING);
        }
    }
}

void OpportunityHandlerDunk::GenerateMinimalLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

void OpportunityHandlerDunk::GenerateRandomLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

void OpportunityHandlerDunk::ChangeState(EOpportunityState newState)
{
    // The base takes the new state first; the cases below then set the timer and speed for this
    // play on top of what it did.
    OpportunityHandlerBase::ChangeState(newState);
    IOpportunityHUD* hud = HUD();
    switch (newState) {
    case State::OpportunityStateTransition:
        if (hud)
            hud->ShowInputLetterbox(true);
        break;
    case State::OpportunityStateSetup:
        if (hud) {
            hud->ShowInputLetterbox(true);
            hud->ShowInstructionAnim(m_animIsDunk ? "[ID_OPPORTUNITY_DUNK]" : "[ID_OPPORTUNITY_LAY_UP]");
        }
        m_opportunityStateTimer = 0.0f;
        break;
    case State::OpportunityStatePreInput:
        // UpdateHandler ends this state when the entry animation is over, so the length of the
        // run-up comes from the animation.
        m_opportunityStateTimer = -1.0f;
        InvokeOpportunityStarted(m_currentOpportunityType);
        if (AudioManager* audio = FindSingleton<AudioManager>())
            audio->StartDunkPhaser();
        break;
    case State::OpportunityStateInputWindow: {
        SetInputEnabled(true);
        m_opportunityStateTimer = -1.0f;
        InvokeOpportunityInputWindowStarted(m_currentOpportunityType);
        if (hud)
            hud->ShowInputLetterbox(false);
        // Every take-off lasts as long in real time as the reference one at the base's speed.
        // A take-off without a length keeps the base's speed: a speed of 0 would never end it.
        const AthleteAnimationComponent* animation = CutsceneAnimation();
        const float length = animation ? animation->GetAnimLength(VariantAnim(INPUT_ANIM_STRING)) : 0.0f;
        // The current speed is scaled by the length over 0.6: a 0.9 s take-off plays 1.5 times as
        // fast and a 0.3 s one at half speed.
        if (IOpportunityMatchScene* scene = GameFlowNode(); scene && length > 0.0f)
            scene->SetPlaySpeed(scene->GetPlaySpeed() * (length / BASE_DUNK_INPUT_ANIM_LENGTH));
        if (auto* effects = dynamic_cast<BallEffectsComponent*>(BallEffects()))
            effects->InstanceEffect(BallEffectsComponent::EBallEffect::Swipable);
        break;
    }
    case State::OpportunityStateResolved: EnterResolvedState(m_postSuccessTransitionDelay, m_postFailTransitionDelay); break;
    case State::OpportunityStateFinished: EnterFinishedState(); break;
    default:
        break;
    }
}

void OpportunityHandlerDunk::HandleStateTimerExpiry()
{
    // Only a window that closes with no finger down plays the miss. Expiry in another state goes
    // straight to the common handling.
    if (m_opportunityState == State::OpportunityStateInputWindow) {
        // A finger still down when the window closes dunks.
        if (IsSwipeTouchActive()) {
            // Dunk resolves the play and changes the state itself, so the common expiry must not
            // run after it.
            Dunk();
            return;
        }
        PlayVariantAnim(FAIL_ANIM_STRING);
    }
    HandleCommonTimerExpiry();
}

void OpportunityHandlerDunk::Dunk()
{
    if (AthleteAnimationComponent* animation = CutsceneAnimation()) {
        // Clearing the queue first leaves the successful finish as the only animation waiting.
        animation->ClearAnimationQueue();
        animation->QueueAnimation(VariantAnim(SUCCESS_ANIM_STRING), AnimationFlag::AnimationNormal);
    }
    // The popup passes 0 because the points are not given until the ball is released.
    if (IOpportunityHUD* hud = HUD())
        hud->ShowFeedbackAnim("popup_dunk_ok", BallPosition(), 0);
    HandleOpportunitySuccess(Quality::SuccessGreat, true);
}

void OpportunityHandlerDunk::OnSwipeInput(const Vector3&, const Vector3&, const Vector3&, const engine::Quaternion&, bool)
{
    // Timing alone decides: any swipe of the take-off dunks.
    if (m_opportunityState != State::OpportunityStateInputWindow || m_opportunityResolved)
        return;
    if (ICourtBallEffects* effects = BallEffects())
        effects->AddTrail(Trail::Scrolling, false);
    Dunk();
}

void OpportunityHandlerDunk::HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool wentInGoal)
{
    // OnBallReleased reads the resolved and outcome flags, so they must be set before the pending
    // release is replayed below. Without the first it would only mark itself pending again.
    m_opportunityResolved = true;
    m_opportunityOutcomeSuccess = true;
    m_opportunityResultedInGoal = wentInGoal;
    InvokeOpportunitySuccess(m_currentOpportunityType, quality, wentInGoal);
    PlayCrowdReaction(AudioConstants::SFX_GAME_CROWD_BASKET_MAKE);
    ChangeState(State::OpportunityStateResolved);
    if (m_releasePending)
        OnBallReleased();
}

void OpportunityHandlerDunk::HandleOpportunityFailure(int opportunityParam)
{
    m_opportunityResolved = true;
    m_opportunityOutcomeSuccess = false;
    InvokeOpportunityFailure(m_currentOpportunityType, opportunityParam);
    ShowStandardFailureFeedback();
    PlayCrowdReaction(AudioConstants::SFX_GAME_CROWD_BASKET_MISS);
    ChangeState(State::OpportunityStateResolved);
    // An early release is replayed here with the outcome already marked as a failure, so it takes
    // the miss branch and scores nothing.
    if (m_releasePending)
        OnBallReleased();
}

void OpportunityHandlerDunk::OnBallReleased()
{
    // A further release in the same activation must not score again or repeat the effects.
    if (m_releaseHandled)
        return;
    // Which finish to show is known only once the play is decided.
    if (!m_opportunityResolved) {
        // Nothing is shown yet; the success or failure handler calls this method again once the
        // outcome is known.
        m_releasePending = true;
        return;
    }
    m_releasePending = false;
    // Marked before the effects and events below, so a release raised while they run is ignored.
    m_releaseHandled = true;
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->TriggerDunkPhaserKeyoff();
    DWKGameWorld* world = World();
    if (world)
        world->PlayCameraFlshes();
    // The miss branch returns before the goal is reported, so a failed dunk gets only the shake,
    // the hoop bounce and the sounds.
    if (!m_opportunityOutcomeSuccess) {
        ShakeActiveCamera(1.0f);
        if (world)
            world->PlayHoopAnim(false, HOOP_BOUNCE);
        PlaySoundAtBall(AudioConstants::SFX_GAME_COURT_RIM_HIT);
        PlayCrowdReaction(AudioConstants::SFX_GAME_CROWD_BASKET_MISS);
        return;
    }
    // The goal is credited to the card of the cut-scene athlete, with -1 as the id when that
    // athlete has no card.
    InvokeGoalScored(true, POINTS, false, true, CardInstanceIdOf(GetCutsceneAthlete()));
    if (world) {
        world->PlayGoalEffect(true, true);
        world->PlayDunkBackBoardEffect();
    }
    if (const CameraManager* cameras = Cameras())
        if (CameraBase* camera = cameras->GetActiveCameraBase())
            camera->Shake(5.0f, 0.05f, 0.05f, 7.5f, 50.0f);
    if (world)
        world->PlayArenaGoalAnim();
    PlaySoundAtBall(AudioConstants::SFX_GAME_COURT_RIM_HIT);
    PlaySoundAtBall(AudioConstants::SFX_GAME_COURT_SWISH_NET);
    PlayCrowdReaction(AudioConstants::SFX_GAME_CROWD_BASKET_MAKE);
    if (world) {
        // A lay-up gets the lighter hoop bounce and no points popup, although it scores the same
        // two points.
        if (m_animIsDunk) {
            if (IOpportunityHUD* hud = HUD())
                hud->ShowFeedbackAnim("popup_dunk", world->GetOpponentsRimPosition(), POINTS);
            world->PlayHoopAnim(false, NET_DUNK);
        } else {
            world->PlayHoopAnim(false, HOOP_BOUNCE);
        }
    }
    InvokeDunkSuccess();
    if (ICourtBallEffects* effects = BallEffects()) {
        effects->BallLines(true);
        effects->BallOutLIne(true);
    }
}
