/*
 * Forwards press and release to the referenced large card as true and false, and does nothing
 * without a card.
 */
#include "app/cards/HoldHandler.h"

void HoldHandler::OnPointerDown(engine::ui::PointerEventData& /*data*/)
{
    if (UILargeCard* card = largeCard.Get())
        card->GAOnFullscreenCardFullStatClick(true);
}

void HoldHandler::OnPointerUp(engine::ui::PointerEventData& /*data*/)
{
    if (UILargeCard* card = largeCard.Get())
        card->GAOnFullscreenCardFullStatClick(false);
}
