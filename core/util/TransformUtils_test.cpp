/*
 * Checks paths, child destruction and layer changes against a small live hierarchy. The fixture
 * builds Root/Middle/Leaf plus a separate Other before each test. Children added through AddChild
 * carry a recorder that writes their names into the fixture's list on destruction, which lets
 * tests check both timing and order.
 */
#include "core/util/TransformUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace {

// Points at the running fixture's list. It is a global because AddComponent creates the recorder
// without being handed the list.
std::vector<std::string>* s_destroyed = nullptr;

class DestroyRecorder : public engine::Behaviour
{
protected:
    void OnDestroy() override
    {
        if (s_destroyed)
            s_destroyed->push_back(Name());
    }
};

class TransformUtilsTest : public ::testing::Test
{
protected:
    TransformUtilsTest()
    {
        s_destroyed = &m_destroyed;
        m_root = engine::SceneObject::Create("Root");
        m_middle = engine::SceneObject::Create("Middle", m_root->GetTransform());
        m_leaf = engine::SceneObject::Create("Leaf", m_middle->GetTransform());
        m_other = engine::SceneObject::Create("Other");
    }
    // Clearing the pointer first matters: members go in reverse order, so m_destroyed is gone
    // before m_engine, and a recorder destroyed with the engine must not write to it.
    ~TransformUtilsTest() override { s_destroyed = nullptr; }

    engine::SceneObject* AddChild(engine::SceneObject* parent, const std::string& name)
    {
        engine::SceneObject* child = engine::SceneObject::Create(name, parent->GetTransform());
        child->AddComponent<DestroyRecorder>();
        return child;
    }

    // Declared first so that the engine exists before the constructor body creates scene objects.
    engine::Engine m_engine;
    std::vector<std::string> m_destroyed;
    engine::SceneObject* m_root = nullptr;
    engine::SceneObject* m_middle = nullptr;
    engine::SceneObject* m_leaf = nullptr;
    engine::SceneObject* m_other = nullptr;
};

TEST_F(TransformUtilsTest, FullPathRunsFromTheTopmostAncestor)
{
    EXPECT_EQ(TransformUtils::GetFullPath(m_leaf->GetTransform()), "Root/Middle/Leaf");
    EXPECT_EQ(TransformUtils::GetFullPath(m_root->GetTransform()), "Root");
    EXPECT_EQ(TransformUtils::GetFullPath(nullptr), "");
}

TEST_F(TransformUtilsTest, PathToRootStartsBelowTheRoot)
{
    const engine::Transform* leaf = m_leaf->GetTransform();
    EXPECT_EQ(TransformUtils::GetFullPathToRoot(leaf, m_middle->GetTransform()), "Leaf");
    EXPECT_EQ(TransformUtils::GetFullPathToRoot(leaf, m_root->GetTransform()), "Middle/Leaf");
    // Other is not above Leaf, so the climb never meets it and runs to the top, as it does for a
    // null root.
    EXPECT_EQ(TransformUtils::GetFullPathToRoot(leaf, m_other->GetTransform()), "Root/Middle/Leaf");
    EXPECT_EQ(TransformUtils::GetFullPathToRoot(leaf, nullptr), "Root/Middle/Leaf");
}

TEST_F(TransformUtilsTest, DestroyChildrenImmediatelyGoesFromTheLast)
{
    AddChild(m_other, "first");
    AddChild(m_other, "second");
    AddChild(m_other, "third");
    TransformUtils::DestroyChildren(m_other->GetTransform(), true);
    EXPECT_EQ(m_other->GetTransform()->ChildCount(), 0);
    // The recorded order proves the backward walk, which a child count alone would not show.
    EXPECT_EQ(m_destroyed, (std::vector<std::string>{"third", "second", "first"}));
}

TEST_F(TransformUtilsTest, DestroyChildrenLaterWaitsForTheFrameEnd)
{
    AddChild(m_other, "first");
    AddChild(m_other, "second");
    TransformUtils::DestroyChildren(m_other->GetTransform(), false);
    // Destruction is only queued here: both children stay attached and nothing is recorded until
    // the engine steps one frame.
    EXPECT_EQ(m_other->GetTransform()->ChildCount(), 2);
    EXPECT_TRUE(m_destroyed.empty());
    m_engine.Step(1.0f / 60.0f);
    EXPECT_EQ(m_other->GetTransform()->ChildCount(), 0);
    // Only the number is checked, so this test does not fix the order of deferred destruction.
    EXPECT_EQ(m_destroyed.size(), 2u);
}

TEST_F(TransformUtilsTest, LayerReachesEveryDescendant)
{
    engine::SceneObject* sibling = AddChild(m_root, "Sibling");
    TransformUtils::SetLayerRecusively(m_root, 5);
    for (const engine::SceneObject* object : {m_root, m_middle, m_leaf, sibling})
        EXPECT_EQ(object->Layer(), 5) << object->Name();
    // Other is outside Root's subtree and keeps layer 0. The second call, on Leaf, then shows that
    // a change does not climb to the parent.
    EXPECT_EQ(m_other->Layer(), 0);
    TransformUtils::SetLayerRecusively(m_leaf, 2);
    EXPECT_EQ(m_leaf->Layer(), 2);
    EXPECT_EQ(m_middle->Layer(), 5);
}

}  // namespace
