/*
 * Fills the pause popup once from a pause record and hands its resume button on to the game flow.
 * Register must run before the scene is asked for by name, as it supplies the function that builds
 * it.
 */
#include "match/PauseGame.h"

#include <string>

#include "app/hud/HUDLayout.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "match/GameFlowNode.h"
#include "match/MatchWindowTemplates.h"
#include "match/GamePauseData.h"

namespace {

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

}  // namespace

void PauseGame::Register()
{
    engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) {
        engine::SceneObject* root = engine::ui::CreateUIObject(std::string(SCENE_NAME));
        HUDLayout::MakeScreenCanvas(*root, 10);
        MatchWindowTemplates::Build(MatchWindowTemplates::PAUSE_GAME_POPUP, *root);
    });
}

void PauseGame::Start()
{
    // A record set before Start is kept. The lines below use it unchecked, so one must exist from
    // here on.
    if (!m_gamePauseData)
        m_gamePauseData = GamePauseData::Shared();
    SetText(m_opponentNameText, m_gamePauseData->OpponentName);
    SetText(m_playerNameText, m_gamePauseData->PlayerName);
    SetText(m_opponentScoreText, std::to_string(m_gamePauseData->OpponentScore));
    SetText(m_playerScoreText, std::to_string(m_gamePauseData->PlayerScore));
    m_sound.SetupSoundButtons();
}

void PauseGame::ResumeGame()
{
    // Without a game flow node the button does nothing.
    if (GameFlowNode::Exists())
        GameFlowNode::Instance()->GAResumeGame();
}
