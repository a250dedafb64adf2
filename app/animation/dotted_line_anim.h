#pragma once

#include <memory>

#include "app/animation/AnimationLinks.h"
#include "engine/Behaviour.h"

/// Makes the dots of a line crawl: the material's "_MainTex" offset grows by the speeds every
/// fixed step, without wrapping (the texture repeats). m_material is the line renderer's material.
class dotted_line_anim : public engine::Behaviour
{
public:
    float speedX = 0.1f;
    float speedY = 0.1f;
    float curX = 0.0f;
    float curY = 0.0f;
    std::shared_ptr<IUIAnimMaterial> m_material;

protected:
    void Start() override;
    void FixedUpdate() override;
};
