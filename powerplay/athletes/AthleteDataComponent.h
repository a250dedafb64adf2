#pragma once

#include <memory>

#include "engine/Behaviour.h"

class CardInstance;

/// The card an athlete stands for; set by the athlete factory when it makes the athlete.
class AthleteDataComponent : public engine::Behaviour
{
public:
    void Initialise(std::shared_ptr<CardInstance> cardInstance) { m_cardInstance = std::move(cardInstance); }
    /// Null until initialised.
    CardInstance* GetCardInstance() const { return m_cardInstance.get(); }
    /// The card's current stats; 0 without a card.
    int GetAttack() const;
    int GetDefense() const;

private:
    std::shared_ptr<CardInstance> m_cardInstance;
};
