/*
 * Plays a match to its end without a player and chains rounds by reloading the scene. Events and
 * flags from the match are picked up in Update, which answers clutch offers and starts a delayed
 * card for each duel choice. The end of the match leads to playagain, which stores the scores,
 * closes the round on the player's save, and then either reloads or shows and writes the results.
 * The round counters and results live in shared objects, as they must outlast the reload; the slot
 * index and clutch flag belong to one match.
 */
#include "match/autoplay/AutoPlay.h"

#include <string>

#include "app/cards/UICard.h"
#include "core/game/SharedVariables.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "gamedata/decks/DeckData.h"
#include "match/CardGameManager.h"
#include "match/CardGameOneOnOneEvent.h"
#include "match/GameFlowNode.h"
#include "match/autoplay/AutoPlayDriver.h"
#include "match/autoplay/AutoPlayPlayerState.h"
#include "match/autoplay/AutoPlayResults.h"
#include "match/autoplay/AutoPlayScenes.h"

namespace {

constexpr int TEN_ROUNDS = 10;

// Labels are optional scene settings, so one that is unset or gone is skipped.
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

}  // namespace

void AutoPlay::OnEnable()
{
    // The handlers hold a Ref and look it up on each call, so a call that comes after this
    // component is gone finds null. The owner passed with them is what OnDisable removes them by.
    const engine::Ref<AutoPlay> self(this);
    CardGameManager::ClutchPending.Add(
        [self] {
            // Only noted here and answered in Update, so the manager finishes raising its event
            // before it is driven further.
            if (AutoPlay* live = self.Get())
                live->m_clutchOffered = true;
        },
        this);
    if (CardGameManager* manager = m_cardGameManager.Get())
        manager->m_onMatchEnd.Add(
            [self] {
                if (AutoPlay* live = self.Get())
                    live->playagain();
            },
            this);
}

void AutoPlay::OnDisable()
{
    // Left mid-match by anything but the harness's own buttons: the player's saves must go through again.
    if (m_playerState && m_playerState->RoundOpen())
        m_playerState->Abandon();
    // This event is static and outlives the scene, so handlers left on it would pile up with each
    // reload.
    CardGameManager::ClutchPending.RemoveOwner(this);
    if (CardGameManager* manager = m_cardGameManager.Get())
        manager->m_onMatchEnd.RemoveOwner(this);
}

void AutoPlay::Start() { index = 0; }

void AutoPlay::Update()
{
    if (m_clutchOffered) {
        // Cleared before answering, so an offer raised by the answer itself is kept for the next
        // frame.
        m_clutchOffered = false;
        if (CardGameManager* manager = m_cardGameManager.Get())
            AutoPlayDriver::AnswerClutch(*manager);
    }
    if (CardGameOneOnOneEvent* duel = m_cardGameOneonOneEvent.Get())
        if (AutoPlayDriver::TakeDuelChoice(*duel))
            StartCoroutine(PlayCardLater(engine::Ref<AutoPlay>(this)));
    // Held every frame, after the clutch answer: the controller writes its play speed over the time
    // scale each frame, and a clutch resets and restores it.
    if (GameFlowNode* flow = m_gameFlowNode.Get())
        flow->SetPlaySpeed(PLAY_SPEED);
}

// Static with the Ref passed by value: the coroutine keeps its own copy across the wait and checks
// whether the component still exists.
engine::Routine AutoPlay::PlayCardLater(engine::Ref<AutoPlay> self)
{
    co_yield engine::WaitForSeconds{CARD_DELAY};
    if (AutoPlay* live = self.Get())
        live->SelectCard();
}

void AutoPlay::SelectCard()
{
    CardGameOneOnOneEvent* duel = m_cardGameOneonOneEvent.Get();
    // A choice flagged again during the wait would otherwise make the next Update play a second
    // card.
    if (duel)
        AutoPlayDriver::ClearDuelChoice(*duel);
    // A match has at most five duels; the slot wraps rather than run off the line-up.
    const int slot = index % DeckData::NUM_SLOTS;
    ++index;
    const auto widget = static_cast<std::size_t>(slot);
    // The widget's button is preferred. With no widget, no card or no button, control falls
    // through to tapping the duel directly, and the return keeps both from happening.
    if (widget < m_playerCardNodes.size())
        if (const UICard* card = m_playerCardNodes[widget].Get())
            if (auto* button = card->GetSceneObject()->GetComponent<engine::ui::Button>()) {
                button->Press();
                return;
            }
    if (duel)
        AutoPlayDriver::TapDuelCard(*duel, slot);
}

