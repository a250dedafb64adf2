#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class TrailRenderer;
}

/// The ribbon that follows the finger across the reveal's pack until the pack is cut. Listens to
/// the reveal's swipe notifications from its creation to its destruction.
class SwipeTrail : public engine::Behaviour
{
public:
    /// Above the camera's near plane, so the ribbon is never clipped.
    static constexpr float DEPTH_PAST_NEAR_PLANE = 0.5f;

    void StartTrail();
    void EndTrail();
    void LockTrail() { m_canSwipe = false; }

    bool TrailEnabled() const { return m_trailEnabled; }
    bool CanSwipe() const { return m_canSwipe; }

    engine::Ref<engine::TrailRenderer> m_trail;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReadTouch();
    void SetEmitting(bool emitting);

    bool m_trailEnabled = false;
    bool m_canSwipe = true;
    engine::Touch m_touch;
    engine::Vector3 m_touchPosition{0.0f, 0.0f, 0.0f};
    engine::ListenerId m_startListener = 0;
    engine::ListenerId m_endListener = 0;
    engine::ListenerId m_lockListener = 0;
};
