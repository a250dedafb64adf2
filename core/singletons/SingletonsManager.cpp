/*
 * Finds or makes the one live registry, fills its type map from the configured rows and keeps map,
 * rows and lookup cache in step. Both p_instance overloads take a new registry through the same
 * order: m_instance is set, the rows are registered, then the object is kept across loads. A
 * run-time registration appends a row and a map entry, and Clean takes them away once the
 * component is dead. Lookups cache pointers into m_singletons, so code here that changes the map
 * clears m_lookups too.
 */
#include "core/singletons/SingletonsManager.h"

#include <algorithm>
#include <string>

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "core/singletons/ComponentSingleton.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

engine::Ref<SingletonsManager> SingletonsManager::m_instance;

// The counter lives in this one translation unit, so the first type asked for gets 0, the next 1,
// and no number repeats. It takes no lock, which the main-thread rule allows.
std::size_t singletons_detail::NextTypeSlot()
{
    static std::size_t next = 0;
    return next++;
}

namespace {

// A child object would be destroyed along with its parent, so the registry's object goes to the
// root before it is kept across loads.
void DetachToRoot(engine::Component& component)
{
    engine::Transform* transform = component.GetTransform();
    if (transform->Parent())
        transform->SetParent(nullptr, true);
}

SingletonsManager* InstantiateFromTemplate()
{
    const auto source = engine::Resources::Load<engine::Template>(SingletonsManager::TEMPLATE_NAME);
    if (!source)
        return nullptr;
    const engine::Ref<engine::SceneObject> copy(engine::Object::Instantiate(source));
    if (!copy)
        return nullptr;
    if (auto* registry = copy->GetComponent<SingletonsManager>())
        return registry;
    Log::Error(LogID::CORE, "The template '{0}' has no SingletonsManager; a bare one is made instead",
               SingletonsManager::TEMPLATE_NAME);
    return nullptr;
}

}  // namespace

SingletonsManager* SingletonsManager::p_instance()
{
    if (SingletonsManager* live = m_instance.Get())
        return live;
    SingletonsManager* registry = engine::Object::FindObjectOfType<SingletonsManager>();
    if (registry) {
        // Set before the rows are registered: a component copied during the pass may call
        // p_instance() from its Awake and must get this registry back.
        m_instance = registry;
        DetachToRoot(*registry);
    } else {
        // The new registry's Awake offers itself while it is made.
        registry = InstantiateFromTemplate();
        if (!registry)
            registry = engine::SceneObject::Create(std::string(TEMPLATE_NAME))->AddComponent<SingletonsManager>();
        m_instance = registry;
    }
    // A registry that has just registered its rows in Awake gets a second pass here. Its copied
    // rows now refer to objects in its own scene, so those are not copied again.
    registry->RegisterComponents();
    registry->KeepAcrossLoads();
    return registry;
}

void SingletonsManager::p_instance(SingletonsManager* offered)
{
    if (!offered)
        return;
    if (!m_instance) {
        m_instance = offered;
        DetachToRoot(*offered);
        // Comes before KeepAcrossLoads, which moves the registry to another scene; after that, a
        // row's object in the original scene would count as foreign and be copied.
        offered->RegisterComponents();
        offered->KeepAcrossLoads();
        return;
    }
    if (m_instance.Get() != offered)
        engine::Object::Destroy(offered->GetSceneObject());
}

void SingletonsManager::RegisterComponentAsSingleton(engine::Component* component, bool permanent)
{
    const engine::Ref<engine::Component> ref(component);
    if (!ref)
        return;
    const engine::TypeInfo& type = component->GetType();
    // A dead entry counts too, so its class cannot be registered anew until Clean has removed it.
    if (m_singletons.contains(type.Index()))
        return;
    m_singletonsData.emplace_back(type.QualifiedName(), component->GetSceneObject());
    m_singletons[type.Index()] = ref;
    m_lookups.clear();
    if (permanent)
        component->GetTransform()->SetParent(GetTransform(), true);
    if (auto* self = dynamic_cast<ComponentSingleton*>(component))
        self->OnRegister();
}

