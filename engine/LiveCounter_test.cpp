/*
 * Checks that a camera is counted and found by type searches exactly while it exists.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace {

TEST(LiveCounterTest, ASearchFindsACountedClassOnlyWhileOneLives)
{
    engine::Engine engine;
    // The count is shared by the whole process, so the test compares against a starting value
    // rather than assuming zero.
    const int before = engine::Camera::LiveCount();
    EXPECT_TRUE(engine::Object::FindObjectsOfType<engine::Camera>().empty());
    engine::SceneObject* object = engine::SceneObject::Create("Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::LiveCount(), before + 1);
    EXPECT_EQ(engine::Object::FindObjectOfType<engine::Camera>(), camera);
    engine::Object::DestroyImmediate(object);
    EXPECT_EQ(engine::Camera::LiveCount(), before);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<engine::Camera>().empty());
}

}  // namespace
