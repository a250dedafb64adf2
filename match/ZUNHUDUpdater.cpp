/*
 * Drives the match HUD by writing values straight into scene objects reached through references,
 * and skips those that are absent. Initialise hooks the set-up event and puts the values at their
 * starting state; the setters then push each change to the match and pause windows, with scores
 * and names also kept in the shared pause data. Feedback calls set a label or place a popup first,
 * then start a clip on one shared feedback node. UpdateManager has to run each frame for a popup
 * to stay on its world point. GAPauseGame stores the play speed that GAResumeGame puts back.
 */
#include "match/ZUNHUDUpdater.h"

#include <algorithm>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/audio/AudioConstants.h"
#include "app/cards/UICard.h"
#include "app/cards/CardButtonProperties.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Transform.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameEffectManager.h"
#include "match/CardGameManager.h"
#include "match/GameFlowNode.h"
#include "match/MatchSequence.h"
#include "match/UICardGameWindow.h"
#include "match/UICardGameWindowPause.h"
#include "match/GamePauseData.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/playerstate/ProgressionCurves.h"
#include "storage/playerstate/UserState.h"

namespace {

// Either manager may be missing, so each is looked up and told on its own; the absence of one
// doesn't stop the other from pausing or resuming.
void PauseUIAnimations(bool pause)
{
    if (UIAnimationManager* animations = FindUIAnimationManager())
        animations->PauseAllAnimations(pause);
    if (UIAnimSequenceManager* sequences = FindUIAnimSequenceManager())
        sequences->PauseAllSequences(pause);
}

// SetFill, SetText and SetKey share one rule: the reference is resolved on each call and a null
// result makes the call do nothing, so callers can pass scene references unchecked.
void SetFill(const engine::Ref<engine::ui::Image>& image, float fill)
{
    if (engine::ui::Image* live = image.Get())
        live->SetFillAmount(fill);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

void SetKey(const engine::Ref<LocaliseText>& label, const std::string& key)
{
    if (LocaliseText* live = label.Get())
        live->SetKey(key);
}

// Stored messages wrap their keys as "[ID_KEY]"; the labels take the bare key.
std::string BareKey(std::string text)
{
    // After an erase the search resumes at the same index, because the rest of the text has moved
    // down into it. Every occurrence of both marks goes: "[ID_MISSED]" becomes "MISSED]" in the
    // first pass and "MISSED" in the second. Text without marks comes back unchanged.
    for (const std::string_view mark : {std::string_view("[ID_"), std::string_view("]")})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.erase(at, mark.size());
    return text;
}

// Exists is asked before Instance, so callers get null when there is no flow node and have to test
// for it.
GameFlowNode* Flow() { return GameFlowNode::Exists() ? GameFlowNode::Instance() : nullptr; }

}  // namespace

GamePauseData& ZUNHUDUpdater::PauseData()
{
    // Fetched on first use and then held through the shared pointer, so later writes go to the
    // same object. The result is dereferenced at once, which requires Shared to return a non-null
    // pointer.
    if (!m_gamePauseData)
        m_gamePauseData = GamePauseData::Shared();
    return *m_gamePauseData;
}

void ZUNHUDUpdater::Initialise()
{
    // An id of 0 means not subscribed. The test keeps a repeated Initialise from adding a second
    // listener, and the lambda captures this, so OnDestroy has to remove it before the object goes
    // away.
    if (m_setupListener == 0)
        m_setupListener = GameFlowNode::OpportunitySetup.Add(
            [this](const std::string& type, const std::string& layout, bool mirrored, int difficulty) {
                OnOpportunitySetup(type, layout, mirrored, difficulty);
            },
            this);

    // Equal values give a fill of 720 / 720 = 1, a full clock.
    UpdateMatchTime(720.0f, 720.0f);
    const TeamManager* teams = FindSingleton<TeamManager>();
    SetTeamNames(teams ? teams->GetPlayersTeamName() : std::string(), teams ? teams->GetOpponentsTeamName() : std::string());
    SetQuarter(1);
    SetPlayerScore(0);
    SetOpponentScore(0);

    // Without a user or an opponent deck, a count of 0 goes through the same ring-level lookup, so
    // the ring objects are still set rather than left as the scene had them.
    if (const UICardGameWindow* window = m_cardGameWindowUI.Get()) {
        const UserState* user = PlayerStateServices::FindLiveUserState();
        SetRings(ProgressionCurves::GetRingLevel(user ? user->GetChampionshipRings() : 0), window->PlayerRings);
        const DeckData* opponent = teams ? teams->GetOpponentsDeck() : nullptr;
        SetRings(ProgressionCurves::GetRingLevel(opponent ? opponent->GetChampionRings() : 0), window->OpponentRings);
    }
    ResetCardWidgets();

    // The object and the flag are reset together. ShowInputLetterbox compares against the flag, so
    // a stale true would make the next request to show the letterbox do nothing.
    if (UIAnimationComp* letterbox = m_gameWindowUI.Letterbox.Get())
        letterbox->GetSceneObject()->SetActive(false);
    m_letterboxShowing = false;
}

void ZUNHUDUpdater::ResetCardWidgets() const
{
    if (const UICardGameWindow* window = m_cardGameWindowUI.Get())
        for (const auto* widgets : {&window->PlayerCardNodes, &window->OpponentCardNodes})
            for (const engine::Ref<UICard>& widget : *widgets) {
                UICard* card = widget.Get();
                if (!card)
                    continue;
                // Cards whose properties are of this type are disabled through them; the button is
                // touched directly only when the cast fails, which includes a card with no
                // properties.
                if (auto* properties = dynamic_cast<CardButtonProperties*>(card->GetButtonProperties()))
                    properties->SetInteractable(false);
                else if (engine::ui::Button* button = card->Button.Get())
                    button->SetInteractable(false);
            }
    if (const UICardGameWindowPause* pause = m_cardGameWindowPauseUI.Get())
        for (bool players : {true, false})
            for (const engine::Ref<UICard>& widget : players ? pause->PlayerCardNodes : pause->OpponentCardNodes) {
                UICard* card = widget.Get();
                ICardButtonProperties* properties = card ? card->GetButtonProperties() : nullptr;
                if (!properties)
                    continue;
                properties->SetProperty("is_players_athlete", players ? 1 : 0, nullptr);
                // The two sides identify their card differently: the player's passes the instance
                // pointer with a number of 0, the opponent's passes the player id as the number
                // with a null pointer.
                if (players)
                    properties->SetProperty("card_instance", 0, card->GetCardInstance());
                else
                    properties->SetProperty("card_instance_id", card->PlayerID(), nullptr);
            }
}

void ZUNHUDUpdater::OnDestroy()
{
    // Zeroing the id afterwards makes a second call harmless and lets Initialise subscribe again.
    if (m_setupListener != 0)
        GameFlowNode::OpportunitySetup.Remove(m_setupListener);
    m_setupListener = 0;
}

// The details of the set-up don't matter here; any new play clears the feedback left from the one
// before.
void ZUNHUDUpdater::OnOpportunitySetup(const std::string&, const std::string&, bool, int) { HideAllFeedbackChildren(); }

void ZUNHUDUpdater::UpdateManager()
{
    // The stored point is projected again on each call, so the popup keeps its place on the court
    // while the camera moves. Once the clip named by the last ShowFeedbackAnim stops playing, the
    // node is no longer moved.
    engine::SceneObject* node = m_nodeToMove.Get();
    const UIAnimationComp* feedback = m_gameWindowUI.FeedbackNodeAnimations.Get();
    if (node && feedback && !m_feedbackNodeCurrentAnim.empty() && feedback->IsAnimationPlaying(m_feedbackNodeCurrentAnim))
        PlaceAtWorldPoint(*node, m_feedbackNodeWorldPosition);
}

void ZUNHUDUpdater::SetCurrentWindow(CurrentMatchWindow matchWindow)
{
    // Recorded before any object is touched, as the two Shown queries fall back on it when their
    // canvas is absent.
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
    // A live canvas has the last word, so a change made to it elsewhere is reported even if it
    // disagrees with the recorded window.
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
    // A maximum of 0 or less gives 0 and avoids the division, and negative time counts as 0. With
    // a maximum of 720, a time of 180 gives 0.25 and -5 gives 0.
    m_clockFill = maxMatchTime > 0.0f ? std::max(matchTime, 0.0f) / maxMatchTime : 0.0f;
    for (const UICardGameLineUpNodes* view : LineUpViews()) {
        SetFill(view->TimeRoundel, m_clockFill);
        SetFill(view->TimeRoundelRed, m_clockFill);
    }
}

void ZUNHUDUpdater::SetQuarter(int quarter)
{
    // Out-of-range input is pulled to the nearest end, so 0 shows as 1 and 5 as 4; GetShownQuarter
    // returns the clamped number.
    m_quarter = std::clamp(quarter, 1, 4);
    for (const UICardGameLineUpNodes* view : LineUpViews())
        SetText(view->QuarterNum, std::to_string(m_quarter));
}

void ZUNHUDUpdater::SetPlayerScore(int score)
{
    const std::string text = std::to_string(score);
    if (const UICardGameWindow* window = m_cardGameWindowUI.Get()) {
        SetText(window->PlayerScoreText, text);
        SetText(window->PlayerScoreOutlineText, text);
        SetText(window->LoadingOutPlayerScore, text);
    }
    if (const UICardGameWindowPause* pause = m_cardGameWindowPauseUI.Get())
        SetText(pause->PlayerScoreText, text);
    // Stored whether or not either window exists, so the pause data holds the score even when no
    // label could show it.
    PauseData().PlayerScore = score;
}

void ZUNHUDUpdater::SetOpponentScore(int score)
{
    const std::string text = std::to_string(score);
    if (const UICardGameWindow* window = m_cardGameWindowUI.Get()) {
        SetText(window->OpponentScoreText, text);
        SetText(window->OpponentScoreOutlineText, text);
        SetText(window->LoadingOutOpponentScore, text);
    }
    if (const UICardGameWindowPause* pause = m_cardGameWindowPauseUI.Get())
        SetText(pause->OpponentScoreText, text);
    PauseData().OpponentScore = score;
}

void ZUNHUDUpdater::SetTeamNames(const std::string& playerName, const std::string& opponentName)
{
    if (const UICardGameWindow* window = m_cardGameWindowUI.Get()) {
        SetText(window->PlayerTeamName, playerName);
        SetText(window->LoadingOutPlayerTeamName, playerName);
        SetText(window->OpponentTeamName, opponentName);
        SetText(window->LoadingOutOpponentTeamName, opponentName);
    }
    if (const UICardGameWindowPause* pause = m_cardGameWindowPauseUI.Get()) {
        SetText(pause->PlayerTeamName, playerName);
        SetText(pause->OpponentTeamName, opponentName);
    }
    PauseData().PlayerName = playerName;
    PauseData().OpponentName = opponentName;
}

void ZUNHUDUpdater::SetRings(int ringLevel, const std::vector<engine::Ref<engine::SceneObject>>& rings)
{
    // Each ring is switched on or off, so the previous level needs no separate clearing. With four
    // rings, level 2 leaves only the third on, and level 4 or above leaves none.
    for (std::size_t i = 0; i < rings.size(); ++i)
        if (engine::SceneObject* ring = rings[i].Get())
            ring->SetActive(static_cast<int>(i) == ringLevel);
}

std::string ZUNHUDUpdater::GetOpponentName() const
{
    const TeamManager* teams = FindSingleton<TeamManager>();
    const DeckData* deck = teams ? teams->GetOpponentsDeck() : nullptr;
    return deck ? deck->GetTeamName() : std::string();
}

// Built afresh on each call from whatever the two references resolve to, either of which may be
// null. The callers use each view without a test, so iterating has to yield live ones only.
UICardGameLineUpViews ZUNHUDUpdater::LineUpViews() const
{
    return {m_cardGameWindowUI.Get(), m_cardGameWindowPauseUI.Get()};
}

void ZUNHUDUpdater::ShowInstructionAnim(const std::string& text)
{
    SetKey(m_gameWindowUI.BannerInstructionText, BareKey(text));
    MatchSequence::Play(m_gameWindowUI.FeedbackNodeAnimations, ANIM_SHOW_FEEDBACK);
}

void ZUNHUDUpdater::PlaceAtWorldPoint(engine::SceneObject& node, const engine::Vector3& worldPoint)
{
    // The main camera is looked up only while no camera is set and is then kept. If there is none
    // yet, the node is left untouched and the next call tries again.
    if (!m_courtCamera)
        m_courtCamera = engine::Camera::Main();
    const engine::Camera* camera = m_courtCamera.Get();
    if (!camera)
        return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    // A point behind the camera projects mirrored: hide its popup rather than place it there.
    const bool inFront = screen.z >= 0.0f;
    node.SetActive(inFront);
    if (!inFront)
        return;
    engine::Transform* transform = node.GetTransform();
    // Only x and y come from the projection. The node keeps its own z, since screen.z is used just
    // for the test against the camera.
    const engine::Vector3 position = transform->Position();
    transform->SetPosition({screen.x, screen.y, position.z});
}

void ZUNHUDUpdater::ShowFeedbackAnim(const std::string& anim, const engine::Vector3& objectInWorld, int nodeScoreValue)
{
    const UIGameWindow& window = m_gameWindowUI;
    SetText(window.PopupOpponentPointsNum, std::to_string(nodeScoreValue));
    // Pairs each clip name with the popup it shows. The names are compared by content, as anim is
    // a std::string, and a clip not listed here finds no popup to place.
    const std::pair<const char*, const engine::Ref<engine::SceneObject>*> popups[] = {
        {ANIM_POPUP_2PTS, &window.Popup2Points}, {ANIM_POPUP_3PTS, &window.Popup3Points},
        {ANIM_POPUP_PASS, &window.PopupPass},    {ANIM_POPUP_DUNK_OK, &window.PopupDunkOk},
        {ANIM_POPUP_DUNK, &window.PopupDunk}};
    engine::SceneObject* popup = nullptr;
    for (const auto& [name, node] : popups)
        if (anim == name)
            popup = node->Get();
    if (popup) {
        PlaceAtWorldPoint(*popup, objectInWorld);
        m_nodeToMove = popup;
    }
    MatchSequence::Play(window.FeedbackNodeAnimations, anim);
    // The name and the point are what UpdateManager reads to decide whether to keep following and
    // where to.
    m_feedbackNodeCurrentAnim = anim;
    m_feedbackNodeWorldPosition = objectInWorld;
}

void ZUNHUDUpdater::ShowSuccessAnim(const std::string& text)
{
    SetKey(m_gameWindowUI.BannerSuccessText, BareKey(text));
    MatchSequence::Play(m_gameWindowUI.FeedbackNodeAnimations, ANIM_BANNER_SUCCESS);
    MatchSequence::PlaySound(AudioConstants::SFX_GAME_SLIDE_IN);
}

void ZUNHUDUpdater::ShowFailureAnim(const std::string& key, bool enableRetry, const std::string& replace,
                                    const std::string& replaceText)
{
    const UIGameWindow& window = m_gameWindowUI;
    if (!replace.empty() && !replaceText.empty())
        for (const engine::Ref<LocaliseText>* label : {&window.RetryFeedbackText, &window.BannerFailTitle})
            if (LocaliseText* live = label->Get())
                live->AddReplacement(replace, replaceText, false);
    // Only text holding "[ID_" is stripped, so a plain key that happens to contain "]" reaches the
    // labels whole.
    const std::string textKey = key.find("[ID_") != std::string::npos ? BareKey(key) : key;
    SetKey(window.RetryFeedbackText, textKey);
    SetKey(window.BannerFailTitle, textKey);
    // SetCurrentWindow switches this node off in the card-game window, so it is turned on here
    // before the banner plays.
    if (engine::SceneObject* feedback = window.FeedbackNode.Get())
        feedback->SetActive(true);
    MatchSequence::Play(window.FeedbackNodeAnimations, enableRetry ? ANIM_BANNER_FAIL_RETRY : ANIM_BANNER_FAIL);
    MatchSequence::PlaySound(AudioConstants::SFX_GAME_SLIDE_IN);
}

void ZUNHUDUpdater::ShowInputLetterbox(bool show)
{
    // Repeating the current state returns early, which keeps a call made every frame from
    // restarting the clip.
    if (show == m_letterboxShowing)
        return;
    if (UIAnimationComp* letterbox = m_gameWindowUI.Letterbox.Get()) {
        // The clip switches the letterbox on itself as it plays.
        letterbox->GetSceneObject()->SetActive(false);
        letterbox->PlayAnim(show ? ANIM_FRAMES_IN : ANIM_FRAMES_OUT, false);
    }
    m_letterboxShowing = show;
}

void ZUNHUDUpdater::ShowCountdownNumberAnim(int number)
{
    SetText(m_gameWindowUI.CountdownText, std::to_string(number));
    MatchSequence::Play(m_gameWindowUI.FeedbackNodeAnimations, ANIM_COUNTDOWN);
}

void ZUNHUDUpdater::HideAllFeedbackChildren()
{
    // Stopped before the children are hidden, since a clip still running could go on changing
    // them. Only direct children are switched off; the feedback node's own state stays as it is.
    if (UIAnimationComp* animations = m_gameWindowUI.FeedbackNodeAnimations.Get())
        animations->StopAllAnimations();
    if (engine::SceneObject* feedback = m_gameWindowUI.FeedbackNode.Get()) {
        engine::Transform* transform = feedback->GetTransform();
        for (int i = 0; i < transform->ChildCount(); ++i)
            transform->GetChild(i)->GetSceneObject()->SetActive(false);
    }
}

bool ZUNHUDUpdater::GAPauseGame()
{
    GameFlowNode* flow = Flow();
    // A pending change is refused as well as a finished pause. Otherwise a second press would
    // store the already reset speed over the one to be restored.
    if (!flow || flow->IsGamePaused() || flow->IsGamePauseChangePending())
        return false;
    // Must be read before ResetPlaySpeed. If the game runs at speed 2, 2 is stored here and
    // GAResumeGame sets it again.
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
    // The windows are swapped only when this call started the pause; a refused press leaves the
    // screen as it was.
    if (!GAPauseGame())
        return;
    if (UICardGameWindowPause* pause = m_cardGameWindowPauseUI.Get())
        pause->SetActive(true);
    if (UICardGameWindowOverlayReplica* replica = m_cardGameWindowOverlayReplicaUI.Get())
        replica->SetVisible(false);
    if (UICardGameWindow* window = m_cardGameWindowUI.Get())
        window->SetActive(false);
}

void ZUNHUDUpdater::GAResumeGame()
{
    GameFlowNode* flow = Flow();
    if (!flow)
        return;
    // While the retry countdown is active the flow's pause is left alone, yet the speed, card
    // game, effects and UI animations below are still resumed.
    if (!flow->IsRetryCountdownActive())
        flow->PauseGame(false, GameFlowNode::PauseState::PauseGame);
    // The field starts at -1, so resuming before any pause has stored a speed leaves the flow's
    // speed unchanged.
    if (m_prevSpeed > 0.0f)
        flow->SetPlaySpeed(m_prevSpeed);
    if (CardGameManager* cardGame = flow->CardGame()) {
        cardGame->PauseGameExternal(false);
        if (CardGameEffectManager* effects = cardGame->GetEffectManager())
            effects->PauseAllEffects(false);
    }
    PauseUIAnimations(false);
}
