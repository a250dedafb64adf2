/*
 * Draws the UV part of a texture over the rectangle, and can size the rectangle to that part.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RawImage::SetNativeSize()
{
    RectTransform* rect = GetRectTransform();
    if (!m_texture || !rect)
        return;
    // With the anchors together the size delta is the whole size: 256 pixels at UV width 0.5 give
    // 128.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({m_texture->Width() * m_uvRect.width, m_texture->Height() * m_uvRect.height});
}

void RawImage::PopulateDrawList(DrawList& list, const DrawContext& context) const
{
    if (const RectTransform* rect = GetRectTransform())
        AddQuad(list, context, rect->GetRect(), m_uvRect, m_texture);
}

}  // namespace engine::ui
