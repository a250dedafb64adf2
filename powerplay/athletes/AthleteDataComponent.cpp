/*
 * Reads attack and defense through the held card on each call, keeping no copy of either stat.
 */
#include "powerplay/athletes/AthleteDataComponent.h"

#include "gamedata/cards/CardInstance.h"

int AthleteDataComponent::GetAttack() const
{
    return m_cardInstance ? m_cardInstance->GetStat(CardStat::StatAttack) : 0;
}

int AthleteDataComponent::GetDefense() const
{
    return m_cardInstance ? m_cardInstance->GetStat(CardStat::StatDefense) : 0;
}
