/*
 * Carries out on the window's widgets what the card-game rules have decided: line-ups, power play
 * buttons, the win chance and card locks. The functions are static and keep no state, so the
 * result depends on the arguments and on the singletons they look up. Where a card is concerned, a
 * flag picks the player's or the opponent's widget array and At looks up the slot, and a missing
 * widget skips just its own step.
 */
#include "match/CardGameLineUpPresenter.h"

#include "app/animation/UIAnimComponentAnimation.h"
#include "app/animation/UIAnimationComp.h"
#include "app/cards/UICard.h"
#include "app/ui/DWKFontsManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "match/UICardGameLineUpNodes.h"
#include "match/UICardGameWidgets.h"
#include "match/UICardGameWindow.h"
#include "storage/playerstate/UserState.h"

using CardGameWidgets::At;
using CardGameWidgets::SetText;

namespace {

// Written into a clip's current time to place it past its end. It works for clips shorter than
// this value.
constexpr float SKIP_TO_END_OF_ANIM = 999999.0f;

void SetActive(const engine::Ref<engine::ui::Button>& button, bool active)
{
    if (engine::ui::Button* live = button.Get())
        live->GetSceneObject()->SetActive(active);
}

}  // namespace

void CardGameLineUpPresenter::ShowLineUps(const UICardGameLineUpViews& views, const CardList& player, const CardList& opponent)
{
    for (const UICardGameLineUpNodes* view : views)
        for (const bool players : {true, false}) {
            const CardList& cards = players ? player : opponent;
            for (std::size_t slot = 0; slot < DeckData::NUM_SLOTS; ++slot) {
                // The score is reset before the card is checked, so an empty slot also shows "0",
                // while its card and name widgets keep what they had.
                SetText(At(players ? view->PlayerAthleteScores : view->OpponentAthleteScores, slot), "0");
                if (slot >= cards.size() || !cards[slot])
                    continue;
                if (UICard* widget = At(players ? view->PlayerCardNodes : view->OpponentCardNodes, slot))
                    widget->Load(cards[slot]);
                SetText(At(players ? view->PlayerAthleteNames : view->OpponentAthleteNames, slot),
                        cards[slot]->GetCardData().m_lastName);
            }
        }
}

void CardGameLineUpPresenter::ShowPowerPlayButtons(const UICardGameWindow* window, bool buzzerShotPending)
{
    const UserState* user = FindSingleton<UserState>();
    if (user && window) {
        const VIPPerksDataResource* perksTable = CardModelServices::Current().m_vipPerksDataResource;
        // VIP points give a level and the level gives the perks. If the user, the window, the
        // table or the row is missing, this step leaves the button and the lock as they were.
        const VIPPerksData* perks =
            perksTable ? perksTable->GetVIPPerksData(perksTable->GetVIPLevelForPoints(user->GetNumVIPPoints())) : nullptr;
        // Both widgets are required, so that exactly one of the pair ends up shown.
        if (perks && window->AutoButton && window->AutoLock) {
            SetActive(window->AutoButton, perks->AutoPowerPlayUnlocked);
            SetActive(window->AutoLock, !perks->AutoPowerPlayUnlocked);
        }
    }
    // With a match index of 2 or more and no buzzer shot, the perk's choice above stands. An index
    // of 0 or 1, a pending buzzer shot or a missing user falls through and hides both widgets
    // again, so this has to come after the perk step.
    if (user && user->GetSinglePlayerNextMatchIndex() >= 2 && !buzzerShotPending)
        return;
    if (!window)
        return;
    SetActive(window->AutoButton, false);
    SetActive(window->AutoLock, false);
    if (const engine::ui::Button* play = window->PlayButton.Get())
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(play->GetSceneObject()->GetTransform())) {
            // With the pivot and both anchors at the middle of the parent, the anchored x becomes
            // an offset from that middle. The y value is read back and kept.
            const engine::Vector2 centre{0.5f, 0.5f};
            rect->SetPivot(centre);
            rect->SetAnchorMin(centre);
            rect->SetAnchorMax(centre);
            rect->SetAnchoredPosition({1.5f, rect->AnchoredPosition().y});
        }
}

void CardGameLineUpPresenter::ShowWinChance(const UICardGameWindow* window, const std::string& text)
{
    LocaliseText* label = window ? window->ButtonWinChanceText.Get() : nullptr;
    if (!label)
        return;
    // The text arrives ready to show and is not a key, so the label must not translate it.
    label->m_automaticTranslation = false;
    if (engine::ui::Text* textComponent = label->TextComponent()) {
        textComponent->SetText(text);
        if (const DWKFontsManager* fonts = FindSingleton<DWKFontsManager>())
            fonts->CheckCurrentFont(textComponent);
    }
}

void CardGameLineUpPresenter::ShowLockTimer(const UICardGameLineUpViews& views, const UICardGameLineUpNodes* pause, bool player,
                                            std::size_t slot, bool stillLocked, float fill)
{
    for (const UICardGameLineUpNodes* view : views) {
        // The caller skips cards that are not locked, so the branch below for a freed card runs
        // once per lock, in the frame in which the lock runs out.
        if (stillLocked) {
            if (engine::ui::Image* radial = At(player ? view->PlayerLockRadials : view->OpponentLockRadials, slot))
                radial->SetFillAmount(fill);
            continue;
        }
        if (UIAnimationComp* holder = At(player ? view->PlayerCardHolderAnimations : view->OpponentCardHolderAnimations, slot)) {
            holder->PlayAnim("card_unlocked", false);
            // The pause window is out of sight: it shows the end state at once.
            if (view == pause)
                if (UIAnimComponentAnimation* clip = holder->GetAnimation("card_unlocked"))
                    clip->CurAnimTime = SKIP_TO_END_OF_ANIM;
        }
        // Stands outside the holder check, so the stats are refreshed even where the slot has no
        // holder animation.
        RedrawStats(*view, player, slot);
    }
}

void CardGameLineUpPresenter::RedrawStats(const UICardGameLineUpNodes& view, bool player, std::size_t slot)
{
    if (UICard* widget = At(player ? view.PlayerCardNodes : view.OpponentCardNodes, slot))
        widget->UpdateStatsText();
}

engine::SceneObject* CardGameLineUpPresenter::CardNode(const UICardGameWindow* window, bool player, std::size_t slot)
{
    if (!window)
        return nullptr;
    const UICard* widget = At(player ? window->PlayerCardNodes : window->OpponentCardNodes, slot);
    return widget ? widget->GetSceneObject() : nullptr;
}
