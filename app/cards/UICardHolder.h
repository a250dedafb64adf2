#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

/// Sizes of the inventory card widgets.
enum class InventoryCardSize : int
{
    Small = 0,
    Medium = 1,
    Large = 2,
    Hud = 3,
};

/// A slot for one inventory card widget per kind.
class UICardHolder : public engine::Behaviour
{
public:
    using Node = engine::Ref<engine::SceneObject>;

    engine::SceneObject* AthleteCard() const { return nullptr; }
    engine::SceneObject* XpCard() const { return m_xpCard.Get(); }
    engine::SceneObject* EvoCard() const { return m_evoCard.Get(); }
    engine::SceneObject* CashCard() const { return m_cashCard.Get(); }
    void XpCard(engine::SceneObject* card) { AddCardToHolder(card, m_xpCard); }
    void EvoCard(engine::SceneObject* card) { AddCardToHolder(card, m_evoCard); }
    void CashCard(engine::SceneObject* card) { AddCardToHolder(card, m_cashCard); }
    engine::SceneObject* EmptyNode() const { return m_empty.Get(); }
    InventoryCardSize SizeOfCardInside() const { return m_cardSize; }
    void SizeOfCardInside(InventoryCardSize size) { m_cardSize = size; }
    void SetEmptyNode(engine::SceneObject* node) { m_empty = node; }

    /// None clears the slot (destroying what it held); a widget replaces the held one and moves
    /// under the holder.
    void AddCardToHolder(engine::SceneObject* newCard, Node& slot);

private:
    Node m_xpCard;
    Node m_evoCard;
    Node m_cashCard;
    InventoryCardSize m_cardSize = InventoryCardSize::Small;
    Node m_empty;
};
