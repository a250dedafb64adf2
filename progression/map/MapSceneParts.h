#pragma once

#include <memory>
#include <string>

#include "core/game/SharedVariables.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"

/// Small builders shared by the campaign map's scenes.
namespace MapSceneParts {

/// The shared variable of that name, made on first use.
inline std::shared_ptr<IntVariable> SharedInt(const std::string& name)
{
    if (auto existing = engine::Resources::Load<IntVariable>(name))
        return existing;
    auto variable = std::make_shared<IntVariable>(name);
    engine::Resources::Add(name, variable);
    return variable;
}

inline engine::SceneObject* Part(engine::SceneObject& parent, const std::string& name)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

template <class T>
T* PartWith(engine::SceneObject& parent, const std::string& name)
{
    return Part(parent, name)->AddComponent<T>();
}

constexpr const char* SELECTED_CUP = "SelectedCupId";
constexpr const char* SELECTED_MATCH = "SelectedMatchID";

}  // namespace MapSceneParts
