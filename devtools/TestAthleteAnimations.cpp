/*
 * Plays athlete clips from a list and runs two alternating scripted scenes. Browsing by step or by
 * name ends in PlayClip, which sets the index, the label and the animation together. DoSomething
 * prepares a scene and starts a coroutine; after its delay the coroutine shows the athlete and
 * raises one of two moving flags, and from then on Update does the moving.
 */
#include "devtools/TestAthleteAnimations.h"

#include <utility>

#include "engine/AnimationClip.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"

void TestAthleteAnimations::SetLabel(const std::string& text) const
{
    if (engine::ui::Text* label = m_animationNameText.Get())
        label->SetText(text);
}

// An index outside the list goes to the nearer end of the wrap, not to a remainder: with three
// clips -1 gives 2, and both 3 and 7 give 0. An empty list leaves index and label as they were.
void TestAthleteAnimations::PlayClip(int index)
{
    const int count = static_cast<int>(m_allClips.size());
    if (count == 0)
        return;
    if (index < 0)
        index = count - 1;
    else if (index >= count)
        index = 0;
    m_clipIndex = index;
    const std::string name = m_allClips[index] ? m_allClips[index]->Name() : std::string();
    SetLabel(name + " | " + std::to_string(index) + "/" + std::to_string(count));
    if (AthleteAnimationComponent* athlete = m_athleteAnimation.Get())
        athlete->PlayAnimation(name, m_athletePlayMode, false, CROSS_FADE_SECONDS);
}

// The first clip with the name wins, and null entries are skipped. A failed search changes only
// the label, so next and previous carry on from the old index.
void TestAthleteAnimations::PlayClipByName(const std::string& name)
{
    for (std::size_t i = 0; i < m_allClips.size(); ++i) {
        if (m_allClips[i] && m_allClips[i]->Name() == name) {
            PlayClip(static_cast<int>(i));
            return;
        }
    }
    SetLabel(name.empty() ? std::string("Please specify a clip name") : "Not found '" + name + "'");
}

void TestAthleteAnimations::DoSomething()
{
    // Stopped first, so that a delay still running from an earlier call cannot show the athlete or
    // raise its flag in the middle of the new scene.
    StopAllCoroutines();
    m_cameraMoving = false;
    m_athleteMoving = false;
    AthleteAnimationComponent* athlete = m_athleteAnimation.Get();
    if (!athlete)
        return;
    athlete->StopAnimation();
    athlete->GetSceneObject()->SetActive(false);
    if (m_whatToDo == WhatToDo::Idle) {
        StartIdle();
        m_whatToDo = WhatToDo::Run;
    } else {
        StartRun();
        m_whatToDo = WhatToDo::Idle;
    }
}

void TestAthleteAnimations::StartIdle()
{
    m_cameraStart = engine::Quaternion::Euler(0.0f, 0.0f, 0.0f);
    m_cameraEnd = engine::Quaternion::Euler(0.0f, CAMERA_END_YAW, 0.0f);
    m_cameraTime = 0.0f;
    m_camera = engine::Camera::Main();
    if (engine::Camera* camera = m_camera.Get())
        camera->GetTransform()->SetRotation(m_cameraStart);
    m_athleteAnimation->GetTransform()->SetPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    StartCoroutine(ShowAthleteAfter(IDLE_DELAY_SECONDS, IDLE_CLIP, AnimationFlag::AnimationNormal, true));
}

void TestAthleteAnimations::StartRun()
{
    m_athleteAnimation->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, RUN_YAW, 0.0f));
    m_athleteStart = {3.0f, 0.0f, 0.0f};
    m_athleteEnd = {13.0f, 0.0f, 0.0f};
    m_athleteTime = 0.0f;
    StartCoroutine(ShowAthleteAfter(RUN_DELAY_SECONDS, RUN_CLIP, AnimationFlag::AnimationLoop, false));
}

// The clip name is taken by value because the coroutine outlives its caller. The athlete is
// fetched again after the wait, since it may be gone by then.
engine::Routine TestAthleteAnimations::ShowAthleteAfter(float seconds, std::string clip, AnimationFlag flags, bool moveCamera)
{
    co_yield engine::WaitForSeconds{seconds};
    AthleteAnimationComponent* athlete = m_athleteAnimation.Get();
    if (!athlete)
        co_return;
    athlete->GetSceneObject()->SetActive(true);
    athlete->PlayAnimation(clip, flags, false, AthleteAnimationComponent::CROSS_FADE_TIME);
    (moveCamera ? m_cameraMoving : m_athleteMoving) = true;
}

void TestAthleteAnimations::Update()
{
    const float delta = engine::Time::DeltaTime();
    if (m_cameraMoving) {
        if (engine::Camera* camera = m_camera.Get())
            camera->GetTransform()->SetRotation(engine::Quaternion::Slerp(m_cameraStart, m_cameraEnd, m_cameraTime));
        // Advanced after the rotation is set, so the first frame shows the exact start.
        m_cameraTime += delta / m_cameraDuration;
    }
    if (m_athleteMoving) {
        if (AthleteAnimationComponent* athlete = m_athleteAnimation.Get())
            athlete->GetTransform()->SetPosition(engine::Vector3::Lerp(m_athleteStart, m_athleteEnd, m_athleteTime));
        m_athleteTime += delta / m_athleteDuration;
        // Whatever exceeds 1 is dropped: at 1.1 the time returns to 0 and the ends swap, so the
        // next frame stands exactly on the end just reached.
        if (m_athleteTime >= 1.0f) {
            m_athleteTime = 0.0f;
            std::swap(m_athleteStart, m_athleteEnd);
        }
    }
}
