/*
 * Opens a normal match or sets up an auto-play run, clearing the stored results when the menu
 * starts.
 */
#include "match/autoplay/AutoPlayMenu.h"

#include "core/game/SharedVariables.h"
#include "engine/SceneManager.h"
#include "match/MatchScene.h"
#include "match/autoplay/AutoPlayResults.h"
#include "match/autoplay/AutoPlayScenes.h"

namespace {

constexpr int TEN_ROUNDS = 10;

}  // namespace

void AutoPlayMenu::Start()
{
    if (m_AutoplayResults)
        m_AutoplayResults->Clear();
}

void AutoPlayMenu::StartRounds(int rounds)
{
    // Both values are set before the load, since the match's end compares them: with ten rounds,
    // round 9 is the last.
    if (m_RoundsToPlay)
        m_RoundsToPlay->SetValue(rounds);
    if (m_currentRound)
        m_currentRound->SetValue(0);
    AutoPlayScenes::LoadSimulation();
}

void AutoPlayMenu::PlayOneRound() { StartRounds(1); }

void AutoPlayMenu::PlayTenRounds() { StartRounds(TEN_ROUNDS); }

void AutoPlayMenu::PlayNormalGame() { engine::SceneManager::LoadScene(MatchScene::SCENE_NAME); }
