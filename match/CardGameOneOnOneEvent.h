#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector3.h"
#include "rules/achievements/AchievementsLinks.h"

class CardGameEffectManager;
class CardGameManager;
class CardInstance;
enum class CardStat : int;
enum class SkillActivation : int;
class UICard;
class ZUNHUDUpdater;
namespace engine::ui {
class Canvas;
}

/// The one-on-one card duel: one card of the attacking team's remaining options against one of
/// the defending team's, attack against defence, ties to the player's side. The manager starts
/// it from its pending-event gate and advances it every card-game step while it is active; the
/// winner's streak sequence resumes the card game. Every widget may be absent: without
/// presentation the duel runs on game time and the player's choice comes through `OnCardClick`.
class CardGameOneOnOneEvent : public engine::Behaviour
{
public:
    using CardList = std::vector<std::shared_ptr<CardInstance>>;
    using NodeList = std::vector<engine::Ref<UICard>>;

    enum class OneOnOneState
    {
        SetupOptions = 0,
        AnimatingInOptions = 1,
        SelectingAttacker = 2,
        SelectingDefender = 3,
        AnimatingRejectedAthletes = 4,
        PlayerAnimatingIn = 5,
        OpponentAnimatingIn = 6,
        Present3DAthletes = 7,
        ComparingStats = 8,
        Scoring = 9,
        Hide3DAthletes = 10,
        LoserAnimatingOut = 11,
        WinnerAnimatingOut = 12,
        Finished = 13,
    };

    /// A widget moved to the overlay to be drawn on top, and whether it is the player's.
    struct CardDrawOrderInfo
    {
        engine::Ref<UICard> Card;
        bool IsTeamCard = false;
    };

    static inline engine::Event<> OneOnOnePreStart;
    static inline engine::Event<> OneOnOneStart;
    /// playerWon, athleteUsedSkill.
    static inline engine::Event<bool, bool>& OneOnOneEnd = AchievementsSourceEvents::OneOnOneEnd;
    static inline engine::Event<> OneOnOneBeforeScoringStart;
    static inline engine::Event<> OneOnOneScoringStarted;
    static inline engine::Event<> OneOnOneScoringFinished;
    /// Set by the guided tutorial: the duel holds after its scoring until `ContinueAfterScoring`.
    static inline bool StopAfterScoringForNUF = false;

    static constexpr const char* ANIM_FEEDBACK_ONE_ON_ONE_WIN = "feedback_oneonone_success";
    static constexpr const char* ANIM_FEEDBACK_ONE_ON_ONE_LOSE = "feedback_oneonone_fail";
    static constexpr const char* ANIM_FEEDBACK_SELECT_ATHLETE = "feedback_select_player";
    static constexpr const char* ANIM_FEEDBACK_SELECT_ATHLETE_OUT = "feedback_select_player_out";
    static constexpr const char* ANIM_LEFT_CARD_INTRO = "vs_left_in";
    static constexpr const char* ANIM_RIGHT_CARD_INTRO = "vs_right_in";
    static constexpr const char* ANIM_LEFT_CARD_WIN = "vs_left_success";
    static constexpr const char* ANIM_RIGHT_CARD_WIN = "vs_right_success";
    static constexpr const char* ANIM_LEFT_CARD_WIN_OUTRO = "vs_left_success_out";
    static constexpr const char* ANIM_RIGHT_CARD_WIN_OUTRO = "vs_right_success_out";
    static constexpr const char* ANIM_LEFT_CARD_LOSE = "vs_left_fail";
    static constexpr const char* ANIM_RIGHT_CARD_LOSE = "vs_right_fail";
    static constexpr const char* ANIM_LEFT_CARD_LOSE_OUTRO = "vs_left_fail_out";
    static constexpr const char* ANIM_RIGHT_CARD_LOSE_OUTRO = "vs_right_fail_out";
    static constexpr const char* ANIM_TOP_CARD_RESET = "vs_top_reset";
    static constexpr const char* ANIM_BOTTOM_CARD_RESET = "vs_bottom_reset";
    static constexpr const char* ANIM_OFFENSE_ON = "card_offense_on";
    static constexpr const char* ANIM_OFFENSE_OFF = "card_offense_off";
    static constexpr const char* ANIM_DEFENSE_ON = "card_defense_on";
    static constexpr const char* ANIM_DEFENSE_OFF = "card_defense_off";
    static constexpr const char* ANIM_PLAYER_OPTION_ON = "vs_player_selected";
    static constexpr const char* ANIM_PLAYER_OPTION_OFF = "vs_player_deselect";
    static constexpr const char* ANIM_PLAYER_OPTION_LOOP = "vs_player_selected_loop";
    static constexpr const char* ANIM_PLAYER_OPTION_LOOP_OFF = "vs_player_selected_out";
    static constexpr const char* ANIM_OPPONENT_OPTION_ON = "vs_opposition_selected";
    static constexpr const char* ANIM_WINDOW_DARKEN_ON = "card_game_window_darken_on";
    static constexpr const char* ANIM_WINDOW_DARKEN_OFF = "card_game_window_darken_off";
    static constexpr const char* ANIM_WINDOW_CAMERA_RUMBLE = "camera_rumble";

