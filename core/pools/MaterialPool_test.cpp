/*
 * Checks the order in which waiting materials are reused, how they are kept apart by shader, and
 * what happens to those destroyed while they wait. The pool outlives each test, so every test
 * makes its own shaders and thereby starts with empty stacks.
 */
#include "core/pools/MaterialPool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"

namespace {

TEST(MaterialPoolTest, GetMakesAMaterialWithTheShaderWhenNoneWaits)
{
    const auto shader = std::make_shared<engine::Shader>("Pool/Fresh");
    const auto first = MaterialPool::Get(shader);
    const auto second = MaterialPool::Get(shader);

    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetShader(), shader);
    EXPECT_EQ(second->GetShader(), shader);
}

TEST(MaterialPoolTest, ReleasedMaterialsComeBackLastInFirstOutPerShader)
{
    const auto diffuse = std::make_shared<engine::Shader>("Pool/Diffuse");
    const auto unlit = std::make_shared<engine::Shader>("Pool/Unlit");
    const auto a = MaterialPool::Get(diffuse);
    const auto b = MaterialPool::Get(diffuse);
    const auto c = MaterialPool::Get(unlit);
    MaterialPool::Release(a);
    MaterialPool::Release(b);
    MaterialPool::Release(c);

    // b was released after a, so it comes first; c went in last of all but waits under another
    // shader.
    EXPECT_EQ(MaterialPool::Get(diffuse), b);
    EXPECT_EQ(MaterialPool::Get(unlit), c);
    EXPECT_EQ(MaterialPool::Get(diffuse), a);
    const auto made = MaterialPool::Get(diffuse);
    EXPECT_NE(made, a);
    EXPECT_NE(made, b);
}

TEST(MaterialPoolTest, MaterialsDestroyedWhileWaitingAreDropped)
{
    engine::Engine engine;
    const auto shader = std::make_shared<engine::Shader>("Pool/Dropped");
    const auto kept = MaterialPool::Get(shader);
    const auto goneNow = MaterialPool::Get(shader);
    const auto goneAtFrameEnd = MaterialPool::Get(shader);
    MaterialPool::Release(kept);
    MaterialPool::Release(goneNow);
    MaterialPool::Release(goneAtFrameEnd);
    engine::Object::DestroyImmediate(goneNow.get());
    // Destroy takes effect during the step, unlike DestroyImmediate, so the step has to come
    // before the pool is asked.
    engine::Object::Destroy(goneAtFrameEnd.get());
    engine.Step(0.1f);

    // The two destroyed materials lie above the kept one, so a single Get discards both and
    // reaches it. The stack is then empty and the next Get makes a new material.
    EXPECT_EQ(MaterialPool::Get(shader), kept);
    const auto made = MaterialPool::Get(shader);
    EXPECT_NE(made, goneNow);
    EXPECT_NE(made, goneAtFrameEnd);
}

TEST(MaterialPoolTest, ReleaseFilesAMaterialUnderItsCurrentShader)
{
    const auto before = std::make_shared<engine::Shader>("Pool/Before");
    const auto after = std::make_shared<engine::Shader>("Pool/After");
    const auto material = MaterialPool::Get(before);
    // The material was obtained under one shader but is released under another, so the old
    // shader's stack stays empty.
    material->SetShader(after);
    MaterialPool::Release(material);
    MaterialPool::Release(nullptr);

    EXPECT_NE(MaterialPool::Get(before), material);
    EXPECT_EQ(MaterialPool::Get(after), material);
}

}  // namespace
