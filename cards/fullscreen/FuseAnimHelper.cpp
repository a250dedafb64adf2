/*
 * Passes the evolve clip's reveal event on to the popup's ShowHidenPlayer. Other events are
 * refused with false, and an unset popup reference is searched for when the event arrives.
 */
#include "cards/fullscreen/FuseAnimHelper.h"

#include "cards/fullscreen/CardFullScreenPopulator.h"
#include "engine/Object.h"

void FuseAnimHelper::ShowHiddenCardFuse()
{
    if (!m_cardFullScreen)
        m_cardFullScreen = engine::Ref<CardFullScreenPopulator>(engine::Object::FindObjectOfType<CardFullScreenPopulator>());
    if (CardFullScreenPopulator* popup = m_cardFullScreen.Get())
        popup->ShowHidenPlayer();
}

bool FuseAnimHelper::ReceiveAnimationEvent(const engine::AnimationEvent& event)
{
    if (event.m_functionName != SHOW_HIDDEN_CARD)
        return false;
    ShowHiddenCardFuse();
    return true;
}
