#include "match/ZUNHUDUpdater.h"

#include <algorithm>
#include <string>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "match/CardGameEffectManager.h"
#include "match/CardGameManager.h"
#include "match/GameFlowNode.h"
#include "match/UICardGameWindow.h"
#include "match/UICardGameWindowPause.h"

namespace {

void PauseUIAnimations(bool pause)
{
    if (UIAnimationManager* animations = FindUIAnimationManager())
        animations->PauseAllAnimations(pause);
    if (UIAnimSequenceManager* sequences = FindUIAnimSequenceManager())
        sequences->PauseAllSequences(pause);
}

void SetFill(const engine::Ref<engine::ui::Image>& image, float fill)
{
    if (engine::ui::Image* live = image.Get())
        live->SetFillAmount(fill);
}

}  // namespace

void ZUNHUDUpdater::Initialise()
{
    UpdateMatchTime(720.0f, 720.0f);
    SetQuarter(1);
}

void ZUNHUDUpdater::SetCurrentWindow(CurrentMatchWindow matchWindow)
{
    m_currentWindow = matchWindow;
    const bool cardGame = matchWindow == CurrentMatchWindow::CardGameWindow;
    if (engine::SceneObject* root = m_cardGameWindowCanvas.Get())
        root->SetActive(cardGame);
    if (engine::SceneObject* root = m_gameWindowCanvas.Get())
        root->SetActive(!cardGame);
    if (engine::SceneObject* feedback = m_gameWindowUI.FeedbackNode.Get())
        feedback->SetActive(!cardGame);
}

bool ZUNHUDUpdater::IsCardGameWindowShown() const
{
    if (const engine::SceneObject* root = m_cardGameWindowCanvas.Get())
        return root->ActiveSelf();
    return m_currentWindow == CurrentMatchWindow::CardGameWindow;
}

bool ZUNHUDUpdater::IsGameWindowShown() const
{
    if (const engine::SceneObject* root = m_gameWindowCanvas.Get())
        return root->ActiveSelf();
    return m_currentWindow == CurrentMatchWindow::GameWindow;
}

void ZUNHUDUpdater::UpdateMatchTime(float matchTime, float maxMatchTime)
{
    m_clockFill = maxMatchTime > 0.0f ? std::max(matchTime, 0.0f) / maxMatchTime : 0.0f;
    for (const UICardGameLineUpNodes* view : LineUpViews()) {
        SetFill(view->TimeRoundel, m_clockFill);
        SetFill(view->TimeRoundelRed, m_clockFill);
    }
}

void ZUNHUDUpdater::SetQuarter(int quarter)
{
    m_quarter = std::clamp(quarter, 1, 4);
    for (const UICardGameLineUpNodes* view : LineUpViews())
        if (engine::ui::Text* label = view->QuarterNum.Get())
            label->SetText(std::to_string(m_quarter));
}

std::vector<const UICardGameLineUpNodes*> ZUNHUDUpdater::LineUpViews() const
{
    return UICardGameLineUpNodes::Present({m_cardGameWindowUI.Get(), m_cardGameWindowPauseUI.Get()});
}

bool ZUNHUDUpdater::GAPauseGame()
{
    GameFlowNode* flow = GameFlowNode::Exists() ? GameFlowNode::Instance() : nullptr;
    if (!flow || flow->IsGamePaused() || flow->IsGamePauseChangePending())
        return false;
    m_prevSpeed = flow->PlaySpeed();
    flow->ResetPlaySpeed();
    if (CardGameManager* cardGame = flow->CardGame()) {
        cardGame->PauseGameExternal(true);
        if (CardGameEffectManager* effects = cardGame->GetEffectManager())
            effects->PauseAllEffects(true);
    }
    PauseUIAnimations(true);
    flow->PauseGame(true, GameFlowNode::PauseState::PauseGame);
    return true;
}

void ZUNHUDUpdater::GACardGamePauseOnClick()
{
    if (!GAPauseGame())
        return;
    if (UICardGameWindowPause* pause = m_cardGameWindowPauseUI.Get())
        pause->SetActive(true);
    if (UICardGameWindow* window = m_cardGameWindowUI.Get())
        window->SetActive(false);
}

void ZUNHUDUpdater::GAResumeGame()
{
    GameFlowNode* flow = GameFlowNode::Exists() ? GameFlowNode::Instance() : nullptr;
    if (!flow)
        return;
    if (!flow->IsRetryCountdownActive())
        flow->PauseGame(false, GameFlowNode::PauseState::PauseGame);
    if (m_prevSpeed > 0.0f)
        flow->SetPlaySpeed(m_prevSpeed);
    if (CardGameManager* cardGame = flow->CardGame()) {
        cardGame->PauseGameExternal(false);
        if (CardGameEffectManager* effects = cardGame->GetEffectManager())
            effects->PauseAllEffects(false);
    }
    if (UICardGameWindowPause* pause = m_cardGameWindowPauseUI.Get())
        pause->SetActive(false);
    if (UICardGameWindow* window = m_cardGameWindowUI.Get())
        window->SetActive(true);
    PauseUIAnimations(false);
}
