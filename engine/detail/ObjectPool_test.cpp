/*
 * Checks, through real scene objects and components, that pooled memory respects a component's
 * alignment and that reusing a block never revives a reference to its former occupant.
 */
#include "engine/detail/ObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

class Wide : public Behaviour
{
public:
    alignas(64) float m_lanes[16] = {};
};

class Small : public Behaviour
{
};

TEST(ObjectPool, OverAlignedComponentsKeepTheirAlignment)
{
    Engine engine;
    // One address could fall on a 64-byte boundary by chance; eight in a row hardly would.
    for (int i = 0; i < 8; ++i) {
        Wide* wide = SceneObject::Create("Wide")->AddComponent<Wide>();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % alignof(Wide), 0u);
    }
}

TEST(ObjectPool, RefsToDestroyedObjectsStayFalseWhenTheirMemoryIsTaken)
{
    Engine engine;
    std::vector<Ref<Small>> gone;
    for (int i = 0; i < 100; ++i) {
        SceneObject* object = SceneObject::Create("Old");
        gone.emplace_back(object->AddComponent<Small>());
        // Destroyed before the next is made, so later objects can take over its memory.
        Object::DestroyImmediate(object);
    }
    std::vector<Ref<Small>> live;
    for (int i = 0; i < 100; ++i)
        live.emplace_back(SceneObject::Create("New")->AddComponent<Small>());
    // Checked while the new objects are alive: a ref judging by address alone could turn true
    // here.
    for (const Ref<Small>& ref : gone)
        EXPECT_FALSE(ref);
    for (const Ref<Small>& ref : live)
        ASSERT_TRUE(ref);
}

}  // namespace
}  // namespace engine
