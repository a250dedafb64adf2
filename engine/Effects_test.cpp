/*
 * Checks two per-frame effects, trails and planar reflections, by moving objects between steps and
 * reading the components afterwards. The trail tests count points and look at their positions; the
 * reflection test compares the mirror camera with the main one.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/PlanarReflection.h"
#include "engine/SceneObject.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"

namespace {

using engine::Vector3;

TEST(TrailRendererTest, PointsFollowTheObjectWhileEmittingAndAgeOutAfterItsTime)
{
    engine::Engine engine;
    auto* trail = engine::SceneObject::Create("Ball trail")->AddComponent<engine::TrailRenderer>();
    trail->SetTime(0.25f);
    trail->SetWidthMultiplier(0.5f);
    for (int i = 0; i < 3; ++i) {
        trail->GetTransform()->SetPosition({static_cast<float>(i), 0, 0});
        engine.Step(0.1f);
    }
    EXPECT_EQ(trail->PositionCount(), 3);
    trail->GetTransform()->SetPosition({2.05f, 0, 0});
    engine.Step(0.1f);
    // The points were laid down in frames 1, 2 and 3. In frame 4 the first is 0.3 old, past the
    // 0.25 limit, and the second is 0.2 old and stays. The object moved only 0.05 from x 2.
    EXPECT_EQ(trail->PositionCount(), 2) << "the first point aged out; a tiny move adds none";
    EXPECT_EQ(trail->GetPosition(0), (Vector3{1, 0, 0}));

    trail->SetEmitting(false);
    trail->GetTransform()->SetPosition({5, 0, 0});
    engine.Step(0.1f);
    // The last point is still x 2: the jump to 5 left no point because emitting was off.
    EXPECT_EQ(trail->GetPosition(trail->PositionCount() - 1), (Vector3{2, 0, 0}));
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

TEST(TrailRendererTest, TheFramesTrailsFollowWhatIsMadeSwitchedAndDestroyed)
{
    engine::Engine engine;
    auto* first = engine::SceneObject::Create("First")->AddComponent<engine::TrailRenderer>();
    engine.Step(0.1f);
    EXPECT_EQ(first->PositionCount(), 1);

    auto* second = engine::SceneObject::Create("Second")->AddComponent<engine::TrailRenderer>();
    first->GetTransform()->SetPosition({1, 0, 0});
    engine.Step(0.1f);
    EXPECT_EQ(first->PositionCount(), 2);
    EXPECT_EQ(second->PositionCount(), 1) << "a trail made after a frame is advanced in the next";

    second->GetSceneObject()->SetActive(false);
    second->GetTransform()->SetPosition({1, 0, 0});
    engine.Step(0.1f);
    EXPECT_EQ(second->PositionCount(), 1) << "an inactive trail is left alone";

    // The pointer first must not be used after this. The next step has to advance second alone,
    // without touching the destroyed trail.
    engine::Object::DestroyImmediate(first->GetSceneObject());
    second->GetSceneObject()->SetActive(true);
    engine.Step(0.1f);
    // The move to x 1 was made while second was inactive, and its point is added only now.
    EXPECT_EQ(second->PositionCount(), 2);
}

TEST(PlanarReflectionTest, RendersTheMirroredViewIntoItsTextureEachFrame)
{
    engine::Engine engine;
    auto* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cameraObject->GetTransform()->SetPosition({0, 3, -4});
    cameraObject->GetTransform()->SetEulerAngles({30, 0, 0});
    cameraObject->AddComponent<engine::Camera>()->SetFieldOfView(45);
    auto* floor = engine::SceneObject::Create("Court")->AddComponent<engine::PlanarReflection>();
    floor->SetTextureSize(64, 32);

    engine.Step(1.0f / 60);
    const auto texture = floor->ReflectionTexture();
    ASSERT_EQ(texture->Width(), 64);
    const auto updates = texture->UpdateCount();
    // The first frame's count is left open, but the second frame must add exactly one update.
    EXPECT_GE(updates, 1u);
    engine.Step(1.0f / 60);
    EXPECT_EQ(texture->UpdateCount(), updates + 1);

    engine::Camera* mirror = floor->ReflectionCamera();
    ASSERT_NE(mirror, nullptr);
    EXPECT_FALSE(mirror->Enabled());
    // The floor lies at height 0, so mirroring flips only y: (0, 3, -4) becomes (0, -3, -4), and
    // the view direction's y changes sign in the same way.
    EXPECT_EQ(mirror->GetTransform()->Position(), (Vector3{0, -3, -4}));
    EXPECT_NEAR(mirror->GetTransform()->Forward().y, -cameraObject->GetTransform()->Forward().y, 1e-5f);
    EXPECT_FLOAT_EQ(mirror->FieldOfView(), 45);
}

}  // namespace
