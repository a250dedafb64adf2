#pragma once

#include <string>

#include "engine/AsyncOperation.h"
#include "engine/Scene.h"

namespace engine {

enum class LoadSceneMode;

namespace detail {
class World;
}

/// An asynchronous scene load (SceneManager::LoadSceneAsync). In the first scene phase after it was
/// asked for, it reaches 0.9 and, when activation is allowed, activates: the scene is built as by
/// LoadScene and the operation is done. While activation is held back it stays at 0.9, and the
/// scene loads and unloads asked for after it wait behind it; it activates in the first scene phase
/// after SetAllowSceneActivation(true).
class SceneLoadOperation final : public AsyncOperation
{
public:
    SceneLoadOperation(std::string sceneName, LoadSceneMode mode);

    bool AllowSceneActivation() const { return m_allowActivation; }
    void SetAllowSceneActivation(bool allow) { m_allowActivation = allow; }
    LoadSceneMode Mode() const { return m_mode; }
    /// The scene once activated; not valid before, or when building it failed.
    Scene GetScene() const { return m_scene; }

private:
    friend class detail::World;
    void ReachReady();
    void Activated(Scene scene);

    std::string m_sceneName;
    LoadSceneMode m_mode;
    bool m_allowActivation = true;
    Scene m_scene;
};

/// An asynchronous scene unload (SceneManager::UnloadSceneAsync): done in the first scene phase
/// after it was asked for, once the scene's objects are destroyed and SceneUnloaded was raised.
class SceneUnloadOperation final : public AsyncOperation
{
public:
    explicit SceneUnloadOperation(Scene scene) : m_scene(scene) {}

    Scene GetScene() const { return m_scene; }

private:
    friend class detail::World;
    void Completed() { MarkDone(); }

    Scene m_scene;
};

}  // namespace engine
