#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimComponentAnimation.h"
#include "engine/Behaviour.h"

class UIAnimationComp;

/// Advances every playing keyframe clip once a frame, in the late pass after all updates, so a
/// clip started during a frame is first evaluated in that frame. Clips are held weakly: one whose
/// component was released is dropped at the next pass.
class UIAnimationManager : public engine::Behaviour
{
public:
    /// After ordinary components' late updates too, so a clip started in one of them is still
    /// evaluated in that frame; ahead of the canvases' layout pass.
    static constexpr int EXECUTION_ORDER = 20000;

    /// True when the clip was not listed and is now.
    bool AddAnimation(const std::shared_ptr<UIAnimComponentAnimation>& anim);
    void RemoveAniamtion(const UIAnimComponentAnimation* anim);
    bool Contains(const UIAnimComponentAnimation* anim) const;
    std::size_t Count() const { return m_playingAnimations.size(); }

    /// From the last entry: the component playing a clip `name` on an object named `ParentName`.
    UIAnimationComp* IsAnimationPlaying(const std::string& name, const std::string& ParentName) const;
    UIAnimComponentAnimation* GetAnimComponent(const std::string& name, const std::string& ParentName) const;
    /// Stops every listed clip of that name through its component.
    void CancelDarkAnims(const std::string& name);
    void PauseAllAnimations(bool bPause);
    /// Stops and unlists every clip, last first; end events fire where enabled.
    void StopAllAnimations();
    void EnableTimeUnScale(bool bVal) { m_useUnscaleTime = bVal; }
    void DebugActiveAnimations() const;

    /// One pass with `dt` (the late pass uses the frame's scaled or unscaled delta).
    void UpdateAnimations(float dt);

    bool m_useUnscaleTime = false;

protected:
    void LateUpdate() override;

private:
    std::vector<std::weak_ptr<UIAnimComponentAnimation>> m_playingAnimations;
};

/// The manager through the singleton registry; null while none is live. Valid for this frame.
UIAnimationManager* FindUIAnimationManager();
