#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class CardInstance;

// What the card widgets ask of the card screens, which live in a later folder. The screens
// implement these on their own components; the widgets find them on their nodes or are handed
// them by the layout, and skip the call while none is there.

/// The click data of a card widget's button.
class ICardButtonProperties : public engine::Behaviour
{
public:
    /// "card_instance_id", "inventory_id" and "variable_xp_card_id" store `value`.
    virtual void SetProperty(const std::string& property, int value, std::shared_ptr<CardInstance> instance) = 0;
    /// Replaces the button's click listeners; "other" opens the full-screen card.
    virtual void SetButtonOnClick(const std::string& type) = 0;
};

/// The button properties on `owner`'s node, kept in `cache` once found.
inline ICardButtonProperties* FindButtonProperties(engine::Ref<ICardButtonProperties>& cache,
                                                   const engine::Behaviour& owner)
{
    if (!cache)
        cache = owner.GetSceneObject()->GetComponent<ICardButtonProperties>();
    return cache.Get();
}

/// The full-screen card view a large card belongs to.
class ICardFullScreenView
{
public:
    virtual ~ICardFullScreenView() = default;
    /// None for an inventory item.
    virtual std::shared_ptr<CardInstance> FullscreenCardInstance() const = 0;
    virtual bool IsScreenShotModeOn() const = 0;
    /// With `maxStats`, the athlete's last evolution at its maximum level instead of the card.
    virtual void DoFullscreenCard(bool maxStats, bool updateCard) = 0;
};

/// The record of a paged grid a widget currently shows; defined by the grid.
class LazyChild;
