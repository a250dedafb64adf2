#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "match/CardGameView.h"

class UICardGameLineUpViews;
class UICardGameWindow;
class UICardGameWindowPause;
class ZUNHUDUpdater;

/// The card-game view over the manager's scene settings: its card-game window, pause window and
/// HUD, read at each call, so a window set or gone later is seen. Lives no longer than the manager.
class CardGameWindowPresenter final : public CardGameView
{
public:
    explicit CardGameWindowPresenter(const CardGameManager& manager) : m_manager(manager) {}

    /// The window's banner place shows either the clutch-won title or the moment's title and line.
    static void ShowBanner(const UICardGameWindow& window, bool clutchSuccess);
    /// The match scene's match-end listener: the results screen when it is registered.
    static void ChangeToResultsScreen();

    engine::Ref<UIAnimationComp> Animations(Clips clips) const override;
    void StopAllClips(Clips clips) override;

    void ShowLineUps(const CardList& player, const CardList& opponent) override;
    void SetUpPause(const CardList& player, const CardList& opponent) override;
    void ShowAthletePoints(bool player, std::size_t slot, int points) override;
    void ShowLockTimer(bool player, std::size_t slot, bool stillLocked, float fill) override;
    engine::SceneObject* CardNode(bool player, std::size_t slot) const override;
    std::vector<engine::Ref<UICard>> CardWidgets(bool player) const override;
    engine::Ref<UIAnimationComp> CardHolderAnimations(bool player, std::size_t slot) const override;
    void PlayOnCardHolder(bool player, std::size_t slot, const std::string& clip) override;
    void PlayOnCardWidgets(bool player, std::size_t slot, const std::string& clip, bool stopUnlocked) override;
    void ShowStatChange(bool player, std::size_t slot, int attackBefore, int attackAfter, int defenceBefore,
                        int defenceAfter) override;
    void SetPauseLiveForSkills(bool live) override;

    void ShowMatchTime(float remaining, float quarterLength) override;
    void ShowQuarter(int quarter) override;
    void ShowSpeed(int speed) override;
    void ShowChemistry(float chemistry) override;

    void ShowFeedback(const std::string& key) override;
    void ShowClutchWon(const std::string& titleKey) override;
    void ShowMatchEnd(bool playerWon) override;

    void ShowPowerPlayButtons(bool buzzerShotPending) override;
    void ShowOfferWinChance(int chance) override;
    void ShowRetryOffer(int chance, int cost) override;
    void ShowRetryCountdown(int shown, float fill, bool changed) override;
    void BindClutchButtons(std::function<void()> play, std::function<void()> automatic,
                           std::function<void()> automaticLocked, std::function<void()> retry) override;
    void SetOfferButtonsInteractable(bool interactable) override;
    void SetPlayButtonInteractable(bool interactable) override;

    void CleanUpAnimations(GameFlowNode& flow) override;

private:
    UICardGameWindow* Window() const;
    UICardGameWindowPause* Pause() const;
    ZUNHUDUpdater* HUD() const;
    /// The window and the pause window, those that are present.
    UICardGameLineUpViews LineUpViews() const;

    const CardGameManager& m_manager;
};
