/*
 * Spreads the preparation of the hidden court's renderers over many frames. Update waits, then
 * calls Step, which takes the list from Pending and works through it until the time budget is
 * spent. m_ready carries the progress between frames, and the list is rebuilt at each step, which
 * is how later models are found. Once m_finished is set, nothing clears it.
 */
#include "powerplay/court/CourtDrawWarmUp.h"

#include "core/singletons/SingletonsManager.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Renderer.h"
#include "engine/Rendering.h"
#include "engine/SceneObject.h"
#include "engine/TrailRenderer.h"
#include "powerplay/court/CameraManager.h"
#include "powerplay/court/CourtLinks.h"

void CourtDrawWarmUp::Update()
{
    if (m_finished)
        return;
    const engine::SceneObject* arena = m_arena.Get();
    // Once the court is shown, its frames draw it anyway.
    if (!engine::Rendering::GetRenderer() || (arena && arena->ActiveInHierarchy())) {
        m_finished = true;
        return;
    }
    // The first 60 updates only count; the 61st does the first work.
    if (m_framesSeen < WAIT_FRAMES) {
        ++m_framesSeen;
        return;
    }
    Step();
}

bool CourtDrawWarmUp::Step()
{
    engine::Camera* camera = CourtCamera();
    if (!camera)
        return false;
    const std::vector<engine::Renderer*> pending = Pending();
    const auto start = std::chrono::steady_clock::now();
    std::size_t done = 0;
    std::vector<engine::Renderer*> one(1);
    for (engine::Renderer* renderer : pending) {
        one.front() = renderer;
        engine::Rendering::Prepare(*camera, one);
        m_ready.insert(renderer);
        // The clock is read after a renderer is done. With three pending at 2 ms each, the second
        // ends at 4 ms, past the 3 ms budget, and the third waits for the next frame.
        if (++done < pending.size() && std::chrono::steady_clock::now() - start >= FRAME_BUDGET)
            return false;
    }
    return true;
}

std::vector<engine::Renderer*> CourtDrawWarmUp::Pending()
{
    std::vector<engine::Renderer*> pending;
    const auto add = [&](const engine::SceneObject* root) {
        if (!root)
            return;
        // The true includes inactive objects, without which a hidden court would yield nothing.
        for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>(true))
            if (renderer->Enabled() && !dynamic_cast<engine::TrailRenderer*>(renderer) && !m_ready.contains(renderer))
                pending.push_back(renderer);
    };
    add(GetSceneObject());
    // The line-ups' models live under the athlete factory, outside the court.
    if (const auto* factory = dynamic_cast<const engine::Component*>(FindSingleton<ICourtAthleteFactory>()))
        add(factory->GetSceneObject());
    return pending;
}

engine::Camera* CourtDrawWarmUp::CourtCamera() const
{
    const CameraManager* cameras = FindSingleton<CameraManager>();
    return cameras ? cameras->GetCamera() : nullptr;
}
