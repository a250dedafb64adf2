#pragma once

#include <vector>

#include "app/animation/UIAnimationComp.h"
#include "app/cards/UICard.h"
#include "app/ui/LocaliseText.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// The card-game window's elements, set up in the scene. Every element may be absent (a match
/// built without presentation has none); callers skip what is missing.
class UICardGameWindow : public engine::Behaviour
{
public:
    template <class T>
    using List = std::vector<engine::Ref<T>>;

    /// Moves the window into or out of view.
    void SetActive(bool active) { m_inView = active; }
    bool IsInView() const { return m_inView; }

    engine::Ref<UIAnimationComp> CardGameWindowAnimations;
    engine::Ref<UIAnimationComp> FeedbackNodeAnimations;
    engine::Ref<UIAnimationComp> ScoreNodeAnimations;
    engine::Ref<UIAnimationComp> TimerNodeAnimations;
    engine::Ref<UIAnimationComp> BackboardLocatorAnimations;

    List<UIAnimationComp> PlayerCardHolderAnimations;
    List<UICard> PlayerCardNodes;
    List<engine::ui::Text> PlayerAthleteNames;
    List<engine::ui::Text> PlayerAthleteScores;
    List<engine::ui::Image> PlayerLockRadials;
    List<UIAnimationComp> OpponentCardHolderAnimations;
    List<UICard> OpponentCardNodes;
    List<engine::ui::Text> OpponentAthleteNames;
    List<engine::ui::Text> OpponentAthleteScores;
    List<engine::ui::Image> OpponentLockRadials;

    engine::Ref<engine::ui::Text> QuarterNum;
    engine::Ref<engine::ui::Image> TimeRoundel;
    engine::Ref<engine::ui::Image> TimeRoundelRed;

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

private:
    bool m_inView = true;
};
