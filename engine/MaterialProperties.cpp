/*
 * Stores and looks up shader values in one map per kind, keyed by property name. The getters use
 * find, so asking for an unset property returns a default and adds no entry that HasProperty would
 * then report.
 */
#include "engine/MaterialProperties.h"

namespace engine {

void MaterialProperties::SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    // Only the texture of the slot is replaced; an offset set earlier stays, and a new slot starts
    // with offset (0, 0) and scale (1, 1).
    m_textures[std::string(name)].m_texture = std::move(texture);
}

float MaterialProperties::GetFloat(std::string_view name) const
{
    const auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.0f : it->second;
}

Vector4 MaterialProperties::GetVector(std::string_view name) const
{
    const auto it = m_vectors.find(name);
    return it == m_vectors.end() ? Vector4{} : it->second;
}

Color MaterialProperties::GetColor(std::string_view name) const
{
    // Colours have no map of their own, so a value set with SetVector can be read as a colour and
    // the reverse.
    const Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

std::shared_ptr<Texture> MaterialProperties::GetTexture(std::string_view name) const
{
    const auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.m_texture;
}

Vector2 MaterialProperties::GetTextureOffset(std::string_view name) const
{
    const auto it = m_textures.find(name);
    return it == m_textures.end() ? Vector2{0.0f, 0.0f} : it->second.m_offset;
}

Vector2 MaterialProperties::GetTextureScale(std::string_view name) const
{
    const auto it = m_textures.find(name);
    return it == m_textures.end() ? Vector2{1.0f, 1.0f} : it->second.m_scale;
}

void MaterialProperties::Clear()
{
    m_floats.clear();
    m_vectors.clear();
    m_textures.clear();
}

}  // namespace engine
