#pragma once

#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "app/ui/LocaliseText.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/UICardGameLineUpNodes.h"

/// The card-game window's elements, set up in the scene. Every element may be absent (a match
/// built without presentation has none); callers skip what is missing.
class UICardGameWindow : public engine::Behaviour, public UICardGameLineUpNodes
{
public:
    /// Moves the window into or out of view.
    void SetActive(bool active) { m_inView = active; }
    bool IsInView() const { return m_inView; }

    engine::Ref<UIAnimationComp> CardGameWindowAnimations;
    engine::Ref<UIAnimationComp> FeedbackNodeAnimations;
    engine::Ref<UIAnimationComp> ScoreNodeAnimations;
    engine::Ref<UIAnimationComp> TimerNodeAnimations;
    engine::Ref<UIAnimationComp> BackboardLocatorAnimations;
    engine::Ref<UIAnimationComp> PlayerScoreNodeAnimations;
    engine::Ref<UIAnimationComp> OpponentScoreNodeAnimations;
    /// The five points a basket ball may fly through on its way to the backboard.
    List<engine::SceneObject> BallLerpPoints;
    engine::Ref<engine::ui::Text> ChemistryText;

    List<LocaliseText> FeedbackTextTitles;
    List<LocaliseText> FeedbackTextBodys;

    engine::Ref<engine::ui::Image> AutoRetryTimeRoundel;
    engine::Ref<engine::ui::Image> AutoRetryTimeRoundelRed;
    engine::Ref<engine::ui::Text> AutoRetryTime;
    engine::Ref<LocaliseText> WinChance;
    engine::Ref<engine::ui::Button> RetryButton;
    engine::Ref<engine::ui::Button> PlayButton;
    engine::Ref<engine::ui::Button> AutoLock;
    engine::Ref<engine::ui::Button> AutoButton;
    engine::Ref<LocaliseText> ButtonWinChanceText;
    engine::Ref<engine::ui::Text> SpeedText;

    // The duel's and the clutch's elements.
    engine::Ref<engine::SceneObject> TeamContainer;
    engine::Ref<engine::SceneObject> OpponentContainer;
    engine::Ref<engine::SceneObject> PlayerOneOnOneTargetNode;
    engine::Ref<engine::SceneObject> OpponentOneOnOneTargetNode;
    engine::Ref<engine::SceneObject> OneOneOneFeedback;
    engine::Ref<LocaliseText> ClutchSuccessTitle;
    engine::Ref<engine::ui::Text> RetryButtonText;
    engine::Ref<UIAnimationComp> AutoRetryTimeAnimations;

private:
    bool m_inView = true;
};
