/*
 * Implements a set of independent scene helpers that share no state. Most recompute their public
 * fields or their own rotation in Update from referenced transforms and do nothing while a
 * reference is empty; the others act only when one of their methods is called.
 */
#include "devtools/TestBehaviours.h"

#include <cmath>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationComp.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/DebugLines.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"

void AddLagToUpdate::Update()
{
    if (iterattionPerUpdate <= 0)
        return;
    // Volatile, so the loop costs its time instead of being folded into its result.
    volatile int index = 0;
    for (int i = 0; i < iterattionPerUpdate; ++i)
        index = i;
    // Ends one below the step count, 9999999 with the default. A count of zero or less leaves the
    // previous value.
    currentIndex = index;
}

void DetectComponent::FindComponents()
{
    // Cleared first, so repeated calls do not pile up duplicates.
    m_foundComponents.clear();
    for (engine::ui::Text* text : engine::Object::FindObjectsOfType<engine::ui::Text>())
        m_foundComponents.emplace_back(text);
}

void IsBehindCamera::Update()
{
    const engine::Camera* camera = mainCamera.Get();
    if (!camera)
        return;
    result = camera->WorldToScreenPoint(GetTransform()->Position());
    // The z of a screen point is its depth in front of the camera, so a negative value means
    // behind; exactly 0 does not count as behind.
    isBehindCamera = result.z < 0.0f;
    const engine::Transform* eye = camera->GetTransform();
    const engine::Vector3 side = eye->Right() * LINE_HALF_LENGTH;
    engine::DebugLines::DrawLine(eye->Position() - side, eye->Position() + side);
}

void MeasuringTape::Update()
{
    const engine::Transform* from = start.Get();
    const engine::Transform* to = end.Get();
    if (from && to)
        distance = engine::Vector3::Distance(from->Position(), to->Position());
}

void TestingQuaternions::Update()
{
    const engine::Transform* initial = initialRotation.Get();
    const engine::Transform* last = finalRotation.Get();
    if (!initial || !last)
        return;
    initialRotationRaw = initial->EulerAngles().y;
    finalRotationRaw = last->EulerAngles().y;
    if (userSphericalInterpolation) {
        GetTransform()->SetRotation(engine::Quaternion::Slerp(initial->Rotation(), last->Rotation(), t));
    } else {
        // Interpolates the plain numbers and does not wrap at 360: from 350 to 10 with t at 0.5
        // the yaw is 180, the long way round, not 0.
        const float yaw = engine::Mathf::Lerp(initialRotationRaw, finalRotationRaw, t);
        GetTransform()->SetRotation(engine::Quaternion::AngleAxis(yaw, engine::Vector3::Up()));
    }
    initialRotationMod = std::fmod(initialRotationRaw, 360.0f);
    finalRotationMod = std::fmod(finalRotationRaw, 360.0f);
}

void TestLighFollowCam::Update()
{
    const engine::Transform* follow = m_follow.Get();
    if (!follow)
        return;
    // Only the direction of the followed transform is used, not its position. A forward of (0, 0,
    // 1) with an offset of 2 gives the world point (0, 2, 1).
    const engine::Vector3 forward = follow->Forward();
    const engine::Vector3 target{forward.x, m_offset, forward.z};
    GetTransform()->SetRotation(engine::Quaternion::LookRotation(target - GetTransform()->Position()));
}

void TestPlayAnimation::Start() { m_animator = GetComponent<engine::Animator>(); }

void TestPlayAnimation::PlayAnimation()
{
    if (engine::Animator* animator = m_animator.Get())
        animator->Play(animationName, 0, 0.0f);
}

void TestSequences::TestAnimSeq()
{
    UIAnimSequenceManager* manager = m_UIAnimSequenceManager.Get();
    if (!manager) {
        engine::Console::Warning("TestSequences: no sequence manager");
        return;
    }
    // The second callback fires seconds later, when this component may already be destroyed. The
    // callback therefore holds a Ref and checks it instead of capturing a bare pointer.
    const engine::Ref<TestSequences> self(this);
    const auto callback = [self] {
        if (TestSequences* live = self.Get())
            live->TestCallback();
    };
    std::shared_ptr<UIAnimSequence> sequence = manager->CreateSequence(false, SEQUENCE_NAME);
    // Events are added in the order they are meant to play, and the sequence is started only once
    // it is complete.
    sequence->AddAnimationEvent(m_TestAnim.Get(), CLIP_NAME, false, 0.0f, -1.0f);
    sequence->AddCallbackEvent(callback);
    sequence->AddDelayEvent(CALLBACK_GAP_SECONDS);
    sequence->AddCallbackEvent(callback);
    sequence->StartSequence();
}

void TestSequences::TestCallback() { engine::Console::Info("TestCallback()"); }
