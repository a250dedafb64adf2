/*
 * Turns a sprite, or a plain rectangle without one, into quads and polygons for a draw list.
 * PopulateDrawList settles the target rectangle and the texture coordinates once, then hands both
 * to the drawing for the image's type. Filled images are cut out in a unit square and only then
 * mapped to both spaces, so filling uncovers the picture without stretching it. Preferred sizes
 * and slice borders share PixelsPerUnit, which keeps them in the same canvas units.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Positive when b points counterclockwise from a with y up, zero when they are parallel. AddFilled
// uses the sign to tell the sides of a ray apart.
float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Keeps the part of a convex polygon where side(p) >= 0.
template <class Side>
std::vector<Vector2> Clip(const std::vector<Vector2>& polygon, Side side)
{
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vector2& a = polygon[i];
        // Wraps round, so the edge from the last point back to the first is clipped too.
        const Vector2& b = polygon[(i + 1) % polygon.size()];
        const float sa = side(a);
        const float sb = side(b);
        if (sa >= 0.0f)
            out.push_back(a);
        // The edge crosses the line, so the crossing point is added: with sa = 1 and sb = -3 it
        // lies a quarter of the way from a to b. The signs differ, so the divisor cannot be zero.
        // A corner exactly on the line may appear twice.
        if ((sa >= 0.0f) != (sb >= 0.0f))
            out.push_back(a + (b - a) * (sa / (sa - sb)));
    }
    return out;
}

// A fan of directions about a point of the unit square, in degrees counterclockwise from the
// right. A clockwise fill runs down from its start and a counterclockwise one up from its own; a
// full fill covers m_total.
struct RadialSetup
{
    Vector2 m_center;
    float m_clockwiseStart;
    float m_counterStart;
    float m_total;
};

RadialSetup Radial(Image::FillMethod method, int origin)
{
    // Brings any origin, negative ones included, into 0 to 3, as the tables need: -1 becomes 3 and
    // 5 becomes 1.
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
    case Image::FillMethod::Radial90: {
        // Both starts of a row bound the same quarter. At the top right, clockwise runs from -90
        // to -180 and counterclockwise from 180 to 270, which are the same directions.
        static constexpr RadialSetup setups[4] = {{{0, 0}, 90, 0, 90},
                                                  {{0, 1}, 0, -90, 90},
                                                  {{1, 1}, -90, 180, 90},
                                                  {{1, 0}, 180, 90, 90}};
        return setups[origin];
    }
    case Image::FillMethod::Radial180: {
        static constexpr RadialSetup setups[4] = {{{0.5f, 0}, 180, 0, 180},
                                                  {{0, 0.5f}, 90, -90, 180},
                                                  {{0.5f, 1}, 0, -180, 180},
                                                  {{1, 0.5f}, 270, 90, 180}};
        return setups[origin];
    }
    default: {
        // A full turn ends where it began, so both directions share one start.
        static constexpr float starts[4] = {-90, 0, 90, 180};
        return {{0.5f, 0.5f}, starts[origin], starts[origin], 360};
    }
    }
}

}  // namespace

void Image::SetFillAmount(float amount) { m_fillAmount = Mathf::Clamp01(amount); }

float Image::PixelsPerUnit() const
{
    // A sprite of 200 pixels per unit on a canvas with reference 100 gives 2, so 64 pixels of it
    // span 32 canvas units. Without a sprite or a canvas, 100 stands in.
    const float spritePixels = m_sprite ? m_sprite->PixelsPerUnit() : 100.0f;
    const Canvas* canvas = GetCanvas();
    const float reference = canvas ? canvas->ReferencePixelsPerUnit() : 100.0f;
    return reference > 0.0f ? spritePixels / reference : 1.0f;
}

float Image::PreferredWidth() const { return m_sprite ? m_sprite->Rect().width / PixelsPerUnit() : 0.0f; }
float Image::PreferredHeight() const { return m_sprite ? m_sprite->Rect().height / PixelsPerUnit() : 0.0f; }

void Image::SetNativeSize()
{
    RectTransform* rect = GetRectTransform();
    if (!m_sprite || !rect)
        return;
    // With the anchors apart, the size delta would be added to the span between them; joined, it
    // is the size itself.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({PreferredWidth(), PreferredHeight()});
}

engine::Rect Image::DrawRect() const
{
    engine::Rect r = GetRectTransform()->GetRect();
    // Besides picking the types that keep their aspect, this rules out zero heights before the
    // divisions below.
    if (!m_preserveAspect || !m_sprite || m_sprite->Rect().height <= 0.0f || r.height <= 0.0f ||
        (m_type != Type::Simple && m_type != Type::Filled))
        return r;
    const Vector2 pivot = GetRectTransform()->Pivot();
    const float spriteRatio = m_sprite->Rect().width / m_sprite->Rect().height;
    const float rectRatio = r.width / r.height;
    // The side that fits is kept and the other reduced, with the pivot sharing out the spare room.
    // A square sprite in a 200 by 100 rectangle becomes 100 wide and, with pivot 0.5, moves 50 to
    // the right.
    if (spriteRatio > rectRatio) {
        const float height = r.width / spriteRatio;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    } else {
        const float width = r.height * spriteRatio;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    }
    return r;
}

void Image::PopulateDrawList(DrawList& list, const DrawContext& context) const
{
    if (!GetRectTransform())
        return;
    const engine::Rect rect = DrawRect();
    const engine::Rect uv = m_sprite ? m_sprite->UvRect() : engine::Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const std::shared_ptr<const Texture2D> texture = m_sprite ? m_sprite->Texture() : nullptr;
    switch (m_type) {
    case Type::Sliced:
        AddSliced(list, context, rect, uv);
        return;
    case Type::Filled:
        AddFilled(list, context, rect, uv);
        return;
    default:
        AddQuad(list, context, rect, uv, texture);
    }
}

void Image::AddSliced(DrawList& list, const DrawContext& context, const engine::Rect& rect, const engine::Rect& uv) const
{
    const std::shared_ptr<const Texture2D> texture = m_sprite ? m_sprite->Texture() : nullptr;
    const Vector4 border = m_sprite ? m_sprite->Border() : Vector4{};
    // Borders are in sprite pixels: x left, y bottom, z right, w top. With none there is nothing
    // to slice, and one quad does.
    if (!m_sprite || (border.x == 0 && border.y == 0 && border.z == 0 && border.w == 0)) {
        AddQuad(list, context, rect, uv, texture);
        return;
    }
    const float ppu = PixelsPerUnit();
    float left = border.x / ppu, bottom = border.y / ppu, right = border.z / ppu, top = border.w / ppu;
    // Borders wider than the rectangle shrink together.
    if (left + right > rect.width && left + right > 0.0f) {
        // Both sides keep their proportion: 30 and 10 in a width of 20 become 15 and 5.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float sw = m_sprite->Rect().width > 0 ? m_sprite->Rect().width : 1.0f;
    const float sh = m_sprite->Rect().height > 0 ? m_sprite->Rect().height : 1.0f;
    const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
    // Uses the full pixel borders, not the shrunk ones, so a squeezed corner still shows its whole
    // artwork. A border of 16 in a 64 pixel sprite takes a quarter of the texture span.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width * border.x / sw, uv.xMax() - uv.width * border.z / sw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * border.y / sh, uv.yMax() - uv.height * border.w / sh, uv.yMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !m_fillCenter)
                continue;
            // A side without a border, or a middle squeezed out by shrinking, leaves cells of no
            // area.
            if (xs[x + 1] - xs[x] <= 0.0f || ys[y + 1] - ys[y] <= 0.0f)
                continue;
            AddQuad(list, context, engine::Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]),
                    engine::Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]), texture);
        }
}

void Image::AddFilled(DrawList& list, const DrawContext& context, const engine::Rect& rect, const engine::Rect& uv) const
{
    const std::shared_ptr<const Texture2D> texture = m_sprite ? m_sprite->Texture() : nullptr;
    if (m_fillAmount <= 0.0f)
        return;
    auto toRect = [&](const Vector2& n) { return Vector2{rect.x + n.x * rect.width, rect.y + n.y * rect.height}; };
    auto toUv = [&](const Vector2& n) { return Vector2{uv.x + n.x * uv.width, uv.y + n.y * uv.height}; };
    auto emit = [&](const std::vector<Vector2>& normalised) {
        // Clipping can leave a point or an edge, which covers no area.
        if (normalised.size() < 3)
            return;
        std::vector<Vector2> points, uvs;
        for (const Vector2& n : normalised) {
            points.push_back(toRect(n));
            uvs.push_back(toUv(n));
        }
        AddPolygon(list, context, points, uvs, texture);
    };
    if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical) {
        const bool horizontal = m_fillMethod == FillMethod::Horizontal;
        const bool fromEnd = m_fillOrigin == 1;
        // Filling from the right or top keeps the far end fixed: an amount of 0.3 covers 0.7 to 1.
        const float a = fromEnd ? 1.0f - m_fillAmount : 0.0f;
        const float b = fromEnd ? 1.0f : m_fillAmount;
        if (horizontal)
            emit({{a, 0}, {a, 1}, {b, 1}, {b, 0}});
        else
            emit({{0, a}, {0, b}, {1, b}, {1, a}});
        return;
    }
    const RadialSetup setup = Radial(m_fillMethod, m_fillOrigin);
    const float sweep = m_fillAmount * setup.m_total;
    // Angles as a rising span, cut in pieces of at most 90 degrees so each wedge is convex.
    float from = m_fillClockwise ? setup.m_clockwiseStart - sweep : setup.m_counterStart;
    // The span rises in both directions. A clockwise fill of 0.75 from the bottom sweeps 270
    // degrees, so it runs from -360 to -90 and is cut into three pieces.
    const float to = from + sweep;
    const std::vector<Vector2> square{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The tolerance stops a rounding remainder after the last step from producing a sliver.
    while (from < to - 1e-4f) {
        const float end = Mathf::Min(from + 90.0f, to);
        const Vector2 dirA{std::cos(from * Mathf::Deg2Rad), std::sin(from * Mathf::Deg2Rad)};
        const Vector2 dirB{std::cos(end * Mathf::Deg2Rad), std::sin(end * Mathf::Deg2Rad)};
        const Vector2 c = setup.m_center;
        // Keeps what lies counterclockwise of the first ray; the next clip keeps what lies
        // clockwise of the second, which leaves the wedge between them.
        std::vector<Vector2> piece = Clip(square, [&](const Vector2& p) { return Cross(dirA, p - c); });
        piece = Clip(piece, [&](const Vector2& p) { return -Cross(dirB, p - c); });
        emit(piece);
        from = end;
    }
}

}  // namespace engine::ui
