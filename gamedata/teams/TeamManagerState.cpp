/*
 * Switches the full-screen card view on and off and keeps what it shows. One entry path stores a
 * card instance, the other clears it and stores ids instead, and leaving drops the instance again.
 */
#include "core/singletons/SingletonsManager.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "gamedata/teams/TeamManagerLinks.h"

namespace {

void PlaySound(std::string_view eventPath)
{
    if (ITeamAudio* audio = SingletonsManager::p_instance()->GetSingleton<ITeamAudio>().Get())
        audio->PlaySoundEvent(eventPath);
}

}  // namespace

void TeamManager::SetCardToFullScreen(CardPtr card, bool isPlayer)
{
    // The parameter is empty after this move, so the code below has to read the member.
    m_fullscreenCardInstance = std::move(card);
    m_fullscreenCardIsPlayer = isPlayer;
    m_fullScreenMode = FULLSCREEN_MODE::FULLSCREEN_DISPLAY;
    PlaySound(TeamAudioEvents::SFX_MENU_BUTTON_PRESS);
    if (m_fullscreenCardInstance)
        if (CardCollection* collection = SingletonsManager::p_instance()->GetSingleton<CardCollection>().Get())
            collection->RemoveNewStatus(*m_fullscreenCardInstance);
}

void TeamManager::SetInventoryCardToFullScreen(int inventoryId, int variableXpCardId)
{
    // Drops an instance left from an earlier view, so it cannot stand beside the new ids.
    m_fullscreenCardInstance.reset();
    m_fullscreenInventoryId = inventoryId;
    m_fullscreenVariableXpCardId = variableXpCardId;
    m_fullScreenMode = FULLSCREEN_MODE::FULLSCREEN_DISPLAY;
    PlaySound(TeamAudioEvents::SFX_MENU_BUTTON_PRESS);
}

void TeamManager::FullscreenCardExit()
{
    m_fullscreenCardInstance.reset();
    m_fullScreenMode = FULLSCREEN_MODE::FULLSCREEN_NONE;
    PlaySound(TeamAudioEvents::SFX_MENU_CLOSE);
}

void TeamManager::SetPreviousCardInstance(const CardInstance& instance)
{
    // A separate object, so later levelling of the source leaves this snapshot alone; experience
    // is not a constructor argument and follows by setter.
    m_previousBaseCardInstance = std::make_shared<CardInstance>(instance.GetInstanceID(), instance.GetCardDataPtr(), instance.GetLevel());
    m_previousBaseCardInstance->SetExp(instance.GetExp());
}
