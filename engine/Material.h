#pragma once

#include <memory>
#include <string>

#include "engine/Shader.h"
#include "engine/SharedObject.h"
#include "engine/Texture2D.h"

namespace engine {

/// How a renderer draws: a shader and a main texture. Made at run time and destroyable (see
/// SharedObject).
class Material : public SharedObject
{
public:
    explicit Material(std::shared_ptr<Shader> shader) : m_shader(std::move(shader)) {}
    /// A copy of `source`'s shader, texture and name.
    Material(const Material& source)
        : SharedObject(source.Name()), m_shader(source.m_shader), m_mainTexture(source.m_mainTexture)
    {
    }
    Material& operator=(const Material&) = delete;

    const std::shared_ptr<Shader>& GetShader() const { return m_shader; }
    void SetShader(std::shared_ptr<Shader> shader) { m_shader = std::move(shader); }
    const std::shared_ptr<Texture2D>& MainTexture() const { return m_mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { m_mainTexture = std::move(texture); }

private:
    std::shared_ptr<Shader> m_shader;
    std::shared_ptr<Texture2D> m_mainTexture;
};

}  // namespace engine
