/*
 * Marks a component destroyed at once, ahead of the engine's removal.
 */
#include "powerplay/athletes/AthleteComponent.h"

void AthleteComponent::Destroy()
{
    if (m_isDestroyed)
        return;
    m_isDestroyed = true;
    engine::Object::Destroy(this);
}