void AutoPlay::playagain()
{
    const CardGameManager* manager = m_cardGameManager.Get();
    if (!manager || !m_currentRound || !m_roundsToPlay || !m_autoPLayResults)
        return;
    AutoPlayResults& results = *m_autoPLayResults;
    // A negative round would become a huge index in the cast below, so it counts as 0.
    const int round = std::max(m_currentRound->Value, 0);
    const auto entry = static_cast<std::size_t>(round);
    // Both lists grow together, and only the first one's size is tested, so they must stay equally
    // long. Round 2 with one entry stored resizes both to 3 and fills the gap with 0.
    if (entry >= results.PlayerResults.size()) {
        results.PlayerResults.resize(entry + 1, 0);
        results.OponentResults.resize(entry + 1, 0);
    }
    results.PlayerResults[entry] = manager->GetPlayerScore();
    results.OponentResults[entry] = manager->GetOpponentScore();
    SetText(playerscore, std::to_string(results.PlayerResults[entry]));
    SetText(oponentscore, std::to_string(results.OponentResults[entry]));

    // Rounds count from 0, so in a run of ten, round 9 is the last and round 8 still reloads.
    const bool lastRound = round >= m_roundsToPlay->Value - 1;
    // The match's rewards went into the save; the next round must find the save as this one did.
    if (m_playerState)
        m_playerState->EndRound(lastRound);
    if (!lastRound) {
        // Raised before the reload, so the next match stores its scores in the next entry.
        m_currentRound->ApplyChange(1);
        ReloadScene();
        return;
    }
    if (engine::SceneObject* shown = panel.Get())
        shown->SetActive(true);
    for (int i = 0; i < m_roundsToPlay->Value && static_cast<std::size_t>(i) < results.PlayerResults.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // There may be fewer labels than rounds; a score without a label still goes to the file.
        if (at < playerResults.size())
            SetText(playerResults[at], std::to_string(results.PlayerResults[at]));
        if (at < oponentResults.size())
            SetText(oponentResults[at], std::to_string(results.OponentResults[at]));
        AddRecord(results.PlayerResults[at], results.OponentResults[at]);
    }
}

void AutoPlay::StartRounds(int rounds)
{
    if (engine::SceneObject* shown = panel.Get())
        shown->SetActive(false);
    if (!m_currentRound || !m_roundsToPlay)
        return;
    // Must come before the new run begins, so an open round's save is put back and the new run
    // keeps its own copy.
    if (m_playerState)
        m_playerState->Abandon();
    m_currentRound->SetValue(0);
    m_roundsToPlay->SetValue(rounds);
    if (m_autoPLayResults)
        m_autoPLayResults->Clear();
    ReloadScene();
}

void AutoPlay::PlayOneRound() { StartRounds(1); }

void AutoPlay::PlayTenRound() { StartRounds(TEN_ROUNDS); }

void AutoPlay::ReturnToMenu()
{
    if (m_playerState)
        m_playerState->Abandon();
    engine::SceneManager::LoadScene(AutoPlayScenes::MENU_SCENE);
}

void AutoPlay::ReloadScene()
{
    // The load's frame already runs the new match, so it must run at the harness's speed too.
    engine::Time::SetTimeScale(PLAY_SPEED);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().Name());
}

std::string AutoPlay::GetPath() const { return (engine::App::PersistentDataPath() / fileName).string(); }

bool AutoPlay::AddRecord(int PLayerScore, int OponentScore)
{
    // Scores of 12 and 9 give the line "Player Score,12,Oponent Score,9".
    const std::string line =
        "Player Score," + std::to_string(PLayerScore) + ",Oponent Score," + std::to_string(OponentScore) + "\n";
    engine::io::FileAppender file;
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
    // The first step to fail skips the rest, and a failed close counts as a failed record too.
    if (!file.Open(GetPath(), false) || !file.Write(bytes) || !file.Close()) {
        engine::Console::Error("oopsie: " + engine::io::LastError());
        return false;
    }
    return true;
}
