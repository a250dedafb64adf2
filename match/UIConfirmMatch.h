#pragma once

#include <array>
#include <string>

#include "engine/Behaviour.h"

class DeckData;
namespace engine {
class SceneObject;
}

/// The confirm-match screen: its play button rules and the rings of both teams. The rest of its
/// widgets comes with the screen.
class UIConfirmMatch : public engine::Behaviour
{
public:
    static constexpr int LINE_UP_SIZE = 5;
    static constexpr const char* TEAM_LIMIT_MESSAGE = "[ID_team_limit_warningtxt]";
    static constexpr const char* TOO_MANY_CARDS_MESSAGE = "[ID_TOO_MANY_CARDS_POPUP]";

    // The tutorial's free match: used by the next press of the play button only.
    static inline bool UseNUFOverrides = false;
    static inline bool NUFCostsOverride = false;
    static inline bool NUFHasEnoughEnergyOverride = true;

    /// What a press of the play button finds.
    struct PlayChecks
    {
        int m_energy = 0;
        int m_maxEnergy = 0;
        int m_cost = 0;
        int m_teamValue = 0;
        int m_maxTeamValue = 0;
        int m_deckSize = 0;
        int m_maxDeckSize = 0;
        int m_opponentCards = LINE_UP_SIZE;
    };

    enum class PlayOutcome
    {
        EnterMatch,
        SalaryCapPopup,
        EnergyUpsellPopup,
        Nothing,
        NoOpponentLineUp,
    };

    struct PlayDecision
    {
        PlayOutcome m_outcome = PlayOutcome::Nothing;
        /// The energy the card game takes when the match is entered; 0 on every refusal.
        int m_energyToTake = 0;
        bool m_isDeckSizeValid = true;
        bool m_isTeamValueValid = true;
        std::string m_salaryCapMessage;
    };

    /// Decides one press of the play button and uses up the tutorial overrides.
    static PlayDecision DecidePlay(const PlayChecks& checks);

    /// The play button: an expired event clears the opponent, then the checks above run against
    /// the player's state and the match is entered or the matching popup opens.
    static PlayDecision GAEnterGame(const std::string& levelName);
    /// Sets the tournament flags, changes to the match scene and marks the match as being played.
    static void GAActualGameEnter(const std::string& levelName);
    void GAEnterGameUI(const std::string& levelName) { GAEnterGame(levelName); }

    /// The player's energy covers the current match cost.
    static bool GAHasEnoughEnergyToPlayMatch();
    /// The gold play button with enough energy, the gold get-energy button otherwise.
    void UpdateEnergyButton();

    engine::SceneObject* m_btnConfirmGold = nullptr;
    engine::SceneObject* m_btnConfirmGray = nullptr;
    engine::SceneObject* m_btnGetEnergyGold = nullptr;
    engine::SceneObject* m_btnGetEnergyGray = nullptr;

    /// The ring of the player's championship rings; the rings node hidden without any.
    void SetPlayerRings();
    void SetOpponentRings(const DeckData& deck);

    // Rings of both teams, set up in the screen.
    engine::SceneObject* m_playerRingsNode = nullptr;
    engine::SceneObject* m_playerNormalRing = nullptr;
    engine::SceneObject* m_playerBronzeRing = nullptr;
    engine::SceneObject* m_playerSilverRing = nullptr;
    engine::SceneObject* m_playerGoldRing = nullptr;
    engine::SceneObject* m_playerPlatinumRing = nullptr;
    engine::SceneObject* m_opponentRingsNode = nullptr;
    engine::SceneObject* m_opponentNormalRing = nullptr;
    engine::SceneObject* m_opponentBronzeRing = nullptr;
    engine::SceneObject* m_opponentSilverRing = nullptr;
    engine::SceneObject* m_opponentGoldRing = nullptr;
    engine::SceneObject* m_opponentPlatinumRing = nullptr;

    /// What the limits popup was last launched with, until the popup itself is built.
    static PlayDecision& LastSalaryCapLaunch();

private:
    static void ShowRings(int rings, engine::SceneObject* node, const std::array<engine::SceneObject*, 5>& levels);
};
