#pragma once

#include <memory>
#include <vector>

#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class GameEventListener;

/// A named signal asset. Raising it calls its listeners from the last registered to the first.
/// A handler may register or unregister listeners, itself included: a listener unregistered
/// during a raise is not called after that, one registered during it from the next raise on,
/// and every other listener is called exactly once.
class GameEvent : public engine::Asset
{
public:
    using engine::Asset::Asset;

    /// In registration order, each listener once.
    std::vector<engine::Ref<GameEventListener>> eventListeners;

    void Raise();
    void RegisterListener(GameEventListener* listener);
    void UnregisterListener(GameEventListener* listener);

private:
    bool IsRegistered(const GameEventListener* listener) const;
};

/// Listens to `Event` while it is enabled and calls the `Response` handlers when it is raised.
class GameEventListener : public engine::Behaviour
{
public:
    std::shared_ptr<GameEvent> Event;
    engine::Event<> Response;

    void OnEventRaised() { Response.Raise(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};
