/*
 * Converts points between world, viewport and screen space, builds pick rays and selects the
 * renderers in view. Screen points pass through the pixel rectangle to viewport fractions, then
 * through the inverse projection and the object's pose to the world; the other direction runs the
 * same chain backwards. Matrices and rectangles are worked out afresh on each call, so a moved
 * object or resized target counts at once. Enabling and disabling maintain a shared list, sorted
 * by instance id, from which the camera lookups read.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/Rendering.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

// The projection's own camera frame looks down -z; ours looks down +z.
const Matrix4x4 FLIP_Z = Matrix4x4::Scale({1.0f, 1.0f, -1.0f});

// Keeps the sign but holds the magnitude at 1e-12 or more, so a point in the camera's own plane
// gives a huge coordinate instead of a division by zero.
float SafeW(float w)
{
    if (std::abs(w) < 1e-12f)
        return w < 0.0f ? -1e-12f : 1e-12f;
    return w;
}

// Constant-initialised: asked every frame, it needs no first-use check.
constinit std::vector<Camera*> s_running;

}  // namespace

std::vector<Camera*>& Camera::Running() { return s_running; }

void Camera::OnEnable()
{
    std::vector<Camera*>& running = Running();
    // Instance ids grow with creation.
    const auto at = std::lower_bound(running.begin(), running.end(), this,
                                     [](const Camera* a, const Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    // The binary search needs the list sorted by id, and inserting at its result keeps it so. A
    // camera already listed is not added twice.
    if (at == running.end() || *at != this)
        running.insert(at, this);
}

void Camera::OnDisable() { std::erase(Running(), this); }

Camera* Camera::Main()
{
    for (Camera* camera : Running())
        if (camera->GetSceneObject()->CompareTag(MAIN_CAMERA_TAG))
            return camera;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras()
{
    // Sorts a copy: reordering the shared list by depth would break the binary search in OnEnable.
    std::vector<Camera*> cameras = Running();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

Vector2 Camera::TargetSize() const
{
    if (m_target)
        return {static_cast<float>(m_target->Width()), static_cast<float>(m_target->Height())};
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

engine::Rect Camera::PixelRect() const
{
    const Vector2 size = TargetSize();
    // The viewport is clipped to the target, as it cannot draw outside it.
    const float x0 = Mathf::Clamp01(m_viewport.x);
    const float y0 = Mathf::Clamp01(m_viewport.y);
    // Clamps the edges rather than the width: x -0.25 with width 1 gives edges 0 and 0.75, so
    // three quarters of the target remain.
    const float x1 = Mathf::Clamp01(m_viewport.x + m_viewport.width);
    const float y1 = Mathf::Clamp01(m_viewport.y + m_viewport.height);
    return {x0 * size.x, y0 * size.y, std::max(x1 - x0, 0.0f) * size.x, std::max(y1 - y0, 0.0f) * size.y};
}

float Camera::Aspect() const
{
    if (m_aspect)
        return *m_aspect;
    const engine::Rect rect = PixelRect();
    // A rectangle without height gives 1, which avoids dividing by zero.
    return rect.height > 0.0f ? rect.width / rect.height : 1.0f;
}

Matrix4x4 Camera::ProjectionMatrix() const
{
    const float aspect = Aspect();
    Matrix4x4 projection = m_orthographic
                               ? Matrix4x4::Ortho(-m_orthographicSize * aspect, m_orthographicSize * aspect,
                                                  -m_orthographicSize, m_orthographicSize, m_near, m_far)
                               : Matrix4x4::Perspective(m_fieldOfView, aspect, m_near, m_far);
    // With a shift of 0.1 the entry is 0.2; the divide by w, which is -z, turns it into -0.2 in
    // NDC, or 0.4 in the viewport. An orthographic w stays 1, so there the same entry would skew
    // the picture by depth.
    if (m_physical && !m_orthographic) {
        // A shift of s moves the frustum by s of the picture, so what was centred sits at -2s in NDC.
        projection(0, 2) = 2.0f * m_lensShift.x;
        projection(1, 2) = 2.0f * m_lensShift.y;
    }
    return projection;
}

Matrix4x4 Camera::WorldToCameraMatrix() const
{
    const Transform* t = GetTransform();
    // Unit scale keeps the object's own scale out of view distances.
    return FLIP_Z * Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One()).Inverse();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const
{
    const Matrix4x4 view = WorldToCameraMatrix();
    const Vector4 eye = view * Vector4{worldPoint.x, worldPoint.y, worldPoint.z, 1.0f};
    const Vector4 clip = ProjectionMatrix() * eye;
    const float w = SafeW(clip.w);
    // Maps NDC -1..1 to 0..1. The z comes from the eye point, not from clip space, so it stays a
    // linear distance that ViewportToWorldPoint can take back; it is negative behind the camera.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const
{
    const Matrix4x4 inverseProjection = ProjectionMatrix().Inverse();
    const float nx = viewportPoint.x * 2.0f - 1.0f;
    const float ny = viewportPoint.y * 2.0f - 1.0f;
    auto unproject = [&](float nz) {
        const Vector4 p = inverseProjection * Vector4{nx, ny, nz, 1.0f};
        const float w = SafeW(p.w);
        return Vector3{p.x / w, p.y / w, p.z / w};
    };
    // The point on the line through the near and far points at the asked depth (-z in GL frame).
    const Vector3 nearPoint = unproject(-1.0f);
    const Vector3 farPoint = unproject(1.0f);
    const float depthSpan = (-farPoint.z) - (-nearPoint.z);
    // Not clamped, so depths before the near plane or past the far one extend the same line. With
    // planes at 0.3 and 1000, depth 0.3 gives 0 and depth 1000 gives 1. Interpolating in eye space
    // serves both projections.
    const float t = std::abs(depthSpan) < 1e-12f ? 0.0f : (viewportPoint.z - (-nearPoint.z)) / depthSpan;
    const Vector3 eye = nearPoint + (farPoint - nearPoint) * t;
    const Transform* tr = GetTransform();
    // Negating z undoes FLIP_Z before the pose is applied.
    return Matrix4x4::TRS(tr->Position(), tr->Rotation(), Vector3::One()).MultiplyPoint3x4({eye.x, eye.y, -eye.z});
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screenPoint) const
{
    const engine::Rect rect = PixelRect();
    // An empty rectangle yields 0 on that axis instead of dividing by zero.
    return {rect.width > 0.0f ? (screenPoint.x - rect.x) / rect.width : 0.0f,
            rect.height > 0.0f ? (screenPoint.y - rect.y) / rect.height : 0.0f, screenPoint.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewportPoint) const
{
    const engine::Rect rect = PixelRect();
    return {rect.x + viewportPoint.x * rect.width, rect.y + viewportPoint.y * rect.height, viewportPoint.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const
{
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const
{
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Ray Camera::ViewportPointToRay(const Vector2& viewportPoint) const
{
    const Vector3 from = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, m_near});
    const Vector3 to = ViewportToWorldPoint({viewportPoint.x, viewportPoint.y, m_far});
    return Ray(from, to - from);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const
{
    const Vector3 viewport = ScreenToViewportPoint({screenPoint.x, screenPoint.y, 0.0f});
    return ViewportPointToRay({viewport.x, viewport.y});
}

Quaternion Camera::ViewRotation() const { return GetTransform()->Rotation(); }

void Camera::Render() { Rendering::RenderCamera(*this); }

std::vector<Renderer*> Camera::CullRenderers() const
{
    const Matrix4x4 viewProjection = ProjectionMatrix() * WorldToCameraMatrix();
    std::vector<Renderer*> visible;
    for (Renderer* renderer : Object::FindObjectsOfType<Renderer>()) {
        if (!renderer->Enabled())
            continue;
        const int layer = renderer->GetSceneObject()->Layer();
        // The range test must come before the shift, which is undefined for a negative count or
        // one of 32 and more.
        if (layer < 0 || layer > 31 || (m_cullingMask & (1 << layer)) == 0)
            continue;
        const Bounds bounds = renderer->GetBounds();
        const Vector3 lo = bounds.min();
        const Vector3 hi = bounds.max();
        std::array<Vector4, 8> corners;
        // The bits of c choose low or high per axis: c = 5 takes high x, low y and high z.
        for (int c = 0; c < 8; ++c)
            corners[static_cast<std::size_t>(c)] =
                viewProjection * Vector4{(c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z, 1.0f};
        // Culled when every corner lies outside the same clip plane.
        bool culled = false;
        // Planes run -x, +x, -y, +y, -z, +z. Comparing with w undivided keeps corners behind the
        // camera from being mirrored into view. The test errs towards drawing: a box outside the
        // view but not wholly beyond a single plane is kept.
        for (int plane = 0; plane < 6 && !culled; ++plane) {
            bool allOutside = true;
            for (const Vector4& p : corners) {
                const float v = plane < 2 ? p.x : plane < 4 ? p.y : p.z;
                const bool outside = (plane % 2 == 0) ? v < -p.w : v > p.w;
                if (!outside) {
                    allOutside = false;
                    break;
                }
            }
            culled = allOutside;
        }
        if (!culled)
            visible.push_back(renderer);
    }
    return visible;
}

}  // namespace engine
