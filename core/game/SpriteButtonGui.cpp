/*
 * Swaps the renderer's sprite by list index; with only two sprites, SetPush asks for index 2 and
 * changes nothing.
 */
#include "core/game/SpriteButtonGui.h"

void SpriteButtonGui::SetSprite(int index)
{
    engine::SpriteRenderer* renderer = m_SpriteRender.Get();
    if (!renderer || index < 0 || static_cast<std::size_t>(index) >= m_vSprites.size())
        return;
    renderer->SetSprite(m_vSprites[static_cast<std::size_t>(index)]);
}
