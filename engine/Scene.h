#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

/// A handle to a scene of the running engine. It stays safe to hold after the scene is unloaded
/// (it then reads as not loaded, with its name kept) and after the engine is gone (not valid).
class Scene
{
public:
    Scene() = default;
    explicit Scene(int handle) : m_handle(handle) {}

    int Handle() const { return m_handle; }
    bool IsValid() const;
    bool IsLoaded() const;
    /// Empty for a handle that is not valid.
    const std::string& Name() const;
    std::vector<SceneObject*> GetRootSceneObjects() const;
    int RootCount() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.m_handle == b.m_handle; }

private:
    int m_handle = 0;
};

}  // namespace engine
