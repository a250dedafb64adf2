/*
 * Runs the tour slots screen, the reward popup and the limit check on collect buttons. The slots
 * screen redraws its nodes when a tour changes state and its countdowns each frame. A start press
 * stores the choice in the shared CurrentlySelectedTour and leaves for the team selection; a
 * collect press validates the tours, stores the prize slot in the same object and opens the popup.
 * The popup fills itself from that slot, claims it when closed and unloads after a delay. Values
 * in the shared object must therefore be written before the scene that reads them opens.
 */
#include <algorithm>

#include "app/DWKUtils.h"
#include "app/animation/UIAnimCleaner.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/cards/CardUITools.h"
#include "app/cards/UICardHolder.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UIChangeSceneAnimated.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/game/DWKConstants.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/StringUtils.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamedata/GameDataUtils.h"
#include "progression/tours/CurrentlySelectedTour.h"
#include "progression/tours/TourClock.h"
#include "progression/tours/TourLuaFunctions.h"
#include "progression/tours/TourManager.h"

namespace {

void Show(const engine::Ref<engine::SceneObject>& node, bool shown)
{
    if (engine::SceneObject* live = node.Get())
        live->SetActive(shown);
}

void Write(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

// Saturates instead of wrapping: a difference of 3,000,000,000 seconds becomes 2,147,483,647
// rather than a negative number that would read as expired.
std::int32_t Clamped32(std::int64_t value) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

bool OverCardLimit() { return GameDataUtils::CardLimitExceeded(); }

}  // namespace

// ---- TourLuaFunctions ----

void TourLuaFunctions::Awake()
{
    // An object set beforehand is kept. Otherwise the screen takes the shared one, as the reward
    // popup does, which is how the prize slot gets from here to there.
    if (!m_currentlySelectedTour)
        m_currentlySelectedTour = CurrentlySelectedTour::Shared();
    // The error popup shows the key the navigation holds.
    if (!m_errorPopupErrorKey)
        if (const UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            m_errorPopupErrorKey = transitions->m_errorKey;
}

void TourLuaFunctions::OnEnable()
{
    m_tourChanged = TourManager::TourStateChanged.Add([live = engine::Ref<TourLuaFunctions>(this)](int slot) {
        if (TourLuaFunctions* screen = live.Get())
            screen->UpdateTourSelectUI(slot);
    });
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        m_cleaner = transitions->AnimCleaner.Add(this, &TourLuaFunctions::CleanAnims);
}

// Undoes both subscriptions of OnEnable. The navigation is looked up again because it may already
// be gone when the screen is disabled.
void TourLuaFunctions::OnDisable()
{
    TourManager::TourStateChanged.Remove(m_tourChanged);
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->AnimCleaner.Remove(m_cleaner);
}

void TourLuaFunctions::Start()
{
    Show(m_notification, true);
    UpdateTourSelectUI();
    Show(m_notification, false);
}

// Only countdowns and bars are polled. The switch from bar to collect node waits for
// TourStateChanged, so a tour past its end keeps its full bar until the manager changes its state.
void TourLuaFunctions::Update() { UpdateTourSelectProgress(); }

void TourLuaFunctions::CleanAnims()
{
    if (UIAnimCleaner* cleaner = m_animCleaner.Get())
        cleaner->OnClean();
}

// The slot in the event is ignored and all nodes are redrawn, since the coach line depends on how
// many tours are active together.
void TourLuaFunctions::UpdateTourSelectUI(int) { UpdateTourSelectUI(); }

void TourLuaFunctions::UpdateTourSelectUI()
{
    const TourManager* manager = FindSingleton<TourManager>();
    std::array<Tour, 3> slots{};
    if (manager)
        for (int i = 0; i < manager->GetNumTours(); ++i) {
            const Tour& tour = manager->GetTour(i);
            // Tours are placed by their own m_tourSlot, not by their position in the list, and the
            // range test keeps a stray slot number from writing outside the array. A slot that no
            // tour fills keeps its default Tour, which has to count as null for the start buttons
            // to appear.
            if (!tour.m_tourIsNull && tour.m_tourSlot >= 0 && tour.m_tourSlot <= 2)
                slots[static_cast<std::size_t>(tour.m_tourSlot)] = tour;
        }
    for (std::size_t i = 0; i < m_tourNode.size(); ++i) {
        const TourNode& node = m_tourNode[i];
        const Tour& tour = slots[i];
        // Everything is hidden first and the state then shows its own parts, so nothing is left
        // over from the previous state. TOUR_NONE shows nothing at all.
        for (const auto& button : node.m_buttons)
            Show(button, false);
        Show(node.m_bar, false);
        Show(node.m_complete, false);
        const auto showButtons = [&node] {
            for (const auto& button : node.m_buttons)
                Show(button, true);
        };
        if (tour.m_tourIsNull) {
            showButtons();
            continue;
        }
        switch (tour.m_tourState) {
        case TOUR_STATE::TOUR_IN_PROGRESS:
            Show(node.m_bar, true);
            Show(node.m_xpIconInProgress, !tour.m_isSilver);
            Show(node.m_silverIconInProgress, tour.m_isSilver);
            break;
        case TOUR_STATE::TOUR_WAITING_COLLECTION:
            Show(node.m_complete, true);
            if (UIAnimationComp* animation = m_completedNodeAnimComp[i].Get())
                animation->PlayAnim(CYCLING_CLIP, false);
            Show(node.m_xpIconCompleted, !tour.m_isSilver);
            Show(node.m_silverIconCompleted, tour.m_isSilver);
            break;
        case TOUR_STATE::TOUR_FINISHED:
            showButtons();
            break;
        case TOUR_STATE::TOUR_NONE:
            break;
        }
    }
    if (LocaliseText* coach = m_CoachtxtSpeechLocalise.Get())
        coach->SetText(manager && manager->GetNumToursActive() == 3 ? ALL_IN_PROGRESS_KEY : INSTRUCTIONS_KEY, std::nullopt);
}

void TourLuaFunctions::UpdateTourSelectProgress()
{
    const TourManager* manager = FindSingleton<TourManager>();
    if (!manager)
        return;
    const std::int64_t now = TourClock::Now();
    for (std::size_t i = 0; i < 3; ++i) {
        const Tour& tour = manager->GetTour(static_cast<std::int32_t>(i));
        if (tour.m_tourIsNull)
            continue;
        const std::int32_t remaining = Clamped32(tour.m_endingTime - now);
        Write(m_tourProgressTimers[i], DWKUtils::GetExpiryTimeFormattedAlternate(remaining, false));
        // The fill is the share of the tour already run. With 3600 s left of a 4-hour tour it is 1
        // + 3600 / (-3600 * 4) = 0.75; a full 14400 s left gives 0. Past the end the remaining
        // time is negative and the sum exceeds 1, so it is clamped. The white bar runs 0.01 ahead,
        // here at 0.76.
        const float fill = std::clamp(1.0f + static_cast<float>(remaining) / (-3600.0f * static_cast<float>(DWKConstants::TOUR_LENGTHS[i])),
                                      0.0f, 1.0f);
        if (engine::ui::Image* bar = m_tourProgressBarsFills[i].Get())
            bar->SetFillAmount(fill);
        if (engine::ui::Image* white = m_tourProgressBarsWhite[i].Get())
            white->SetFillAmount(std::clamp(fill + 0.01f, 0.0f, 1.0f));
    }
}

void TourLuaFunctions::GAOnTourSelectClick(const std::string& type, int tourLength, int tourSlot)
{
    // Over the limit the method returns before TourSelectClick, so the stored choice stays as it
    // was and only the popup opens.
    if (OverCardLimit()) {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup(UITransitionManager::CARD_LIMIT_POPUP);
        return;
    }
    TourSelectClick(type, tourLength, tourSlot);
}

void TourLuaFunctions::TourSelectClick(const std::string& type, int tourLength, int tourSlot)
{
    CurrentlySelectedTour& choice = *m_currentlySelectedTour;
    if (type == "xp")
        choice.m_isSilver = false;
    else if (type == "silver")
        choice.m_isSilver = true;
    choice.m_selectedTourLength = tourLength;
    choice.m_selectedTourSlot = tourSlot;
    // The choice is complete before the clip starts, so it is ready whenever the callback changes
    // the screen. The callback captures nothing and finds the navigation itself, so it does not
    // need this screen to be alive.
    PlayClipThen(m_generalAnimComp.Get(), SELECT_OUT_CLIP, [] {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ChangeToScreen(TEAM_SELECTION_SCENE, false, false);
    });
}

void TourLuaFunctions::GAOnTourCollectClick(int, int tourSlot) { AttemptClaim(tourSlot); }

void TourLuaFunctions::AttemptClaim(int tourSlot)
{
    // A value of -1 means that no claim is pending. The claim runs to its end inside this call, so
    // the guard turns away a second claim made from within the first, for instance by a listener
    // of the validation.
    if (m_currentlySelectedTour->m_delayedTourSlotClaim != -1)
        return;
    m_currentlySelectedTour->m_delayedTourSlotClaim = tourSlot;
    DelayedClaim();
}

void TourLuaFunctions::DelayedClaim()
{
    if (TourManager* manager = FindSingleton<TourManager>()) {
        // Every tour is checked first, so a running one cannot be collected.
        manager->ValidateExpiredTours(true, TourClock::Now());
        DelayedAttemptClaim(m_currentlySelectedTour->m_delayedTourSlotClaim);
    }
    // Stands outside the manager test so that the slot is released even without a manager;
    // otherwise AttemptClaim would refuse all later claims.
    m_currentlySelectedTour->m_delayedTourSlotClaim = -1;
}

void TourLuaFunctions::DelayedAttemptClaim(int tourSlot)
{
    TourManager* manager = FindSingleton<TourManager>();
    UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    if (!manager)
        return;
    const Tour& tour = manager->GetTour(tourSlot);
    // Nothing is paid here: the popup calls DoClaim when it is closed. The prize fields are set
    // before ShowPopup because the popup reads them in its Start.
    if (manager->CanClaim(tourSlot)) {
        m_currentlySelectedTour->m_prizeTourIndex = tourSlot;
        // Silver tours and empty reward lists give -1, which also keeps front() off an empty
        // vector. Rewards of 100, 100 and 250 give 100, the value of the one card shown.
        m_currentlySelectedTour->m_prizeVariableXpAmount =
            tour.m_isSilver || tour.m_xpRewards.empty() ? -1 : tour.m_xpRewards.front();
        if (transitions)
            transitions->ShowPopup(TourRewardLuaFunctions::SCENE_NAME);
        if (AudioManager* audio = FindSingleton<AudioManager>())
            audio->PlaySoundEvent(AudioConstants::SFX_TOUR_FINISH);
        return;
    }
    // A tour that passed its check but still cannot be claimed, or an empty slot, falls through
    // without a popup.
    if (!tour.m_tourIsNull && (tour.m_validationState == VALIDATION_STATE::NOT_YET_CHECKED ||
                               tour.m_validationState == VALIDATION_STATE::CHECKED_INVALID)) {
        if (m_errorPopupErrorKey)
            m_errorPopupErrorKey->sVal = TIME_INVALID_KEY;
        if (transitions)
            transitions->ShowPopup(UITransitionManager::ERROR_POPUP);
    }
}

// ---- TourRewardLuaFunctions ----

void TourRewardLuaFunctions::Awake()
{
    if (!m_currentlySelectedTour)
        m_currentlySelectedTour = CurrentlySelectedTour::Shared();
}

void TourRewardLuaFunctions::Start()
{
    if (const TourManager* manager = FindSingleton<TourManager>())
        PopulatePrizeCollect(manager->GetTour(m_currentlySelectedTour->m_prizeTourIndex));
    // Raises the top frame while the popup is open; RestoreTopTrayCanvas puts it back on closing.
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->BringTopFrameToFront();
}

void TourRewardLuaFunctions::PopulatePrizeCollect(const Tour& tour)
{
    if (tour.m_tourIsNull)
        return;
    Show(m_cashPrizeObj, false);
    Show(m_xpPrizeObj, false);
    UIAnimationComp* animation = m_animationComponent.Get();
    if (tour.m_isSilver) {
        Show(m_cashPrizeObj, true);
        if (animation)
            animation->PlayAnim(CASH_CLIP, false);
        Write(m_numSilverTxt, StringUtils::Format("{0:n0}", tour.m_silverReward));
    } else {
        Show(m_xpPrizeObj, true);
        if (animation)
            animation->PlayAnim(XP_CLIP, false);
        // A tour paying no XP cards has no card to show.
        UICardHolder* holder = m_cardHolder.Get();
        CardUITools* tools = FindSingleton<CardUITools>();
        if (holder && tools && !tour.m_xpRewards.empty())
            tools->CreateAndPopulateInventoryCard(holder->GetSceneObject(), VARIABLE_XP_ITEM,
                                                  m_currentlySelectedTour->m_prizeVariableXpAmount, true);
        // Counts the reward cards, not their XP: rewards of 100, 100 and 250 show 3.
        Write(m_numberCardsTxt, std::to_string(tour.m_xpRewards.size()));
    }
    Show(m_goldObj, tour.m_shouldRewardGold);
    Show(m_lineGoldObj, tour.m_shouldRewardGold);
    Write(m_numberGoldTxt, std::to_string(tour.m_bonusGold));
    Show(m_noGoldObj, !tour.m_shouldRewardGold);
    Write(m_numberNoGoldTxt, "0");
}

void TourRewardLuaFunctions::GATourRewardPopupClose()
{
    DoCollect();
    RestoreTopTrayCanvas();
}

void TourRewardLuaFunctions::RestoreTopTrayCanvas()
{
    if (UIHUDManager* hud = FindSingleton<UIHUDManager>())
        hud->BringTopFrameToDefaultZDepth();
}

void TourRewardLuaFunctions::DoCollect()
{
    // A second press while the popup goes would start a second unload.
    if (m_collecting)
        return;
    m_collecting = true;
    // The prize is claimed at the press, before the wait, so payment does not depend on the popup
    // living through the delay.
    if (TourManager* manager = FindSingleton<TourManager>())
        manager->DoClaim(m_currentlySelectedTour->m_prizeTourIndex);
    // The reference is passed as a parameter, not captured. Parameters are copied into the
    // coroutine's frame, while captures stay in the lambda object, a temporary that is gone when
    // the routine resumes after the delay.
    StartCoroutine([](engine::Ref<TourRewardLuaFunctions> self) -> engine::Routine {
        co_yield engine::WaitForSeconds{UNLOAD_DELAY};
        if (TourRewardLuaFunctions* popup = self.Get())
            popup->EndAnimationCallback();
    }(engine::Ref<TourRewardLuaFunctions>(this)));
}

void TourRewardLuaFunctions::EndAnimationCallback()
{
    if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
        transitions->ClosePopup(SCENE_NAME);
}

// ---- TourButtonChecker ----

void TourButtonChecker::CheckButtonPressed()
{
    // The limit is read at each press, so the button works again as soon as the collection
    // shrinks. Over the limit no popup opens here, unlike in GAOnTourSelectClick.
    if (!OverCardLimit()) {
        m_onClickChecked.Invoke();
        return;
    }
    if (UIAnimationComp* animation = GetSceneObject()->GetComponent<UIAnimationComp>())
        animation->SetCurTime(PRESSED_CLIP, 0.0f);
}
