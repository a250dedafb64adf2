/*
 * Converts between screen points and a rectangle's plane by casting a ray. The local conversion
 * builds on the world one, and the hit test builds on the local one, so a ray that misses the
 * plane passes down as an empty result and ends as "not contained". A null camera is a valid input
 * throughout and means that pixels and world units coincide.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/math/Plane.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"

namespace engine::ui {

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                const Vector2& screenPoint,
                                                                                const IUICamera* camera)
{
    // Without a camera the ray starts at z = -100 and runs along +z, so screen (590, 390) gives a
    // ray through world x = 590, y = 390 at whatever depth the rectangle lies.
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint)
                           : Ray(Vector3{screenPoint.x, screenPoint.y, -100.0f}, Vector3::Forward());
    // The plane goes through the pivot and turns with the rectangle, so tilted rectangles are hit
    // where they really are.
    const Plane plane(rect.Rotation() * Vector3::Back(), rect.Position());
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance))
        return std::nullopt;
    return ray.GetPoint(distance);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                const Vector2& screenPoint,
                                                                                const IUICamera* camera)
{
    const auto world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world)
        return std::nullopt;
    const Vector3 local = rect.InverseTransformPoint(*world);
    return Vector2{local.x, local.y};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const IUICamera* camera)
{
    const auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    // The local point has the pivot as its origin, as GetRect() does, so the two compare directly.
    return local && rect.GetRect().Contains(*local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const IUICamera* camera, const Vector3& worldPoint)
{
    if (!camera)
        return {worldPoint.x, worldPoint.y};
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
}

}  // namespace engine::ui
