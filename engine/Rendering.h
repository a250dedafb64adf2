#pragma once

#include <vector>

#include "engine/ui/DrawList.h"

namespace engine {

class Camera;
class Renderer;

/// What draws the frame: a front end installs one. Headless there is none.
class IRenderer
{
public:
    virtual ~IRenderer() = default;
    /// One camera's view: clear its target as its clear flags say and draw what it sees.
    virtual void RenderCamera(const Camera& camera, const std::vector<Renderer*>& visible) = 0;
    /// The canvases over the finished frame, after every camera.
    virtual void RenderOverlay(const ui::DrawList& list) = 0;
    /// Gets ready to draw `renderers` (inactive ones too) through `camera`: their meshes and
    /// images uploaded and their draw states made, so the frame that first shows them pays
    /// nothing for that. Leaves the frame as it was; call it outside the render step.
    virtual void Prepare(const Camera& camera, const std::vector<Renderer*>& renderers)
    {
        (void)camera;
        (void)renderers;
    }
};

/// The render step of the frame loop (after LateUpdate): trails take this frame's points, the
/// enabled cameras on active objects
/// render, those with a target texture first, each group by depth; then, with a renderer
/// installed, the canvases' draw list goes over the frame. Without a renderer a camera only clears
/// its render texture to its background colour (the screen's frame buffer is left to whoever
/// paints it) and counts an update of the texture.
class Rendering
{
public:
    /// Not owned; none removes it. Valid until replaced.
    static void SetRenderer(IRenderer* renderer);
    static IRenderer* GetRenderer();

    static void RenderFrame();
    static void RenderCamera(Camera& camera);
    /// IRenderer::Prepare on the installed renderer; nothing without one.
    static void Prepare(const Camera& camera, const std::vector<Renderer*>& renderers);
    /// Renders done since the process started (every camera, frame loop or Render()).
    static long long RenderCount();

private:
    static void RenderCameras();
};

}  // namespace engine
