#pragma once

#include <memory>
#include <vector>

#include "engine/Material.h"
#include "engine/Texture2D.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Canvas;
class IUICamera;

/// How a graphic is being drawn: the canvas's camera, the alpha of the groups above it and the
/// clipping of the masks above it, in screen pixels.
struct DrawContext
{
    const IUICamera* m_camera = nullptr;
    float m_alpha = 1.0f;
    bool m_clipped = false;
    engine::Rect m_clipRect;
    /// Screen pixels per canvas unit.
    float m_pixelScale = 1.0f;
};

/// Base of what a canvas draws and hits: a coloured shape over the object's rectangle. It belongs
/// to the nearest running canvas above it and is hit by that canvas's GraphicRaycaster when it is
/// a raycast target and no filter above it (canvas group, mask) refuses the point.
class Graphic : public UIBehaviour
{
public:
    Color GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    bool RaycastTarget() const { return m_raycastTarget; }
    /// The material the graphic is drawn with; none means the toolkit's default.
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }

    /// The nearest running canvas at or above this object.
    Canvas* GetCanvas() const;

    /// The tint a transition applies on top of the colour (white when none). Transitions set it
    /// at once: headless, there is nothing to fade.
    Color CanvasRendererColor() const { return m_rendererColor; }
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    /// Whether the point hits this graphic, asking the raycast filters at and above it (up to a
    /// canvas that overrides sorting). The rectangle test is the raycaster's.
    virtual bool Raycast(const Vector2& screenPoint, const IUICamera* eventCamera) const;

    /// Appends this graphic's commands.
    virtual void PopulateDrawList(DrawList& list, const DrawContext& context) const;

protected:
    Graphic() = default;

    /// The colour a command gets: colour × tint, alpha × group alpha.
    Color DrawColor(const DrawContext& context) const;
    /// A quad over a local rectangle with texture coordinates `uv`.
    void AddQuad(DrawList& list, const DrawContext& context, const engine::Rect& local, const engine::Rect& uv,
                 std::shared_ptr<const Texture2D> texture) const;
    /// A convex polygon of local points, each with its texture coordinate, fanned into triangles.
    void AddPolygon(DrawList& list, const DrawContext& context, const std::vector<Vector2>& local,
                    const std::vector<Vector2>& uvs, std::shared_ptr<const Texture2D> texture) const;

private:
    Color m_color = Color::White();
    std::shared_ptr<Material> m_material;
    Color m_rendererColor = Color::White();
    bool m_raycastTarget = true;
};

}  // namespace engine::ui
