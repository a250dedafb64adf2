/*
 * Mirrors the source camera's pose in the object's plane and renders from there into a texture.
 * RenderReflection drives it all, creating the camera and the texture when they are first needed
 * and copying the source's settings before each render.
 */
#include "engine/PlanarReflection.h"

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// Flips the part of v along n, which must have unit length: (0, -1, 1) with n = (0, 1, 0) becomes
// (0, 1, 1).
Vector3 MirrorDirection(const Vector3& v, const Vector3& n) { return v - n * (2.0f * Vector3::Dot(v, n)); }

}  // namespace

const std::shared_ptr<RenderTexture>& PlanarReflection::ReflectionTexture()
{
    if (!m_texture) {
        m_texture = std::make_shared<RenderTexture>(m_width, m_height, 16);
        m_texture->SetName("PlanarReflection");
    }
    return m_texture;
}

void PlanarReflection::SetTextureSize(int width, int height)
{
    m_width = width;
    m_height = height;
    // The next ReflectionTexture call builds one at the new size; whoever still shares the old
    // texture keeps that one.
    m_texture.reset();
}

Camera* PlanarReflection::SourceCamera() const
{
    if (Camera* camera = m_source.Get())
        return camera;
    // Can be null, which RenderReflection takes as nothing to draw.
    return Camera::Main();
}

void PlanarReflection::RenderReflection()
{
    Camera* source = SourceCamera();
    if (!source)
        return;
    if (!m_camera) {
        auto* object = SceneObject::Create("Reflection Camera", GetTransform());
        Camera* camera = object->AddComponent<Camera>();
        camera->SetEnabled(false);
        m_camera = Ref<Camera>(camera);
    }
    Camera* camera = m_camera.Get();
    const Vector3 normal = GetTransform()->Up().Normalized();
    const Vector3 origin = GetTransform()->Position();
    const Transform* view = source->GetTransform();
    // Subtracts twice the signed distance to the plane: with the floor at height 1 and the viewer
    // at 3, the distance is 2 and the camera lands at -1.
    const Vector3 position = view->Position() - normal * (2.0f * Vector3::Dot(view->Position() - origin, normal));
    const Vector3 forward = MirrorDirection(view->Forward(), normal);
    const Vector3 up = MirrorDirection(view->Up(), normal);
    camera->GetTransform()->SetPositionAndRotation(position, Quaternion::LookRotation(forward, up));
    // Copied on each render, so changes to the source's lens show up in the next reflection.
    camera->SetOrthographic(source->Orthographic());
    camera->SetFieldOfView(source->FieldOfView());
    camera->SetOrthographicSize(source->OrthographicSize());
    camera->SetNearClipPlane(source->NearClipPlane());
    camera->SetFarClipPlane(source->FarClipPlane());
    camera->SetAspect(source->Aspect());
    camera->SetCullingMask(m_mask);
    camera->SetBackgroundColor(source->BackgroundColor());
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    // Set each time because SetTextureSize may have dropped the texture used before.
    camera->SetTargetTexture(ReflectionTexture());
    camera->Render();
}

}  // namespace engine
