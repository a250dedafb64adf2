#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

/// One zone model of the campaign map: its flag locators, the locators of its end and icon, the
/// overlay over a locked zone and the animator whose states draw the progress path.
class UIMap : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> Darkenator;
    engine::Ref<engine::Transform> BlockEnd;
    engine::Ref<engine::Transform> IconLocator;
    /// By a record's locator index.
    std::vector<engine::Ref<engine::Transform>> m_locators;
    engine::Ref<engine::Animator> Animator;

    const std::vector<engine::Ref<engine::Transform>>& Locators() const { return m_locators; }
    void EnableDarkenator();
    void DisableDarkenator();
};
