#pragma once

#include <functional>
#include <string>

#include "engine/Asset.h"

namespace engine {

class SceneObject;

/// A template ("prefab"): a builder that fills a new root object with components and children.
/// Instantiating runs the builder; Awake and OnEnable of what it made run once it returns, so a
/// builder only creates and wires. A builder may deactivate the root (the clone then starts
/// inactive and its components wait for their first activation).
class Template final : public Asset
{
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder builder) : Asset(std::move(name)), m_builder(std::move(builder)) {}

    void Build(SceneObject& root) const
    {
        if (m_builder)
            m_builder(root);
    }
    const Builder& GetBuilder() const { return m_builder; }

private:
    Builder m_builder;
};

}  // namespace engine
