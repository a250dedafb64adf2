/*
 * Reapplies a scale or trail width every frame, so changes to the screen or the fields take effect
 * while running.
 */
#include "powerplay/ball/EffectScalers.h"

#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"

void EffectScreenScaler::Update()
{
    engine::SceneObject* effect = m_effect.Get();
    // A base height of zero would divide by zero below.
    if (!effect || m_baseScreenSize.y == 0.0f)
        return;
    // Only heights count: a base of 540 on a 1080 screen doubles the scale.
    const float s = m_baseEffectScale.y * static_cast<float>(engine::Screen::Height()) / m_baseScreenSize.y;
    effect->GetTransform()->SetLocalScale(engine::Vector3(m_bIntvertX ? -s : s, s, m_bIntvertZ ? -s : s));
}

void TrailWidthScaler::Start()
{
    m_tr = engine::Ref<engine::TrailRenderer>(GetSceneObject()->GetComponent<engine::TrailRenderer>());
    if (engine::TrailRenderer* trail = m_tr.Get())
        trail->SetWidthMultiplier(m_width);
}

void TrailWidthScaler::Update()
{
    if (engine::TrailRenderer* trail = m_tr.Get())
        trail->SetWidthMultiplier(m_width);
}
