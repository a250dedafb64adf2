#pragma once

#include <functional>

#include "engine/Behaviour.h"

/// The one-on-one card duel of the card game. Until the duel's own rules are in, a duel that
/// starts ends at once, handing straight back to the card game.
class CardGameOneOnOneEvent : public engine::Behaviour
{
public:
    /// `onFinished` is called when the duel is over.
    void StartOneOnOne(const std::function<void()>& onFinished)
    {
        if (onFinished)
            onFinished();
    }
    void UpdateOneOnOne(float /*deltaGameTime*/) {}
};
