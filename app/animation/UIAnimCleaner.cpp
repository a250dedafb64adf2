/*
 * Calls Destroy on each listed animation component that is still alive.
 */
#include "app/animation/UIAnimCleaner.h"

void UIAnimCleaner::OnClean()
{
    for (const auto& component : m_animComponents)
        if (UIAnimationComp* live = component.Get())
            live->Destroy();
}
