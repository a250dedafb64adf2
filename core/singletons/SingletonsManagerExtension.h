#pragma once

#include "core/singletons/SingletonsManager.h"
#include "engine/Component.h"
#include "engine/Ref.h"

/// The registry's lookup written as an operation on any component.
class SingletonsManagerExtension
{
public:
    /// SingletonsManager::p_instance()->GetSingleton<T>(); the component is not used.
    template <class T>
    static engine::Ref<T> GetSingleton(const engine::Component* /*component*/)
    {
        return SingletonsManager::p_instance()->GetSingleton<T>();
    }
};
