#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
class TrailRenderer;
}  // namespace engine

/// Scales an effect with the screen's height against the size it was made for.
class EffectScreenScaler : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> m_effect;
    engine::Vector2 m_baseEffectScale{1.0f, 1.0f};
    engine::Vector2 m_baseScreenSize{1.0f, 1.0f};
    bool m_bIntvertZ = false;
    bool m_bIntvertX = false;

protected:
    void Update() override;
};

/// Holds the width multiplier of the trail on its object.
class TrailWidthScaler : public engine::Behaviour
{
public:
    float m_width = 1.0f;
    engine::Ref<engine::TrailRenderer> m_tr;

protected:
    void Start() override;
    void Update() override;
};
