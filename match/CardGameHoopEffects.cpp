/*
 * Launches the card game's balls and tracks those still in flight. A shot gets a ball object whose
 * path component is told the shot's value, side, shooter and spin, gets a route when the match is
 * presented, and is then registered here. The list and the count change together as paths are
 * added and removed, and the card-game manager reads that count to know when waiting events may
 * start. On destruction the registered paths lose their reference back to this behaviour.
 */
#include "match/CardGameHoopEffects.h"

#include <algorithm>
#include <cmath>

#include "app/audio/AudioConstants.h"
#include "engine/Random.h"
#include "engine/math/Mathf.h"
#include "match/CardGameBallPathComponent.h"
#include "match/CardGameEffectManager.h"
#include "match/MatchSequence.h"
#include "match/UICardGameWindow.h"

namespace {

constexpr float SPIN_RANGE = 20.0f;
// Subtracted from a draw of 0 to 20, this gives a spin of -5 to 15, so about a quarter of the
// balls turn the other way. Rad2Deg then makes that roughly -286 to 859.
constexpr float SPIN_OFFSET = 5.0f;

// A target that is unset or already gone gives the zero vector, so callers need no check of their
// own.
engine::Vector3 WorldPosition(const engine::Ref<engine::SceneObject>& object)
{
    const engine::SceneObject* live = object.Get();
    return live ? live->GetTransform()->Position() : engine::Vector3{};
}

}  // namespace

void CardGameHoopEffects::Start()
{
    m_ballEffectCount = 0;
    m_effectManager = GetSceneObject()->GetComponent<CardGameEffectManager>();
    m_cardGameManager = GetSceneObject()->GetComponent<CardGameManager>();
}

// Looks again for whichever component Start did not find. CreateShootEffect calls this before it
// reads m_cardGameManager, because the second lookup refills that field as well.
CardGameEffectManager* CardGameHoopEffects::Effects()
{
    if (!m_effectManager)
        m_effectManager = GetSceneObject()->GetComponent<CardGameEffectManager>();
    if (!m_cardGameManager)
        m_cardGameManager = GetSceneObject()->GetComponent<CardGameManager>();
    return m_effectManager.Get();
}

std::vector<engine::Vector3> CardGameHoopEffects::LobPoints(const engine::Vector3& start, const engine::Vector3& backboard)
{
    std::vector<engine::Vector3> points;
    for (int i = 0; i < LOB_POINTS; ++i) {
        // Dividing by LOB_POINTS puts the last point (i = 14) at 14/15 of the way, which leaves
        // the backboard for the caller to append. The sine adds nothing at i = 0 and about 199 of
        // the 200 height at i = 7.
        const float share = static_cast<float>(i) / LOB_POINTS;
        points.push_back({start.x + (backboard.x - start.x) * share,
                          start.y + (backboard.y - start.y) * share + LOB_HEIGHT * std::sin(i * engine::Mathf::PI / LOB_POINTS),
                          start.z});
    }
    return points;
}

void CardGameHoopEffects::CreateShootEffect(const engine::SceneObject* startNode, int goalValue, bool isPlayer,
                                            int shooterInstanceId, CardGameManager::PinballEventType eventType)
{
    CardGameEffectManager* effects = Effects();
    engine::SceneObject* ball = effects ? effects->CreateBall(isPlayer, startNode)
                                        : engine::SceneObject::Create("CardGameBall", GetSceneObject()->GetTransform());
    if (!ball)
        return;
    ball->SetActive(true);
    auto* path = ball->GetComponent<CardGameBallPathComponent>();
    if (!path)
        path = ball->AddComponent<CardGameBallPathComponent>();
    path->m_hoopEffects = this;
    path->m_cardGameManager = m_cardGameManager;
    path->SetGoalValue(goalValue);
    path->SetIsPlayerShot(isPlayer);
    path->SetEventType(eventType);
    path->SetShooterInstanceId(shooterInstanceId);
    path->SetAngularVelocity({(engine::Random::Range(0.0f, SPIN_RANGE) - SPIN_OFFSET) * engine::Mathf::Rad2Deg, 0.0f, 0.0f});

    const UICardGameWindow* window = m_cardGameManager ? m_cardGameManager->m_cardGameWindow.Get() : nullptr;
    const std::size_t lerpPoints = window ? window->BallLerpPoints.size() : 0;
    // Drawn before the points are looked at. If the draw succeeds but there is no point to go
    // through, the route is a straight start, backboard, hoop without a lob.
    const bool viaLerpPoint = engine::Random::Range(0.0f, 1.0f) < LERP_POINT_CHANCE;
    const engine::SceneObject* lerp = nullptr;
    if (viaLerpPoint && lerpPoints > 0)
        lerp = window->BallLerpPoints[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lerpPoints)))].Get();
    // Without presentation nobody sees the flight: the draws above are all it takes from the
    // generator, so the match stays the one a drawn match plays, and the path is left out.
    path->SetUnseen(!MatchSequence::IsPresentation());
    if (MatchSequence::IsPresentation()) {
        const engine::Vector3 start = ball->GetTransform()->Position();
        const engine::Vector3 backboard = WorldPosition(BackboardTarget);
        std::vector<engine::Vector3> points;
        if (viaLerpPoint) {
            points.push_back(start);
            if (lerp) {
                const engine::Vector3 at = lerp->GetTransform()->Position();
                // Keeps the start's depth, so the detour bends the route in x and y only.
                points.push_back({at.x, at.y, start.z});
            }
        } else {
            points = LobPoints(start, backboard);
        }
        points.push_back(backboard);
        points.push_back(WorldPosition(HoopTarget));
        path->SetPathPoints(std::move(points));
    }
    // Unseen balls are registered too, so waiting events are held back in the same way without
    // presentation.
    AddBallCountReference(path);
    MatchSequence::PlaySound(AudioConstants::SFX_GAME_CARD_GAME_BALL_RELEASE);
}

void CardGameHoopEffects::OnCardGameGoalScored(bool isLargeEffect)
{
    CardGameEffectManager::ShowEffect(isLargeEffect ? m_lgeGoalScoredEffect : m_smlGoalScoredEffect, "animSource");
}

void CardGameHoopEffects::AddBallCountReference(CardGameBallPathComponent* path)
{
    // Refusing duplicates keeps m_ballEffectCount equal to the size of the list.
    if (!path || std::find(m_allBallPaths.begin(), m_allBallPaths.end(), path) != m_allBallPaths.end())
        return;
    m_allBallPaths.push_back(path);
    ++m_ballEffectCount;
}

void CardGameHoopEffects::RemoveBallCountReference(CardGameBallPathComponent* path)
{
    const auto it = std::find(m_allBallPaths.begin(), m_allBallPaths.end(), path);
    if (it == m_allBallPaths.end())
        return;
    m_allBallPaths.erase(it);
    --m_ballEffectCount;
}

void CardGameHoopEffects::OnDestroy()
{
    // The list holds raw pointers, so a path must be taken off before it is destroyed; otherwise
    // this loop would write to a dead object.
    for (CardGameBallPathComponent* path : m_allBallPaths)
        path->m_hoopEffects.Reset();
    m_allBallPaths.clear();
    m_ballEffectCount = 0;
}
