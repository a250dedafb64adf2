#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/LiveCounter.h"
#include "engine/RenderTexture.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UICamera.h"

namespace engine {

class Renderer;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
/// How a physical camera's sensor meets the picture's shape; the field of view stays vertical.
enum class GateFitMode { None, Vertical, Horizontal, Fill, Overscan };

/// Sees the scene from its object: looks along the object's forward (+z), y up. Screen points
/// are pixels of its target (the render texture, else the screen) from the bottom left, with z
/// the signed distance along the view; viewport points are the same as fractions of its
/// viewport rectangle. Enabled cameras on active objects render every frame after LateUpdate, in
/// depth order (see Rendering); Render() renders one at once, enabled or not.
class Camera : public Behaviour, public ui::IUICamera
{
public:
    /// Live instances; searches skip the class while it is 0.
    static int LiveCount() { return LiveCounter<Camera>::Count(); }
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    /// The first enabled camera on an active object tagged "MainCamera", or none.
    static Camera* Main();
    /// Enabled cameras on active objects, by depth (then creation).
    static std::vector<Camera*> AllCameras();

    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    /// Vertical, in degrees.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    /// Half the view's height in world units, for an orthographic camera.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float NearClipPlane() const { return m_near; }
    void SetNearClipPlane(float distance) { m_near = distance; }
    float FarClipPlane() const { return m_far; }
    void SetFarClipPlane(float distance) { m_far = distance; }
    /// Width over height: the pixel rectangle's unless set.
    float Aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }

    /// The viewport in target pixels.
    engine::Rect PixelRect() const;

    /// With physical properties, the lens shift moves the picture by fractions of its size.
    bool UsePhysicalProperties() const { return m_physical; }
    void SetUsePhysicalProperties(bool physical) { m_physical = physical; }
    Vector2 LensShift() const { return m_lensShift; }
    void SetLensShift(const Vector2& shift) { m_lensShift = shift; }
    GateFitMode GateFit() const { return m_gateFit; }
    void SetGateFit(GateFitMode mode) { m_gateFit = mode; }

    float Depth() const override { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    /// Layers it draws, one bit per layer.
    void SetCullingMask(int mask) { m_cullingMask = mask; }
    Color BackgroundColor() const { return m_background; }
    void SetBackgroundColor(const Color& color) { m_background = color; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }

    /// Renders into this texture instead of the screen; none for the screen.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_target = std::move(texture); }

    Matrix4x4 ProjectionMatrix() const;
    /// World to the camera's frame in the projection's convention (looking down -z).
    Matrix4x4 WorldToCameraMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const override;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const override;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;
    /// From the near plane through the point.
    Ray ScreenPointToRay(const Vector2& screenPoint) const override;
    Ray ViewportPointToRay(const Vector2& viewportPoint) const;
    Quaternion ViewRotation() const override;

    /// Renders this camera now (see Rendering::RenderCamera).
    void Render();
    /// Enabled renderers on active objects whose layer is in the culling mask and whose bounds
    /// reach into the view, in hierarchy order.
    std::vector<Renderer*> CullRenderers() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Rendering;

    Vector2 TargetSize() const;
    /// Enabled cameras on active objects, in creation order: the frame's passes ask every frame.
    static std::vector<Camera*>& Running();

    bool m_orthographic = false;
    float m_fieldOfView = 60.0f;
    float m_orthographicSize = 5.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    std::optional<float> m_aspect;
    engine::Rect m_viewport{0.0f, 0.0f, 1.0f, 1.0f};
    bool m_physical = false;
    Vector2 m_lensShift{0.0f, 0.0f};
    GateFitMode m_gateFit = GateFitMode::Horizontal;
    float m_depth = 0.0f;
    int m_cullingMask = -1;
    Color m_background{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    std::shared_ptr<RenderTexture> m_target;
    LiveCounter<Camera> m_liveCounter;
};

}  // namespace engine
