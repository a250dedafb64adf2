#pragma once

#include "app/cards/UILargeCard.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/EventInterfaces.h"

/// Put on a large card: a press and its release go to the card's full-stats click.
class HoldHandler : public engine::Behaviour,
                    public engine::ui::IPointerDownHandler,
                    public engine::ui::IPointerUpHandler
{
public:
    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;

    engine::Ref<UILargeCard> largeCard;
};
