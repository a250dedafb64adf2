/*
 * Checks transforms against a live Engine, which each test makes before its objects. Parameterised
 * cases move a child between differently placed parents and compare world or local values; the
 * other tests work through world composition, cached matrices after changes, sibling order, name
 * paths, refused moves, activation and destruction. Computed placements are compared within a
 * tolerance, since composing matrices and quaternions rounds. Tests that provoke an error hold a
 * ConsoleCapture over it.
 */
#include "engine/Transform.h"

#include <array>
#include <functional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/math/testing/MathPrinters.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/HookRecorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

constexpr float POSITION_TOLERANCE = 1e-4f;
constexpr float ANGLE_TOLERANCE_DEGREES = 0.01f;

void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_LT(Vector3::Distance(actual, expected), POSITION_TOLERANCE)
        << ::testing::PrintToString(actual) << " vs " << ::testing::PrintToString(expected);
}

void ExpectNear(const Quaternion& actual, const Quaternion& expected)
{
    EXPECT_LT(Quaternion::Angle(actual, expected), ANGLE_TOLERANCE_DEGREES)
        << ::testing::PrintToString(actual) << " vs " << ::testing::PrintToString(expected);
}

// Local values for a parent, with euler angles in degrees; since MakeParent makes roots, these are
// world values too.
struct Placement
{
    Vector3 m_position;
    Vector3 m_euler;
    Vector3 m_scale;
};

struct ReparentCase
{
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* m_name;
    Placement m_oldParent;
    Placement m_newParent;
};

class ReparentTest : public ::testing::TestWithParam<ReparentCase>
{
protected:
    // Makes the parent a root and goes through the local setters, so no other transform affects
    // the case.
    Transform* MakeParent(const char* name, const Placement& placement)
    {
        Transform* parent = SceneObject::Create(name)->GetTransform();
        parent->SetLocalPosition(placement.m_position);
        parent->SetLocalEulerAngles(placement.m_euler);
        parent->SetLocalScale(placement.m_scale);
        return parent;
    }

    // gtest builds the fixture anew for each case, so this engine exists before the body creates
    // its objects.
    Engine m_engine;
};

TEST_P(ReparentTest, WorldPositionStaysKeepsWorldPositionAndRotation)
{
    const ReparentCase& c = GetParam();
    Transform* oldParent = MakeParent("Old", c.m_oldParent);
    Transform* newParent = MakeParent("New", c.m_newParent);
    Transform* child = SceneObject::Create("Child", oldParent)->GetTransform();
    child->SetLocalPosition({1.0f, 2.0f, 3.0f});
    child->SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    const Vector3 position = child->Position();
    const Quaternion rotation = child->Rotation();

    child->SetParent(newParent, true);
    EXPECT_EQ(child->Parent(), newParent);
    ExpectNear(child->Position(), position);
    ExpectNear(child->Rotation(), rotation);

    child->SetParent(nullptr, true);
    EXPECT_EQ(child->Parent(), nullptr);
    ExpectNear(child->Position(), position);
    ExpectNear(child->Rotation(), rotation);

    // Back home the local values come back; under non-uniform scale the scale itself may not, as
    // a rotated child there is skewed, which a scale vector cannot hold.
    child->SetParent(oldParent, true);
    // Position and rotation come back without help from the scale: the position is the matrix's
    // translation, and the rotation is composed from quaternions alone.
    ExpectNear(child->LocalPosition(), {1.0f, 2.0f, 3.0f});
    ExpectNear(child->LocalRotation(), Quaternion::Euler({10.0f, 20.0f, 30.0f}));
}

TEST_P(ReparentTest, WithoutWorldPositionStaysTheLocalValuesAreKept)
{
    const ReparentCase& c = GetParam();
    Transform* oldParent = MakeParent("Old", c.m_oldParent);
    Transform* newParent = MakeParent("New", c.m_newParent);
    Transform* child = SceneObject::Create("Child", oldParent)->GetTransform();
    child->SetLocalPosition({1.0f, 2.0f, 3.0f});
    child->SetLocalEulerAngles({10.0f, 20.0f, 30.0f});

    // With false the local values stay as they are, so reading them through the new parent gives
    // another world placement.
    child->SetParent(newParent, false);
    ExpectNear(child->LocalPosition(), {1.0f, 2.0f, 3.0f});
    ExpectNear(child->LocalRotation(), Quaternion::Euler({10.0f, 20.0f, 30.0f}));
    ExpectNear(child->Position(), newParent->TransformPoint({1.0f, 2.0f, 3.0f}));
    ExpectNear(child->Rotation(), newParent->Rotation() * Quaternion::Euler({10.0f, 20.0f, 30.0f}));
}

