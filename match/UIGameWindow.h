#pragma once

#include "app/animation/UIAnimationComp.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// The power-play window's elements that the retry offer uses, set up in the scene; each may be
/// absent.
struct UIGameWindow
{
    engine::Ref<engine::SceneObject> FeedbackNode;
    engine::Ref<UIAnimationComp> FeedbackNodeAnimations;
    engine::Ref<engine::ui::Image> ClockRadialImage;
    engine::Ref<engine::ui::Image> ClockRadialImageColour;
    engine::Ref<engine::ui::Text> RetryCostText;
    engine::Ref<engine::ui::Text> RetryTimeText;
    engine::Ref<UIAnimationComp> RetryTimeTextAnimations;
    engine::Ref<engine::ui::Button> RetryGoldButton;
};
