#include "match/MatchWindowsView.h"

#include "match/CardGameManager.h"
#include "match/UICardGameWindow.h"

namespace {

template <class T>
void Show(const engine::Ref<T>& part, bool shown)
{
    if (T* live = part.Get())
        if (live->GetSceneObject()->ActiveSelf() != shown)
            live->GetSceneObject()->SetActive(shown);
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
    const bool retry = game->IsDoingRetry();
    if (engine::SceneObject* offer = m_clutchOffer.Get()) {
        const bool shown = m_offered || retry;
        if (offer->ActiveSelf() != shown)
            offer->SetActive(shown);
    }
    Show(window->PlayButton, m_offered && !retry);
    Show(window->RetryButton, retry);

    Copy(window->PlayerTeamName, m_stripPlayerName);
    Copy(window->PlayerScoreText, m_stripPlayerScore);
    Copy(window->OpponentTeamName, m_stripOpponentName);
    Copy(window->OpponentScoreText, m_stripOpponentScore);
    Copy(window->QuarterNum, m_stripQuarter);
}
