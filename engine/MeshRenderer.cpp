/*
 * Builds the primitive meshes in code, assembles scene objects from them, and gives mesh renderers
 * their world bounds. Each builder lists vertices, texture coordinates and clockwise triangles and
 * passes them to Finish, which derives the rest. GetMesh keeps one mesh per type, and
 * CreatePrimitive hands that same mesh to every object of the type.
 */
#include "engine/MeshRenderer.h"

#include <array>
#include <cmath>
#include <map>

#include "engine/Collider.h"
#include "engine/SceneObject.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh, std::vector<Vector3> vertices, std::vector<Vector2> uvs,
                             std::vector<int> triangles)
{
    // The order matters: SetTriangles checks its indices against the vertices already set, and
    // normals and bounds are computed from what is stored by then.
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(0, std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Makes a square centred on the origin, lying flat and facing +Y or standing and facing -Z. A size
// of 10 puts the corners at -5 and 5.
std::shared_ptr<Mesh> MakeQuad(float size, bool facingUp)
{
    const float h = size * 0.5f;
    std::vector<Vector3> vertices = facingUp ? std::vector<Vector3>{{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}}
                                             : std::vector<Vector3>{{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    return Finish(std::make_shared<Mesh>(facingUp ? "Plane" : "Quad"), std::move(vertices),
                  {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 0, 2, 3});
}

std::shared_ptr<Mesh> MakeBox(const Vector3& size, std::string name)
{
    const Vector3 h = size * 0.5f;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    // Each face: its normal axis and two in-plane axes, four corners of its own.
    const std::array<std::array<Vector3, 3>, 6> faces{{
        {Vector3{0, 0, -1}, Vector3{1, 0, 0}, Vector3{0, 1, 0}},
        {Vector3{0, 0, 1}, Vector3{-1, 0, 0}, Vector3{0, 1, 0}},
        {Vector3{1, 0, 0}, Vector3{0, 0, 1}, Vector3{0, 1, 0}},
        {Vector3{-1, 0, 0}, Vector3{0, 0, -1}, Vector3{0, 1, 0}},
        {Vector3{0, 1, 0}, Vector3{1, 0, 0}, Vector3{0, 0, 1}},
        {Vector3{0, -1, 0}, Vector3{1, 0, 0}, Vector3{0, 0, -1}},
    }};
    // Corners are not shared between faces, because a shared one would get an averaged normal and
    // round off the box's edges. That makes 24 vertices and 36 indices.
    for (const auto& face : faces) {
        const int base = static_cast<int>(vertices.size());
        const Vector3 n = Vector3::Scale(face[0], h);
        const Vector3 u = Vector3::Scale(face[1], h);
        const Vector3 v = Vector3::Scale(face[2], h);
        // Going from -u-v by way of -u+v to +u+v is clockwise from outside only because v cross u
        // points along the face's normal; keep that relation when editing the table.
        vertices.push_back(n - u - v);
        vertices.push_back(n - u + v);
        vertices.push_back(n + u + v);
        vertices.push_back(n + u - v);
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return Finish(std::make_shared<Mesh>(std::move(name)), std::move(vertices), std::move(uvs), std::move(triangles));
}

std::shared_ptr<Mesh> MakeSphere()
{
    constexpr int RINGS = 12;
    constexpr int SEGMENTS = 24;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    // Both loops include their end, giving 13 rows of 25 vertices. The last column repeats the
    // first one's position so that the texture's u can reach 1 there instead of jumping back to 0.
    for (int r = 0; r <= RINGS; ++r) {
        const float theta = Mathf::PI * static_cast<float>(r) / RINGS;
        for (int s = 0; s <= SEGMENTS; ++s) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(s) / SEGMENTS;
            // Theta runs from the bottom pole (y = -0.5) to the top, and the factor 0.5 makes the
            // diameter 1.
            vertices.push_back(Vector3{std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)} *
                               0.5f);
            uvs.push_back({static_cast<float>(s) / SEGMENTS, static_cast<float>(r) / RINGS});
        }
    }
    std::vector<int> triangles;
    for (int r = 0; r < RINGS; ++r)
        for (int s = 0; s < SEGMENTS; ++s) {
            // A row is SEGMENTS + 1 vertices long, so b lies directly above a: for r = 1 and s =
            // 2, a is 27 and b is 52.
            const int a = r * (SEGMENTS + 1) + s;
            const int b = a + SEGMENTS + 1;
            triangles.insert(triangles.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    return Finish(std::make_shared<Mesh>("Sphere"), std::move(vertices), std::move(uvs), std::move(triangles));
}

const char* PrimitiveName(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Cube: return "Cube";
    case PrimitiveType::Plane: return "Plane";
    case PrimitiveType::Quad: return "Quad";
    }
    // Reached only by a value outside the enum.
    return "Primitive";
}

}  // namespace

std::shared_ptr<Mesh> MeshRenderer::DrawnMesh() const
{
    // The filter is looked up on each call, so a mesh exchanged later is picked up without notice.
    const auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->SharedMesh() : nullptr;
}

Bounds MeshRenderer::GetBounds() const
{
    const auto mesh = DrawnMesh();
    return mesh ? WorldBounds(mesh->GetBounds()) : Renderer::GetBounds();
}

Bounds SkinnedMeshRenderer::GetBounds() const
{
    return m_mesh ? WorldBounds(m_mesh->GetBounds()) : Renderer::GetBounds();
}

std::shared_ptr<Mesh> Primitives::GetMesh(PrimitiveType type)
{
    static std::map<PrimitiveType, std::shared_ptr<Mesh>> meshes;
    // The first request inserts a null entry that is filled below; later ones return the stored
    // mesh. Since it is shared, editing it changes every object that uses it.
    auto& mesh = meshes[type];
    if (!mesh) {
        switch (type) {
        case PrimitiveType::Sphere: mesh = MakeSphere(); break;
        case PrimitiveType::Cube: mesh = MakeBox(Vector3::One(), "Cube"); break;
        case PrimitiveType::Plane: mesh = MakeQuad(10.0f, true); break;
        case PrimitiveType::Quad: mesh = MakeQuad(1.0f, false); break;
        case PrimitiveType::Capsule:
        // Capsule and cylinder are both drawn as a box two units high, each with its own entry and
        // name.
        case PrimitiveType::Cylinder: mesh = MakeBox(Vector3{1, 2, 1}, PrimitiveName(type)); break;
        }
    }
    return mesh;
}

SceneObject* Primitives::CreatePrimitive(PrimitiveType type)
{
    SceneObject* object = SceneObject::Create(PrimitiveName(type));
    object->AddComponent<MeshFilter>()->SetSharedMesh(GetMesh(type));
    object->AddComponent<MeshRenderer>();
    // Only spheres and cubes get a collider here; the other types are created without one.
    if (type == PrimitiveType::Sphere)
        object->AddComponent<SphereCollider>();
    else if (type == PrimitiveType::Cube)
        object->AddComponent<BoxCollider>();
    return object;
}

}  // namespace engine
