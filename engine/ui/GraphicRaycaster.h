#pragma once

#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Canvas;

/// Something the event system asks which objects lie under a pointer. Running raycasters are
/// asked in the order they were enabled; the event system then orders all hits.
class BaseRaycaster : public UIBehaviour
{
public:
    /// Appends the hits at the pointer's position.
    virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;
    virtual IUICamera* EventCamera() const { return nullptr; }
    /// Overlay canvases: their sorting order and root drawing order; others the lowest int.
    virtual int SortOrderPriority() const;
    virtual int RenderOrderPriority() const;
    /// The raycaster of the outermost canvas of the same tree, for depth comparisons.
    virtual const BaseRaycaster* RootRaycaster() const { return this; }

    /// Running raycasters in the order they were enabled.
    static std::vector<BaseRaycaster*> All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Hits the graphics of the canvas on its object (not those of canvases below it, which need
/// their own raycaster): raycast targets whose rectangle contains the point and whose filters
/// allow it, topmost (drawn last) first.
class GraphicRaycaster : public BaseRaycaster
{
public:
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
    IUICamera* EventCamera() const override;
    int SortOrderPriority() const override;
    int RenderOrderPriority() const override;
    const BaseRaycaster* RootRaycaster() const override;

private:
    Canvas* OwnCanvas() const;

    bool m_ignoreReversedGraphics = true;
};

}  // namespace engine::ui
