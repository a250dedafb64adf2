#pragma once

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Event.h"

/// The entry point for a platform notice that a cloud key-value entry changed. Nothing in the
/// game raises or listens to it yet.
class CloudNotifications : public engine::Behaviour
{
public:
    static engine::Event<const std::string&> OnKeyValueChangedEvent;

    /// Raises OnKeyValueChangedEvent with the key when it has listeners.
    void OnKeyValueChanged(std::string_view key);
};
