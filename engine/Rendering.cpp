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
    ++s_renderCount;
    const std::vector<Renderer*> visible = camera.CullRenderers();
    if (s_renderer) {
        s_renderer->RenderCamera(camera, visible);
        if (camera.TargetTexture())
            camera.TargetTexture()->IncrementUpdateCount();
        return;
    }
    const auto& target = camera.TargetTexture();
    if (target && (camera.ClearFlags() == CameraClearFlags::SolidColor || camera.ClearFlags() == CameraClearFlags::Skybox))
        target->Clear(camera.BackgroundColor());
    else if (target)
        target->IncrementUpdateCount();
}

void Rendering::RenderFrame()
{
    TrailRenderer::AdvanceAll(Time::ScaledTime());
    std::vector<Camera*> cameras = Camera::AllCameras();
    // Render textures are drawn before the screen, which may show them.
    std::stable_partition(cameras.begin(), cameras.end(), [](const Camera* c) { return c->TargetTexture() != nullptr; });
    std::vector<Ref<Camera>> order(cameras.begin(), cameras.end());
    for (const Ref<Camera>& camera : order)
        if (Camera* c = camera.Get())
            RenderCamera(*c);
    if (s_renderer)
        s_renderer->RenderOverlay(ui::BuildDrawList());
}

}  // namespace engine
