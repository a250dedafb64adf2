/*
 * Forwards a changed cloud key to the listeners of one static event, shared by all instances.
 */
#include "storage/profile/CloudNotifications.h"

engine::Event<const std::string&> CloudNotifications::OnKeyValueChangedEvent;

void CloudNotifications::OnKeyValueChanged(std::string_view key)
{
    if (!OnKeyValueChangedEvent.Empty())
        OnKeyValueChangedEvent.Raise(std::string(key));
}
