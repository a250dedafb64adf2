#pragma once

#include "engine/Behaviour.h"

class SingletonsManager;

/// A component that registers itself with the singleton registry when it is created. The first
/// component of an exact class wins; later ones stay unregistered and are not destroyed.
class ComponentSingleton : public engine::Behaviour
{
public:
    /// Set in the editor: the component's object moves under the registry and survives scene
    /// loads with it.
    bool m_permanent = false;

protected:
    /// Classes that override it call the base's first.
    void Awake() override;
    /// Called once the component is in the registry's map.
    virtual void OnRegister() {}

private:
    friend class SingletonsManager;
};
