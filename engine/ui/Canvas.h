#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class IUICamera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// The root of a tree of UI objects that is drawn and hit-tested together. A root canvas in a
/// screen-space mode drives its own RectTransform: it covers the screen, Screen size divided by
/// the scale factor, in pixels (overlay) or on a plane in front of its camera (camera mode; with
/// no camera it behaves as overlay). A canvas below another one belongs to it unless it overrides
/// sorting; either way its graphics are hit only through a GraphicRaycaster on its own object.
/// Canvases may be added and removed at run time.
///
/// The canvas update runs once a frame in the LateUpdate of the first canvas (after every other
/// LateUpdate): scalers, root rectangles, layout rebuilds, then size-change notifications.
class Canvas : public UIBehaviour
{
public:
    static constexpr int EXECUTION_ORDER = 30000;

    Canvas();
    ~Canvas() override;

    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode);
    /// Camera mode's camera; a Ref when it is an engine object, so a destroyed camera is none.
    IUICamera* WorldCamera() const;
    void SetWorldCamera(IUICamera* camera);
    float PlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float distance);

    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }
    /// The effective order: its own for a root or overriding canvas, else its parent canvas's.
    int SortingOrder() const;
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    /// Set by the canvas scaler of a root canvas; 1 by default.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const;
    void SetReferencePixelsPerUnit(float value);

    bool IsRootCanvas() const;
    /// The outermost running canvas above or at this one.
    Canvas* RootCanvas() const;
    /// The nearest running canvas above this one, or none.
    Canvas* ParentCanvas() const;
    /// The position of a root canvas in the drawing order (later draws on top); -1 when not root.
    int RenderOrder() const;
    /// The camera its events are seen through: none for overlay.
    IUICamera* EventCamera() const;
    /// Screen pixels covered by a root screen-space canvas.
    engine::Rect PixelRect() const;

    /// Runs the canvas update now (scalers, root rectangles, layout, notifications).
    static void ForceUpdateCanvases();
    /// Running root canvases in drawing order.
    static std::vector<Canvas*> RootCanvasesInOrder();
    /// The nearest running canvas at or above `object`.
    static Canvas* CanvasOf(const SceneObject& object);

    /// Places a root screen-space canvas's rectangle from the screen, its scale and its camera.
    void UpdateRootRect();
    /// The frame's placement: UpdateRootRect unless nothing moved since it last found all in place.
    void UpdateRootRectIfMoved();
    /// Whether the last placement found everything in place with no camera to follow.
    bool PlacedQuietly() const { return m_quietSince.has_value(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // What the placement of a root without a camera reads: its own values (compared bit for bit),
    // the screen, and the placement of the transforms above it.
    struct RootPlacementInputs
    {
        int m_width = 0;
        int m_height = 0;
        std::uint64_t m_parents = 0;
        std::uint64_t m_parentsChangedAt = 0;
        std::array<float, 19> m_values{};
        bool operator==(const RootPlacementInputs& other) const
        {
            return m_width == other.m_width && m_height == other.m_height && m_parents == other.m_parents &&
                   m_parentsChangedAt == other.m_parentsChangedAt &&
                   std::memcmp(m_values.data(), other.m_values.data(), sizeof(m_values)) == 0;
        }
    };
    /// Fills `inputs` in place (asked every frame).
    void PlacementInputs(const RectTransform& rect, RootPlacementInputs& inputs) const;
    // The clocks that move with any input of a placement without a camera, and the screen: while
    // they stand still since a placement that found everything in place, the frame's update need
    // not gather the inputs to know that nothing moved (most frames).
    struct QuietStamp
    {
        std::uint64_t m_transforms = 0;
        std::uint64_t m_rects = 0;
        std::uint64_t m_parents = 0;
        std::uint64_t m_hierarchy = 0;
        int m_width = 0;
        int m_height = 0;
        float m_scaleFactor = 0.0f;
        bool operator==(const QuietStamp&) const = default;
    };
    QuietStamp CurrentQuietStamp() const;

    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Object> m_cameraObject;
    IUICamera* m_camera = nullptr;
    bool m_cameraTracked = false;
    float m_planeDistance = 100.0f;
    bool m_overrideSorting = false;
    int m_sortingOrder = 0;
    float m_scaleFactor = 1.0f;
    float m_referencePixelsPerUnit = 100.0f;
    // Set after a placement that found everything in place; the next one with the same inputs
    // has nothing to do.
    std::optional<RootPlacementInputs> m_placedFrom;
    std::optional<QuietStamp> m_quietSince;
};

}  // namespace engine::ui
