#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/SharedObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Geometry: vertices with optional normals, colours and up to eight texture-coordinate channels,
/// and triangles as index triples (clockwise seen from the front). Made at run time and
/// destroyable (see SharedObject); a copy (copy constructor) is independent of its source.
class Mesh : public SharedObject
{
public:
    static constexpr int UV_CHANNELS = 8;

    explicit Mesh(std::string name = {}) : SharedObject(std::move(name)) {}
    Mesh(const Mesh& source);
    Mesh& operator=(const Mesh&) = delete;

    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    /// Replaces the vertices; attribute lists of another length are kept but not drawn.
    void SetVertices(std::vector<Vector3> vertices) { m_vertices = std::move(vertices); ++m_version; }
    int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    const std::vector<Vector3>& Normals() const { return m_normals; }
    const std::vector<Color>& Colors() const { return m_colors; }
    void SetColors(std::vector<Color> colors) { m_colors = std::move(colors); ++m_version; }
    /// Channel 0 .. 7; another channel is logged and gives (or changes) nothing.
    const std::vector<Vector2>& GetUVs(int channel) const;
    void SetUVs(int channel, std::vector<Vector2> uvs);
    const std::vector<int>& Triangles() const { return m_triangles; }
    /// Refused with an error (and nothing changes) when the count is not a multiple of three or an
    /// index is outside the vertices.
    bool SetTriangles(std::vector<int> triangles);

    /// Local bounds; RecalculateBounds sets them from the vertices (empty at the origin without).
    const Bounds& GetBounds() const { return m_bounds; }
    void RecalculateBounds();
    /// Smooth normals from the triangles.
    void RecalculateNormals();
    /// Drops the vertices, attributes and triangles.
    void Clear();

    /// Marks it as rebuilt often (a hint for a front end).
    void MarkDynamic() { m_dynamic = true; }
    bool IsDynamic() const { return m_dynamic; }
    /// Grows with every change of the vertices, attributes or triangles, so a front end knows
    /// when to upload the mesh again.
    std::uint32_t Version() const { return m_version; }

private:
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Color> m_colors;
    std::array<std::vector<Vector2>, UV_CHANNELS> m_uvs;
    std::vector<int> m_triangles;
    Bounds m_bounds;
    bool m_dynamic = false;
    std::uint32_t m_version = 0;
};

}  // namespace engine
