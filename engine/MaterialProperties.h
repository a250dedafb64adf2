#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

/// Shader values by property name: floats, vectors (colours are vectors of r, g, b, a), textures
/// with their offset and scale. What a material carries, and what a renderer's property block
/// puts over its material.
class MaterialProperties
{
public:
    void SetFloat(std::string_view name, float value) { m_floats[std::string(name)] = value; }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetVector(std::string_view name, const Vector4& value) { m_vectors[std::string(name)] = value; }
    void SetColor(std::string_view name, const Color& value) { SetVector(name, Vector4{value.r, value.g, value.b, value.a}); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void SetTextureOffset(std::string_view name, const Vector2& offset) { m_textures[std::string(name)].m_offset = offset; }

    /// 0, zero, clear black or none for a property that was never set.
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    Vector2 GetTextureOffset(std::string_view name) const;
    /// (1, 1) when never set.
    Vector2 GetTextureScale(std::string_view name) const;

    bool HasFloat(std::string_view name) const { return m_floats.contains(std::string(name)); }
    bool HasVector(std::string_view name) const { return m_vectors.contains(std::string(name)); }
    bool HasTexture(std::string_view name) const { return m_textures.contains(std::string(name)); }
    bool HasProperty(std::string_view name) const { return HasFloat(name) || HasVector(name) || HasTexture(name); }
    bool IsEmpty() const { return m_floats.empty() && m_vectors.empty() && m_textures.empty(); }
    void Clear();

private:
    struct TextureSlot
    {
        std::shared_ptr<Texture> m_texture;
        Vector2 m_offset{0.0f, 0.0f};
        Vector2 m_scale{1.0f, 1.0f};
    };
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Vector4, std::less<>> m_vectors;
    std::map<std::string, TextureSlot, std::less<>> m_textures;
};

/// Values a renderer draws with on top of its material, without making a material of its own.
class MaterialPropertyBlock : public MaterialProperties
{
};

}  // namespace engine
