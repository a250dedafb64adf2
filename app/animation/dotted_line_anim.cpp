/*
 * Scrolls a renderer's texture by adding speed times the fixed step to a running offset, which
 * starts from the offset the material already has. At speed 0.1 that is 0.1 per second, whatever
 * the step length.
 */
#include "app/animation/dotted_line_anim.h"

#include "engine/Material.h"
#include "engine/Time.h"

void dotted_line_anim::Start()
{
    m_renderer = GetComponent<engine::Renderer>();
    engine::Renderer* renderer = m_renderer.Get();
    if (!renderer)
        return;
    if (const std::shared_ptr<engine::Material> material = renderer->GetMaterial()) {
        const engine::Vector2 offset = material->GetTextureOffset(engine::Material::MAIN_TEXTURE);
        curX = offset.x;
        curY = offset.y;
    }
}

void dotted_line_anim::FixedUpdate()
{
    const float step = engine::Time::FixedDeltaTime();
    curX += step * speedX;
    curY += step * speedY;
    // The renderer is looked up through the reference on each step, so the offset keeps growing
    // even while there is nothing to write it to.
    if (engine::Renderer* renderer = m_renderer.Get())
        if (const std::shared_ptr<engine::Material> material = renderer->GetMaterial())
            material->SetTextureOffset(engine::Material::MAIN_TEXTURE, {curX, curY});
}
