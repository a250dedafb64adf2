#include "app/animation/dotted_line_anim.h"

#include "engine/Time.h"

namespace {
constexpr const char* MAIN_TEXTURE = "_MainTex";
}

void dotted_line_anim::Start()
{
    if (!m_material)
        return;
    const engine::Vector2 offset = m_material->GetTextureOffset(MAIN_TEXTURE);
    curX = offset.x;
    curY = offset.y;
}

void dotted_line_anim::FixedUpdate()
{
    const float step = engine::Time::FixedDeltaTime();
    curX += step * speedX;
    curY += step * speedY;
    if (m_material)
        m_material->SetTextureOffset(MAIN_TEXTURE, {curX, curY});
}
