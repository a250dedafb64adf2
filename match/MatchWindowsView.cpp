/*
 * Each frame, copies the state of the card game into the match windows by showing, hiding or
 * relabelling their nodes. The one thing remembered here is m_offered: the ClutchPending event
 * sets it, and LateUpdate clears it once a clutch runs. Everything else is read afresh in
 * LateUpdate, which does nothing until both the card game and its window are present. The pause
 * window is optional.
 */
#include "match/MatchWindowsView.h"

#include <type_traits>

#include "engine/ui/Image.h"
#include "gamedata/cards/CardInstance.h"
#include "match/CardGameManager.h"
#include "match/UICardGameLineUpNodes.h"
#include "match/UICardGameWindowPause.h"
#include "match/UICardGameWindow.h"

namespace {

void Show(engine::SceneObject* part, bool shown)
{
    if (part && part->ActiveSelf() != shown)
        part->SetActive(shown);
}

// Resolves the reference and forwards to the pointer overload, going through the scene object for
// a component. An empty reference changes nothing.
template <class T>
void Show(const engine::Ref<T>& part, bool shown)
{
    if constexpr (std::is_same_v<T, engine::SceneObject>)
        Show(part.Get(), shown);
    else if (T* live = part.Get())
        Show(live->GetSceneObject(), shown);
}

void Copy(const engine::Ref<engine::ui::Text>& from, const engine::Ref<engine::ui::Text>& to)
{
    const engine::ui::Text* source = from.Get();
    engine::ui::Text* target = to.Get();
    if (source && target && target->GetText() != source->GetText())
        target->SetText(source->GetText());
}

}  // namespace

void MatchWindowsView::OnEnable()
{
    // The handler holds a reference, not a bare `this`, and checks it on each call. The second
    // argument is the owner key by which OnDisable removes it.
    const engine::Ref<MatchWindowsView> self(this);
    CardGameManager::ClutchPending.Add(
        [self] {
            if (MatchWindowsView* live = self.Get())
                live->m_offered = true;
        },
        this);
}

void MatchWindowsView::OnDisable() { CardGameManager::ClutchPending.RemoveOwner(this); }

void MatchWindowsView::LateUpdate()
{
    const CardGameManager* game = m_cardGame.Get();
    const UICardGameWindow* window = m_window.Get();
    if (!game || !window)
        return;
    // The answer starts the clutch; a lost automatic one may then offer its retry.
    if (game->IsClutchEventActive())
        m_offered = false;
    // A retry outranks an offer: with both set, the panel shows the retry button and hides play.
    const bool retry = game->IsDoingRetry();
    Show(m_clutchOffer, m_offered || retry);
    Show(window->PlayButton, m_offered && !retry);
    Show(window->RetryButton, retry);
    Show(m_autoRetry, retry);
    Show(m_loadingOut, game->IsMatchOver());
    ClearUnlockedTimers(*window);
    if (const UICardGameWindowPause* pause = m_pause.Get())
        ClearUnlockedTimers(*pause);

    Copy(window->PlayerTeamName, m_stripPlayerName);
    Copy(window->PlayerScoreText, m_stripPlayerScore);
    Copy(window->OpponentTeamName, m_stripOpponentName);
    Copy(window->OpponentScoreText, m_stripOpponentScore);
    Copy(window->QuarterNum, m_stripQuarter);
}

// The caller must have checked m_cardGame, which is used here unchecked.
void MatchWindowsView::ClearUnlockedTimers(const UICardGameLineUpNodes& view) const
{
    const CardGameManager* game = m_cardGame.Get();
    for (const bool players : {true, false}) {
        const auto& cards = game->GetCardInstances(players);
        const auto& radials = players ? view.PlayerLockRadials : view.OpponentLockRadials;
        // A slot without a card counts as unlocked: with three cards and five radials, slots 3 and
        // 4 are emptied.
        for (std::size_t slot = 0; slot < radials.size(); ++slot)
            if (engine::ui::Image* radial = radials[slot].Get())
                if ((slot >= cards.size() || !cards[slot] || !cards[slot]->IsLocked()) && radial->FillAmount() != 0.0f)
                    radial->SetFillAmount(0.0f);
    }
}
