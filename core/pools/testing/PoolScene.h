#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/pools/ObjectPoolManager.h"
#include "core/pools/ObjectPoolScopeHandler.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

namespace core::testing {

/// A running engine with an object-pool manager placed in its scene (set up by `setUp` before it
/// wakes) and helpers that make template-made sources.
class PoolScene
{
public:
    using ManagerSetUp = std::function<void(ObjectPoolManager&)>;

    explicit PoolScene(const ManagerSetUp& setUp = {})
    {
        auto scene = engine::Resources::AddTemplate("Pool Manager", [setUp](engine::SceneObject& root) {
            ObjectPoolManager* manager = root.AddComponent<ObjectPoolManager>();
            if (setUp)
                setUp(*manager);
        });
        m_managerObject = engine::Object::Instantiate(scene);
        m_manager = m_managerObject->GetComponent<ObjectPoolManager>();
    }

    engine::Engine& Engine() { return m_engine; }
    ObjectPoolManager& Manager() { return *m_manager; }
    engine::SceneObject& ManagerObject() { return *m_managerObject; }

    /// A live root made from a new template; `build` runs for it and for every clone of it.
    engine::SceneObject* MakeSource(const std::string& name, engine::Template::Builder build = {})
    {
        auto made = engine::Resources::AddTemplate(name, std::move(build));
        return engine::Object::Instantiate(made);
    }
    template <class T>
    T* MakeSource(const std::string& name, const std::function<void(T&)>& setUp = {})
    {
        engine::SceneObject* source = MakeSource(name, [setUp](engine::SceneObject& root) {
            T* component = root.AddComponent<T>();
            if (setUp)
                setUp(*component);
        });
        return source->GetComponent<T>();
    }

    /// A scope handler placed with its fields set before it wakes.
    ObjectPoolScopeHandler* AddHandler(const std::string& name, const std::function<void(ObjectPoolScopeHandler&)>& setUp)
    {
        auto made = engine::Resources::AddTemplate(name, [setUp](engine::SceneObject& root) {
            setUp(*root.AddComponent<ObjectPoolScopeHandler>());
        });
        return engine::Object::Instantiate(made)->GetComponent<ObjectPoolScopeHandler>();
    }

private:
    engine::Engine m_engine;
    engine::SceneObject* m_managerObject = nullptr;
    ObjectPoolManager* m_manager = nullptr;
};

}  // namespace core::testing
