#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "match/CardGameManager.h"

class CardGameBallPathComponent;
class CardGameEffectManager;

/// Launches the card game's basket balls and counts those in flight; the card-game manager
/// raises OnAllBallEffectsCompleted every frame in which none is.
class CardGameHoopEffects : public engine::Behaviour
{
public:
    static constexpr int LOB_POINTS = 15;
    static constexpr float LOB_HEIGHT = 200.0f;
    static constexpr float LERP_POINT_CHANCE = 0.66f;

    /// Launches a basket from a window node (none: from the container's origin).
    void CreateShootEffect(const engine::SceneObject* startNode, int goalValue, bool isPlayer, int shooterInstanceId,
                           CardGameManager::PinballEventType eventType);
    void OnCardGameGoalScored(bool isLargeEffect);

    void AddBallCountReference(CardGameBallPathComponent* path);
    /// Nothing for a ball that is not counted, so a ball is never taken off twice.
    void RemoveBallCountReference(CardGameBallPathComponent* path);
    const std::vector<CardGameBallPathComponent*>& AllBallPaths() const { return m_allBallPaths; }
    int GetNumBallsInFlight() const { return m_ballEffectCount; }

    /// The lob's control points from the start to the backboard, the backboard excluded.
    static std::vector<engine::Vector3> LobPoints(const engine::Vector3& start, const engine::Vector3& backboard);

    engine::Event<> OnAllBallEffectsCompleted;

    // Scene settings.
    engine::Ref<engine::SceneObject> BackboardTarget;
    engine::Ref<engine::SceneObject> HoopTarget;
    engine::Ref<UIAnimationComp> m_smlGoalScoredEffect;
    engine::Ref<UIAnimationComp> m_lgeGoalScoredEffect;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    CardGameEffectManager* Effects();

    engine::Ref<CardGameManager> m_cardGameManager;
    engine::Ref<CardGameEffectManager> m_effectManager;
    int m_ballEffectCount = 0;
    std::vector<CardGameBallPathComponent*> m_allBallPaths;
};
