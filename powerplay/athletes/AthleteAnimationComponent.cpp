/*
 * Plays named animations on all of an athlete's body parts together and queues others to follow.
 * Initialise collects the parts' animators and has to come first, since the play methods do
 * nothing without them. Each play method starts the state on every animator and records it as
 * current; LateUpdate then watches the first animator for the end and repeats a loop, takes the
 * next queued entry or goes idle. Animation events take a separate path, from the relay component
 * to the AnimationEventFired listeners.
 */
#include "powerplay/athletes/AthleteAnimationComponent.h"

#include <array>
#include <string_view>

#include "engine/Animator.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "powerplay/athletes/AnimationInfo.h"

// The event is dropped when m_animComp no longer refers to a live component.
void AnimationEventComponent::AnimationEvent(int eventType)
{
    if (AthleteAnimationComponent* anim = m_animComp.Get())
        anim->AnimationEvent(eventType);
}

// Claims only events named EVENT_FUNCTION and passes on just their integer parameter; false means
// the event was not handled here.
bool AnimationEventComponent::ReceiveAnimationEvent(const engine::AnimationEvent& event)
{
    if (event.m_functionName != EVENT_FUNCTION)
        return false;
    AnimationEvent(event.m_intParameter);
    return true;
}

void AthleteAnimationComponent::Initialise(engine::Transform* currentHeadLoc,
                                           const std::vector<engine::SceneObject*>& activeRenderObjects)
{
    // Set before the early return, so a later call can change the head locator although the
    // animators are collected only once.
    m_currentHeadLocator = engine::Ref<engine::Transform>(currentHeadLoc);
    if (m_isInitialised)
        return;
    for (engine::SceneObject* part : activeRenderObjects) {
        if (!part)
            continue;
        // At most one relay is added to a part, so a part that already has one does not forward
        // its events twice.
        if (!part->GetComponent<AnimationEventComponent>())
            part->AddComponent<AnimationEventComponent>();
        if (engine::Animator* player = part->GetComponent<engine::Animator>())
            m_animationPlayers.emplace_back(player);
    }
    m_isInitialised = true;
}

// Blends from the current pose over crossfadeTime. With blRandomize the crossfade is not used: the
// state is jumped to at a random point instead.
void AthleteAnimationComponent::PlayAnimation(const std::string& animationName, AnimationFlag flags, bool blRandomize,
                                              float crossfadeTime)
{
    if (m_animationPlayers.empty())
        return;
    if (blRandomize) {
        PlayRamdomTime(animationName, flags);
        return;
    }
    for (const engine::Ref<engine::Animator>& ref : m_animationPlayers) {
        if (engine::Animator* player = ref.Get()) {
            // Undoes the zero speed left by PauseAnimation or StopAnimation; otherwise the new
            // animation would stand still.
            player->SetSpeed(1.0f);
            // From the state's start, so a loop played again restarts rather than going on.
            player->CrossFadeInFixedTime(animationName, crossfadeTime, -1, 0.0f);
        }
    }
    Started(animationName, flags);
}

// Cuts to the state's start without a blend. The zero step in JumpTo evaluates the animators
// within this call instead of waiting for their next update.
void AthleteAnimationComponent::ForcePlay(const std::string& animationName, AnimationFlag flags, bool blRandomize)
{
    if (m_animationPlayers.empty())
        return;
    if (blRandomize) {
        PlayRamdomTime(animationName, flags);
        return;
    }
    for (const engine::Ref<engine::Animator>& ref : m_animationPlayers) {
        if (engine::Animator* player = ref.Get())
            player->SetSpeed(1.0f);
    }
    JumpTo(animationName, 0.0f, true);
    Started(animationName, flags);
}

void AthleteAnimationComponent::Started(const std::string& animationName, AnimationFlag flags)
{
    const float length = GetAnimLength(animationName);
    m_currentAnimationId = animationName;
    // animationName may refer to m_currentAnimData.Animation itself, as when LateUpdate replays
    // it. The temporary copies the text before the member is overwritten, so the reference still
    // reads the same name afterwards.
    m_currentAnimData = PendingAnimData{animationName, flags, length};
    // Matches the speed both callers have just set, so a later ResumeAnimation returns to normal
    // speed and not to an earlier SetSpeed value.
    m_lastSpeed = 1.0f;
    m_lastAnimationName = animationName;
    m_bPlayingAnimation = true;
    m_finishAnimation = false;
    m_currentAnimationLenght = length;
}

