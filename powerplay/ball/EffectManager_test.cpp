/*
 * Checks showing and hiding through the object's active flag, then the separate visible list.
 */
#include "powerplay/ball/EffectManager.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace {

TEST(EffectManagerTest, EffectsShowAndHideByTheirObjectAndHideAllEmptiesTheVisibleList)
{
    engine::Engine engine;
    auto* manager = engine::SceneObject::Create("Effects")->AddComponent<EffectManager>();
    auto* glow = engine::SceneObject::Create("Glow")->AddComponent<engine::Animator>();
    auto* flash = engine::SceneObject::Create("Flash")->AddComponent<engine::Animator>();
    // Starts switched off, so the check after ShowEffect can only pass if that call switched it
    // on.
    glow->GetSceneObject()->SetActive(false);

    EffectManager::ShowEffect(glow, "");
    EXPECT_TRUE(glow->GetSceneObject()->ActiveSelf());
    EffectManager::HideEffect(glow);
    EXPECT_FALSE(glow->GetSceneObject()->ActiveSelf());
    // A null effect must be ignored, even with an animation name.
    EffectManager::ShowEffect(nullptr, "animSource");

    // Filled by hand because ShowEffect does not record what it shows.
    manager->m_visibleEffects = {glow, flash};
    EXPECT_TRUE(manager->IsEffectVisible(flash));
    manager->HideAllEffects();
    EXPECT_TRUE(manager->m_visibleEffects.empty());
    EXPECT_FALSE(manager->IsEffectVisible(flash));
    EXPECT_FALSE(glow->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(flash->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(manager->GetOrthoCamera(), nullptr);
}

}  // namespace
