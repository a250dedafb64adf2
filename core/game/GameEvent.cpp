#include "core/game/GameEvent.h"

#include <algorithm>

void GameEvent::Raise()
{
    // Walks the listeners as registered when the raise began, last first, calling each one that
    // is still registered: changes made by a handler never skip or repeat another listener.
    const std::vector<engine::Ref<GameEventListener>> listeners = eventListeners;
    for (std::size_t i = listeners.size(); i-- > 0;) {
        GameEventListener* listener = listeners[i].Get();
        if (listener == nullptr || !IsRegistered(listener))
            continue;
        listener->OnEventRaised();
    }
}

bool GameEvent::IsRegistered(const GameEventListener* listener) const
{
    return std::any_of(eventListeners.begin(), eventListeners.end(),
                       [listener](const auto& held) { return held == listener; });
}

void GameEvent::RegisterListener(GameEventListener* listener)
{
    if (listener == nullptr)
        return;
    if (!IsRegistered(listener))
        eventListeners.emplace_back(listener);
}

void GameEvent::UnregisterListener(GameEventListener* listener)
{
    const auto found = std::find_if(eventListeners.begin(), eventListeners.end(),
                                    [listener](const auto& held) { return held == listener; });
    if (found != eventListeners.end())
        eventListeners.erase(found);
}

void GameEventListener::OnEnable()
{
    if (Event)
        Event->RegisterListener(this);
}

void GameEventListener::OnDisable()
{
    if (Event)
        Event->UnregisterListener(this);
}
