#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/animation/UIAnimSequence.h"
#include "app/animation/UIAnimationComp.h"
#include "engine/Ref.h"

/// The match's timed steps on the UI sequence manager. A match built without presentation has
/// no animation targets: a step that would play or wait for an absent animation is left out, so
/// the steps after it follow at once, while delays keep their game time.
class MatchSequence
{
public:
    /// A new sequence of the manager; none (logged) while no sequence manager is live.
    static std::shared_ptr<UIAnimSequence> Create(const std::string& name);
    /// Adds an animation step when the target is present: `duration` 0 waits for the clip's
    /// end, −1 goes on at once.
    static void AddAnimation(UIAnimSequence& sequence, const engine::Ref<UIAnimationComp>& target,
                             const std::string& animation, float duration);
    /// Plays a clip now when the target is present.
    static void Play(const engine::Ref<UIAnimationComp>& target, const std::string& animation);
    static void Stop(const engine::Ref<UIAnimationComp>& target, const std::string& animation);
    /// Plays a sound event when the match has presentation and an audio manager is live.
    static void PlaySound(std::string_view path);
    /// Adds a sound step when the match has presentation.
    static void AddSound(UIAnimSequence& sequence, std::string_view path);
    /// Set by the scene builder; a match without presentation plays no sounds.
    static void SetPresentation(bool presentation) { s_presentation = presentation; }
    static bool IsPresentation() { return s_presentation; }

private:
    static inline bool s_presentation = true;
};
