#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Mesh.h"
#include "engine/Renderer.h"

namespace engine {

/// Holds the mesh a MeshRenderer on the same object draws.
class MeshFilter : public Component
{
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    /// The same mesh; a separate name only because callers use both.
    const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> m_mesh;
};

/// Draws the mesh of the MeshFilter on its object.
class MeshRenderer : public Renderer
{
public:
    /// None when the object has no filter or the filter no mesh.
    std::shared_ptr<Mesh> DrawnMesh() const;
    Bounds GetBounds() const override;
};

/// Draws a mesh deformed by bones. Headless there is no skinning: the mesh is drawn as placed by
/// the renderer's own object.
class SkinnedMeshRenderer : public Renderer
{
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    Bounds GetBounds() const override;

private:
    std::shared_ptr<Mesh> m_mesh;
};

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

/// Ready-made shapes: a scene object with a mesh filter, a mesh renderer and (for the sphere and
/// the cube) the matching collider. Cube and sphere are 1 unit across, the quad 1 × 1 facing -z,
/// the plane 10 × 10 facing up. Capsule and cylinder come as a 1 × 2 × 1 box shape.
class Primitives
{
public:
    static SceneObject* CreatePrimitive(PrimitiveType type);
    /// The shared mesh of a kind, made once.
    static std::shared_ptr<Mesh> GetMesh(PrimitiveType type);
};

}  // namespace engine