// normalizedTime is a fraction of the state, 0 being its start and 0.5 its middle. With zeroStep
// each animator is also updated by zero seconds, which applies the jump without advancing time.
void AthleteAnimationComponent::JumpTo(const std::string& state, float normalizedTime, bool zeroStep)
{
    for (const engine::Ref<engine::Animator>& ref : m_animationPlayers) {
        if (engine::Animator* player = ref.Get()) {
            player->Play(state, 0, normalizedTime);
            if (zeroStep)
                player->Update(0.0f);
        }
    }
}

void AthleteAnimationComponent::SetTime(const std::string& animationId, float time, AnimationFlag flags)
{
    if (m_animationPlayers.empty())
        return;
    const float length = GetAnimLength(animationId);
    // Turns seconds into a fraction: 0.5 s into a 2 s animation gives 0.25. A length of 0, as for
    // an unknown name, starts at the beginning and avoids a division by zero.
    SetTimePercentage(animationId, length > 0.0f ? time / length : 0.0f, flags);
}

// SetTime jumps without a zero step, so the animators are updated here for the new pose to apply
// within the call.
void AthleteAnimationComponent::ForceSetTime(const std::string& animationId, float time, AnimationFlag flags)
{
    SetTime(animationId, time, flags);
    for (const engine::Ref<engine::Animator>& ref : m_animationPlayers) {
        if (engine::Animator* player = ref.Get())
            player->Update(0.0f);
    }
}

// Takes a fraction, not a number out of 100, and does not clamp it. The animation goes on playing
// from there at normal speed.
void AthleteAnimationComponent::SetTimePercentage(const std::string& animationId, float percentage, AnimationFlag flags)
{
    if (m_animationPlayers.empty())
        return;
    const float length = GetAnimLength(animationId);
    m_currentAnimationLenght = length;
    m_lastSpeed = 1.0f;
    for (const engine::Ref<engine::Animator>& ref : m_animationPlayers) {
        if (engine::Animator* player = ref.Get())
            player->SetSpeed(1.0f);
    }
    JumpTo(animationId, percentage, false);
    m_currentAnimData = PendingAnimData{animationId, flags, length};
    m_bPlayingAnimation = true;
    m_finishAnimation = false;
}

void AthleteAnimationComponent::PlayRamdomTime(const std::string& animationName, AnimationFlag flags)
{
    const float length = GetAnimLength(animationName);
    m_currentAnimationLenght = length;
    // Picks a moment in seconds and scales it to a fraction: 1.5 s of a 2 s animation gives 0.75.
    // An unknown length starts at 0.
    SetTimePercentage(animationName, length > 0.0f ? engine::Random::Range(0.0f, length) / length : 0.0f, flags);
}

// Only stores the entry; LateUpdate starts it once nothing is playing or the current animation has
// ended.
void AthleteAnimationComponent::QueueAnimation(const std::string& animId, AnimationFlag flags)
{
    m_animationsPanding.push_back(PendingAnimData{animId, flags, GetAnimLength(animId)});
}

void AthleteAnimationComponent::StopAnimation()
{
    // Rewound before the speed drops to zero, so the athlete freezes in the state's first pose and
    // not wherever it had got to.
    JumpTo(m_currentAnimationId, 0.0f, true);
    for (const engine::Ref<engine::Animator>& ref : m_animationPlayers) {
        if (engine::Animator* player = ref.Get())
            player->SetSpeed(0.0f);
    }
    m_bPlayingAnimation = false;
    m_finishAnimation = false;
    m_lastAnimationName.clear();
    m_currentAnimData = PendingAnimData{};
    // Has to be emptied: with m_bPlayingAnimation false, the next LateUpdate would otherwise start
    // the first entry left here.
    m_animationsPanding.clear();
}

// Leaves m_lastSpeed alone so that ResumeAnimation can restore it, and keeps m_bPlayingAnimation
// set so that LateUpdate does not take the pause for idleness and start a queued entry.
void AthleteAnimationComponent::PauseAnimation()
{
    for (const engine::Ref<engine::Animator>& ref : m_animationPlayers) {
        if (engine::Animator* player = ref.Get())
            player->SetSpeed(0.0f);
    }
}

void AthleteAnimationComponent::ResumeAnimation()
{
    for (const engine::Ref<engine::Animator>& ref : m_animationPlayers) {
        if (engine::Animator* player = ref.Get())
            player->SetSpeed(m_lastSpeed);
    }
}

// Applies the speed through ResumeAnimation, so it also sets a paused animation going again. The
// value lasts until the next play or time jump resets it to 1.
void AthleteAnimationComponent::SetSpeed(float speed)
{
    m_lastSpeed = speed;
    ResumeAnimation();
}

