/*
 * Runs the render step: trails advance, cameras render in order, and the overlay is drawn last.
 * Camera work goes to the installed renderer, or without one is reduced to updating the target
 * texture. The renderer pointer and the render count are shared by the whole process.
 */
#include "engine/Rendering.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"

namespace engine {
namespace {

IRenderer* s_renderer = nullptr;
long long s_renderCount = 0;

}  // namespace

void Rendering::SetRenderer(IRenderer* renderer) { s_renderer = renderer; }
IRenderer* Rendering::GetRenderer() { return s_renderer; }
long long Rendering::RenderCount() { return s_renderCount; }

void Rendering::RenderCamera(Camera& camera)
{
    // Counted before the branch, so headless renders count too.
    ++s_renderCount;
    if (s_renderer) {
        s_renderer->RenderCamera(camera, camera.CullRenderers());
        if (camera.TargetTexture())
            camera.TargetTexture()->IncrementUpdateCount();
        // The renderer has handled the target; going on would clear over its picture.
        return;
    }
    const auto& target = camera.TargetTexture();
    // Clear counts an update itself, so the other branch counts one only when nothing is cleared.
    // Each render thus adds one.
    if (target && (camera.ClearFlags() == CameraClearFlags::SolidColor || camera.ClearFlags() == CameraClearFlags::Skybox))
        target->Clear(camera.BackgroundColor());
    else if (target)
        target->IncrementUpdateCount();
}

void Rendering::Prepare(const Camera& camera, const std::vector<Renderer*>& renderers)
{
    if (s_renderer && !renderers.empty())
        s_renderer->Prepare(camera, renderers);
}

void Rendering::RenderFrame()
{
    // Comes before the camera check, so trails advance even with no camera running.
    TrailRenderer::AdvanceAll(Time::ScaledTime());
    // Headless matches have no running camera: nothing to sort or copy.
    if (!Camera::Running().empty())
        RenderCameras();
    if (s_renderer)
        s_renderer->RenderOverlay(ui::BuildDrawList());
}

void Rendering::RenderCameras()
{
    std::vector<Camera*> cameras = Camera::AllCameras();
    // Render textures are drawn before the screen, which may show them.
    std::stable_partition(cameras.begin(), cameras.end(), [](const Camera* c) { return c->TargetTexture() != nullptr; });
    // Rendering one camera may destroy another, so weak handles are held and each is tested just
    // before use.
    std::vector<Ref<Camera>> order(cameras.begin(), cameras.end());
    for (const Ref<Camera>& camera : order)
        if (Camera* c = camera.Get())
            RenderCamera(*c);
}

}  // namespace engine
