#pragma once

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

/// Overrides the layout sizes of its object (values below 0 leave them to the other elements),
/// at priority 1, or keeps the object out of its parent group's layout.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer
{
public:
    bool IgnoreLayout() const override { return m_ignoreLayout; }
    void SetIgnoreLayout(bool value) { SetLayoutValue(m_ignoreLayout, value); }
    float MinWidth() const override { return m_minWidth; }
    float MinHeight() const override { return m_minHeight; }
    float PreferredWidth() const override { return m_preferredWidth; }
    void SetPreferredWidth(float value) { SetLayoutValue(m_preferredWidth, value); }
    float PreferredHeight() const override { return m_preferredHeight; }
    void SetPreferredHeight(float value) { SetLayoutValue(m_preferredHeight, value); }
    float FlexibleWidth() const override { return m_flexibleWidth; }
    void SetFlexibleWidth(float value) { SetLayoutValue(m_flexibleWidth, value); }
    float FlexibleHeight() const override { return m_flexibleHeight; }
    int LayoutPriority() const override { return m_layoutPriority; }

private:
    bool m_ignoreLayout = false;
    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_flexibleHeight = -1.0f;
    int m_layoutPriority = 1;
};

}  // namespace engine::ui
