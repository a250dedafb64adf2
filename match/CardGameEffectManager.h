#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "powerplay/ball/EffectManager.h"

/// The effect animations of the card-game window and its two ball templates; an absent effect
/// is skipped.
class CardGameEffectManager : public EffectManager
{
public:
    static constexpr int NUM_STREAK_EFFECTS = 5;

    /// Enables the effect and plays the animation on it.
    static void ShowEffect(const engine::Ref<UIAnimationComp>& effect, const std::string& animation)
    {
        if (UIAnimationComp* live = effect.Get()) {
            live->GetSceneObject()->SetActive(true);
            live->PlayAnim(animation, false);
        }
    }
    static void HideEffect(const engine::Ref<UIAnimationComp>& effect)
    {
        if (UIAnimationComp* live = effect.Get())
            live->GetSceneObject()->SetActive(false);
    }

    /// A new hidden ball under BallsContainer (or the manager's object without one), from the
    /// side's template; without a template it is a bare object, a ball that flies unseen. At
    /// `node`'s world x and y, with the container's z, when a node is given.
    engine::SceneObject* CreateBall(bool isPlayerBall, const engine::SceneObject* node);
    /// Hides the duel, streak-burst and debuff effects.
    void HideAllEffects() override;
    /// Holds (or frees) every effect's animation where it stands.
    void PauseAllEffects(bool pause);
    bool AreEffectsPaused() const { return m_paused; }

    std::shared_ptr<const engine::Template> PlayerBallTemplate;
    std::shared_ptr<const engine::Template> OpponentBallTemplate;
    engine::Ref<engine::SceneObject> BallsContainer;
    engine::Ref<UIAnimationComp> BackboardUI;
    std::vector<engine::Ref<UIAnimationComp>> IceEffects = std::vector<engine::Ref<UIAnimationComp>>(NUM_STREAK_EFFECTS);
    std::vector<engine::Ref<UIAnimationComp>> FireEffects = std::vector<engine::Ref<UIAnimationComp>>(NUM_STREAK_EFFECTS);
    engine::Ref<UIAnimationComp> PlayerDebuffEffect;
    engine::Ref<UIAnimationComp> OpponentDebuffEffect;
    engine::Ref<UIAnimationComp> CardSelectedEffect;
    engine::Ref<UIAnimationComp> ClashSuccessEffect;
    engine::Ref<UIAnimationComp> ClashFailEffect;
    engine::Ref<UIAnimationComp> IceBurstEffect;
    engine::Ref<UIAnimationComp> FireBurstEffect;

private:
    bool m_paused = false;
};