void SingletonsManager::Clean(engine::Scene /*scene*/)
{
    // Keys are gathered first because erasing inside the loop would invalidate its iterator.
    std::vector<std::type_index> dead;
    for (const auto& [type, component] : m_singletons)
        if (!component)
            dead.push_back(type);
    for (const std::type_index& type : dead) {
        if (const engine::TypeInfo* info = engine::TypeRegistry::Find(type)) {
            const auto row = std::find_if(m_singletonsData.begin(), m_singletonsData.end(),
                                          [&](const SingletonData& data) { return data.p_type() == info->QualifiedName(); });
            if (row != m_singletonsData.end())
                m_singletonsData.erase(row);
        }
        m_singletons.erase(type);
    }
    if (!dead.empty())
        m_lookups.clear();
}

void SingletonsManager::RegisterComponents()
{
    m_singletons = {};
    m_lookups.clear();
    // By index, re-reading the size: copies made here may register themselves and append rows.
    for (std::size_t i = 0; i < m_singletonsData.size(); ++i) {
        if (m_singletonsData[i].IsEmpty() || m_singletonsData[i].IsMissing())
            continue;
        if (!InOwnScene(m_singletonsData[i])) {
            // Held by value: Instantiate can run an Awake that appends a row and reallocates the
            // vector, and the row itself is overwritten before later rows are compared with it.
            const SingletonData source = m_singletonsData[i];
            engine::SceneObject* made =
                source.SourceTemplate() ? engine::Object::Instantiate(source.SourceTemplate(), GetTransform())
                                        : engine::Object::Instantiate(source.p_sceneObject(), GetTransform());
            const engine::Ref<engine::SceneObject> copy(made);
            m_singletonsData[i].p_sceneObject(copy.Get());
            // If the copy failed, these rows become missing as well, so the same source is not
            // tried again in this pass.
            for (std::size_t j = i + 1; j < m_singletonsData.size(); ++j)
                if (!m_singletonsData[j].IsEmpty() && m_singletonsData[j].HasSameSource(source))
                    m_singletonsData[j].p_sceneObject(copy.Get());
            if (!copy)
                continue;
        }

        const std::string typeName = m_singletonsData[i].p_type();
        const engine::TypeInfo* type = engine::TypeRegistry::Find(typeName);
        if (!type) {
            Log::Error(LogID::CORE, "Singleton type '{0}' is not a known type; its row is not registered", typeName);
            continue;
        }
        if (m_singletons.contains(type->Index()))
            continue;
        engine::SceneObject* object = m_singletonsData[i].p_sceneObject();
        engine::Component* component = object ? object->GetComponent(*type) : nullptr;
        if (!component)
            continue;
        // The key is the class the row names, not the component's own, so a row naming a base
        // class lets the map answer requests for that base.
        m_singletons[type->Index()] = engine::Ref<engine::Component>(component);
        m_lookups.clear();
        if (auto* self = dynamic_cast<ComponentSingleton*>(component))
            self->OnRegister();
    }
}

void SingletonsManager::Awake() { p_instance(this); }

void SingletonsManager::OnEnable() { engine::SceneManager::SceneUnloaded().Add(this, &SingletonsManager::Clean); }

void SingletonsManager::OnDisable() { engine::SceneManager::SceneUnloaded().Remove(this, &SingletonsManager::Clean); }

void SingletonsManager::KeepAcrossLoads() { engine::Object::DontDestroyOnLoad(GetSceneObject()); }

bool SingletonsManager::InOwnScene(const SingletonData& row) const
{
    const engine::SceneObject* object = row.p_sceneObject();
    return object && object->GetScene() == GetSceneObject()->GetScene();
}
