/*
 * Plays an opponent's attempt at the player's hoop from a result that is drawn before anything is
 * seen. Activate picks the animation, rolls the result, sets up the attacker and the camera and
 * enters the first state. The states then run to pre-input, where the timer is held until the
 * attacker's ball-released event arrives. OnBallReleased turns the stored result into banners,
 * sounds, effects and, for a made attempt, the goal event, and moves on to the resolved state,
 * whose timer leads to the end of the play. The release event is static, so the subscription has
 * to be paired with Activate and Deactivate.
 */
#include "powerplay/handlers/OpportunityHandlerDunkConcede.h"

#include "app/audio/AudioConstants.h"
#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/athletes/AthleteHoldingBallComponent.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/handlers/OpportunityHandlerDunk.h"
#include "gamedata/plays/PositionsOpportunityDataResource.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Trail = ICourtBallEffects::ETrailType;

constexpr const char* NET_3_POINTER = "net_3_pointer01Source";
constexpr float MISS_SHAKE = 4.0f;

}  // namespace

OpportunityHandlerDunkConcede::OpportunityHandlerDunkConcede() = default;

// The static event holds a pointer to this handler, so a handler destroyed while still active has
// to unsubscribe first.
OpportunityHandlerDunkConcede::~OpportunityHandlerDunkConcede() { Listen(false); }

void OpportunityHandlerDunkConcede::Listen(bool listen)
{
    // Keeps Add and Remove balanced. Without it, a second Activate with no Deactivate between
    // would subscribe twice, and a later single Remove might leave one behind.
    if (listen == m_listening)
        return;
    m_listening = listen;
    if (listen)
        AthleteHoldingBallComponent::BallReleased.Add(this, &OpportunityHandlerDunkConcede::OnBallReleased);
    else
        AthleteHoldingBallComponent::BallReleased.Remove(this, &OpportunityHandlerDunkConcede::OnBallReleased);
}

float OpportunityHandlerDunkConcede::ChanceToDunk(const SceneObject* athlete) const
{
    // Each lookup depends on the one before, and a missing link is carried along as null, so the
    // single test on row covers a missing athlete, card, controller, table or position.
    const AthleteDataComponent* data = athlete ? athlete->GetComponent<AthleteDataComponent>() : nullptr;
    const CardInstance* card = data ? data->GetCardInstance() : nullptr;
    const DWKDataController* controller = FindSingleton<DWKDataController>();
    const PositionsOpportunityDataResource* positions = controller ? controller->GetPositionsOpportunityDataResource().get() : nullptr;
    const PositionsOpportunityData* row = card && positions ? positions->GetPositionOpportunityData(card->GetCardData().GetAthletePosition()) : nullptr;
    if (!row) {
        engine::Console::Warning("OpportunityHandlerDunkConcede: the attacker has no position row; the attempt misses");
        // With a chance of 0 the callers' test, roll > chance, holds for a roll above 0, which
        // makes the attempt a miss.
        return 0.0f;
    }
    return row->ChanceToDunk;
}

void OpportunityHandlerDunkConcede::Activate(const std::string& currentOpportunityType, bool blendIn)
{
    OpportunityHandlerBase::Activate(currentOpportunityType, blendIn);
    FindCourt();
    SetInputEnabled(false);
    const SceneObject* player = PlayerAthlete();
    // The attempt starts from where the player's athlete stands. The position is used below to
    // turn the attacker towards the rim.
    m_dunkStartPos = player ? player->GetTransform()->Position() : Vector3::Zero();
    Listen(true);

    DWKGameWorld* world = World();
    const SceneObject* hoop = world ? world->GetPlayersHoop() : nullptr;
    const Vector3 hoopPosition = hoop ? hoop->GetTransform()->Position() : Vector3::Zero();
    // Cleared before the first state is entered: a flag left from an earlier attempt would make
    // pre-input resolve this one with no release.
    m_releasePending = false;
    // The draws run in a fixed order: kind, variant, roll. The tests replay the same sequence from
    // a seed, so a draw added or moved here changes what each seed gives.
    m_isDunk = engine::Random::Range(0, 2) == 0;
    bool misses = false;
    SceneObject* athlete = nullptr;
    if (!m_isDunk) {
        const std::size_t shot = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(JUMP_SHOT_ANIMS.size())));
        m_attemptAnim = std::string(JUMP_SHOT_ANIMS[shot]);
        athlete = AddCutsceneAthlete(NextBallHolderId(), false, hoopPosition, m_attemptAnim, true, false);
        // The roll follows the creation of the athlete because the chance is read from that
        // athlete's card. With a chance of 0.6, a roll of 0.45 scores and one of 0.7 misses.
        const float roll = engine::Random::Range(0.0f, 1.0f);
        misses = roll > ChanceToDunk(athlete);
        // The index into JUMP_SHOT_ANIMS also sets the points: 0 is the two-point clip, 1 the
        // three-point clip. Reordering that array would change the score.
        m_pointsScored = shot == 1 ? 3 : 2;
    } else {
        // One pattern serves all three phases, with AnimName filling in the phase, so run-up,
        // take-off and finish belong together. The lay-up patterns are in this list too, so
        // m_isDunk is also true for a lay-up.
        const std::string_view pattern =
            DUNK_ANIM_VARIANTS[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(DUNK_ANIM_VARIANTS.size())))];
        using Dunk = OpportunityHandlerDunk;
        m_attemptAnim = Dunk::AnimName(pattern, Dunk::INTRO_ANIM_STRING);
        athlete = AddCutsceneAthlete(NextBallHolderId(), false, hoopPosition, m_attemptAnim, true, false);
        const float roll = engine::Random::Range(0.0f, 1.0f);
        misses = roll > ChanceToDunk(athlete);
        if (AthleteAnimationComponent* animation = CutsceneAnimation()) {
            animation->QueueAnimation(Dunk::AnimName(pattern, Dunk::INPUT_ANIM_STRING), AnimationFlag::AnimationNormal);
            animation->QueueAnimation(Dunk::AnimName(pattern, misses ? Dunk::FAIL_ANIM_STRING : Dunk::SUCCESS_ANIM_STRING),
                                      AnimationFlag::AnimationNormal);
        }
        m_pointsScored = 2;
    }
    // The outcome is fixed here; the animations only show it.
    m_opportunityOutcomeSuccess = misses;
    m_opportunityResultedInGoal = !misses;

    if (athlete) {
        // Saved before the scale is forced to one, so that Deactivate can put it back.
        m_cutsceneAthleteOriginalScale = athlete->GetTransform()->LocalScale();
        athlete->GetTransform()->SetLocalScale(Vector3::One());
        const Vector3 rim = world ? world->GetPlayersRimPosition() : Vector3::Zero();
        athlete->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, YawToward(m_dunkStartPos, rim), 0.0f));
    }
    FollowWithCamera(athlete, CAMERA_POSITION);

    // Entered only after result, points and athlete are set, since the states and the release
    // handler read them.
    EnterFirstState(blendIn);
    if (ICourtBallEffects* effects = BallEffects()) {
        effects->StopAllEffects();
        effects->AddTrail(Trail::Opposition, false);
    }
}