    /// Called by the manager's `StartOneOnOneEvent`.
    void SetupEvent(bool playerHasBall, const NodeList& attackerNodes, const CardList& attackerCardInstances,
                    const NodeList& defenderNodes, const CardList& defenderCardInstances);
    /// One card-game step; false once the duel is over.
    bool UpdateState();
    /// Refills each team's option list that is empty.
    void RefillTeamOptions();
    static void RefillOptions(std::vector<int>& options);
    const std::vector<int>& GetOptions(bool playersTeam) const { return playersTeam ? m_playerOptions : m_opponentOptions; }
    /// The player's tap on the card at `index`. Counts only while the player is choosing and only
    /// on one of the player's remaining options.
    void OnCardClick(int index);
    /// True while a tap on one of the player's options would choose it.
    bool CanPlayerChoose() const { return m_playerMayChoose; }
    /// Resumes a duel held after its scoring for the tutorial.
    void ContinueAfterScoring();
    /// The opponent's choice: a weighted one in quarters 1 to 3 when one of its options is weaker
    /// than one of theirs (by the opposite stat), otherwise the strongest option by `selectionStat`.
    int SelectBestOption(const CardList& cardInstances, const std::vector<int>& options, const CardList& theirInstances,
                         const std::vector<int>& theirOptions, CardStat selectionStat) const;

    // Queries.
    bool IsActive() const { return m_active; }
    OneOnOneState GetState() const { return m_state; }
    bool PlayerHasBall() const { return m_playerHasBall; }
    int GetAttackerIndex() const { return m_attackerIndex; }
    int GetDefenderIndex() const { return m_defenderIndex; }
    bool AttackerWon() const { return m_attackerWon; }
    bool PlayerWon() const { return m_playerWon; }

    /// Set when a duel starts; the auto-play harness reads and clears it to make the choice.
    bool IACanPlay1on1 = false;

