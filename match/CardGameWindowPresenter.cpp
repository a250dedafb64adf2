/*
 * Carries the card-game rules' requests to the widgets, clip players and HUD that the manager
 * points to at that moment. Each call fetches its window anew and does nothing when it is absent,
 * so no widget pointer is held between calls. Work on a card slot often goes through the line-up
 * views, which reach the window and the pause window in one loop, while the banner, the retry
 * offer and the clutch buttons are looked up in the window alone. Control returns to the rules
 * through the handlers that are bound to those buttons here.
 */
#include "match/CardGameWindowPresenter.h"

#include <cmath>

#include "app/animation/UIAnimCleaner.h"
#include "app/animation/UIAnimComponentAnimation.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/UICard.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/CardGameLineUpPresenter.h"
#include "match/CardGameManager.h"
#include "match/GameFlowNode.h"
#include "match/MatchSequence.h"
#include "match/UICardGameLineUpNodes.h"
#include "match/UICardGameWidgets.h"
#include "match/UICardGameWindow.h"
#include "match/UICardGameWindowPause.h"
#include "match/ZUNHUDUpdater.h"
#include "platform/localisation/LocalisationManager.h"

using CardGameWidgets::At;
using CardGameWidgets::SetInteractable;
using CardGameWidgets::SetText;

namespace {

// Written to a clip's current time to put it past its end, which works only while clips are
// shorter than this.
constexpr float SKIP_TO_END_OF_ANIM = 999999.0f;
// The number a new retry offer starts from, before ShowRetryCountdown overwrites it with the
// number it is given.
constexpr int RETRY_FULL_NUMBER = 3;

// Asks Exists first, so the instance is requested only when there is one; callers must handle
// null.
const Tarnby::Localisation::LocalisationManager* Localisation()
{
    return Tarnby::Localisation::LocalisationManager::Exists() ? Tarnby::Localisation::LocalisationManager::Instance()
                                                               : nullptr;
}

// The stat arrows of one stat, from its skill bonus before to after.
void PlayStatArrows(UIAnimationComp& holder, int before, int after, const char* upOff, const char* downOff, const char* upOn,
                    const char* downOn, bool skipToEnd)
{
    // The clip is looked up after PlayAnim, so that the one just started is moved to its end; the
    // lookup may find none.
    const auto play = [&](const char* clip) {
        holder.PlayAnim(clip, false);
        if (skipToEnd)
            if (UIAnimComponentAnimation* live = holder.GetAnimation(clip))
                live->CurAnimTime = SKIP_TO_END_OF_ANIM;
    };
    // Two separate chains: this one turns the old arrow off, the next turns the new one on, and a
    // change of sign runs both. From 2 to -1 plays upOff here and downOn below. From 2 to 3 plays
    // nothing, as the up arrow is already on.
    if (before > 0 && after <= 0)
        play(upOff);
    else if (before < 0 && after >= 0)
        play(downOff);
    // Zero means no arrow, so 0 to 3 plays only upOn and 3 to 0 only upOff in the chain above.
    if (before <= 0 && after > 0)
        play(upOn);
    else if (before >= 0 && after < 0)
        play(downOn);
}

}  // namespace

std::unique_ptr<CardGameView> MakeCardGameWindowView(const CardGameManager& manager)
{
    return std::make_unique<CardGameWindowPresenter>(manager);
}

UICardGameWindow* CardGameWindowPresenter::Window() const { return m_manager.m_cardGameWindow.Get(); }

UICardGameWindowPause* CardGameWindowPresenter::Pause() const { return m_manager.m_cardGameWindowPause.Get(); }

ZUNHUDUpdater* CardGameWindowPresenter::HUD() const { return m_manager.m_HUDUpdater.Get(); }

UICardGameLineUpViews CardGameWindowPresenter::LineUpViews() const { return {Window(), Pause()}; }

