#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"

class CardGameManager;
class CardInstance;
class GameFlowNode;
class UIAnimationComp;
class UICard;
namespace engine {
class SceneObject;
}

/// What the card-game rules ask of the card-game window, its pause window and the match HUD. The
/// rules decide what changed and say so here; the presenter behind it turns that into widgets,
/// clips and transitions, so the rules include no window, widget, font or layout header. Every
/// window may be absent (a match without presentation): a step on an absent one is skipped, and
/// a clip player asked for is then none. Main thread.
class CardGameView
{
public:
    using CardList = std::vector<std::shared_ptr<CardInstance>>;

    /// The window's clip players that the rules' sequences step through.
    enum class Clips
    {
        Window,
        Banner,
        Score,
        Timer,
        PlayerScore,
        OpponentScore,
        Backboard,
    };

    virtual ~CardGameView() = default;

    virtual engine::Ref<UIAnimationComp> Animations(Clips clips) const = 0;
    virtual void StopAllClips(Clips clips) = 0;

    // The line-ups, in the window and the pause window.
    /// Each slot shows its card and athlete, with a score of "0".
    virtual void ShowLineUps(const CardList& player, const CardList& opponent) = 0;
    /// The pause window keeps both line-ups and lets their cards be tapped.
    virtual void SetUpPause(const CardList& player, const CardList& opponent) = 0;
    virtual void ShowAthletePoints(bool player, std::size_t slot, int points) = 0;
    virtual void ShowLockTimer(bool player, std::size_t slot, bool stillLocked, float fill) = 0;
    /// The object of a slot's card widget in the window; none without one.
    virtual engine::SceneObject* CardNode(bool player, std::size_t slot) const = 0;
    /// The window's card widgets of one team, by slot; empty without a window.
    virtual std::vector<engine::Ref<UICard>> CardWidgets(bool player) const = 0;
    /// The clip player of a slot's card holder in the window.
    virtual engine::Ref<UIAnimationComp> CardHolderAnimations(bool player, std::size_t slot) const = 0;
    virtual void PlayOnCardHolder(bool player, std::size_t slot, const std::string& clip) = 0;
    /// Plays on the slot's holder in both windows; the pause window, out of sight, shows the end
    /// at once. `stopUnlocked` first stops the holder's unlock clip.
    virtual void PlayOnCardWidgets(bool player, std::size_t slot, const std::string& clip, bool stopUnlocked) = 0;
    /// A skill moved the card's attack and defence bonuses: its stat arrows and stats in both windows.
    virtual void ShowStatChange(bool player, std::size_t slot, int attackBefore, int attackAfter, int defenceBefore,
                                int defenceAfter) = 0;
    /// Keeps the pause window live out of view while skill effects play on its cards.
    virtual void SetPauseLiveForSkills(bool live) = 0;

    // The clock, the quarter and the play speed.
    virtual void ShowMatchTime(float remaining, float quarterLength) = 0;
    virtual void ShowQuarter(int quarter) = 0;
    /// The stored speed (0 normal, 1 double, 2 triple).
    virtual void ShowSpeed(int speed) = 0;
    virtual void ShowChemistry(float chemistry) = 0;

    // The banner.
    /// The moment's title and line: the texts of `key` + "_TITLE" and `key` + "_BODY".
    virtual void ShowFeedback(const std::string& key) = 0;
    virtual void ShowClutchWon(const std::string& titleKey) = 0;
    virtual void ShowMatchEnd(bool playerWon) = 0;

    // The clutch offer and the retry of a lost automatic power play.
    virtual void ShowPowerPlayButtons(bool buzzerShotPending) = 0;
    /// The play button's chance of winning the automatic power play, in percent.
    virtual void ShowOfferWinChance(int chance) = 0;
    /// The retry's chance in percent, its cost and a full countdown.
    virtual void ShowRetryOffer(int chance, int cost) = 0;
    /// The countdown's number and fill; `changed` when the number differs from the last frame's.
    virtual void ShowRetryCountdown(int shown, float fill, bool changed) = 0;
    /// The offer's buttons call these, replacing what they called before.
    virtual void BindClutchButtons(std::function<void()> play, std::function<void()> automatic,
                                   std::function<void()> automaticLocked, std::function<void()> retry) = 0;
    /// The retry and automatic buttons.
    virtual void SetOfferButtonsInteractable(bool interactable) = 0;
    virtual void SetPlayButtonInteractable(bool interactable) = 0;

    /// The match is over: the flow's clip cleaner runs.
    virtual void CleanUpAnimations(GameFlowNode& flow) = 0;
};

/// The view over the manager's card-game window, pause window and HUD (its scene settings), read
/// at each call; it lives no longer than the manager.
std::unique_ptr<CardGameView> MakeCardGameWindowView(const CardGameManager& manager);
