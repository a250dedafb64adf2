/*
 * Takes the node's size once in Awake, then reapplies the turned layout from it when the
 * dimensions change.
 */
#include "app/cards/RotatedUINode.h"

void RotatedUINode::Awake()
{
    m_rect = GetRectTransform();
    if (engine::ui::RectTransform* rect = m_rect.Get()) {
        const engine::Rect box = rect->GetRect();
        width = box.width;
        height = box.height;
        rect->SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    }
    ApplyLayout();
}

void RotatedUINode::ApplyLayout()
{
    engine::ui::RectTransform* rect = m_rect.Get();
    if (!rect)
        return;
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // With both anchors at one point, the size delta is the size itself: 200 by 100 becomes 100 by
    // 200.
    rect->SetSizeDelta({height, width});
}
