#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Scene.h"
#include "engine/SceneOperation.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

/// Scenes of the running engine. A scene is made by a builder registered under its name.
///
/// LoadScene takes effect at the start of the next frame. A single load destroys the objects
/// of every loaded scene except those kept by DontDestroyOnLoad, raising SceneUnloaded for each
/// old scene; then the new scene is built, its components get Awake/OnEnable, it becomes the
/// active scene and SceneLoaded is raised; Start follows in that frame's Start phase. An
/// additive load builds the new scene beside the others. The engine starts with one empty
/// scene, "Untitled". Everything here throws std::logic_error when no engine is running, except
/// the queries, which answer as if nothing were loaded.
class SceneManager
{
public:
    using Builder = std::function<void(Scene scene)>;

    /// Replaces a builder of the same name.
    static void RegisterScene(std::string name, Builder builder);
    static bool IsSceneRegistered(std::string_view name);
    /// The registered names, sorted.
    static std::vector<std::string> RegisteredScenes();
    /// Runs after every scene's builder, inside the same creation, so what it adds or changes is
    /// awake with the scene's own objects; an empty hook removes it. One hook per engine.
    static void SetSceneBuiltHook(Builder hook);

    /// An unregistered name is logged as an error and changes nothing.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Unloads the first loaded scene of that name at the start of the next frame. False (and
    /// nothing queued) when no such scene is loaded or it is the last loaded scene.
    static bool UnloadScene(std::string_view name);
    static bool UnloadScene(Scene scene);

    /// As LoadScene, with an operation to wait on and to hold the activation with (SceneLoadOperation).
    /// None for an unregistered name (logged).
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                              LoadSceneMode mode = LoadSceneMode::Single);
    /// As UnloadScene; the operation is done once the scene has gone. None when UnloadScene refuses.
    static std::shared_ptr<SceneUnloadOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<SceneUnloadOperation> UnloadSceneAsync(Scene scene);

    static Scene GetActiveScene();
    /// False when the scene is not loaded.
    static bool SetActiveScene(Scene scene);
    /// The first loaded scene of that name, or a handle that is not valid.
    static Scene GetSceneByName(std::string_view name);
    /// Loaded scenes, in load order; the kept-across-loads objects' scene is not among them.
    static int SceneCount();
    static Scene GetSceneAt(int index);
    static std::vector<Scene> GetLoadedScenes();

    /// Grows with every scene made (each load makes one): what a cache found missing in the
    /// scenes may have appeared once it changes.
    static int LoadSerial();

    /// Raised after a scene is built and awake.
    static Event<Scene, LoadSceneMode>& SceneLoaded();
    /// Raised after a scene's objects are destroyed.
    static Event<Scene>& SceneUnloaded();
};

}  // namespace engine
