#pragma once

#include "app/animation/UIAnimationComp.h"
#include "app/ui/LocaliseText.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// The power-play window's elements: banners, point popups, countdown, letterbox and the retry
/// offer, set up in the scene; each may be absent.
struct UIGameWindow
{
    /// The parent of every banner and popup.
    engine::Ref<engine::SceneObject> FeedbackNode;
    engine::Ref<UIAnimationComp> FeedbackNodeAnimations;
    engine::Ref<LocaliseText> BannerSuccessText;
    engine::Ref<LocaliseText> RetryFeedbackText;
    // The retry countdown's radial images.
    engine::Ref<engine::ui::Image> ClockRadialImage;
    engine::Ref<engine::ui::Image> ClockRadialImageColour;
    engine::Ref<engine::ui::Text> RetryCostText;
    engine::Ref<engine::ui::Text> RetryTimeText;
    engine::Ref<UIAnimationComp> RetryTimeTextAnimations;
    engine::Ref<engine::ui::Button> RetryGoldButton;
    engine::Ref<LocaliseText> BannerFailTitle;
    engine::Ref<LocaliseText> BannerInstructionText;
    engine::Ref<engine::SceneObject> Popup2Points;
    engine::Ref<engine::ui::Text> Popup2PointsNum;
    engine::Ref<engine::SceneObject> Popup3Points;
    engine::Ref<engine::ui::Text> Popup3PointsNum;
    engine::Ref<engine::SceneObject> PopupOpponentPoints;
    engine::Ref<engine::ui::Text> PopupOpponentPointsNum;
    engine::Ref<engine::SceneObject> PopupPass;
    engine::Ref<engine::SceneObject> PopupDunkOk;
    engine::Ref<engine::SceneObject> PopupDunk;
    engine::Ref<engine::ui::Text> CountdownText;
    engine::Ref<UIAnimationComp> Letterbox;
};

/// The power-play window's record on its layout's root, which the scene hands to the HUD.
class UIGameWindowNode : public engine::Behaviour
{
public:
    UIGameWindow m_window;
};