void OpportunityHandlerDunkConcede::Deactivate()
{
    RestoreCutsceneAthleteScale();
    Listen(false);
    OpportunityHandlerBase::Deactivate();
}

void OpportunityHandlerDunkConcede::GenerateMinimalLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

void OpportunityHandlerDunkConcede::GenerateRandomLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

// The base call comes first, so the state is already pre-input when the case below replays an
// early release; otherwise OnBallReleased would only mark it as pending again.
void OpportunityHandlerDunkConcede::ChangeState(EOpportunityState newState)
{
    OpportunityHandlerBase::ChangeState(newState);
    switch (newState) {
    case State::OpportunityStateSetup:
        m_opportunityStateTimer = 0.0f;
        if (IOpportunityHUD* hud = HUD())
            hud->ShowInputLetterbox(true);
        break;
    case State::OpportunityStatePreInput:
        m_opportunityStateTimer = -1.0f;
        InvokeOpportunityStarted(m_currentOpportunityType);
        // The replay comes after the start event, so listeners hear the start before any goal. It
        // changes the state to resolved from inside this call, so nothing may follow it here that
        // would overwrite the new timer.
        if (m_releasePending)
            OnBallReleased();
        break;
    // The opponent's play: the player's input stays as it was.
    case State::OpportunityStateResolved: StartResolvedTimer(m_postSuccessTransitionDelay, m_postFailTransitionDelay); break;
    case State::OpportunityStateFinished: EndOpportunity(); break;
    default:
        break;
    }
}

void OpportunityHandlerDunkConcede::HandleStateTimerExpiry()
{
    // The pre-input state waits for the opponent's release and no input window opens, so only
    // the transition, set-up and resolved timers run out.
    HandleCommonTimerExpiry();
}

void OpportunityHandlerDunkConcede::OnBallReleased()
{
    if (m_opportunityResolved)
        return;
    // An attacker who lets go during the blend-in is shown once the attempt has started, rather
    // than leaving the play waiting for a release that has already come.
    if (m_opportunityState != State::OpportunityStatePreInput) {
        m_releasePending = true;
        return;
    }
    m_releasePending = false;
    DWKGameWorld* world = World();
    IOpportunityHUD* hud = HUD();
    if (m_opportunityOutcomeSuccess) {
        ShakeActiveCamera(MISS_SHAKE);
        if (hud)
            hud->ShowSuccessAnim(std::string(OPPONENT_MISSES_KEY));
    } else {
        // The first argument marks the goal as the opponent's, and the attacker's card is named as
        // the scorer.
        InvokeGoalScored(false, m_pointsScored, false, true, CardInstanceIdOf(GetCutsceneAthlete()));
        PlaySound(AudioConstants::SFX_GAME_POWER_PLAY_OPPOSITION_DUNK);
        PlaySound(AudioConstants::SFX_GAME_POWER_PLAY_OPPOSITION_SCORE);
        // No retry: a conceded score is no play failure, so nothing would offer or charge one,
        // and the chain it would restart has already ended with the goal.
        const TeamManager* teams = FindSingleton<TeamManager>();
        if (hud)
            hud->ShowFailureAnim(std::string(OTHER_SCORED_KEY), false, "%s", teams ? teams->GetOpponentsTeamName() : std::string());
    }
    if (world) {
        world->PlayHoopAnim(true, NET_3_POINTER);
        if (m_isDunk)
            world->PlayGoalEffect(true, false);
        else
            world->PlayHoopEffect(DWKGameWorld::EEffectType::Ring3PointerOpponent, true, false, false);
    }
    if (m_isDunk)
        PlaySoundAtBall(AudioConstants::SFX_GAME_COURT_RIM_HIT);
    PlaySoundAtBall(AudioConstants::SFX_GAME_COURT_SWISH_NET);
    if (ICourtBallEffects* effects = BallEffects())
        effects->BallLines(true);
    // Set before the state change; from here on another release returns at the first check.
    m_opportunityResolved = true;
    ChangeState(State::OpportunityStateResolved);
}
