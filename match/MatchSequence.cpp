/*
 * Builds and plays the animation and sound steps of a match, and lets a match run on when its
 * targets, its audio or its presentation are absent.
 */
#include "match/MatchSequence.h"

#include "app/animation/UIAnimSequenceManager.h"
#include "app/audio/AudioManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"

// Returns null after logging an error when there is no manager, so callers must check the result
// before adding steps.
std::shared_ptr<UIAnimSequence> MatchSequence::Create(const std::string& name)
{
    if (UIAnimSequenceManager* manager = FindUIAnimSequenceManager())
        return manager->CreateSequence(false, name);
    engine::Console::Error("No UI sequence manager: the match step \"" + name + "\" cannot run");
    return nullptr;
}

void MatchSequence::AddAnimation(UIAnimSequence& sequence, const engine::Ref<UIAnimationComp>& target,
                                 const std::string& animation, float duration)
{
    // A dead target adds no event, so its duration takes up no time in the sequence.
    if (UIAnimationComp* live = target.Get())
        sequence.AddAnimationEvent(live, animation, false, duration, -1.0f);
}

void MatchSequence::Play(const engine::Ref<UIAnimationComp>& target, const std::string& animation)
{
    if (UIAnimationComp* live = target.Get())
        live->PlayAnim(animation, false);
}

void MatchSequence::Stop(const engine::Ref<UIAnimationComp>& target, const std::string& animation)
{
    if (UIAnimationComp* live = target.Get())
        live->StopAnim(animation);
}

void MatchSequence::PlaySound(std::string_view path)
{
    // Without presentation the audio manager is not even looked up.
    if (!s_presentation)
        return;
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEvent(path);
}

void MatchSequence::AddSound(UIAnimSequence& sequence, std::string_view path)
{
    // The path is copied into a string, so the event does not depend on the caller's view.
    if (s_presentation)
        sequence.AddSoundEvent(std::string(path));
}
