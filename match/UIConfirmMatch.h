#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/CardSkillNode.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "match/PopupShare.h"

class CardInstance;
class DeckData;
class FlexibleUIData;
class IntVariable;
class MatchUpManagerSave;
class UIAnimationComp;
class UICard;
namespace engine {
class SceneObject;
}

/// The confirm-match screen "ConfirmMatchMenu": both line-ups with their names, ranks, rings,
/// captains' skills and the opponent's colours, the energy cost and the play button's rules.
class UIConfirmMatch : public engine::Behaviour, public PopupShareHandlers<UIConfirmMatch>
{
public:
    static constexpr const char* SCENE_NAME = "ConfirmMatchMenu";
    static constexpr const char* MATCH_SCENE = "MatchPrototype";
    static constexpr std::string_view SHARE_SEQUENCE = "ConfirmMatchShare";
    static constexpr int LINE_UP_SIZE = 5;
    static constexpr const char* STRIP_PREFIX = "player_strip_";
    static constexpr const char* AUTO_RECORD_BUTTON = "anglebtn_auto_record";

    /// Registers the screen's scene, laid out from its built-in layout (ConfirmMatchMenuScene.cpp).
    static void Register();

    static constexpr const char* TEAM_LIMIT_MESSAGE = "[ID_team_limit_warningtxt]";
    static constexpr const char* TOO_MANY_CARDS_MESSAGE = "[ID_TOO_MANY_CARDS_POPUP]";
    /// The error popup's text when the opponent has fewer than five cards.
    static constexpr const char* OPPONENT_INCOMPLETE_KEY = "CONFIRM_MATCH_OPPONENT_INCOMPLETE";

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

    /// The HUD previews the energy left after the match and flashes the bar, when the play
    /// button would enter.
    void PlayEnergyFlashAnim();
    /// Leaving by the back button resumes the server manager's online check.
    void OnBackButtonClick();
    /// Hides the recording switch, looking it up by name when none is set.
    void GASetAutoRecordButtonState();
    /// Turns the player's match recording the other way (with the switch, the player state and the
    /// server manager live) and saves; the check mark shows while it is on.
    void GAToggleAutoRecord();
    void SaveUserState();
    /// The recording itself is the platform's; nothing starts here.
    void GAStartRecording() {}

    /// The share button's look: the flash, the share-on clip with the store badge, then the
    /// whole screen shared, then the off clip with the badges hidden (PopupShareHandlers).
    PopupShare Share() const;
    engine::Ref<UIAnimationComp> m_animComponent;
    engine::Ref<engine::SceneObject> m_googleBadge;
    engine::Ref<engine::SceneObject> m_iosBadge;
    /// The rank of the multiplayer matchup of the selected match with group separators; empty
    /// when there is none.
    std::string GetOponentRank() const;

    using Label = engine::Ref<engine::ui::Text>;
    using Cards = std::array<engine::Ref<UICard>, LINE_UP_SIZE>;

    Label m_opponentTeamName;
    Label m_playersTeamName;
    Label m_opponentTeamRank;
    Label m_playersTeamRank;
    Label m_energyCostText;
    Label m_GrayEnergyCostText;
    Cards m_playerAthlete;
    Cards m_opponentAthlete;
    /// The match setup's when not set.
    std::shared_ptr<IntVariable> m_selectedMatchID;
    /// Set by the layout; without it the opponent has no rank.
    std::shared_ptr<IntVariable> m_selectedMatchIDMultiplayer;
    /// The save manager's record when not set.
    std::shared_ptr<MatchUpManagerSave> m_matchUpSave;
    engine::SceneObject* m_autoRecordButton = nullptr;

    // The captains' skill panels.
    engine::SceneObject* m_skillBG = nullptr;
    engine::SceneObject* m_skillNode = nullptr;
    Label m_skillText;
    Label m_skillDescriptionText;
    CardSkillNode m_cardSkillNode;
    engine::SceneObject* m_skillBGPlayer = nullptr;
    engine::SceneObject* m_skillNodePlayer = nullptr;
    Label m_skillTextPlayer;
    Label m_skillDescriptionTextPlayer;
    CardSkillNode m_cardSkillNodePlayer;

    /// The shared team-colour skin the opponent's strip and colours go to (the shared one when unset).
    std::shared_ptr<FlexibleUIData> m_skinData;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    /// What a press of the play button would find now.
    static PlayChecks GatherChecks();
    void SetOpponentColours(const DeckData& deck);
    void ShowCards(const Cards& widgets, const std::vector<std::shared_ptr<CardInstance>>& cards, bool players);
    static void ShowCaptainSkills(const std::vector<std::shared_ptr<CardInstance>>& cards, engine::SceneObject* bg,
                                  engine::SceneObject* node, const Label& text, const Label& description,
                                  CardSkillNode& skillNode);
    static void ShowRings(int rings, engine::SceneObject* node, const std::array<engine::SceneObject*, 5>& levels);
};
