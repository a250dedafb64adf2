#pragma once

#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

/// Turns its node a quarter turn and keeps it centred at its first size with width and height
/// swapped, so that it fills the same space turned; a later resize is put back.
class RotatedUINode : public engine::ui::UIBehaviour
{
public:
    float Width() const { return width; }
    float Height() const { return height; }

protected:
    void Awake() override;
    void OnRectTransformDimensionsChange() override { ApplyLayout(); }

private:
    void ApplyLayout();

    engine::Ref<engine::ui::RectTransform> m_rect;
    float width = 0.0f;
    float height = 0.0f;
};
