#pragma once

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

/// Sizes its own rectangle to its layout's minimum or preferred size, per axis, keeping anchors.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController
{
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    void SetHorizontalFit(FitMode mode) { SetLayoutValue(m_horizontalFit, mode); }
    void SetVerticalFit(FitMode mode) { SetLayoutValue(m_verticalFit, mode); }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);

    FitMode m_horizontalFit = FitMode::Unconstrained;
    FitMode m_verticalFit = FitMode::Unconstrained;
};

}  // namespace engine::ui
