/*
 * Looks a scene handle up afresh in the current World on each query, so a handle stores no pointer
 * and gives plain empty answers once the World or its entry is gone.
 */
#include "engine/Scene.h"

#include "engine/SceneObject.h"
#include "engine/detail/World.h"

namespace engine {
namespace {

detail::SceneData* Data(int handle)
{
    detail::World* world = detail::World::Current();
    return world ? world->FindScene(handle) : nullptr;
}

}  // namespace

bool Scene::IsValid() const { return Data(m_handle) != nullptr; }

bool Scene::IsLoaded() const
{
    const detail::SceneData* data = Data(m_handle);
    return data && data->m_loaded;
}

const std::string& Scene::Name() const
{
    // The name is returned by reference, so the fallback has to outlive the call.
    static const std::string none;
    const detail::SceneData* data = Data(m_handle);
    return data ? data->m_name : none;
}

std::vector<SceneObject*> Scene::GetRootSceneObjects() const
{
    std::vector<SceneObject*> roots;
    if (const detail::SceneData* data = Data(m_handle))
        for (const auto& root : data->m_roots)
            roots.push_back(root.get());
    return roots;
}

int Scene::RootCount() const
{
    const detail::SceneData* data = Data(m_handle);
    return data ? static_cast<int>(data->m_roots.size()) : 0;
}

}  // namespace engine