    // Scene settings: the overlay that draws the chosen cards on top. Any may be absent.
    engine::Ref<engine::ui::Canvas> m_overlayCanvas;
    engine::Ref<engine::SceneObject> m_overlayTeamContainer;
    engine::Ref<engine::SceneObject> m_overlayOpponentContainer;
    engine::Ref<engine::SceneObject> m_overlayFeedbackNode;

protected:
    void Start() override;

private:
    void FindParts();
    bool HighSpeed() const;
    CardGameManager* Manager() const;
    const CardList& TeamCards(bool playersTeam) const;
    /// The team's widgets on the card-game window (empty without presentation).
    NodeList TeamNodes(bool playersTeam) const;
    void InstallTapHandlers();
    void SetupAttackerOptions();
    void SetupDefenderOptions();
    void MarkOptions(bool attacking);
    void UpdateOptionSkills(bool playersTeam, const std::vector<int>& slots, SkillActivation activationCheck);
    void StartOptionsRise();
    /// Over each of the player's offered cards, its attack (attacking) or defence; hidden otherwise.
    void ShowPlayerDuelStats(bool shown);
    void AnimateOptions();
    void StartSelection();
    void EnterSelectingDefender();
    /// Makes the choosing side's option widgets tappable after a short wait.
    void LetPlayerChoose(bool attacking);
    void ChooseAttacker(int slot);
    void ChooseDefender(int slot);
    void CheckShowOpponentChoice();
    void MoveToOverlay(const engine::Ref<UICard>& widget, bool isTeamCard);
    void OnBothCardsSelected();
    void SinkRejectedOptions();
    void StartEvent();
    void StartPlayerSlide();
    void AnimateSlides();
    void EnterOpponentAnimatingIn();
    void EnterComparingStats();
    void StartScoring();
    void FinishScoring();
    void SendLoserOut();
    void AnimateReturn();
    void EnterWinnerAnimatingOut();
    void EnterFinished();
    void ReturnMovedWidgets();
    engine::Ref<UICard> PlayerNodeOfDuel() const { return m_playerHasBall ? m_attackerNode : m_defenderNode; }
    engine::Ref<UICard> OpponentNodeOfDuel() const { return m_playerHasBall ? m_defenderNode : m_attackerNode; }

    OneOnOneState m_state = OneOnOneState::SetupOptions;
    engine::Ref<CardGameManager> m_cardGameManager;
    bool m_addedListeners = false;
    bool m_active = false;
    float m_stateT = 0.0f;
    bool m_playerHasBall = false;
    int m_attackerIndex = -1;
    int m_defenderIndex = -1;
    bool m_playerWon = false;
    bool m_attackerWon = false;
    std::shared_ptr<CardInstance> m_attacker;
    std::shared_ptr<CardInstance> m_defender;
    engine::Ref<UICard> m_attackerNode;
    engine::Ref<UICard> m_defenderNode;
    CardList m_attackerCardInstances;
    CardList m_defenderCardInstances;
    NodeList m_attackerNodes;
    NodeList m_defenderNodes;
    NodeList m_attackerOptionNodes;
    NodeList m_attackerNotOptionNodes;
    NodeList m_defenderOptionNodes;
    NodeList m_defenderNotOptionNodes;
    NodeList m_playerOptionNodes;
    NodeList m_playerNotOptionNodes;
    std::vector<int> m_playerOptions{0, 1, 2, 3, 4};
    std::vector<int> m_opponentOptions{0, 1, 2, 3, 4};
    engine::Ref<UICard> m_playerNode;
    engine::Ref<UICard> m_opponentNode;
    float m_oneOnOneDominationLength = 0.7f;
    float m_playerOptionsInitialYAnchor = 0.0f;
    float m_playerOptionsTargetYAnchor = 0.0f;
    float m_playerCardOriginalYAnchor = 0.0f;
    float m_optionInOutAnimLength = 0.4f;
    engine::Vector3 m_attackerNodeInitialAnchor{};
    engine::Vector3 m_defenderNodeInitialAnchor{};
    engine::Vector3 m_attackerNodeTargetAnchor{};
    engine::Vector3 m_defenderNodeTargetAnchor{};
    engine::Vector3 m_playerTargetAnchor{};
    engine::Vector3 m_opponentTargetAnchor{};
    bool m_attackerAnimating = false;
    float m_playerIntroT = 0.0f;
    float m_oneOnOneInOutAnimLength = 0.25f;
    engine::Ref<ZUNHUDUpdater> m_HUDUpdater;
    engine::Ref<CardGameEffectManager> m_effectManager;
    std::vector<CardDrawOrderInfo> m_changedDrawOrderCards;
    /// Set by the selection's wait, cleared once both cards are chosen.
    bool m_playerMayChoose = false;
    /// The rejected options have sunk and the duel proper is about to start.
    bool m_waitingToStartEvent = false;
};
