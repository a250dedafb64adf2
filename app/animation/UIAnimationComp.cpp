/*
 * Owns a node's clips and starts, finds, stops and releases them by name. Starting a clip puts it
 * on the component's playing list and hands a shared reference to the animation manager, if there
 * is one, before the clip itself begins to play. The playing list holds raw pointers into
 * m_animations, so a clip must leave that list before the component lets go of it. Looking up a
 * manager that is not there is tolerated throughout.
 */
#include "app/animation/UIAnimationComp.h"

#include <algorithm>

#include "app/animation/UIAnimationManager.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"

UIAnimComponentAnimation* UIAnimationComp::PlayAnim(const std::string& animationName, bool bReverse)
{
    return Start(animationName, bReverse, 0.0f);
}

void UIAnimationComp::PlayAninamtionDelay(const std::string& animationName, float delay, bool bReverse)
{
    m_delay = delay;
    Start(animationName, bReverse, delay);
}

UIAnimComponentAnimation* UIAnimationComp::Start(const std::string& animationName, bool bReverse, float delay)
{
    Reverse = bReverse;
    // Held as a shared pointer so that the manager can share ownership, and so that the clip
    // outlives this call even if m_animations is emptied during it.
    std::shared_ptr<UIAnimComponentAnimation> clip = SharedClip(GetAnimation(animationName));
    if (!clip) {
        const engine::SceneObject* object = GetSceneObject();
        engine::Console::Error("Animation not found: " + animationName + "parent: " + (object ? object->Name() : std::string()));
        return nullptr;
    }
    clip->Reverse = bReverse;
    AddToPlayList(clip.get());
    if (m_curAnimation)
        AnimationName = m_curAnimation->AnimationName;
    clip->Parent = this;
    if (UIAnimationManager* manager = FindUIAnimationManager())
        manager->AddAnimation(clip);
    // Comes last, so anything that runs inside it already finds the clip with its parent set and
    // on the playing list.
    clip->PlayAnim(delay);
    return clip.get();
}

// Searches the playing list only, so a clip that exists but is not playing is left alone.
void UIAnimationComp::StopAnim(const std::string& animName)
{
    if (UIAnimComponentAnimation* clip = FindPlayingAnimation(animName))
        clip->StopAnim(false);
}

void UIAnimationComp::StopAllAnimations()
{
    StopAll(false);
}

void UIAnimationComp::StopAllAnimationsImmidiatly()
{
    StopAll(true);
}

void UIAnimationComp::StopAll(bool removeFromManager)
{
    // Each stop takes the clip off the playing list; a listener may change the list meanwhile.
    while (!m_animationsPlaying.empty()) {
        UIAnimComponentAnimation* clip = m_animationsPlaying.back();
        const std::size_t before = m_animationsPlaying.size();
        clip->StopAnim(removeFromManager);
        // Guards against looping for ever when a stop leaves the same clip at the back. The size
        // test also protects back(): the list had at least one entry before the stop, so a size
        // not below that cannot be empty.
        if (m_animationsPlaying.size() >= before && m_animationsPlaying.back() == clip)
            m_animationsPlaying.pop_back();
    }
}

bool UIAnimationComp::IsAnimationPlaying(const std::string& animName) const
{
    return FindPlayingAnimation(animName) != nullptr;
}

UIAnimComponentAnimation* UIAnimationComp::FindPlayingAnimation(const std::string& animName) const
{
    for (UIAnimComponentAnimation* clip : m_animationsPlaying)
        if (clip->AnimationName == animName)
            return clip;
    return nullptr;
}

UIAnimComponentAnimation* UIAnimationComp::GetAnimation(const std::string& animationName) const
{
    for (const auto& clip : m_animations)
        if (clip && clip->AnimationName == animationName)
            return clip.get();
    return nullptr;
}

void UIAnimationComp::SetCurTime(const std::string& animName, float curTime)
{
    if (UIAnimComponentAnimation* clip = GetAnimation(animName))
        clip->CurAnimTime = curTime;
}

