/*
 * Switches the overlay over a zone on and off, doing nothing when none is set.
 */
#include "progression/map/UIMap.h"

#include "engine/SceneObject.h"

void UIMap::EnableDarkenator()
{
    if (engine::SceneObject* overlay = Darkenator.Get())
        overlay->SetActive(true);
}

void UIMap::DisableDarkenator()
{
    if (engine::SceneObject* overlay = Darkenator.Get())
        overlay->SetActive(false);
}
