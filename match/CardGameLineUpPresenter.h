#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CardInstance;
class UICardGameLineUpViews;
class UICardGameWindow;
struct UICardGameLineUpNodes;
namespace engine {
class SceneObject;
}

/// The card-game window's widget work that the card-game rules hand over: the rules decide what
/// changed and call these, so the rules include no widget, font or layout header. Every window
/// or view may be none (presentation off); the step is then skipped. Main thread.
class CardGameLineUpPresenter
{
public:
    using CardList = std::vector<std::shared_ptr<CardInstance>>;

    /// Each view's slots show their card, the athlete's last name and a score of "0".
    static void ShowLineUps(const UICardGameLineUpViews& views, const CardList& player, const CardList& opponent);
    /// The automatic power play's button or its lock, by the VIP perk; before the third single
    /// player match, or with a buzzer shot due, neither, and the play button moves to the centre.
    static void ShowPowerPlayButtons(const UICardGameWindow* window, bool buzzerShotPending);
    /// The play button's label shows this text of the automatic power play's chance of a win, in
    /// the font of the current language.
    static void ShowWinChance(const UICardGameWindow* window, const std::string& text);
    /// A locked card's radial fills by its timer; a freed card's holder plays "card_unlocked"
    /// (at its end at once in `pause`, which is out of sight) and its stats are redrawn.
    static void ShowLockTimer(const UICardGameLineUpViews& views, const UICardGameLineUpNodes* pause, bool player,
                              std::size_t slot, bool stillLocked, float fill);
    /// The slot's card widget redraws its stats.
    static void RedrawStats(const UICardGameLineUpNodes& view, bool player, std::size_t slot);
    /// The object of a slot's card widget in the window; none without one.
    static engine::SceneObject* CardNode(const UICardGameWindow* window, bool player, std::size_t slot);
};
