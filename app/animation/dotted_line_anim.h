#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

/// Makes the dots of a line crawl: the "_MainTex" offset of its renderer's own material grows by
/// the speeds every fixed step, without wrapping (the texture repeats).
class dotted_line_anim : public engine::Behaviour
{
public:
    float speedX = 0.1f;
    float speedY = 0.1f;
    float curX = 0.0f;
    float curY = 0.0f;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Renderer> m_renderer;
};
