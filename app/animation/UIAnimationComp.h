#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimComponentAnimation.h"
#include "engine/Behaviour.h"

/// The named keyframe clips of one UI node, and the ones now playing on it. Clips are advanced by
/// the UIAnimationManager found through the singleton registry; with none live, a started clip
/// stays at its first frame's state. Returned clip pointers stay valid until the component is
/// released (Destroy, UIAnimCleaner::OnClean or destruction).
class UIAnimationComp : public engine::Behaviour
{
public:
    /// Starts the named clip from time 0 and returns it, or logs and returns null when missing.
    UIAnimComponentAnimation* PlayAnim(const std::string& animationName, bool bReverse);
    void PlayAnimByName(const std::string& animName) { PlayAnim(animName, false); }
    /// Plays AnimationName forwards; for buttons and clip events.
    void PlayAnim() { PlayAnim(AnimationName, false); }
    void PlayAninamtionDelay(const std::string& animationName, float delay, bool bReverse);

    void StopAnim(const std::string& animName);
    void StopAllAnimations();
    void StopAllAnimationsImmidiatly();
    bool IsAnimationPlaying(const std::string& animName) const;
    UIAnimComponentAnimation* FindPlayingAnimation(const std::string& animName) const;
    UIAnimComponentAnimation* GetAnimation(const std::string& animationName) const;
    /// Seeks the named clip, playing or not; 999999 shows its end pose at the next pass.
    void SetCurTime(const std::string& animName, float curTime);
    /// The clip's length; 1 when there is no such clip.
    float GetCurAnimDuration(const std::string& animName) const;

    void PlayAudioByName(const std::string& audio);
    void PlayAudioButtonPressed();

    void AddToPlayList(UIAnimComponentAnimation* anim);
    void RemoveFromPlayList(UIAnimComponentAnimation* anim, bool removeFromManager);

    /// Releases every clip: they leave the manager and the playing list, no end event fires,
    /// and afterwards PlayAnim finds nothing.
    void Destroy();

    /// Adds a clip (loader and tests); the component owns it.
    UIAnimComponentAnimation* AddAnimation(std::unique_ptr<UIAnimComponentAnimation> clip);
    const std::vector<std::shared_ptr<UIAnimComponentAnimation>>& Animations() const { return m_animations; }
    const std::vector<UIAnimComponentAnimation*>& PlayingAnimations() const { return m_animationsPlaying; }

    std::vector<std::shared_ptr<UIAnimComponentAnimation>> m_animations;
    /// The record whose name PlayAnim copies into AnimationName; none when the data sets none.
    std::shared_ptr<UIAnimComponentAnimation> m_curAnimation;
    std::string AnimationName;
    bool Reverse = false;
    float m_delay = 0.0f;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void StopAll(bool removeFromManager);
    UIAnimComponentAnimation* Start(const std::string& animationName, bool bReverse, float delay);
    std::shared_ptr<UIAnimComponentAnimation> SharedClip(const UIAnimComponentAnimation* clip) const;

    std::vector<UIAnimComponentAnimation*> m_animationsPlaying;
};
