#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

/// One configured row of the singleton registry: a component type, by qualified name, and the
/// scene object that carries it, or the template a copy of it is made from.
class SingletonData
{
public:
    /// Marks an empty row; every registration pass skips it.
    static constexpr std::string_view DEFAULT_SINGLETON_TYPE = "None";

    SingletonData() : m_type(DEFAULT_SINGLETON_TYPE) {}
    SingletonData(std::string type, engine::SceneObject* sceneObject)
        : m_type(std::move(type)), m_sceneObject(sceneObject)
    {
    }
    SingletonData(std::string type, std::shared_ptr<const engine::Template> source)
        : m_type(std::move(type)), m_template(std::move(source))
    {
    }

    /// The qualified name of a component type (engine::TypeRegistry resolves it back).
    const std::string& p_type() const { return m_type; }

    /// The scene object, or none for a template row or an object that has been destroyed.
    engine::SceneObject* p_sceneObject() const { return m_sceneObject.Get(); }
    /// Replaces what the row refers to with a live object.
    void p_sceneObject(engine::SceneObject* sceneObject)
    {
        m_sceneObject = sceneObject;
        m_template.reset();
    }
    /// The template the row's object is made from, for a row not yet copied.
    const std::shared_ptr<const engine::Template>& SourceTemplate() const { return m_template; }

    bool IsEmpty() const { return m_type == DEFAULT_SINGLETON_TYPE; }
    /// Neither a live object nor a template.
    bool IsMissing() const { return !m_sceneObject && !m_template; }
    /// Whether both rows refer to the same live object or the same template.
    bool HasSameSource(const SingletonData& other) const
    {
        if (m_template || other.m_template)
            return m_template == other.m_template;
        return m_sceneObject && m_sceneObject == other.m_sceneObject;
    }

private:
    std::string m_type;
    engine::Ref<engine::SceneObject> m_sceneObject;
    std::shared_ptr<const engine::Template> m_template;
};
