/*
 * Switches the loading overlay's panels and fills in their texts. The calls that take a flag first
 * compare it with their own panel's state and switch panels only on a difference, while the two
 * without a flag set all three panels outright. Both match panel calls end by refreshing the texts
 * from the team manager and the final scores.
 */
#include "app/startup/UILoadingScreen.h"

#include <string>

#include "app/startup/AppStartLinks.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "gamedata/decks/OpponentManager.h"
#include "gamedata/teams/TeamManager.h"

namespace {

// A panel that no longer exists reads as off, so asking for it to be shown still goes on to switch
// the other two.
bool IsOn(const engine::Ref<engine::SceneObject>& panel)
{
    const engine::SceneObject* object = panel.Get();
    return object && object->ActiveSelf();
}

void Set(const engine::Ref<engine::SceneObject>& panel, bool active)
{
    if (engine::SceneObject* object = panel.Get())
        object->SetActive(active);
}

void Write(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

}  // namespace

void UILoadingScreen::ShowGenericLoading(bool value)
{
    if (IsOn(m_genericLoading) == value)
        return;
    Set(m_genericLoading, value);
    Set(m_gameLoadingIn, !value);
    Set(m_gameLoadingOut, !value);
}

void UILoadingScreen::ShowGenericLoading()
{
    Set(m_genericLoading, true);
    Set(m_gameLoadingIn, false);
    Set(m_gameLoadingOut, false);
}

void UILoadingScreen::HideGenericLoading()
{
    Set(m_genericLoading, false);
    Set(m_gameLoadingIn, false);
    Set(m_gameLoadingOut, false);
}

void UILoadingScreen::ShowGameLoadingIn(bool value)
{
    if (IsOn(m_gameLoadingIn) != value)
    {
        Set(m_gameLoadingIn, value);
        Set(m_genericLoading, !value);
        Set(m_gameLoadingOut, !value);
    }
    // Outside the test on purpose of freshness: a repeated call switches no panel but still picks
    // up names changed since the last one.
    UpdateScreenData();
}

void UILoadingScreen::ShowGameLoadingOut(bool value)
{
    // With true while the match-in panel is up, this one goes on and the other two off; a second
    // call with true leaves the panels alone.
    if (IsOn(m_gameLoadingOut) != value)
    {
        Set(m_gameLoadingOut, value);
        Set(m_genericLoading, !value);
        Set(m_gameLoadingIn, !value);
    }
    UpdateScreenData();
}

void UILoadingScreen::UpdateScreenData()
{
    m_opponentManager = SingletonsManager::p_instance()->GetSingleton<OpponentManager>();
    // Without a scores record the score labels keep their text and the team names below are still
    // written.
    if (const IMatchFinalScores* scores = FindSingleton<IMatchFinalScores>()) {
        Write(m_opponentScore, std::to_string(scores->FinalOpponentScore()));
        Write(m_playerScore, std::to_string(scores->FinalPlayerScore()));
    }
    const TeamManager* teams = SingletonsManager::p_instance()->GetSingleton<TeamManager>().Get();
    if (!teams)
        return;
    // The in and out labels are written together, whichever panel is visible, so both panels carry
    // the same names.
    Write(m_opponentTeamNameIn, teams->GetOpponentsTeamName());
    Write(m_opponentTeamNameOut, teams->GetOpponentsTeamName());
    Write(m_playerTeamNameIn, teams->GetPlayersTeamName());
    Write(m_playerTeamNameOut, teams->GetPlayersTeamName());
}
