/*
 * Steps the engine in tenths of a second and checks the clip browser's label, index and animation,
 * then both scripted scenes by athlete position and camera yaw. Delays and durations are therefore
 * counted in frames, with a frame or two to spare for rounding. A separate test at the end, with
 * its own engine, places a collision checker before and short of an athlete's plane.
 */
#include "devtools/TestAthleteAnimations.h"

#include <gtest/gtest.h>

#include "devtools/TestAthleteCollisionChecker.h"
#include "engine/AnimationClip.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "powerplay/testing/AthleteTestRig.h"

namespace {

using engine::Vector3;

// The browser sits on its own object because DoSomething deactivates the athlete's, and the
// browser's updates must go on.
class TestAthleteAnimationsTest : public ::testing::Test
{
protected:
    TestAthleteAnimationsTest()
    {
        m_athlete = athlete_testing::MakeAthlete("Athlete");
        m_label = engine::ui::CreateUIObject("Label")->AddComponent<engine::ui::Text>();
        m_browser = engine::SceneObject::Create("Browser")->AddComponent<TestAthleteAnimations>();
        m_browser->m_athleteAnimation = m_athlete;
        m_browser->m_animationNameText = m_label;
        // The default clip is second in the list, so starting at index 1 proves it was searched
        // for and not just taken as the first. The list must be filled before the first frame,
        // when Start does that search.
        for (const char* name : {"Run", "def_idle01Source", "Catch"})
            m_browser->m_allClips.push_back(std::make_shared<engine::AnimationClip>(name));
        engine::SceneObject* eye = engine::SceneObject::Create("Main camera");
        // Camera::Main finds the camera by this tag when the idle scene starts.
        eye->SetTag(engine::Camera::MAIN_CAMERA_TAG);
        m_camera = eye->AddComponent<engine::Camera>();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(0.1f);
    }
    float CameraYaw() const { return m_camera->GetTransform()->EulerAngles().y; }

    engine::Engine m_engine;
    AthleteAnimationComponent* m_athlete = nullptr;
    engine::ui::Text* m_label = nullptr;
    TestAthleteAnimations* m_browser = nullptr;
    engine::Camera* m_camera = nullptr;
};

TEST_F(TestAthleteAnimationsTest, StartsOnTheNamedClipAndWrapsBothWays)
{
    Frames(1);
    EXPECT_EQ(m_label->GetText(), "def_idle01Source | 1/3");
    struct Step
    {
        bool m_next;
        int m_index;
        const char* m_label;
    };
    // Starting from 1: next gives 2, next gives 3 and wraps to 0, previous gives -1 and wraps to
    // 2, previous gives 1.
    const Step steps[] = {
        {true, 2, "Catch | 2/3"},
        {true, 0, "Run | 0/3"},
        {false, 2, "Catch | 2/3"},
        {false, 1, "def_idle01Source | 1/3"},
    };
    for (const Step& step : steps) {
        if (step.m_next)
            m_browser->PlayNextClip();
        else
            m_browser->PlayPrevClip();
        EXPECT_EQ(m_browser->ClipIndex(), step.m_index);
        EXPECT_EQ(m_label->GetText(), step.m_label);
    }
    EXPECT_EQ(m_athlete->CurrentAnimationId(), "def_idle01Source");
}

TEST_F(TestAthleteAnimationsTest, AClipItCannotFindIsNamedOnTheLabel)
{
    m_browser->PlayClipByName("");
    EXPECT_EQ(m_label->GetText(), "Please specify a clip name");
    m_browser->PlayClipByName("dunk");
    EXPECT_EQ(m_label->GetText(), "Not found 'dunk'");
}

TEST_F(TestAthleteAnimationsTest, TheRunGoesBackAndForthAndTheIdleTurnsTheCamera)
{
    Frames(1);
    m_browser->DoSomething();
    EXPECT_FALSE(m_athlete->GetSceneObject()->ActiveSelf()) << "hidden until the run starts";
    EXPECT_EQ(m_browser->Pending(), TestAthleteAnimations::WhatToDo::Idle);
    // The half-second delay takes about five frames; the sixth makes sure the coroutine has
    // resumed.
    Frames(6);
    ASSERT_TRUE(m_browser->IsAthleteMoving());
    EXPECT_TRUE(m_athlete->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(m_athlete->CurrentAnimationId(), TestAthleteAnimations::RUN_CLIP);
    EXPECT_NEAR(m_athlete->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);
    float furthest = 0.0f;
    // The run covers x 3 to 13 in one second, about one unit a frame. Ten frames may end a step
    // before the turning point, hence the tolerance of just over one unit below.
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        furthest = std::max(furthest, m_athlete->GetTransform()->Position().x);
    }
    EXPECT_NEAR(furthest, 13.0f, 1.01f);
    Frames(5);
    EXPECT_LT(m_athlete->GetTransform()->Position().x, furthest - 1.0f) << "on its way back";

    // Called in the middle of the run: the athlete is put back at the origin and the camera at yaw
    // 0 at once, before the delay begins.
    m_browser->DoSomething();
    EXPECT_FALSE(m_browser->IsAthleteMoving());
    EXPECT_EQ(m_athlete->GetTransform()->Position(), Vector3::Zero());
    EXPECT_NEAR(CameraYaw(), 0.0f, 1e-3f);
    Frames(10);
    EXPECT_FALSE(m_browser->IsCameraMoving()) << "a second's wait";
    Frames(2);
    ASSERT_TRUE(m_browser->IsCameraMoving());
    EXPECT_EQ(m_athlete->CurrentAnimationId(), TestAthleteAnimations::IDLE_CLIP);
    // Two frames more than the one-second turn needs, so this also checks that the yaw stays at
    // 180 once the time has passed 1.
    Frames(12);
    EXPECT_NEAR(CameraYaw(), 180.0f, 1e-2f);
}

TEST(TestAthleteCollisionCheckerTest, MarksWhereTheSegmentAheadMeetsTheAthlete)
{
    engine::Engine engine;
    AthleteAnimationComponent* anim = athlete_testing::MakeAthlete("Blocker");
    auto* blocker = anim->GetSceneObject()->AddComponent<athlete_testing::TestAthlete>();
    blocker->Initialise("blocker", AthleteComponentBase::EAthletePreThrowMovement::PrethrowMovementStatic, 1.0f,
                        Vector3::Zero(), 90.0f, 0.0f, 1.1f, 2.0f);
    blocker->SetThrowOrigin({0, 0, -10});  // its plane is z = -0.5
    engine::SceneObject* marker = engine::SceneObject::Create("Marker");
    auto* checker = engine::SceneObject::Create("Ball")->AddComponent<TestAthleteCollisionChecker>();
    checker->athlete = anim->GetSceneObject();
    checker->gameObjectAtIntersectionPoint = marker;

    // Unrotated, the checker looks along positive z, so its segment runs from z -1 to 0 and
    // crosses the plane at -0.5.
    checker->GetTransform()->SetPosition({0, 1, -1});
    engine.Step(0.1f);
    EXPECT_TRUE(checker->isHittingAthlete);
    EXPECT_TRUE(checker->passedAthlete);
    EXPECT_NEAR(marker->GetTransform()->Position().z, -0.5f, 1e-4f);

    // Now the segment ends at z -2, before the plane. The flag must drop again, because each frame
    // overwrites the last result.
    checker->GetTransform()->SetPosition({0, 1, -3});
    engine.Step(0.1f);
    EXPECT_FALSE(checker->isHittingAthlete) << "a unit short of the plane";
}

}  // namespace
