#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationClip.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "powerplay/court/CourtLinks.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

class AnimationInfo;
class AthleteAnimationComponent;

enum class AnimationFlag : int
{
    AnimationNormal = 0,
    AnimationLoop = 1,
    // Declared for the clips' data; nothing acts on it.
    AnimationSynchronize = 2,
};

/// The event markers of the athletes' clips; a marker calls "AnimationEvent" with one of these.
enum class AnimationEventType : int
{
    SlowMotion = 1,
    AttachNow = 2,
    ReleaseNow = 4,
    RightFootstep = 8,
    LeftFootstep = 16,
    BallBounce = 32,
    IdleTrick = 64,
};

/// On each animated part of an athlete model: hears the part's clip markers ("AnimationEvent"
/// with an int) and hands them to the athlete's animation driver when it is linked to one. Parts
/// equipped later are not linked, so their markers are taken and dropped.
class AnimationEventComponent : public engine::Behaviour, public engine::IAnimationEventReceiver
{
public:
    static constexpr const char* EVENT_FUNCTION = "AnimationEvent";

    void AnimationEvent(int eventType);
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

    engine::Ref<AthleteAnimationComponent> m_animComp;
};

/// Drives every animation player of one athlete model together: plays, cross-fades, set times,
/// a queue of followers, looping, pause and resume. Its late step (after the engine has advanced
/// the animators) moves the queue on and replays loops. Main thread only.
class AthleteAnimationComponent : public engine::Behaviour
{
public:
    struct PendingAnimData
    {
        std::string Animation;
        AnimationFlag Flags = AnimationFlag::AnimationNormal;
        float SecondsLeft = 0.0f;
    };

    static constexpr const char* ENTRY_STATE = "EntryState";
    static constexpr float CROSS_FADE_TIME = 0.2f;
    static constexpr float HEADLESS_DISTANCE = 1.0f;

    /// Raised for every marker of every athlete with the driver it belongs to; the same event as
    /// CourtAthleteEvents::AnimationEventFired, which the ball listens to.
    static inline engine::Event<engine::Behaviour*, int>& AnimationEventFired = CourtAthleteEvents::AnimationEventFired;

    /// Stores the head node; the first time only, gives every part an event component when it has
    /// none and appends its animation player, when it has one. The model assembly passes its
    /// active render parts in order.
    void Initialise(engine::Transform* currentHeadLoc, const std::vector<engine::SceneObject*>& activeRenderObjects);
    bool IsInitialised() const { return m_isInitialised; }

    void PlayAnimation(const std::string& animationName, AnimationFlag flags, bool blRandomize, float crossfadeTime);
    /// As PlayAnimation, with no cross-fade: the new pose shows at once.
    void ForcePlay(const std::string& animationName, AnimationFlag flags, bool blRandomize);
    void PlayAnimation(const std::string& animationName, float time, AnimationFlag flags) { SetTime(animationName, time, flags); }
    /// Jumps to `time` seconds into the state; a state without a length starts at its beginning.
    void SetTime(const std::string& animationId, float time, AnimationFlag flags);
    void ForceSetTime(const std::string& animationId, float time, AnimationFlag flags);
    void SetTimePercentage(const std::string& animationId, float percentage, AnimationFlag flags);
    /// Starts at a random point; at the beginning for a state without a length.
    void PlayRamdomTime(const std::string& animationName, AnimationFlag flags);
    void ResetPhase() { SetTimePercentage(m_currentAnimationId, 0.0f, AnimationFlag::AnimationNormal); }

    void QueueAnimation(const std::string& animId, AnimationFlag flags);
    void ClearAnimationQueue() { m_animationsPanding.clear(); }
    /// Freezes the model in the first frame of the current animation and drops the queue.
    void StopAnimation();
    void PauseAnimation();
    void ResumeAnimation();
    void SetSpeed(float speed);

    bool IsAnimationFinished() const { return m_finishAnimation || m_currentAnimationId == ENTRY_STATE; }
    bool IsAnimationActive(const std::string& animationId) const;
    float GetAnimLength(const std::string& clipName) const;
    const std::string& CurrentAnimationId() const { return m_currentAnimationId; }
    bool IsPlayingAnimation() const { return m_bPlayingAnimation; }
    float GetLastSpeed() const { return m_lastSpeed; }
    std::size_t GetQueueLength() const { return m_animationsPanding.size(); }
    const PendingAnimData& GetCurrentAnimData() const { return m_currentAnimData; }

    void AnimationEvent(int eventType);
    /// Whether the state is one of the catch and ball-asking animations.
    static bool ValidateAnimation(const std::string& animAname);

    std::shared_ptr<AnimationInfo> m_animationInfo;
    std::vector<engine::Ref<engine::Animator>> m_animationPlayers;
    engine::Ref<engine::Transform> m_bodyHeadLocator;

protected:
    void LateUpdate() override;

private:
    void JumpTo(const std::string& state, float normalizedTime, bool zeroStep);
    /// The bookkeeping of a play or force-play once the players have been told.
    void Started(const std::string& animationName, AnimationFlag flags);

    std::string m_currentAnimationId = ENTRY_STATE;
    float m_currentAnimationLenght = 0.0f;
    bool m_bPlayingAnimation = false;
    bool m_finishAnimation = false;
    bool m_isInitialised = false;
    std::string m_lastAnimationName;
    float m_lastSpeed = 1.0f;
    engine::Ref<engine::Transform> m_currentHeadLocator;
    std::deque<PendingAnimData> m_animationsPanding;
    PendingAnimData m_currentAnimData;
};
