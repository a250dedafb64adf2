#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Template.h"

/// A one-shot warm-up once the game data has loaded: builds one medium card widget, loads a
/// random card into it and destroys it again, so the first real card shows without a stall.
class CreateFixFirtsCard : public engine::Behaviour
{
public:
    /// Called once by the data controller; nothing without a template or card database.
    void Initialise();

    /// The medium card widget's template; the registered "Card_Med" while none is set.
    std::shared_ptr<const engine::Template> m_cardMed;
};
