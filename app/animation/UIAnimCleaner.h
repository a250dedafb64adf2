#pragma once

#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

/// Releases the clip data of a screen's animation components before the screen is left. The
/// screen calls OnClean from the handler it adds to the navigation's AnimCleaner event.
class UIAnimCleaner : public engine::Behaviour
{
public:
    void OnClean();

    std::vector<engine::Ref<UIAnimationComp>> m_animComponents;
};