// Also gives 1 for a clip that has no container to read the end from.
float UIAnimationComp::GetCurAnimDuration(const std::string& animName) const
{
    const UIAnimComponentAnimation* clip = GetAnimation(animName);
    return clip && clip->m_animContainer ? clip->m_animContainer->End : 1.0f;
}

void UIAnimationComp::PlayAudioByName(const std::string& audio)
{
    if (AudioManager* sound = SingletonsManager::p_instance()->GetSingleton<AudioManager>().Get())
        sound->PlaySoundEvent(audio);
}

void UIAnimationComp::PlayAudioButtonPressed()
{
    PlayAudioByName(std::string(AudioConstants::SFX_MENU_BUTTON_PRESS));
}

void UIAnimationComp::AddToPlayList(UIAnimComponentAnimation* anim)
{
    // A clip started again while still playing keeps its single entry, so StopAll does not meet it
    // twice.
    if (anim && std::find(m_animationsPlaying.begin(), m_animationsPlaying.end(), anim) == m_animationsPlaying.end())
        m_animationsPlaying.push_back(anim);
}

void UIAnimationComp::RemoveFromPlayList(UIAnimComponentAnimation* anim, bool removeFromManager)
{
    std::erase(m_animationsPlaying, anim);
    if (removeFromManager)
        if (UIAnimationManager* manager = FindUIAnimationManager())
            manager->RemoveAniamtion(anim);
}

void UIAnimationComp::Destroy()
{
    // The clips are taken out of the manager directly, without StopAnim, so no stop logic runs.
    // This must precede clearing m_animations, since the playing list's pointers may not outlive
    // the clips. A second call finds both lists empty and does nothing.
    UIAnimationManager* manager = FindUIAnimationManager();
    for (auto it = m_animationsPlaying.rbegin(); it != m_animationsPlaying.rend(); ++it)
        if (manager)
            manager->RemoveAniamtion(*it);
    m_animationsPlaying.clear();
    m_curAnimation.reset();
    // Emptied, not only let go: a clip still held elsewhere then animates nothing.
    for (const auto& clip : m_animations) {
        if (!clip)
            continue;
        clip->m_AnimationTargets.clear();
        clip->m_animContainer.reset();
    }
    // A clip the manager is updating right now stays alive through the manager's own hold.
    m_animations.clear();
}

// Takes ownership and returns a plain pointer that stays valid as more clips are added, because
// the vector moves only its shared pointers and not the clips. A null clip is ignored. Targets get
// the node's name here if there is a node.
UIAnimComponentAnimation* UIAnimationComp::AddAnimation(std::unique_ptr<UIAnimComponentAnimation> clip)
{
    if (!clip)
        return nullptr;
    for (auto& target : clip->m_AnimationTargets)
        if (target && GetSceneObject())
            target->ParentName = GetSceneObject()->Name();
    m_animations.push_back(std::shared_ptr<UIAnimComponentAnimation>(std::move(clip)));
    return m_animations.back().get();
}

// Writes the node's current name into every target again, which covers clips added before the node
// was available and a node renamed since.
void UIAnimationComp::OnEnable()
{
    const engine::SceneObject* object = GetSceneObject();
    if (!object)
        return;
    for (const auto& clip : m_animations)
        if (clip)
            for (auto& target : clip->m_AnimationTargets)
                if (target)
                    target->ParentName = object->Name();
}

void UIAnimationComp::OnDestroy()
{
    Destroy();
}

// Finds the owning pointer for a raw one from GetAnimation; an unknown name arrives here as null
// and gives null back.
std::shared_ptr<UIAnimComponentAnimation> UIAnimationComp::SharedClip(const UIAnimComponentAnimation* clip) const
{
    for (const auto& owned : m_animations)
        if (owned.get() == clip && clip)
            return owned;
    return nullptr;
}
