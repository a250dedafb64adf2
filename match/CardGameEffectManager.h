#pragma once

#include <string>

#include "app/animation/UIAnimationComp.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

/// The effect animations of the card-game window; an absent effect is skipped.
class CardGameEffectManager : public engine::Behaviour
{
public:
    /// Enables the effect and plays the animation on it.
    static void ShowEffect(const engine::Ref<UIAnimationComp>& effect, const std::string& animation)
    {
        if (UIAnimationComp* live = effect.Get()) {
            live->GetSceneObject()->SetActive(true);
            live->PlayAnim(animation, false);
        }
    }

    void PauseAllEffects(bool pause) { m_paused = pause; }
    bool AreEffectsPaused() const { return m_paused; }

    engine::Ref<UIAnimationComp> BackboardUI;
    engine::Ref<UIAnimationComp> ClashSuccessEffect;
    engine::Ref<UIAnimationComp> ClashFailEffect;
    engine::Ref<UIAnimationComp> CardSelectedEffect;

private:
    bool m_paused = false;
};