const Placement IDENTITY{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};

// Each of the six cases runs through both ReparentTest bodies, twelve tests in all. The last pairs
// a scale of (2, 1, 1) turned 45 degrees about z with a parent of unequal scales: a rotated child
// is skewed there, so these tests compare no scale.
INSTANTIATE_TEST_SUITE_P(
    Parents, ReparentTest,
    ::testing::Values(
        ReparentCase{"Translated", {{5.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, IDENTITY},
        ReparentCase{"RotatedAboutY", IDENTITY, {{0.0f, 1.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}},
        ReparentCase{"UniformScale", {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}}, IDENTITY},
        ReparentCase{"RotatedAndScaled", {{3.0f, -1.0f, 4.0f}, {30.0f, 45.0f, 60.0f}, {0.5f, 0.5f, 0.5f}},
                     {{-2.0f, 7.0f, 1.0f}, {-15.0f, 120.0f, 5.0f}, {3.0f, 3.0f, 3.0f}}},
        ReparentCase{"NonUniformScaleUnrotated", {{0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 4.0f}},
                     {{1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.25f, 3.0f, 1.0f}}},
        ReparentCase{"NonUniformScaleRotated", {{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 45.0f}, {2.0f, 1.0f, 1.0f}},
                     {{0.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 0.5f}}}),
    [](const ::testing::TestParamInfo<ReparentCase>& info) { return std::string(info.param.m_name); });

TEST(TransformTest, NestedWorldValuesComposeThroughTheParents)
{
    Engine engine;
    Transform* root = SceneObject::Create("Root")->GetTransform();
    // The child's (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by 10 along x,
    // giving (12, 0, 0).
    root->SetLocalPosition({10.0f, 0.0f, 0.0f});
    root->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    root->SetLocalScale({2.0f, 2.0f, 2.0f});
    Transform* child = SceneObject::Create("Child", root)->GetTransform();
    child->SetLocalPosition({0.0f, 0.0f, 1.0f});

    // Left-handed, y up: a quarter turn about y takes forward (z) to right (x).
    ExpectNear(child->Position(), {12.0f, 0.0f, 0.0f});
    ExpectNear(child->Forward(), {1.0f, 0.0f, 0.0f});
    ExpectNear(child->Right(), {0.0f, 0.0f, -1.0f});
    ExpectNear(child->Up(), {0.0f, 1.0f, 0.0f});
    ExpectNear(child->LossyScale(), {2.0f, 2.0f, 2.0f});
    ExpectNear(root->InverseTransformPoint(child->Position()), {0.0f, 0.0f, 1.0f});
    // Length 3 survives the parent's scale of 2, as only the rotation is applied.
    ExpectNear(child->TransformDirection({0.0f, 0.0f, 3.0f}), {3.0f, 0.0f, 0.0f});

    // The offset from the parent is (0, 4, 0); halved by the scale and unmoved by a turn about y,
    // it becomes (0, 2, 0).
    child->SetPosition({10.0f, 4.0f, 0.0f});
    ExpectNear(child->LocalPosition(), {0.0f, 2.0f, 0.0f});
    // The parent is turned 90 degrees about y, so no rotation in the world takes -90 locally.
    child->SetRotation(Quaternion::Identity());
    ExpectNear(child->LocalRotation(), Quaternion::Euler({0.0f, -90.0f, 0.0f}));
}

// World matrices are remembered between queries; every kind of change up the chain must show.
TEST(TransformTest, WorldValuesFollowEveryChangeUpTheChainAfterTheyWereRead)
{
    Engine engine;
    Transform* grandparent = SceneObject::Create("Grandparent")->GetTransform();
    Transform* parent = SceneObject::Create("Parent", grandparent)->GetTransform();
    Transform* other = SceneObject::Create("Other")->GetTransform();
    other->SetLocalPosition({0.0f, 100.0f, 0.0f});
    Transform* child = SceneObject::Create("Child", parent)->GetTransform();
    child->SetLocalPosition({1.0f, 0.0f, 0.0f});
    ExpectNear(child->Position(), {1.0f, 0.0f, 0.0f});

    // The steps build on each other, so their order matters. Scaling the parent by 3 puts the
    // child at 10 + 3 = 13 in x. Setting the child to (10, 6, 0) stores the local position (0, 2,
    // 0), hence 100 + 3 × 2 = 106 in y under the other parent. Moving the old grandparent then
    // changes nothing, as it is off the chain. With the parent at (1, 1, 1) the child ends at 1 +
    // 6 = 7 in y.
    const struct
    {
        const char* m_change;
        std::function<void()> m_apply;
        Vector3 m_expected;
    } steps[] = {
        {"grandparent moved", [&] { grandparent->SetLocalPosition({10.0f, 0.0f, 0.0f}); }, {11.0f, 0.0f, 0.0f}},
        {"parent scaled", [&] { parent->SetLocalScale({3.0f, 3.0f, 3.0f}); }, {13.0f, 0.0f, 0.0f}},
        {"grandparent turned", [&] { grandparent->SetLocalEulerAngles({0.0f, 90.0f, 0.0f}); }, {10.0f, 0.0f, -3.0f}},
        {"parent rotated in world space", [&] { parent->SetRotation(Quaternion::Identity()); }, {13.0f, 0.0f, 0.0f}},
        {"child moved in world space", [&] { child->SetPosition({10.0f, 6.0f, 0.0f}); }, {10.0f, 6.0f, 0.0f}},
        {"parent moved under another", [&] { parent->SetParent(other, false); }, {0.0f, 106.0f, 0.0f}},
        {"parent made a root keeping its place", [&] { parent->SetParent(nullptr); }, {0.0f, 106.0f, 0.0f}},
        {"old grandparent moved", [&] { grandparent->SetLocalPosition({-50.0f, 0.0f, 0.0f}); }, {0.0f, 106.0f, 0.0f}},
        {"parent world position set", [&] { parent->SetPosition({1.0f, 1.0f, 1.0f}); }, {1.0f, 7.0f, 1.0f}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.m_change);
        // Read through both directions first, so each change lands on remembered matrices.
        (void)child->LocalToWorldMatrix();
        (void)parent->WorldToLocalMatrix();
        step.m_apply();
        ExpectNear(child->Position(), step.m_expected);
        ExpectNear(parent->InverseTransformPoint(child->Position()), child->LocalPosition());
        // Exact equality works because both sides invert the same matrix with the same function.
        EXPECT_TRUE(child->WorldToLocalMatrix() == child->LocalToWorldMatrix().Inverse());
    }
}

TEST(TransformTest, SiblingOrderCanBeChanged)
{
    Engine engine;
    Transform* parent = SceneObject::Create("Parent")->GetTransform();
    Transform* a = SceneObject::Create("A", parent)->GetTransform();
    Transform* b = SceneObject::Create("B", parent)->GetTransform();
    Transform* c = SceneObject::Create("C", parent)->GetTransform();
    EXPECT_EQ(c->GetSiblingIndex(), 2);

    // The order goes from A B C to C A B, then C B A, then C A B again, as 99 is clamped to the
    // last index, 2.
    c->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), c);
    EXPECT_EQ(parent->GetChild(1), a);
    a->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(2), a);
    b->SetSiblingIndex(99);
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    EXPECT_EQ(parent->GetChild(3), nullptr);
    EXPECT_EQ(parent->Find("B"), b);
    EXPECT_EQ(b->Root(), parent);
    EXPECT_TRUE(b->IsChildOf(parent));
}

