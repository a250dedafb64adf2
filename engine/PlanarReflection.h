#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"

namespace engine {

class Camera;

/// A mirror floor: every LateUpdate it renders what its source camera (the main camera unless
/// set) would see mirrored in the plane through its object with the object's up as normal, into
/// its own render texture. Materials show it through the property TEXTURE_PROPERTY. The mirrored
/// camera is a disabled child named "Reflection Camera", so it renders only here.
class PlanarReflection : public Behaviour
{
public:
    static constexpr const char* TEXTURE_PROPERTY = "_PlanarReflectionTexture";

    /// Made on first use at the texture size.
    const std::shared_ptr<RenderTexture>& ReflectionTexture();
    void SetTextureSize(int width, int height);
    Camera* SourceCamera() const;
    Camera* ReflectionCamera() const { return m_camera.Get(); }

    /// Places the mirrored camera and renders once; nothing without a source camera.
    void RenderReflection();
    void LateUpdate() override { RenderReflection(); }

private:
    std::shared_ptr<RenderTexture> m_texture;
    int m_width = 512;
    int m_height = 512;
    int m_mask = -1;
    Ref<Camera> m_source;
    Ref<Camera> m_camera;
};

}  // namespace engine