// An empty reference stands for a missing window, so callers test the result before they use it,
// as StopAllClips does.
engine::Ref<UIAnimationComp> CardGameWindowPresenter::Animations(Clips clips) const
{
    const UICardGameWindow* window = Window();
    if (!window)
        return {};
    switch (clips) {
    case Clips::Window: return window->CardGameWindowAnimations;
    case Clips::Banner: return window->FeedbackNodeAnimations;
    case Clips::Score: return window->ScoreNodeAnimations;
    case Clips::Timer: return window->TimerNodeAnimations;
    case Clips::PlayerScore: return window->PlayerScoreNodeAnimations;
    case Clips::OpponentScore: return window->OpponentScoreNodeAnimations;
    case Clips::Backboard: return window->BackboardLocatorAnimations;
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return {};
}

void CardGameWindowPresenter::StopAllClips(Clips clips)
{
    if (UIAnimationComp* live = Animations(clips).Get())
        live->StopAllAnimations();
}

void CardGameWindowPresenter::ShowLineUps(const CardList& player, const CardList& opponent)
{
    CardGameLineUpPresenter::ShowLineUps(LineUpViews(), player, opponent);
}

void CardGameWindowPresenter::SetUpPause(const CardList& player, const CardList& opponent)
{
    if (UICardGameWindowPause* pause = Pause())
        pause->Initialise(player, opponent);
}

// The text is replaced and not added to, so `points` is the athlete's total and not what was just
// scored.
void CardGameWindowPresenter::ShowAthletePoints(bool player, std::size_t slot, int points)
{
    const std::string total = std::to_string(points);
    for (const UICardGameLineUpNodes* view : LineUpViews())
        SetText(At(player ? view->PlayerAthleteScores : view->OpponentAthleteScores, slot), total);
}

void CardGameWindowPresenter::ShowLockTimer(bool player, std::size_t slot, bool stillLocked, float fill)
{
    CardGameLineUpPresenter::ShowLockTimer(LineUpViews(), Pause(), player, slot, stillLocked, fill);
}

engine::SceneObject* CardGameWindowPresenter::CardNode(bool player, std::size_t slot) const
{
    return CardGameLineUpPresenter::CardNode(Window(), player, slot);
}

// Hands out a copy of the window's list, so a caller can walk it even if the window's own list
// changes meanwhile.
std::vector<engine::Ref<UICard>> CardGameWindowPresenter::CardWidgets(bool player) const
{
    const UICardGameWindow* window = Window();
    if (!window)
        return {};
    return player ? window->PlayerCardNodes : window->OpponentCardNodes;
}

engine::Ref<UIAnimationComp> CardGameWindowPresenter::CardHolderAnimations(bool player, std::size_t slot) const
{
    const UICardGameWindow* window = Window();
    if (!window)
        return {};
    return engine::Ref<UIAnimationComp>(At(player ? window->PlayerCardHolderAnimations : window->OpponentCardHolderAnimations, slot));
}

// Leaves the pause window's holder as it is; PlayOnCardWidgets is the one that reaches both.
void CardGameWindowPresenter::PlayOnCardHolder(bool player, std::size_t slot, const std::string& clip)
{
    if (UIAnimationComp* holder = CardHolderAnimations(player, slot).Get())
        holder->PlayAnim(clip, false);
}

void CardGameWindowPresenter::PlayOnCardWidgets(bool player, std::size_t slot, const std::string& clip, bool stopUnlocked)
{
    // Held as the shared base type so that it can be compared with the views in the loop. Without
    // a pause window it is null and equals none of them.
    const UICardGameLineUpNodes* pause = Pause();
    for (const UICardGameLineUpNodes* view : LineUpViews()) {
        UIAnimationComp* holder = At(player ? view->PlayerCardHolderAnimations : view->OpponentCardHolderAnimations, slot);
        // One view without a holder must not keep the other from playing its clip, so the loop
        // goes on.
        if (!holder)
            continue;
        // Stopped before the new clip starts, so that the two do not run on the same holder
        // together.
        if (stopUnlocked)
            holder->StopAnim("card_unlocked");
        holder->PlayAnim(clip, false);
        // The pause window is out of sight: it shows the end state at once.
        if (view == pause)
            if (UIAnimComponentAnimation* live = holder->GetAnimation(clip))
                live->CurAnimTime = SKIP_TO_END_OF_ANIM;
    }
}

// The bonuses passed in only choose which arrows play. RedrawStats receives the team and slot but
// no figures, so the card itself has to carry its new stats before this is called.
void CardGameWindowPresenter::ShowStatChange(bool player, std::size_t slot, int attackBefore, int attackAfter,
                                             int defenceBefore, int defenceAfter)
{
    const UICardGameLineUpNodes* pause = Pause();
    const UICardGameLineUpNodes* window = Window();
    for (const UICardGameLineUpNodes* view : LineUpViews()) {
        // Decided per view: the visible window plays its arrows through, the pause window jumps to
        // their last state.
        const bool skipToEnd = view == pause;
        if (UIAnimationComp* holder = At(player ? view->PlayerCardHolderAnimations : view->OpponentCardHolderAnimations, slot)) {
            PlayStatArrows(*holder, attackBefore, attackAfter, "card_med_offstat_up_off", "card_med_offstat_down_off",
                           "card_med_offstat_up_on", "card_med_offstat_down_on", skipToEnd);
            PlayStatArrows(*holder, defenceBefore, defenceAfter, "card_med_defstat_up_off", "card_med_defstat_down_off",
                           "card_med_defstat_up_on", "card_med_defstat_down_on", skipToEnd);
            // Plays even when no arrow changes, for example when attack goes from 2 to 3 and
            // defence stays at 0.
            if (view == window)
                holder->PlayAnim("card_med_shake", false);
        }
        // Stands outside the holder check, so the figures are redrawn even for a slot that has no
        // clip player.
        CardGameLineUpPresenter::RedrawStats(*view, player, slot);
    }
}

void CardGameWindowPresenter::SetPauseLiveForSkills(bool live)
{
    if (UICardGameWindowPause* pause = Pause())
        pause->SetActiveForSkills(live);
}

void CardGameWindowPresenter::ShowMatchTime(float remaining, float quarterLength)
{
    if (ZUNHUDUpdater* hud = HUD())
        hud->UpdateMatchTime(remaining, quarterLength);
}

void CardGameWindowPresenter::ShowQuarter(int quarter)
{
    if (ZUNHUDUpdater* hud = HUD())
        hud->SetQuarter(quarter);
}

// The stored speed counts from zero, so 0 is shown as "x1" and 2 as "x3".
void CardGameWindowPresenter::ShowSpeed(int speed)
{
    if (const UICardGameWindow* window = Window())
        SetText(window->SpeedText.Get(), "x" + std::to_string(speed + 1));
}

void CardGameWindowPresenter::ShowChemistry(float chemistry)
{
    // Takes a fraction and shows whole percent, rounded down: 0.756 becomes 75.6 and is shown as
    // "75%".
    if (const UICardGameWindow* window = Window(); window && window->ChemistryText)
        window->ChemistryText->SetText(std::to_string(static_cast<int>(std::floor(chemistry * 100.0f))) + "%");
}

// Only switches the labels' scene objects on or off and sets no text; ShowFeedback and
// ShowClutchWon call it first and then set the keys. It uses nothing but the window it is given,
// so it can be static.
void CardGameWindowPresenter::ShowBanner(const UICardGameWindow& window, bool clutchSuccess)
{
    // The banners share one place: one is drawn at a time, never over the last.
    const auto show = [](const auto& label, bool shown) {
        if (const auto* live = label.Get())
            live->GetSceneObject()->SetActive(shown);
    };
    for (const auto& title : window.FeedbackTextTitles)
        show(title, !clutchSuccess);
    for (const auto& body : window.FeedbackTextBodys)
        show(body, !clutchSuccess);
    show(window.ClutchSuccessTitle, clutchSuccess);
}

void CardGameWindowPresenter::ShowFeedback(const std::string& key)
{
    const UICardGameWindow* window = Window();
    if (!window)
        return;
    // Needed before the keys are set, because an earlier ShowClutchWon leaves these labels
    // switched off and its own title on.
    ShowBanner(*window, false);
    // The window can hold several labels for the same text. All of them get the key, since one
    // left out would still show the previous moment.
    for (const auto& title : window->FeedbackTextTitles)
        if (LocaliseText* label = title.Get())
            label->SetKey(key + "_TITLE");
    for (const auto& body : window->FeedbackTextBodys)
        if (LocaliseText* label = body.Get())
            label->SetKey(key + "_BODY");
}

void CardGameWindowPresenter::ShowClutchWon(const std::string& titleKey)
{
    const UICardGameWindow* window = Window();
    if (!window)
        return;
    ShowBanner(*window, true);
    if (LocaliseText* title = window->ClutchSuccessTitle.Get())
        title->SetKey(titleKey);
}

// With three body labels and a win, the first two get "MATCH_WON_BODY" and the third an empty key.
// A single body label is also the last one, so it gets the empty key.
void CardGameWindowPresenter::ShowMatchEnd(bool playerWon)
{
    const UICardGameWindow* window = Window();
    if (!window)
        return;
    for (const auto& title : window->FeedbackTextTitles)
        if (LocaliseText* label = title.Get())
            label->SetKey("MATCH_END_TITLE");
    // The last line stays empty.
    for (std::size_t i = 0; i < window->FeedbackTextBodys.size(); ++i)
        if (LocaliseText* label = window->FeedbackTextBodys[i].Get())
            label->SetKey(i + 1 == window->FeedbackTextBodys.size() ? "" : playerWon ? "MATCH_WON_BODY" : "MATCH_LOST_BODY");
}

void CardGameWindowPresenter::ShowPowerPlayButtons(bool buzzerShotPending)
{
    CardGameLineUpPresenter::ShowPowerPlayButtons(Window(), buzzerShotPending);
}

void CardGameWindowPresenter::ShowOfferWinChance(int chance)
{
    const UICardGameWindow* window = Window();
    // Without the text widget there is nothing to fill, so the translation is not looked up
    // either.
    if (!window || !window->ButtonWinChanceText)
        return;
    // Without a localisation manager the formatter is given an empty source text, and the chance
    // is still passed on.
    const auto* localisation = Localisation();
    CardGameLineUpPresenter::ShowWinChance(
        window, CardGameManager::FormatWinChance(localisation ? localisation->Translate("FAST_FORWARD_WIN_CHANCE") : std::string(),
                                                 chance));
}

void CardGameWindowPresenter::ShowRetryOffer(int chance, int cost)
{
    const UICardGameWindow* window = Window();
    if (!window)
        return;
    if (LocaliseText* label = window->WinChance.Get())
        if (engine::ui::Text* text = label->TextComponent()) {
            const auto* localisation = Localisation();
            // The source is translated afresh from the label's key where possible, because after
            // the first offer the label's own text is a finished line with that offer's chance in
            // it. The shown text is used only without a localisation manager or a key.
            const std::string source = localisation && !label->Key().empty() ? localisation->Translate(label->Key()) : text->GetText();
            // Turned off before the text is set, so that the label does not put its plain
            // translation back over the line with the chance.
            label->m_automaticTranslation = false;
            text->SetText(CardGameManager::FormatWinChance(source, chance));
        }
    SetText(window->RetryButtonText.Get(), std::to_string(cost));
    // Puts the number back to 3, since an earlier countdown may have left it lower.
    SetText(window->AutoRetryTime.Get(), std::to_string(RETRY_FULL_NUMBER));
}

void CardGameWindowPresenter::ShowRetryCountdown(int shown, float fill, bool changed)
{
    const UICardGameWindow* window = Window();
    // The number's text widget is required: without it the roundels and the bump clip are left
    // alone too.
    if (!window || !window->AutoRetryTime)
        return;
    window->AutoRetryTime->SetText(std::to_string(shown));
    // Both roundels get the same fill, so they stay in step with each other.
    for (const engine::Ref<engine::ui::Image>& roundel : {window->AutoRetryTimeRoundel, window->AutoRetryTimeRoundelRed})
        if (engine::ui::Image* live = roundel.Get())
            live->SetFillAmount(fill);
    // The fill moves between number changes, but the bump plays only on a change; starting it on
    // each call would keep setting it back. Going from 3 to 2 plays "timer_bump", from 2 to 1
    // "timer_bump_low".
    if (changed)
        MatchSequence::Play(window->AutoRetryTimeAnimations, shown == 1 ? "timer_bump_low" : "timer_bump");
}

// The handlers stay with the buttons after this call, so whatever they capture must live for as
// long as a click can reach them. Without a window nothing is bound, and the call has to be
// repeated once there is one.
void CardGameWindowPresenter::BindClutchButtons(std::function<void()> play, std::function<void()> automatic,
                                                std::function<void()> automaticLocked, std::function<void()> retry)
{
    const UICardGameWindow* window = Window();
    if (!window)
        return;
    // Keyed by the manager, so a second binding replaces the first.
    const void* owner = &m_manager;
    // RemoveListener is repeated until it reports nothing left under this owner, and only then is
    // the new handler added; otherwise one click could run an old handler as well. Because the
    // owner is the manager and not the presenter, a second presenter over the same manager also
    // replaces the first one's handlers. Listeners added under other owners stay.
    const auto bind = [owner](const engine::Ref<engine::ui::Button>& button, std::function<void()> handler) {
        if (engine::ui::Button* live = button.Get()) {
            while (live->OnClick().RemoveListener(owner)) {
            }
            live->OnClick().AddListener(std::move(handler), owner);
        }
    };
    bind(window->PlayButton, std::move(play));
    bind(window->AutoButton, std::move(automatic));
    bind(window->AutoLock, std::move(automaticLocked));
    bind(window->RetryButton, std::move(retry));
}

// Leaves the play button as it is; locking the whole offer also takes SetPlayButtonInteractable.
void CardGameWindowPresenter::SetOfferButtonsInteractable(bool interactable)
{
    if (const UICardGameWindow* window = Window()) {
        SetInteractable(window->RetryButton, interactable);
        SetInteractable(window->AutoButton, interactable);
    }
}

void CardGameWindowPresenter::SetPlayButtonInteractable(bool interactable)
{
    if (const UICardGameWindow* window = Window())
        SetInteractable(window->PlayButton, interactable);
}

void CardGameWindowPresenter::CleanUpAnimations(GameFlowNode& flow)
{
    if (UIAnimCleaner* cleaner = flow.UiAnimCleaner())
        cleaner->OnClean();
}

// Static, so it can be a listener without a presenter at hand. When the screen or the navigation
// manager is missing, it logs an information line and the match scene stays open.
void CardGameWindowPresenter::ChangeToResultsScreen()
{
    const std::string screen = CardGameManager::RESULTS_SCREEN;
    // Asked before the transition, so that a name the scene manager does not know is never passed
    // to ChangeToScreen.
    if (!engine::SceneManager::IsSceneRegistered(screen)) {
        engine::Console::Info("The match is over; the results screen \"" + screen + "\" is not registered, so the match scene stays");
        return;
    }
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    if (!transitions) {
        engine::Console::Info("The match is over; without a navigation manager the results screen is not opened");
        return;
    }
    transitions->ChangeToScreen(screen, false, false);
}
