/*
 * Checks with GoogleTest that a mesh keeps its data, refuses bad triangle lists and copies
 * independently, and that primitives carry their collider and report bounds in world space. The
 * first test needs only a mesh; the second creates an Engine before it makes any scene object.
 */
#include "engine/Mesh.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/MeshRenderer.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

TEST(MeshTest, AttributesBoundsAndAnIndependentCopy)
{
    engine::Mesh mesh("SwipeTrail");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {1, 2, -1}});
    mesh.SetUVs(0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh.SetUVs(7, {{0.5f, 0.5f}});
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2, 1, 3, 2}));
    // Only the fourth vertex leaves the z = 0 plane, so the box must reach from -1 to 0 in z.
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds().min(), (Vector3{0, 0, -1}));
    EXPECT_EQ(mesh.GetBounds().max(), (Vector3{1, 2, 0}));

    engine::testing::ConsoleCapture console;
    // Two indices make no whole triangle, and index 9 lies past the four vertices, 0 to 3.
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 9}));
    EXPECT_TRUE(mesh.GetUVs(8).empty());
    EXPECT_EQ(mesh.Triangles().size(), 6u) << "refused triangles change nothing";

    engine::Mesh copy(mesh);
    // The source is changed after the copy was taken, so shared storage would show up below.
    mesh.SetUVs(1, {{9, 9}});
    mesh.Clear();
    EXPECT_EQ(copy.VertexCount(), 4);
    EXPECT_EQ(copy.GetUVs(7).size(), 1u);
    EXPECT_TRUE(copy.GetUVs(1).empty());
}

TEST(MeshTest, PrimitivesAndMeshRendererBoundsFollowTheTransform)
{
    engine::Engine engine;
    auto* cube = engine::Primitives::CreatePrimitive(engine::PrimitiveType::Cube);
    cube->GetTransform()->SetPosition({2, 0, 0});
    cube->GetTransform()->SetLocalScale({2, 1, 1});
    EXPECT_NE(cube->GetComponent<engine::BoxCollider>(), nullptr);
    const engine::Bounds bounds = cube->GetComponent<engine::MeshRenderer>()->GetBounds();
    EXPECT_EQ(bounds.center, (Vector3{2, 0, 0}));
    EXPECT_EQ(bounds.size(), (Vector3{2, 1, 1}));
    EXPECT_NE(engine::Primitives::CreatePrimitive(engine::PrimitiveType::Sphere)->GetComponent<engine::SphereCollider>(),
              nullptr);
}

}  // namespace
