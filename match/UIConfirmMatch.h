#pragma once

#include <string>

#include "engine/Behaviour.h"

/// The confirm-match screen's play button rules. The screen's widgets and the wiring to the popups
/// come with their subsystems.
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

    /// What the limits popup was last launched with, until the popup itself is built.
    static PlayDecision& LastSalaryCapLaunch();
};
