/*
 * Switches effects on and off through their scene objects, and clears or searches the visible
 * list. The static calls never touch that list, so showing an effect does not make IsEffectVisible
 * true.
 */
#include "powerplay/ball/EffectManager.h"

#include "engine/SceneObject.h"

void EffectManager::ShowEffect(engine::Animator* effect, const std::string& animation, bool /*loopAnim*/)
{
    if (!effect)
        return;
    effect->GetSceneObject()->SetActive(true);
    if (!animation.empty())
        effect->Play(animation, 0, 0.0f);
}

void EffectManager::HideEffect(engine::Animator* effect)
{
    if (effect)
        effect->GetSceneObject()->SetActive(false);
}

void EffectManager::HideAllEffects()
{
    while (!m_visibleEffects.empty()) {
        // An entry whose effect is gone is still popped, otherwise the loop would never end.
        if (engine::Animator* effect = m_visibleEffects.back().Get()) {
            effect->SetSpeed(0.0f);
            effect->GetSceneObject()->SetActive(false);
        }
        m_visibleEffects.pop_back();
    }
}

bool EffectManager::IsEffectVisible(const engine::Animator* effect) const
{
    for (const auto& visible : m_visibleEffects)
        if (visible.Get() == effect)
            return true;
    return false;
}
