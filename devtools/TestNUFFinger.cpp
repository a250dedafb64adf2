/*
 * Translates a chosen hand mode into one Setup call on the tutorial finger, followed by the
 * matching start call: StartFingerTap for touches and StartFinger for swipes. Start looks the
 * finger up once and runs the current mode; Update compares the mode with the last one run, so
 * changing the field is enough to run another.
 */
#include "devtools/TestNUFFinger.h"

#include "engine/Console.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/NUFFinger.h"

namespace {

constexpr float LOCAL_SWIPE_TIME = 1.0f;
constexpr float SWIPE_TIME = 0.75f;
constexpr float WORLD_PADDING = 100.0f;

// A reference whose rect is gone yields the zero vector, so the local modes still run without a
// start or end rect.
engine::Vector3 Anchored(const engine::Ref<engine::ui::RectTransform>& rect)
{
    const engine::ui::RectTransform* live = rect.Get();
    const engine::Vector2 position = live ? live->AnchoredPosition() : engine::Vector2{};
    return {position.x, position.y, 0.0f};
}

}  // namespace

void TestNUFFinger::Start()
{
    m_finger = engine::Ref<NUFFinger>(engine::Object::FindObjectOfType<NUFFinger>());
    if (!m_finger)
        engine::Console::Warning("TestNUFFinger: no tutorial finger in the scene", this);
    RunTest(m_whatTest);
}

void TestNUFFinger::Update()
{
    if (m_lastRun != m_whatTest)
        RunTest(m_whatTest);
}

void TestNUFFinger::RunTest(HandMode mode)
{
    // Recorded before the finger is checked, so that without a finger Update does not call in
    // again every frame for the same mode.
    m_lastRun = mode;
    NUFFinger* finger = m_finger.Get();
    if (!finger)
        return;
    const engine::Vector3 origin{0.0f, 0.0f, 0.0f};
    const engine::Vector3 centre{0.5f, 0.5f, 0.0f};
    switch (mode) {
    case HandMode::LocalPointTouch:
        finger->Setup(Anchored(m_start));
        finger->StartFingerTap();
        break;
    case HandMode::LocalPointSwipe:
        finger->Setup(Anchored(m_start), Anchored(m_end), LOCAL_SWIPE_TIME);
        finger->StartFinger();
        break;
    case HandMode::RectTransformTouch:
        finger->Setup(m_startPanel.Get(), origin);
        finger->StartFingerTap();
        break;
    case HandMode::RectTransformSwipe:
        // The two vectors choose the point within each panel: the start panel's bottom-left corner
        // and the end panel's centre.
        finger->Setup(m_startPanel.Get(), m_endPanel.Get(), origin, centre, SWIPE_TIME);
        finger->StartFinger();
        break;
    case HandMode::WorldSpaceTouch:
        finger->Setup(m_startWorld.Get());
        finger->StartFingerTap();
        break;
    case HandMode::WorldSpaceSwipe:
        finger->Setup(m_startWorld.Get(), m_endWorld.Get(), 0.0f, 0.0f, SWIPE_TIME);
        finger->StartFinger();
        break;
    case HandMode::WorldSpaceSwipeWithPadding:
        // Padding pushes the ends apart along the swipe: world ends that map to -50 and 50 become
        // -150 and 150.
        finger->Setup(m_startWorld.Get(), m_endWorld.Get(), WORLD_PADDING, WORLD_PADDING, SWIPE_TIME);
        finger->StartFinger();
        break;
    }
}
