/*
 * Keeps a list of weakly held playing clips and steps it once per late update. Adding a clip
 * switches the late update on, and a pass that finds the list empty switches it off. Clips run
 * listeners while they are updated or stopped, and those may add or remove entries, so the loops
 * that call them work from the back and recheck the list instead of keeping iterators.
 */
#include "app/animation/UIAnimationManager.h"

#include <algorithm>

#include "app/animation/UIAnimationComp.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

UIAnimationManager* FindUIAnimationManager()
{
    return SingletonsManager::p_instance()->GetSingleton<UIAnimationManager>().Get();
}

bool UIAnimationManager::AddAnimation(const std::shared_ptr<UIAnimComponentAnimation>& anim)
{
    // A clip listed twice would advance twice per frame.
    if (!anim || Contains(anim.get()))
        return false;
    m_playingAnimations.push_back(anim);
    // LateUpdate switches itself off on an empty list, so without this call a clip added later
    // would never be stepped.
    SetNeedsLateUpdate(true);
    return true;
}

void UIAnimationManager::RemoveAniamtion(const UIAnimComponentAnimation* anim)
{
    const auto it = std::find_if(m_playingAnimations.begin(), m_playingAnimations.end(),
                                 [anim](const auto& entry) { return entry.lock().get() == anim; });
    if (it != m_playingAnimations.end())
        m_playingAnimations.erase(it);
}

bool UIAnimationManager::Contains(const UIAnimComponentAnimation* anim) const
{
    return std::any_of(m_playingAnimations.begin(), m_playingAnimations.end(),
                       [anim](const auto& entry) { return entry.lock().get() == anim; });
}

UIAnimComponentAnimation* UIAnimationManager::GetAnimComponent(const std::string& name, const std::string& ParentName) const
{
    // Going from the back makes the most recently added match win. The pointer returned does not
    // keep the clip alive.
    for (auto it = m_playingAnimations.rbegin(); it != m_playingAnimations.rend(); ++it) {
        const std::shared_ptr<UIAnimComponentAnimation> clip = it->lock();
        if (!clip || clip->AnimationName != name)
            continue;
        const UIAnimationComp* parent = clip->Parent.Get();
        if (parent && parent->GetSceneObject() && parent->GetSceneObject()->Name() == ParentName)
            return clip.get();
    }
    return nullptr;
}

UIAnimationComp* UIAnimationManager::IsAnimationPlaying(const std::string& name, const std::string& ParentName) const
{
    const UIAnimComponentAnimation* clip = GetAnimComponent(name, ParentName);
    return clip ? clip->Parent.Get() : nullptr;
}

void UIAnimationManager::CancelDarkAnims(const std::string& name)
{
    for (std::size_t i = m_playingAnimations.size(); i-- > 0;) {
        // Stopping a clip can remove several entries. If 5 entries shrink to 2 while i is 4,
        // positions 3 and 2 are skipped and the walk resumes at 1.
        if (i >= m_playingAnimations.size())
            continue;
        const std::shared_ptr<UIAnimComponentAnimation> clip = m_playingAnimations[i].lock();
        if (clip && clip->AnimationName == name)
            if (UIAnimationComp* parent = clip->Parent.Get())
                parent->StopAnim(name);
    }
}

void UIAnimationManager::PauseAllAnimations(bool bPause)
{
    // Only clips listed now are affected; one added later starts unpaused by this call. The range
    // loop relies on Pause leaving the list alone.
    for (const auto& entry : m_playingAnimations)
        if (const auto clip = entry.lock())
            clip->Pause(bPause);
}

void UIAnimationManager::StopAllAnimations()
{
    while (!m_playingAnimations.empty()) {
        const std::shared_ptr<UIAnimComponentAnimation> clip = m_playingAnimations.back().lock();
        // Unlisting before the stop guarantees progress and means listeners see the clip as
        // already gone. A clip that a listener adds lands at the back and is stopped in turn.
        m_playingAnimations.pop_back();
        if (clip)
            clip->StopAnim(false);
    }
}

void UIAnimationManager::DebugActiveAnimations() const
{
    engine::Console::Info("error pause: debuging active anims");
    for (auto it = m_playingAnimations.rbegin(); it != m_playingAnimations.rend(); ++it)
        if (const auto clip = it->lock())
            engine::Console::Info(clip->AnimationName);
}

void UIAnimationManager::UpdateAnimations(float dt)
{
    // Walking backwards lets the current entry be erased without shifting those still to visit. An
    // entry appended behind the current position waits for the next pass.
    for (std::size_t i = m_playingAnimations.size(); i-- > 0;) {
        if (i >= m_playingAnimations.size())
            return;  // listeners shrank the list below this position
        // Held for the update: a listener may release the clip's component meanwhile.
        const std::shared_ptr<UIAnimComponentAnimation> clip = m_playingAnimations[i].lock();
        if (!clip) {
            m_playingAnimations.erase(m_playingAnimations.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const bool drop = clip->UpdateAnimation(dt);
        if (i >= m_playingAnimations.size())
            return;
        // Removal goes by clip rather than by index, because listeners may have moved entries
        // during the update.
        if (drop)
            RemoveAniamtion(clip.get());
    }
}

void UIAnimationManager::LateUpdate()
{
    // With nothing playing the pass has nothing to step; the next animation added puts it back.
    if (m_playingAnimations.empty()) {
        SetNeedsLateUpdate(false);
        return;
    }
    // An expired entry still counts as playing above, so it gets this pass, which erases it.
    UpdateAnimations(m_useUnscaleTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
}
