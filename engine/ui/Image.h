#pragma once

#include <memory>

#include "engine/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine::ui {

/// A sprite (or a plain colour without one) over the object's rectangle: whole, nine-sliced by
/// the sprite's borders, or partly filled (horizontally, vertically or radially about a corner,
/// an edge's middle or the centre). Its preferred size is the sprite's size in canvas units.
class Image : public Graphic, public ILayoutElement
{
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    /// Fill origins by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90
    /// 0 bottom left, 1 top left, 2 top right, 3 bottom right; Radial180 0 bottom, 1 left, 2 top,
    /// 3 right; Radial360 0 bottom, 1 right, 2 top, 3 left.

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { SetLayoutValue(m_sprite, std::move(sprite)); }
    Type GetType() const { return m_type; }
    void SetType(Type type) { SetLayoutValue(m_type, type); }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    /// Kept within 0 and 1.
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }

    /// Sprite pixels per canvas unit: the sprite's pixels per unit over the canvas's reference.
    float PixelsPerUnit() const;
    /// Makes the rectangle the sprite's size.
    void SetNativeSize();

    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }

    void PopulateDrawList(DrawList& list, const DrawContext& context) const override;

private:
    engine::Rect DrawRect() const;
    void AddSliced(DrawList& list, const DrawContext& context, const engine::Rect& rect, const engine::Rect& uv) const;
    void AddFilled(DrawList& list, const DrawContext& context, const engine::Rect& rect, const engine::Rect& uv) const;

    std::shared_ptr<Sprite> m_sprite;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    int m_fillOrigin = 0;
};

}  // namespace engine::ui
