/*
 * Creates the balls for the hoop effects and hides the window's one-off effects. A new ball is
 * parented to the container, or to this object without one, and placed before it is handed back,
 * still inactive, to the caller who launches it.
 */
#include "match/CardGameEffectManager.h"

#include "engine/Object.h"

engine::SceneObject* CardGameEffectManager::CreateBall(bool isPlayerBall, const engine::SceneObject* node)
{
    engine::SceneObject* container = BallsContainer.Get();
    engine::Transform* parent = container ? container->GetTransform() : GetSceneObject()->GetTransform();
    const std::shared_ptr<const engine::Template>& ballTemplate = isPlayerBall ? PlayerBallTemplate : OpponentBallTemplate;
    engine::SceneObject* ball = ballTemplate ? engine::Object::Instantiate(ballTemplate, parent)
                                             : engine::SceneObject::Create("CardGameBall", parent);
    if (!ball)
        return nullptr;
    ball->SetActive(false);
    if (node) {
        const engine::Vector3 at = node->GetTransform()->Position();
        // The depth comes from the parent, so a node at another depth cannot pull the ball out of
        // the balls' layer.
        ball->GetTransform()->SetPosition({at.x, at.y, parent->Position().z});
    }
    return ball;
}

void CardGameEffectManager::HideAllEffects()
{
    // The looping ice and fire effects and the backboard are not in this list and stay as they
    // are.
    for (const engine::Ref<UIAnimationComp>* effect : {&CardSelectedEffect, &ClashSuccessEffect, &ClashFailEffect, &IceBurstEffect,
                                                       &FireBurstEffect, &PlayerDebuffEffect, &OpponentDebuffEffect})
        HideEffect(*effect);
}

void CardGameEffectManager::PauseAllEffects(bool pause) { m_paused = pause; }
