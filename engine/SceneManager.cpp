/*
 * Checks requests to load or unload scenes, queues them on the current World and answers queries
 * about what is loaded. Loading and unloading only append to m_sceneRequests, so loaded scenes are
 * unchanged when these calls return. The async forms put a shared operation into the same request,
 * which lets the caller watch the work the queue holds. Changes need a running World through
 * Require, while the lookups use Current and return an empty result without one.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Console.h"
#include "engine/detail/World.h"

namespace engine {

void SceneManager::RegisterScene(std::string name, Builder builder)
{
    detail::World::Require().m_sceneBuilders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsSceneRegistered(std::string_view name)
{
    detail::World* world = detail::World::Current();
    // Finding a std::string key by string_view works only while the map's comparison is
    // transparent; changing the map type can break this line.
    return world && world->m_sceneBuilders.find(name) != world->m_sceneBuilders.end();
}

std::vector<std::string> SceneManager::RegisteredScenes()
{
    std::vector<std::string> names;
    if (detail::World* world = detail::World::Current())
        for (const auto& entry : world->m_sceneBuilders)
            names.push_back(entry.first);
    return names;
}

void SceneManager::SetSceneBuiltHook(Builder hook) { detail::World::Require().m_sceneBuiltHook = std::move(hook); }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    detail::World& world = detail::World::Require();
    if (world.m_sceneBuilders.find(name) == world.m_sceneBuilders.end()) {
        Console::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return;
    }
    // The name is copied because the request outlives this call and the view may not. The handle
    // is 0 since the scene does not exist yet.
    world.m_sceneRequests.push_back({true, std::string(name), mode, 0, nullptr, nullptr});
}

bool SceneManager::UnloadScene(std::string_view name) { return UnloadScene(GetSceneByName(name)); }

bool SceneManager::UnloadScene(Scene scene)
{
    detail::World& world = detail::World::Require();
    // The scene holding the kept objects is refused silently, like one that is not loaded.
    if (!scene.IsLoaded() || scene.Handle() == world.m_keptScene)
        return false;
    if (world.m_loaded.size() <= 1) {
        Console::Error("Unloading the last loaded scene is not supported: '" + scene.Name() + "'");
        return false;
    }
    // The handle goes along with the name because two loaded scenes may share a name.
    world.m_sceneRequests.push_back({false, scene.Name(), LoadSceneMode::Single, scene.Handle(), nullptr, nullptr});
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    detail::World& world = detail::World::Require();
    if (world.m_sceneBuilders.find(name) == world.m_sceneBuilders.end()) {
        Console::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>(std::string(name), mode);
    world.m_sceneRequests.push_back({true, std::string(name), mode, 0, operation, nullptr});
    return operation;
}

std::shared_ptr<SceneUnloadOperation> SceneManager::UnloadSceneAsync(std::string_view name)
{
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<SceneUnloadOperation> SceneManager::UnloadSceneAsync(Scene scene)
{
    if (!UnloadScene(scene))
        return nullptr;
    auto operation = std::make_shared<SceneUnloadOperation>(scene);
    // UnloadScene has just appended its request, so back() is that request. Nothing may be queued
    // between the two steps, or the operation would be tied to another request.
    detail::World::Require().m_sceneRequests.back().m_unloadOperation = operation;
    return operation;
}

Scene SceneManager::GetActiveScene()
{
    detail::World* world = detail::World::Current();
    return world ? Scene(world->m_activeScene) : Scene();
}

bool SceneManager::SetActiveScene(Scene scene)
{
    detail::World& world = detail::World::Require();
    if (!scene.IsLoaded() || scene.Handle() == world.m_keptScene)
        return false;
    world.m_activeScene = scene.Handle();
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name)
{
    detail::World* world = detail::World::Current();
    if (!world)
        return Scene();
    // Handles are in load order, so the first match is the earliest loaded. FindScene is
    // dereferenced unchecked: a handle in m_loaded must have its scene data.
    for (int handle : world->m_loaded)
        if (world->FindScene(handle)->m_name == name)
            return Scene(handle);
    return Scene();
}

int SceneManager::SceneCount()
{
    detail::World* world = detail::World::Current();
    return world ? static_cast<int>(world->m_loaded.size()) : 0;
}

Scene SceneManager::GetSceneAt(int index)
{
    detail::World* world = detail::World::Current();
    // With two scenes loaded, 0 and 1 are accepted, while -1 and 2 give a default handle.
    if (!world || index < 0 || index >= static_cast<int>(world->m_loaded.size()))
        return Scene();
    return Scene(world->m_loaded[static_cast<std::size_t>(index)]);
}

std::vector<Scene> SceneManager::GetLoadedScenes()
{
    std::vector<Scene> scenes;
    if (detail::World* world = detail::World::Current())
        for (int handle : world->m_loaded)
            scenes.emplace_back(handle);
    return scenes;
}

// Counts the scene records, not the loaded scenes: records stay after an unload, so the number
// does not fall back.
int SceneManager::LoadSerial() { return static_cast<int>(detail::World::Require().m_scenes.size()); }

Event<Scene, LoadSceneMode>& SceneManager::SceneLoaded() { return detail::World::Require().m_sceneLoaded; }

Event<Scene>& SceneManager::SceneUnloaded() { return detail::World::Require().m_sceneUnloaded; }

}  // namespace engine
