/*
 * Checks the curve component through its values, its recorded debug lines and the clip it creates.
 * The value cases need no engine, while the other tests first build an Engine, then a scene object
 * that carries the component.
 */
#include "devtools/DrawTarnbyAninamtionCurve.h"

#include <gtest/gtest.h>

#include "engine/AnimationClip.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/DebugLineRecorder.h"

namespace {

// A time and the value expected there. The cases at -1 and 3 lie outside the default keys, which
// run from 0 to 1.4, and so expect the end values 2 and 0.8.
struct CurveCase
{
    float m_time;
    float m_value;
};

class DefaultCurveTest : public ::testing::TestWithParam<CurveCase>
{
};

TEST_P(DefaultCurveTest, TheDefaultKeysGiveTheirValue)
{
    // A bare temporary is enough, as Evaluate reads just the points and their tangents.
    EXPECT_NEAR(DrawTarnbyAninamtionCurve{}.Evaluate(GetParam().m_time), GetParam().m_value, 1e-5f);
}

// 1.05 is half-way down the steep segment: 2 + 0.6 - 1.8 + 0.6 with both slopes 4 over 0.3 s.
INSTANTIATE_TEST_SUITE_P(Times, DefaultCurveTest,
                         ::testing::Values(CurveCase{-1.0f, 2.0f}, CurveCase{0.5f, 2.0f}, CurveCase{1.05f, 1.4f},
                                           CurveCase{1.3f, 0.9f}, CurveCase{1.4f, 0.8f}, CurveCase{3.0f, 0.8f}));

TEST(DrawTarnbyAninamtionCurveTest, SamplesAndDrawsTicksAxesKeyCrossesAndTheCurve)
{
    engine::Engine engine;
    engine::testing::DebugLineRecorder lines;
    auto* curve = engine::SceneObject::Create("Curve")->AddComponent<DrawTarnbyAninamtionCurve>();
    curve->OnDrawGizmosSelected();
    EXPECT_EQ(lines.m_lines.size(), 1002u) << "without samples only the ticks and axes";

    // 14 samples over 1.4 s are 0.1 s apart, so index 13 falls at 1.3 and index 5 at 0.5, on the
    // flat first segment.
    curve->m_nPoints = 14;
    curve->CalCurve();
    ASSERT_EQ(curve->m_curvePoints.size(), 14u);
    EXPECT_FLOAT_EQ(curve->m_curvePoints[13].x, 1.3f);
    EXPECT_NEAR(curve->m_curvePoints[5].y, 2.0f, 1e-5f);

    // Emptied so that the next count covers the second drawing alone.
    lines.m_lines.clear();
    curve->OnDrawGizmosSelected();
    // Five keys with four arms each, then 13 segments between 14 samples: 1035 lines. The curve is
    // drawn last, which the colour check relies on.
    EXPECT_EQ(lines.m_lines.size(), 1002u + 5u * 4u + 13u);
    EXPECT_EQ(lines.m_lines.back().m_color, curve->m_colorCurve);

    curve->points.resize(1);
    curve->CalCurve();
    EXPECT_EQ(curve->m_curvePoints.size(), 14u) << "one key keeps the samples";
}

TEST(DrawTarnbyAninamtionCurveTest, TheCreatedClipScalesXAndYByTheCurve)
{
    engine::Engine engine;
    engine::testing::ConsoleCapture console;
    engine::SceneObject* object = engine::SceneObject::Create("Scaled");
    auto* curve = object->AddComponent<DrawTarnbyAninamtionCurve>();
    EXPECT_FALSE(curve->CreateAnimation());
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "no animation component"));

    // Must come before CreateAnimation, which reads z once and writes it into each key of the
    // clip.
    object->GetTransform()->SetLocalScale({1.0f, 1.0f, 3.0f});
    auto* animation = object->AddComponent<engine::Animation>();
    curve->m_animationCurve1 = {{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 1.0f, 1.0f}};
    const auto clip = curve->CreateAnimation();
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    ASSERT_TRUE(animation->Play(DrawTarnbyAninamtionCurve::SCALE_CLIP_NAME));
    // With the default 1000 samples over 1 s, 0.5 is itself a sampled time (sample 500), so linear
    // blending between keys adds no noticeable error.
    animation->Step(0.5f);
    const engine::Vector3 scale = object->GetTransform()->LocalScale();
    EXPECT_NEAR(scale.x, 1.375f, 1e-3f) << "1 + 2/4 - 1/8: half-way up with an end slope of 1";
    EXPECT_NEAR(scale.y, scale.x, 1e-6f);
    EXPECT_FLOAT_EQ(scale.z, 3.0f);
}

}  // namespace
