/*
 * Gives a graphic its hit filtering and its draw commands. A raycast climbs from the object
 * through its ancestors and fails at the first filter that refuses the point. Drawing goes from
 * PopulateDrawList through AddQuad to AddPolygon, which turns local points into screen points and
 * appends quads coloured by DrawColor. Cross-fades change only the renderer tint, which DrawColor
 * multiplies in when commands are next built.
 */
#include "engine/ui/Graphic.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

Canvas* Graphic::GetCanvas() const { return Canvas::CanvasOf(*GetSceneObject()); }

void Graphic::CrossFadeColor(const Color& target, float, bool, bool useAlpha)
{
    // Without useAlpha the tint keeps its present alpha, so a colour transition leaves an earlier
    // CrossFadeAlpha in force.
    m_rendererColor = useAlpha ? target : Color{target.r, target.g, target.b, m_rendererColor.a};
}

void Graphic::CrossFadeAlpha(float alpha, float, bool) { m_rendererColor.a = alpha; }

bool Graphic::Raycast(const Vector2& screenPoint, const IUICamera* eventCamera) const
{
    if (!IsActiveAndEnabled())
        return false;
    bool ignoreParentGroups = false;
    for (const Transform* t = GetTransform(); t; ) {
        bool continueTraversal = true;
        for (Component* component : t->GetSceneObject()->GetAllComponents()) {
            // An overriding canvas ends the climb after this object: its remaining components are
            // still asked, its ancestors are not.
            if (auto* canvas = dynamic_cast<Canvas*>(component); canvas && canvas->IsActiveAndEnabled() && canvas->OverrideSorting())
                continueTraversal = false;
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(component);
            if (!filter)
                continue;
            if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
                // Once a group has ignored its parents, later groups are passed over, but filters
                // of other kinds still count. The group that sets the flag is itself asked below.
                if (!group->Enabled() || ignoreParentGroups)
                    continue;
                if (group->IgnoreParentGroups())
                    ignoreParentGroups = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera))
                return false;
        }
        t = continueTraversal ? t->Parent() : nullptr;
    }
    return true;
}

Color Graphic::DrawColor(const DrawContext& context) const
{
    // With a colour alpha of 0.5, a tint alpha of 0.5 and a group alpha of 0.8, the command gets
    // 0.2.
    return {m_color.r * m_rendererColor.r, m_color.g * m_rendererColor.g, m_color.b * m_rendererColor.b,
            m_color.a * m_rendererColor.a * context.m_alpha};
}

void Graphic::PopulateDrawList(DrawList& list, const DrawContext& context) const
{
    if (const RectTransform* rect = GetRectTransform())
        AddQuad(list, context, rect->GetRect(), {0.0f, 0.0f, 1.0f, 1.0f}, nullptr);
}

void Graphic::AddQuad(DrawList& list, const DrawContext& context, const engine::Rect& local, const engine::Rect& uv,
                      std::shared_ptr<const Texture> texture) const
{
    AddPolygon(list, context,
               {{local.xMin(), local.yMin()}, {local.xMin(), local.yMax()}, {local.xMax(), local.yMax()},
                {local.xMax(), local.yMin()}},
               {{uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}},
               std::move(texture));
}

void Graphic::AddPolygon(DrawList& list, const DrawContext& context, const std::vector<Vector2>& local,
                         const std::vector<Vector2>& uvs, std::shared_ptr<const Texture> texture) const
{
    // Fewer than three points enclose no area, and the lambda below indexes both lists with the
    // same numbers, so their lengths must match.
    if (local.size() < 3 || uvs.size() != local.size())
        return;
    const Matrix4x4 toWorld = GetTransform()->LocalToWorldMatrix();
    std::vector<Vector2> screen;
    screen.reserve(local.size());
    for (const Vector2& point : local)
        screen.push_back(RectTransformUtility::WorldToScreenPoint(
            context.m_camera, toWorld.MultiplyPoint3x4(Vector3{point.x, point.y, 0.0f})));
    auto make = [&](std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
        DrawQuad quad;
        quad.m_texture = texture;
        quad.m_color = DrawColor(context);
        quad.m_positions = {screen[a], screen[b], screen[c], screen[d]};
        quad.m_uvs = {uvs[a], uvs[b], uvs[c], uvs[d]};
        quad.m_clipped = context.m_clipped;
        quad.m_clipRect = context.m_clipRect;
        quad.m_source = this;
        list.m_commands.emplace_back(std::move(quad));
    };
    // Four points fit one quad command, where the fan would need two.
    if (local.size() == 4) {
        make(0, 1, 2, 3);
        return;
    }
    // Each triangle starts at point 0 and repeats its last point to fill the quad: five points
    // give (0,1,2,2), (0,2,3,3) and (0,3,4,4). This covers the outline correctly only if it is
    // convex.
    for (std::size_t i = 1; i + 1 < local.size(); ++i)
        make(0, i, i + 1, i + 1);
}

}  // namespace engine::ui
