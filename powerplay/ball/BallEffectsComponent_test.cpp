/*
 * Drives the ball's effects, child search, scalers and rim light in a small engine, stepping
 * frames by hand and reading the results back from scene objects and materials. The fixture builds
 * a ball with hand-made effects, trails, model, outline and camera, then initialises the
 * component. Its tests share those objects through the fixture's helpers, while the plain tests at
 * the end build a scene of their own. Delays and fades move on only when a test steps the engine,
 * so the step lengths decide what each check sees.
 */
#include "powerplay/ball/BallEffectsComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/animation/UIAnimSequenceManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "powerplay/ball/EffectScalers.h"
#include "powerplay/ball/FindInChildren.h"
#include "powerplay/ball/LightingUpdates.h"
#include "powerplay/testing/CourtTestRig.h"

namespace {

using Effect = BallEffectsComponent::EBallEffect;
using Trail = BallEffectsComponent::ETrailType;
using engine::SceneObject;
using engine::Vector3;

// The effect starts switched off, so a later check that it is on can only pass if the component
// switched it on.
engine::Animator* MakeEffect(const char* name, engine::Transform* parent)
{
    SceneObject* effect = SceneObject::Create(name, parent);
    effect->SetActive(false);
    return effect->AddComponent<engine::Animator>();
}

engine::TrailRenderer* MakeTrail(const char* name, engine::Transform* parent)
{
    return SceneObject::Create(name, parent)->AddComponent<engine::TrailRenderer>();
}

// Stands in for a fully equipped ball: the references are filled by hand instead of through Equip,
// so each test can reach every part directly.
class BallEffectsTest : public ::testing::Test
{
protected:
    BallEffectsTest()
    {
        engine::Transform* t = m_ball->GetTransform();
        m_effects->m_scoredGlowEffect = engine::Ref<engine::Animator>(MakeEffect("Glow", t));
        m_effects->m_swipableEffect = engine::Ref<engine::Animator>(MakeEffect("Swipe", t));
        m_effects->m_flamingEffect = engine::Ref<engine::Animator>(MakeEffect("Flame", t));
        m_effects->m_lightningEffect = engine::Ref<engine::Animator>(MakeEffect("Lightning", t));
        m_effects->m_playerTrail = engine::Ref<engine::TrailRenderer>(MakeTrail("PlayerTrail", t));
        m_effects->m_oppositionTrail = engine::Ref<engine::TrailRenderer>(MakeTrail("OppositionTrail", t));
        m_effects->m_scrollingTrail = engine::Ref<engine::TrailRenderer>(MakeTrail("ScrollingTrail", t));
        m_effects->m_flamingTrail = engine::Ref<engine::TrailRenderer>(MakeTrail("FlamingTrail", t));
        SceneObject* model = SceneObject::Create("BallModel", t);
        // The line and fade values are read back from a material, so the model needs a renderer
        // that carries one.
        model->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
        m_effects->BallModel = engine::Ref<SceneObject>(model);
        m_effects->m_BallOutLine = engine::Ref<SceneObject>(SceneObject::Create("Outline", t));
        SceneObject* camera = SceneObject::Create("Camera");
        // The camera sits on the negative z side of the ball, which stays at the origin; the
        // facing check depends on this.
        camera->GetTransform()->SetPosition(Vector3(0, 0, -10));
        m_effects->m_cam = engine::Ref<engine::Camera>(camera->AddComponent<engine::Camera>());
        // Comes last, once the effects, trails, model, outline and camera are all in place.
        m_effects->Initialise();
    }

    void Step(float dt) { m_engine.Step(dt); }
    float Lines() { return m_effects->m_ballMaterial->GetFloat(BallEffectsComponent::BALL_LINES); }
    float Fade() { return m_effects->m_ballMaterial->GetFloat(BallEffectsComponent::LINES_FADE); }
    // Reads the object's own switch, not whether its parents are active too.
    bool On(const engine::Ref<engine::Animator>& effect) { return effect->GetSceneObject()->ActiveSelf(); }

