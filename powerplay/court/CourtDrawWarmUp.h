#pragma once

#include <chrono>
#include <unordered_set>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
class Renderer;
class SceneObject;
}  // namespace engine

/// Readies the court's drawing while the card game runs: each frame, within a small time budget,
/// the court's and the line-ups' renderers (hidden as they are) are handed to the renderer to
/// upload and set up, so the first frame of the first power play does not pay for it. Models
/// added later are readied as they come; it stops when the court is first shown. Nothing is drawn
/// that a player sees.
/// Without a renderer (headless) it does nothing. Main thread only.
class CourtDrawWarmUp : public engine::Behaviour
{
public:
    /// Work a frame may take; one renderer is readied in any frame however long it takes.
    static constexpr std::chrono::microseconds FRAME_BUDGET{3000};
    /// Frames left alone first: the match's load and intro have heavy frames of their own.
    static constexpr int WAIT_FRAMES = 60;

    /// The court world whose visibility ends the warm-up; the component's own object when unset.
    engine::Ref<engine::SceneObject> m_arena;

    /// Readies up to the budget's worth of what is left; true when nothing is left (false also
    /// without a court camera).
    bool Step();
    /// The court has been shown (or nothing can be drawn): the warm-up is over.
    bool Finished() const { return m_finished; }

protected:
    void Update() override;

private:
    std::vector<engine::Renderer*> Pending();
    engine::Camera* CourtCamera() const;

    std::unordered_set<const engine::Renderer*> m_ready;
    int m_framesSeen = 0;
    bool m_finished = false;
};
