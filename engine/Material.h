#pragma once

#include <memory>
#include <string>

#include "engine/MaterialProperties.h"
#include "engine/Shader.h"
#include "engine/SharedObject.h"
#include "engine/Texture.h"

namespace engine {

/// How a renderer draws: a shader and its values by property name (see MaterialProperties). The
/// main texture is the property "_MainTex" and the main colour "_Color" (shaders of the newer
/// pipeline name theirs "_BaseMap" and "_BaseColor"; both are ordinary properties here). Made at
/// run time and destroyable (see SharedObject).
class Material : public SharedObject, public MaterialProperties
{
public:
    static constexpr const char* MAIN_TEXTURE = "_MainTex";
    static constexpr const char* MAIN_COLOR = "_Color";

    explicit Material(std::shared_ptr<Shader> shader) : m_shader(std::move(shader)) {}
    /// A copy of `source`'s shader, properties and name.
    Material(const Material& source)
        : SharedObject(source.Name()), MaterialProperties(source), m_shader(source.m_shader)
    {
    }
    Material& operator=(const Material&) = delete;

    const std::shared_ptr<Shader>& GetShader() const { return m_shader; }
    void SetShader(std::shared_ptr<Shader> shader) { m_shader = std::move(shader); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(MAIN_TEXTURE); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(MAIN_TEXTURE, std::move(texture)); }
    Color GetMainColor() const { return HasVector(MAIN_COLOR) ? GetColor(MAIN_COLOR) : Color::White(); }
    void SetMainColor(const Color& color) { SetColor(MAIN_COLOR, color); }

private:
    std::shared_ptr<Shader> m_shader;
};

}  // namespace engine