TEST(TransformTest, FindFollowsAPath)
{
    Engine engine;
    Transform* root = SceneObject::Create("Root")->GetTransform();
    Transform* panel = SceneObject::Create("Panel", root)->GetTransform();
    Transform* button = SceneObject::Create("Button", panel)->GetTransform();
    EXPECT_EQ(root->Find("Panel/Button"), button);
    // Each path step looks only at direct children, and Button is a grandchild.
    EXPECT_EQ(root->Find("Button"), nullptr);
    EXPECT_EQ(SceneObject::Find("Root/Panel/Button"), button->GetSceneObject());
    // SceneObject::Find, unlike Transform::Find, reaches a nested object by its bare name.
    EXPECT_EQ(SceneObject::Find("Button"), button->GetSceneObject());
}

TEST(TransformTest, ParentingUnderItsOwnDescendantIsRefused)
{
    Engine engine;
    testing::ConsoleCapture console;
    Transform* parent = SceneObject::Create("Parent")->GetTransform();
    Transform* child = SceneObject::Create("Child", parent)->GetTransform();
    // The first call would close a loop through the child, the second through the object itself;
    // both leave the links as they were.
    parent->SetParent(child);
    parent->SetParent(parent);
    EXPECT_EQ(parent->Parent(), nullptr);
    EXPECT_EQ(child->Parent(), parent);
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "own descendant"));
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDisablesAndBack)
{
    Engine engine;
    testing::HookLog log;
    Transform* hidden = SceneObject::Create("Hidden")->GetTransform();
    hidden->GetSceneObject()->SetActive(false);
    SceneObject* mover = SceneObject::Create("Mover");
    // Added while the object is active, so Awake and OnEnable come before either move.
    mover->AddComponent<testing::RecordingBehaviour>();

    mover->GetTransform()->SetParent(hidden);
    mover->GetTransform()->SetParent(nullptr);
    // Awake appears once: moving under the inactive parent gives OnDisable, and coming out gives
    // only OnEnable.
    EXPECT_THAT(log.For("Mover"), ElementsAre("Awake", "OnEnable", "OnDisable", "OnEnable"));
    // A root made by SetParent(nullptr) stays in the scene it was in.
    EXPECT_EQ(mover->GetScene(), hidden->GetSceneObject()->GetScene());
}

