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
    /// Local x of the window while it is out of view.
    static constexpr float OUT_OF_VIEW_X = 100000.0f;

    /// Moves the scene's card-game window (the HUD's, whichever window this is called on) into
    /// view (local x 0) or out of view, keeping y and z.
    void SetActive(bool active);
    bool IsInView() const;

    engine::Ref<UIAnimationComp> CardGameWindowAnimations;
    engine::Ref<UIAnimationComp> FeedbackNodeAnimations;
    engine::Ref<UIAnimationComp> ScoreNodeAnimations;
    engine::Ref<UIAnimationComp> TimerNodeAnimations;

    engine::Ref<engine::SceneObject> TeamContainer;
    engine::Ref<engine::ui::Text> PlayerTeamName;
    /// Where the player's duel card flies.
    engine::Ref<engine::SceneObject> PlayerOneOnOneTargetNode;
    List<UIAnimationComp> PlayerAthleteScoresAnimations;
    /// By slot, over each player card while a duel's pick is offered: the attack or defence it
    /// would duel with.
    List<LocaliseText> PlayerDuelStats;
    /// Normal, bronze, silver, gold and platinum.
    List<engine::SceneObject> PlayerRings;

    engine::Ref<engine::SceneObject> OpponentContainer;
    engine::Ref<engine::ui::Text> OpponentTeamName;
    engine::Ref<engine::SceneObject> OpponentOneOnOneTargetNode;
    List<UIAnimationComp> OpponentAthleteScoresAnimations;
    List<engine::SceneObject> OpponentRings;

    engine::Ref<UIAnimationComp> PlayerScoreNodeAnimations;
    engine::Ref<UIAnimationComp> OpponentScoreNodeAnimations;
    engine::Ref<engine::ui::Text> PlayerScoreText;
    engine::Ref<engine::ui::Text> PlayerScoreOutlineText;
    engine::Ref<engine::ui::Text> OpponentScoreText;
    engine::Ref<engine::ui::Text> OpponentScoreOutlineText;

    List<LocaliseText> FeedbackTextTitles;
    List<LocaliseText> FeedbackTextBodys;
    engine::Ref<LocaliseText> ClutchSuccessTitle;

    engine::Ref<engine::SceneObject> FireTextNode;
    engine::Ref<engine::ui::Text> ChemistryText;

    // The card game's own retry countdown.
    engine::Ref<engine::ui::Image> AutoRetryTimeRoundel;
    engine::Ref<engine::ui::Image> AutoRetryTimeRoundelRed;
    engine::Ref<engine::ui::Text> AutoRetryTime;
    engine::Ref<UIAnimationComp> AutoRetryTimeAnimations;

    // The clutch offer.
    engine::Ref<LocaliseText> WinChance;
    engine::Ref<engine::ui::Button> RetryButton;
    engine::Ref<engine::ui::Text> RetryButtonText;
    engine::Ref<engine::ui::Button> PlayButton;
    engine::Ref<engine::ui::Button> AutoLock;
    engine::Ref<engine::ui::Button> AutoButton;
    engine::Ref<LocaliseText> ButtonWinChanceText;

    engine::Ref<engine::SceneObject> OneOneOneFeedback;
    engine::Ref<engine::ui::Text> SpeedText;

    // The end-of-match transition.
    engine::Ref<engine::ui::Text> LoadingOutPlayerTeamName;
    engine::Ref<engine::ui::Text> LoadingOutOpponentTeamName;
    engine::Ref<engine::ui::Text> LoadingOutPlayerScore;
    engine::Ref<engine::ui::Text> LoadingOutOpponentScore;

    engine::Ref<UIAnimationComp> BackboardLocatorAnimations;
    engine::Ref<UIAnimationComp> LockSkillNodeAnimations;
    /// The five points a basket ball may fly through on its way to the backboard.
    List<engine::SceneObject> BallLerpPoints;

private:
    /// The window that moves: the HUD's, else this one.
    UICardGameWindow& SceneWindow();
    void MoveTo(float x);

    bool m_inView = true;
};

/// The overlay copy of the card-game window's layout that the tutorial's pointer stands on.
class UICardGameWindowOverlayReplica : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> Canvas;
    engine::Ref<engine::SceneObject> CardGameWindowNode;
    engine::Ref<engine::SceneObject> ScreenNode;
    engine::Ref<engine::SceneObject> FeedbackNode;
    engine::Ref<engine::SceneObject> TeamContainer;
    engine::Ref<engine::SceneObject> PlayersInfoNode;
    engine::Ref<engine::SceneObject> OpponentContainer;

    /// Shows or hides the copy's canvas.
    void SetVisible(bool visible)
    {
        if (engine::SceneObject* canvas = Canvas.Get())
            canvas->SetActive(visible);
    }
};