// Asks the first animator which clip it is showing on layer 0 instead of using the recorded names,
// and compares the clip's name, not the state's.
bool AthleteAnimationComponent::IsAnimationActive(const std::string& animationId) const
{
    if (m_animationPlayers.empty() || !m_animationPlayers.front())
        return false;
    const auto clips = m_animationPlayers.front()->GetCurrentAnimatorClipInfo(0);
    return !clips.empty() && clips.front().m_clip && clips.front().m_clip->Name() == animationId;
}

// Gives 0 both without a table and for a name the table lacks; callers must check for 0 before
// dividing.
float AthleteAnimationComponent::GetAnimLength(const std::string& clipName) const
{
    return m_animationInfo ? m_animationInfo->GetAnimationlength(clipName) : 0.0f;
}

void AthleteAnimationComponent::AnimationEvent(int eventType)
{
    AnimationEventFired.Raise(this, eventType);
}

// An exact, case-sensitive match. The list holds both "receivepass" and "recievepass" spellings,
// so an entry must be kept letter for letter.
bool AthleteAnimationComponent::ValidateAnimation(const std::string& animAname)
{
    static constexpr std::array<std::string_view, 13> NAMES = {
        "attacker_receivepass03Source", "attacker_recievepass_lt01Source", "attacker_recievepass_lt03Source",
        "attacker_receivepass01Source", "attacker_recievepass_rt01Source", "attacker_recievepass_rt02Source",
        "attacker_recievepass_rt03Source", "attacker_receivepass02Source", "def_idle_ballask01Source",
        "def_idle_waveballaskSource", "receiver_calling01Source", "def_idle_ltballask03Source",
        "def_idle_rtballask03Source"};
    for (const std::string_view name : NAMES) {
        if (name == animAname)
            return true;
    }
    return false;
}

void AthleteAnimationComponent::LateUpdate()
{
    // Checked before the test for animators, so it also works for an athlete without any. It needs
    // both locators alive and logs again on every call while they are too far apart.
    if (engine::Transform* head = m_currentHeadLocator.Get()) {
        if (engine::Transform* body = m_bodyHeadLocator.Get()) {
            const float distance = engine::Vector3::Distance(head->Position(), body->Position());
            if (distance > HEADLESS_DISTANCE)
                engine::Console::Error("HeadLess player Detected :" + GetSceneObject()->Name() + " dist: " + std::to_string(distance),
                                       this);
        }
    }
    if (m_animationPlayers.empty())
        return;

    // Idle: starts the oldest queued entry if there is one. Either way the call ends here, so a
    // new animation is first checked for its end on the next call.
    if (!m_bPlayingAnimation) {
        if (!m_animationsPanding.empty()) {
            m_currentAnimData = m_animationsPanding.front();
            m_animationsPanding.pop_front();
            PlayAnimation(m_currentAnimData.Animation, AnimationFlag::AnimationNormal, false, CROSS_FADE_TIME);
        }
        return;
    }

    // The first animator stands for all of them, since the play methods start every part together.
    engine::Animator* first = m_animationPlayers.front().Get();
    if (!first)
        return;
    // 1.0 marks the end of one pass, so 0.4 means 40 percent played and nothing to do yet.
    if (first->GetCurrentAnimatorStateInfo(0).m_normalizedTime < 1.0f) {
        m_finishAnimation = false;
        return;
    }
    // Past the end is not enough while a crossfade is still running; the end counts only once the
    // transition is over.
    m_finishAnimation = !first->IsInTransition(0);
    if (!m_finishAnimation)
        return;
    // A loop is restarted from here after each pass, but only while nothing is queued.
    if (m_animationsPanding.empty() && m_currentAnimData.Flags == AnimationFlag::AnimationLoop) {
        PlayAnimation(m_currentAnimData.Animation, AnimationFlag::AnimationLoop, false, CROSS_FADE_TIME);
        return;
    }

    // A single animation with no successor: the component goes idle, and a later QueueAnimation is
    // picked up by the idle branch above.
    if (m_animationsPanding.empty()) {
        m_lastAnimationName.clear();
        m_bPlayingAnimation = false;
        return;
    }
    // A loop is not replaced at once. With a loop current and a pass queued, the loop is played
    // once more as AnimationNormal and the queue stays untouched; when that run ends, the flag is
    // no longer AnimationLoop and the pass is taken.
    if (m_currentAnimData.Flags != AnimationFlag::AnimationLoop) {
        m_currentAnimData = m_animationsPanding.front();
        m_animationsPanding.pop_front();
    }
    PlayAnimation(m_currentAnimData.Animation, AnimationFlag::AnimationNormal, false, CROSS_FADE_TIME);
}
