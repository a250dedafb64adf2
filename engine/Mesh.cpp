/*
 * Holds a mesh's checked setters and the data derived from its geometry. Bounds and normals are
 * not kept up to date on their own: callers set vertices, then triangles, then recalculate.
 * Changes to what is drawn raise the version.
 */
#include "engine/Mesh.h"

#include <string>

#include "engine/Console.h"

namespace engine {
namespace {

// GetUVs returns a reference, so its answer for a bad channel must outlive the call.
const std::vector<Vector2> NO_UVS;

}  // namespace

Mesh::Mesh(const Mesh& source)
    : SharedObject(source.Name()), m_vertices(source.m_vertices), m_normals(source.m_normals),
      m_colors(source.m_colors), m_uvs(source.m_uvs), m_triangles(source.m_triangles), m_bounds(source.m_bounds),
      m_dynamic(source.m_dynamic)
{
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const
{
    if (channel < 0 || channel >= UV_CHANNELS) {
        Console::Error("Mesh '" + Name() + "' has no UV channel " + std::to_string(channel));
        return NO_UVS;
    }
    return m_uvs[static_cast<std::size_t>(channel)];
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs)
{
    if (channel < 0 || channel >= UV_CHANNELS) {
        Console::Error("Mesh '" + Name() + "' has no UV channel " + std::to_string(channel));
        return;
    }
    m_uvs[static_cast<std::size_t>(channel)] = std::move(uvs);
    ++m_version;
}

bool Mesh::SetTriangles(std::vector<int> triangles)
{
    if (triangles.size() % 3 != 0) {
        Console::Error("Mesh '" + Name() + "': the triangle list's length must be a multiple of 3");
        return false;
    }
    // The whole list is checked before it is stored, so a refused one leaves the old triangles
    // intact. With 4 vertices, index 3 passes and index 4 does not.
    for (int index : triangles)
        if (index < 0 || index >= VertexCount()) {
            Console::Error("Mesh '" + Name() + "': triangle index " + std::to_string(index) + " is out of bounds");
            return false;
        }
    m_triangles = std::move(triangles);
    ++m_version;
    return true;
}

void Mesh::RecalculateBounds()
{
    if (m_vertices.empty()) {
        m_bounds = Bounds{};
        return;
    }
    // Starting at the first vertex keeps the origin out: points at x = 5 and x = 7 span 5 to 7,
    // not 0 to 7.
    Bounds bounds(m_vertices.front(), Vector3::Zero());
    for (const Vector3& v : m_vertices)
        bounds.Encapsulate(v);
    m_bounds = bounds;
}

void Mesh::RecalculateNormals()
{
    std::vector<Vector3> normals(m_vertices.size(), Vector3::Zero());
    // Adding 2 to i, rather than subtracting it from the unsigned size, avoids wrapping round on
    // an empty list.
    for (std::size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        const auto a = static_cast<std::size_t>(m_triangles[i]);
        const auto b = static_cast<std::size_t>(m_triangles[i + 1]);
        const auto c = static_cast<std::size_t>(m_triangles[i + 2]);
        // Left unnormalized, the cross product is twice the triangle's area long, so larger
        // triangles weigh more in the shared normals.
        const Vector3 n = Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals)
        n = n.Normalized();
    m_normals = std::move(normals);
    ++m_version;
}

void Mesh::Clear()
{
    m_vertices.clear();
    m_normals.clear();
    m_colors.clear();
    for (auto& uv : m_uvs)
        uv.clear();
    m_triangles.clear();
    ++m_version;
}

}  // namespace engine