    // Members are built in this order: the engine before any scene object, and the controller and
    // sequence manager before the component that works with them.
    engine::Engine m_engine;
    court_testing::FakeMatchController* m_controller = SceneObject::Create("GameFlowNode")->AddComponent<court_testing::FakeMatchController>();
    UIAnimSequenceManager* m_sequences = SceneObject::Create("Sequences")->AddComponent<UIAnimSequenceManager>();
    SceneObject* m_ball = SceneObject::Create("Ball");
    BallEffectsComponent* m_effects = m_ball->AddComponent<BallEffectsComponent>();
};

TEST_F(BallEffectsTest, OneEffectAtATimeFacesTheCameraAndNoneOnlyStops)
{
    m_effects->InstanceEffect(Effect::Flaming);
    EXPECT_TRUE(On(m_effects->m_flamingEffect));
    EXPECT_EQ(m_effects->m_curEffect.Get(), m_effects->m_flamingEffect.Get());
    // Turning toward the camera happens during a frame, so one step has to pass before the
    // direction is read.
    Step(0.02f);
    const Vector3 facing = m_effects->m_flamingEffect->GetTransform()->Forward();
    EXPECT_NEAR(facing.z, -1.0f, 1e-4f) << "turned toward the camera behind it";

    m_effects->InstanceEffect(Effect::Swipable);
    EXPECT_FALSE(On(m_effects->m_flamingEffect));
    EXPECT_TRUE(On(m_effects->m_swipableEffect));
    // The outline is switched on first, so that the check below shows None hiding it as well as
    // the effects.
    m_effects->BallOutLIne(true);
    m_effects->InstanceEffect(Effect::None);
    for (const auto* effect : {&m_effects->m_scoredGlowEffect, &m_effects->m_swipableEffect, &m_effects->m_flamingEffect,
                               &m_effects->m_lightningEffect})
        EXPECT_FALSE(On(*effect));
    EXPECT_FALSE(m_effects->m_curEffect);
    EXPECT_FALSE(m_effects->m_bUpdateEffect);
    EXPECT_FALSE(m_effects->m_BallOutLine->ActiveSelf());

    m_effects->InstanceEffect(Effect::ScoredGlow);
    // Nothing here calls the component directly: the stop has to arrive through the controller's
    // opportunity event.
    m_controller->RaiseOpportunitySetup();
    EXPECT_FALSE(On(m_effects->m_scoredGlowEffect)) << "a new play stops the effects";
}

TEST_F(BallEffectsTest, DelayedLinesApplyInOrderAndAStopCancelsOnlyTheLatest)
{
    // One second outlasts LINES_DELAY, so no switch from the setup is left to mix with the ones
    // timed below.
    Step(1.0f);  // the lines Initialise switched off
    EXPECT_EQ(Lines(), 0.0f);
    m_effects->BallLines(true);
    Step(0.3f);
    m_effects->BallLines(false);
    // Time since the first request is now 0.3 + 0.55 = 0.85 s, past its 0.8 s, while the second
    // request is only 0.55 s old. The next step brings the second to 0.85 s.
    Step(0.55f);
    EXPECT_EQ(Lines(), 1.0f) << "the first switch, 0.8 s after it was asked";
    Step(0.3f);
    EXPECT_EQ(Lines(), 0.0f) << "then the second";

    m_effects->BallLines(true);
    Step(0.3f);
    m_effects->BallLines(false);
    // Both switches are pending here. The first is due at 0.8 s and the cancelled one would have
    // been due at 1.1 s; the steps below end at 1.35 s, late enough to show that it never came.
    m_effects->StopAllEffects();
    Step(0.55f);
    EXPECT_EQ(Lines(), 1.0f) << "the earlier switch still happens";
    Step(0.5f);
    EXPECT_EQ(Lines(), 1.0f) << "the latest was cancelled";
}

TEST_F(BallEffectsTest, TheLinesFadeOutOver0Point44SecondsThenSwitchOff)
{
    m_effects->StartFadeLInes();
    EXPECT_EQ(Lines(), 1.0f);
    EXPECT_EQ(Fade(), 1.0f);
    Step(0.04f);
    // The fade value is the time left, not a share of it: 0.44 - 0.04 = 0.40, then 0.44 - 0.24 =
    // 0.20. Only the starting value is a full 1.
    EXPECT_NEAR(Fade(), 0.40f, 1e-5f);
    Step(0.2f);
    EXPECT_NEAR(Fade(), 0.20f, 1e-5f);
    Step(0.2f);
    EXPECT_FALSE(m_effects->m_bFadelLines);
    // Once the time is used up, the timer returns to zero, the lines go off and the fade value
    // goes back to 1, ready for another fade.
    EXPECT_EQ(m_effects->m_linesCurTime, 0.0f);
    EXPECT_EQ(Lines(), 0.0f);
    EXPECT_EQ(Fade(), 1.0f);
}

TEST_F(BallEffectsTest, OneTrailAtATimeStartsEmpty)
{
    // Switched on by hand, so the check below proves that AddTrail turned the other trail off.
    m_effects->m_oppositionTrail->GetSceneObject()->SetActive(true);
    m_effects->AddTrail(Trail::Player, false);
    EXPECT_TRUE(m_effects->m_playerTrail->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(m_effects->m_oppositionTrail->GetSceneObject()->ActiveSelf());
    // The ball has to move during a frame for the trail to gain points; without them the emptiness
    // check after the second AddTrail would prove nothing.
    m_ball->GetTransform()->SetPosition(Vector3(1, 0, 0));
    Step(0.1f);
    EXPECT_GT(m_effects->m_playerTrail->PositionCount(), 0);
    m_effects->AddTrail(Trail::Player, true);
    EXPECT_EQ(m_effects->m_playerTrail->PositionCount(), 0);
    m_effects->RemoveTrail();
    EXPECT_FALSE(m_effects->m_playerTrail->GetSceneObject()->ActiveSelf());
    EXPECT_THROW(m_effects->AddTrail(static_cast<Trail>(7), false), std::invalid_argument);
}

TEST(BallEffectsCourtTest, TheCourtsBallCarriesTheEffectsAndTheCourtClearsItsTrail)
{
    court_testing::CourtRig rig;
    auto* effects = rig.m_ball->GetSceneObject()->GetComponent<BallEffectsComponent>();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(rig.m_world->GetBallEffects(), effects);
    EXPECT_EQ(effects->BallModel.Get(), rig.m_ball->BallModel.Get());
    effects->AddTrail(Trail::Flaming, false);
    EXPECT_TRUE(effects->m_flamingTrail->GetSceneObject()->ActiveSelf());
    // The court reaches the trail through its own ball effects pointer, compared with the
    // component above.
    rig.m_world->HideAllEffects();
    EXPECT_FALSE(effects->m_flamingTrail->GetSceneObject()->ActiveSelf());
    // The court's ball model has no lines material: the fade runs out all the same.
    effects->StartFadeLInes();
    // The frames together must cover the 0.44 s fade for the flag to be cleared.
    rig.Frames(30);
    EXPECT_FALSE(effects->m_bFadelLines);
}

// The search looks at all direct children before going down, then finishes one branch before
// starting the next.
TEST(FindInChildrenTest, ADirectChildWinsOverADeeperMatchUnderAnEarlierChild)
{
    engine::Engine engine;
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* arm = SceneObject::Create("Arm", root->GetTransform());
    SceneObject::Create("Hand", arm->GetTransform());
    SceneObject* direct = SceneObject::Create("Hand", root->GetTransform());
    EXPECT_EQ(FindInChildren::Find(root->GetTransform(), "Hand"), direct->GetTransform());

    SceneObject* leg = SceneObject::Create("Leg", root->GetTransform());
    SceneObject* knee = SceneObject::Create("Knee", leg->GetTransform());
    SceneObject* toes = SceneObject::Create("Toes", knee->GetTransform());
    // This match lies two levels down and the one under Leg three, yet Leg's wins because its
    // branch comes first. A search level by level would return this one.
    SceneObject::Create("Toes", SceneObject::Create("Foot", root->GetTransform())->GetTransform());
    EXPECT_EQ(FindInChildren::Find(root->GetTransform(), "Toes"), toes->GetTransform()) << "earlier branches first";
    EXPECT_EQ(FindInChildren::Find(root->GetTransform(), "Nose"), nullptr);
    EXPECT_EQ(FindInChildren::Find(nullptr, "Toes"), nullptr);
}

TEST(EffectScalersTest, EffectsScaleWithTheScreenHeightAndTrailsKeepTheirWidth)
{
    engine::Engine engine;
    engine::Screen::SetResolution(640, 960);
    auto* scaler = SceneObject::Create("Scaler")->AddComponent<EffectScreenScaler>();
    SceneObject* effect = SceneObject::Create("Effect");
    scaler->m_effect = engine::Ref<SceneObject>(effect);
    scaler->m_baseEffectScale = {3.0f, 1.5f};
    scaler->m_baseScreenSize = {320.0f, 480.0f};
    scaler->m_bIntvertZ = true;
    engine.Step(0.02f);
    // The screen is 960 high against a base of 480, so the factor is 2 and 1.5 * 2 gives 3.
    // Doubling the base width of 3 would have given 6. The z axis has the same size with its sign
    // turned.
    EXPECT_EQ(effect->GetTransform()->LocalScale(), Vector3(3.0f, 3.0f, -3.0f));

    SceneObject* trailObject = SceneObject::Create("Trail");
    auto* trail = trailObject->AddComponent<engine::TrailRenderer>();
    auto* width = trailObject->AddComponent<TrailWidthScaler>();
    width->m_width = 0.4f;
    engine.Step(0.02f);
    EXPECT_EQ(trail->WidthMultiplier(), 0.4f);
    // Overwrites the width from outside to show that the scaler sets it again every frame, not
    // just once.
    trail->SetWidthMultiplier(2.0f);
    engine.Step(0.02f);
    EXPECT_EQ(trail->WidthMultiplier(), 0.4f);
}

TEST(LightingBallUpdateTest, TheRimLightKeepsItsPlaceRelativeToTheCamera)
{
    engine::Engine engine;
    SceneObject* camera = SceneObject::Create("Camera");
    camera->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    SceneObject* ball = SceneObject::Create("Ball");
    ball->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    auto* light = ball->AddComponent<LightingBallUpdate>();
    light->m_camera = engine::Ref<engine::Transform>(camera->GetTransform());
    light->m_rimDirName = "_RimDir";
    // The direction is given relative to the camera and is 2 long. A camera turned 90 degrees
    // about y carries +z to +x, and the material receives it at length 1.
    light->SetRimLightDir(Vector3(0, 0, 2));
    light->SetRinLightColor({0.5f, 0.25f, 1.0f, 1.0f});
    engine.Step(0.02f);
    const engine::Vector4 d = light->m_Material->GetVector("_RimDir");
    EXPECT_NEAR(d.x, 1.0f, 1e-5f);
    EXPECT_NEAR(d.z, 0.0f, 1e-5f);
    EXPECT_EQ(d.w, 0.0f);
    EXPECT_EQ(light->m_Material->GetVector(LightingBallUpdate::RIM_COLOUR), engine::Vector4(0.5f, 0.25f, 1.0f, 1.0f));
    // A zero direction has no length to divide by; it must reach the material as zeros.
    light->SetRimLightDir(Vector3::Zero());
    engine.Step(0.02f);
    EXPECT_EQ(light->m_Material->GetVector("_RimDir"), engine::Vector4(0, 0, 0, 0));
}

}  // namespace
