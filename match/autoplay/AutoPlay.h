#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

class AutoPlayPlayerState;
class AutoPlayResults;
class CardGameManager;
class CardGameOneOnOneEvent;
class GameFlowNode;
class IntVariable;
class UICard;

/// Plays the simulation scene's card game without a player: the player's duel cards in slot
/// order, every clutch offer by the automatic power play, at five times the normal speed. At
/// the end of each match it stores the scores for the round and reloads the scene for the next
/// round; after the last it shows them and appends them to the results file. Every round leaves
/// the player's save as the run found it.
class AutoPlay : public engine::Behaviour
{
public:
    /// Before the match controller, which applies its play speed as the time scale in its update.
    static constexpr int EXECUTION_ORDER = -1;
    static constexpr float PLAY_SPEED = 5.0f;
    static constexpr float CARD_DELAY = 3.0f;
    static constexpr const char* RESULTS_FILE_NAME = "Results.csv";

    /// Called when the simulation scene's match has ended.
    void playagain();
    void PlayOneRound();
    void PlayTenRound();
    void ReturnToMenu();
    /// Appends one line to the results file; false (logged with the cause) when it fails.
    bool AddRecord(int PLayerScore, int OponentScore);
    /// The results file inside the persistent data folder.
    std::string GetPath() const;
    /// Plays the player's card at `index` in the running duel and moves on to the next slot.
    void SelectCard();
    int GetIndex() const { return index; }

    // Scene settings.
    engine::Ref<CardGameManager> m_cardGameManager;
    engine::Ref<CardGameOneOnOneEvent> m_cardGameOneonOneEvent;
    engine::Ref<GameFlowNode> m_gameFlowNode;
    /// The player's five card widgets; empty without presentation, when the duel is tapped directly.
    std::vector<engine::Ref<UICard>> m_playerCardNodes;
    std::shared_ptr<IntVariable> m_roundsToPlay;
    std::shared_ptr<IntVariable> m_currentRound;
    std::shared_ptr<AutoPlayResults> m_autoPLayResults;
    /// The player's save as the run found it, put back after every round.
    std::shared_ptr<AutoPlayPlayerState> m_playerState;
    std::vector<engine::Ref<engine::ui::Text>> playerResults;
    std::vector<engine::Ref<engine::ui::Text>> oponentResults;
    engine::Ref<engine::ui::Text> playerscore;
    engine::Ref<engine::ui::Text> oponentscore;
    engine::Ref<engine::SceneObject> panel;
    std::string fileName = RESULTS_FILE_NAME;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Routine PlayCardLater(engine::Ref<AutoPlay> self);
    void StartRounds(int rounds);
    void ReloadScene();

    int index = 0;
    bool m_clutchOffered = false;
};