// Every object below a switch or a move answers from its whole chain of ancestors at once.
TEST(TransformTest, ActiveInHierarchyFollowsEverySwitchAndMoveAboveAnObject)
{
    Engine engine;
    testing::ConsoleCapture console;
    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B", a->GetTransform());
    SceneObject* c = SceneObject::Create("C", b->GetTransform());
    SceneObject* d = nullptr;
    struct Step
    {
        const char* m_change;
        std::function<void()> m_apply;
        // The d entry is a filler until the second step creates that object; the loop below skips
        // null objects.
        std::array<bool, 4> m_active;  // a, b, c, d
    };
    // Each step starts from the state the last one left. Switching d off while b hides it shows
    // only once b is on; in the next step d is on again but stays inactive because a is off. The
    // last move would put b under its own descendant, so it is refused and every answer stands.
    const std::vector<Step> steps = {
        {"b off", [&] { b->SetActive(false); }, {true, false, false, false}},
        {"made under an inactive parent", [&] { d = SceneObject::Create("D", c->GetTransform()); }, {true, false, false, false}},
        {"c moved to the root", [&] { c->GetTransform()->SetParent(nullptr); }, {true, false, true, true}},
        {"c moved back under b", [&] { c->GetTransform()->SetParent(b->GetTransform()); }, {true, false, false, false}},
        {"d off while hidden, b on", [&] {
             d->SetActive(false);
             b->SetActive(true);
         }, {true, true, true, false}},
        {"a off, d on", [&] {
             a->SetActive(false);
             d->SetActive(true);
         }, {false, false, false, false}},
        {"a on", [&] { a->SetActive(true); }, {true, true, true, true}},
        {"b moved under d, its own descendant", [&] { b->GetTransform()->SetParent(d->GetTransform()); }, {true, true, true, true}},
    };
    for (const Step& step : steps) {
        step.m_apply();
        const std::array<SceneObject*, 4> objects{a, b, c, d};
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i]) {
                EXPECT_EQ(objects[i]->ActiveInHierarchy(), step.m_active[i]) << step.m_change << ", object " << i;
            }
        }
    }
}

TEST(TransformTest, TransformCannotBeDestroyedAlone)
{
    Engine engine;
    testing::ConsoleCapture console;
    SceneObject* object = SceneObject::Create("Kept");
    // Refused with a logged error, so the object keeps its transform.
    Object::DestroyImmediate(object->GetTransform());
    EXPECT_NE(object->GetTransform(), nullptr);
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "Cannot destroy the Transform of 'Kept'"));
}

}  // namespace
}  // namespace engine
