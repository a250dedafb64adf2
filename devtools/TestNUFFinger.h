#pragma once

#include <optional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class NUFFinger;

namespace engine {
class SceneObject;
namespace ui {
class RectTransform;
}
}  // namespace engine

/// Tries the tutorial finger in a test scene: when the scene starts it finds the finger and runs
/// the test of `m_whatTest`, and again whenever `m_whatTest` changes.
class TestNUFFinger : public engine::Behaviour
{
public:
    enum class HandMode : int
    {
        LocalPointTouch = 0,
        LocalPointSwipe = 1,
        RectTransformTouch = 2,
        RectTransformSwipe = 3,
        WorldSpaceTouch = 4,
        WorldSpaceSwipe = 5,
        WorldSpaceSwipeWithPadding = 6,
    };

    HandMode m_whatTest = HandMode::LocalPointTouch;
    engine::Ref<engine::ui::RectTransform> m_start, m_end, m_startPanel, m_endPanel;
    engine::Ref<engine::SceneObject> m_startWorld, m_endWorld;

    /// Sets the finger up for the mode and starts it; nothing without a finger.
    void RunTest(HandMode mode);
    NUFFinger* Finger() const { return m_finger.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<NUFFinger> m_finger;
    std::optional<HandMode> m_lastRun;
};
