/*
 * Stores a texture's size, raising negative widths and heights to 0 so that derived classes never
 * compute negative pixel counts.
 */
#include "engine/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(int width, int height, std::string name)
    : SharedObject(std::move(name)), m_width(std::max(width, 0)), m_height(std::max(height, 0))
{
}

void Texture::SetSize(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
}

}  // namespace engine
