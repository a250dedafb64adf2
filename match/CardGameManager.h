#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "gamedata/tables/SkillsDataResource.h"
#include "match/CardGameView.h"

class CardData;
class CardGameEffectManager;
class CardGameHoopEffects;
class CardGameOneOnOneEvent;
class CardInstance;
class DWKServerManager;
enum class CardStat : int;
enum class SkillActivation : int;
class UIAnimationComp;
class GameFlowNode;
class MatchManager;
class TeamOddsDataResource;
class UICardGameWindow;
class UICardGameWindowPause;
class ZUNHUDUpdater;

/// The director of the simulated match: two five-card line-ups over four quarters of a short
/// game-time clock, with a stream of events on a timer. Work that must not overlap a basket in
/// flight (a duel, a clutch offer, the match end) is queued as a pending flag and started by the
/// gate `TriggerWaitingEvents`, which runs every frame in which no basket ball flies.
///
/// Driven by the match scene controller: `Initialise` once at set-up, `UpdateManager` every frame
/// of the card-game state while the scene is not paused. Game time is the engine's scaled frame
/// time, which the playback speed multiplies.
class CardGameManager : public engine::Behaviour
{
public:
    using CardList = std::vector<std::shared_ptr<CardInstance>>;

    enum class PinballEventType
    {
        PETNone = -1,
        PET2Pointer = 0,
        PET3Pointer = 1,
        PETFoul = 2,
        NumPinballEventTypes = 3,
    };

    static constexpr float END_QUARTER_NO_CLUTCH_TIME = 0.9f;
    static constexpr float CLUTCH_START_COUNTDOWN_LENGTH = 1.0f;
    static constexpr const char* END_GAME_SEQUENCE_NAME = "end_game_sequence";
    static constexpr int RETRY_FULL = 0;
    static constexpr int RETRY_TIMING = 1;
    static constexpr int RETRY_EMPTY = 2;
    static constexpr float MATCH_END_DELAY = 1.5f;
    /// Real seconds the player has to take the retry of a lost automatic power play.
    static constexpr float AUTO_RETRY_TIME = 2.0f;

    static constexpr const char* ANIM_FEEDBACK_GENERIC = "feedback_generic";
    static constexpr const char* ANIM_FEEDBACK_ONE_ON_ONE = "feedback_one_vs_one";
    static constexpr const char* ANIM_FEEDBACK_HOT_STREAK = "feedback_hotstreak";
    static constexpr const char* ANIM_FEEDBACK_INFERNO_STREAK = "feedback_infernostreak";
    static constexpr const char* ANIM_FEEDBACK_CLUTCH_IN = "feedback_highlightstart_in";
    static constexpr const char* ANIM_FEEDBACK_CLUTCH_LOOP = "feedback_highlightstart_loop";
    static constexpr const char* ANIM_FEEDBACK_CLUTCH_OUT = "feedback_highlightstart_out";
    static constexpr const char* ANIM_FEEDBACK_CLUTCH_SUCCESS = "feedback_highlight_success";
    static constexpr const char* ANIM_FEEDBACK_CLUTCH_FAIL = "feedback_highlight_defeat";
    static constexpr const char* ANIM_SCREEN_DARKEN_ON = "card_game_window_darken_on";
    static constexpr const char* ANIM_SCREEN_DARKEN_OFF = "card_game_window_darken_off";
    static constexpr const char* ANIM_SCORE_BUMP_PLAYER = "score_bump_player";
    static constexpr const char* ANIM_SCORE_BUMP_OPPONENT = "score_bump_opposition";
    static constexpr const char* ANIM_SCORE_OUT = "score_one_vs_one_out";
    static constexpr const char* ANIM_SCORE_IN = "score_one_vs_one_in";
    static constexpr const char* ANIM_TIME_OUT = "time_one_vs_one_out";
    static constexpr const char* ANIM_TIME_IN = "time_one_vs_one_in";
    static constexpr const char* ANIM_BACKBOARD_IN = "backboard_in";
    static constexpr const char* ANIM_BACKBOARD_OUT = "backboard_out";
    static constexpr const char* ANIM_TIME_RESET = "time_resetcolour";
    static constexpr const char* ANIM_TIME_LOW = "time_redflash";
    static constexpr const char* ANIM_TIME_LOW_BUMP = "timer_bump";

    static inline engine::Event<> CardGameIntroFinished;
    static inline engine::Event<int> OnStartQuarter;
    static inline engine::Event<> ClutchPending;
    static inline engine::Event<> ClutchEventFinishedImmediate;
    static inline engine::Event<> ClutchEventHasFinished;
    /// Energy the confirm-match screen charges for the match; taken off at set-up.
    static inline int EnergyCostToRemove = 0;

    // Called by the match scene controller.
    void Initialise();
    void ResetState();
    void UpdateManager();
    /// True while the last quarter's clock has not run out.
    bool CanPauseGame() const { return m_currentQuarter <= 3 || m_matchTimeRemaining > 0.0f; }
    const CardList& GetCardInstances(bool playersTeam) const
    {
        return playersTeam ? m_playerCardInstances : m_opponentCardInstances;
    }
    void ClutchEventFinished(bool succeeded, bool fromRetryTimeout);
    void PauseGame(bool paused) { m_gamePaused = paused; }
    void PauseGameExternal(bool paused) { m_externalGamePaused = paused; }

    // Readers.
    int Quarter() const { return m_currentQuarter; }
    static int Speed();
    static void Speed(int speed);
    bool IsClutchEventActive() const { return m_clutchEventActive; }
    bool IsDominationActive() const { return m_dominationTimer != -1.0f; }
    float GetDominationTimer() const { return m_dominationTimer; }
    float GetCurrentDominationLength() const { return m_currentDominationLength; }
    bool IsPlayerDominating() const { return m_playerIsDominating; }
    float GetBackToBackChance() const { return m_backToBackChance; }
    float GetEventIntervalMultiplier() const { return m_eventIntervalMultiplier; }
    bool PlayerHasBall() const { return m_playerHasBall; }
    int GetBallHolderIndex() const { return m_ballHolderIndex; }
    int GetPendingPlayerScore() const { return m_pendingPlayerScore; }
    int GetPendingOpponentScore() const { return m_pendingOpponentScore; }
    /// Test and developer switch: no duel or clutch roll is made.
    void SetOneOnOneRollsEnabled(bool enabled) { m_oneOnOneRollsEnabled = enabled; }
    bool GetBuzzerShotPending() const { return m_buzzerShotPending; }
    bool GetHasHadBuzzerShot() const { return m_hasHadBuzzerShot; }
    /// The match end has run.
    bool IsMatchOver() const { return m_matchComplete; }
    bool IsGamePaused() const { return m_gamePaused; }
    bool IsExternallyPaused() const { return m_externalGamePaused; }
    float GetMatchTimeRemaining() const { return m_matchTimeRemaining; }
    float GetQuarterLength() const { return m_cardGameQuarterLength; }
    float GetNextEventTimer() const { return m_nextEventTimer; }
    int GetMaxFameAwardable() const { return m_maxFameAwardable; }
    int GetPlayerScore() const { return m_playerScore; }
    int GetOpponentScore() const { return m_opponentScore; }
    bool IsClutchEventPending() const { return m_clutchEventPending; }
    bool IsOneOnOneEventPending() const { return m_oneOnOneEventPending; }
    bool IsEndGameEventPending() const { return m_endGameEventPending; }
    CardGameEffectManager* GetEffectManager() const { return m_effectManager.Get(); }
    CardGameHoopEffects* GetHoopEffects() const { return m_hoopEffects.Get(); }
    /// The effect manager's duel effects; none while it or the effect is absent.
    UIAnimationComp* GetClashSuccessEffect() const;
    UIAnimationComp* GetClashFailEffect() const;
    UIAnimationComp* GetCardSelectedEffect() const;

    // Commands.
    void SetSpeed(int speed);
    void GASpeedOnClick();
    /// Normal play speed without changing the stored speed.
    void ResetSpeed();
    void ResetNextEventTimer();
    void StartQuarter();
    void TriggerWaitingEvents();
    void UpdateCardLockTimers(float deltaGameTime);
    void DoButtonVisibility();
    void QueueClutchEvent();
    void QueueOneOnOneEvent();
    void ContinueAfterBuzzerShot() { m_buzzerShotPending = false; }
    void SetFeedbackText(const std::string& key);
    void PlayFeedbackAnim(const std::string& key, const std::string& anim);
    void DoTimeScoreIn();
    void DoTimeScoreOut();
    /// Moves the effect to the node's world x and y, keeping its own z.
    static void SetEffectToNodeCenter(engine::SceneObject* effect, const engine::SceneObject* node);
    void SetForcePlayerWin(bool force) { m_forcePlayerWin = force; }
    void ForceNextOneOnOneToBeOneOnOne() { m_forceNextOneOnOneIsOneOnOne = true; }
    void ForceNextOneOnOneToBeClutch() { m_forceNextOneOnOneIsClutch = true; }
    // The tutorial's forcing, as it stands.
    bool GetForcePlayerWin() const { return m_forcePlayerWin; }
    bool IsNextOneOnOneForcedToBeOneOnOne() const { return m_forceNextOneOnOneIsOneOnOne; }
    bool IsNextOneOnOneForcedToBeClutch() const { return m_forceNextOneOnOneIsClutch; }
    /// Developer shortcut: every owned copy of each card of the first saved deck, and the deck's
    /// own copy, gains a level up to the card's maximum; then everything is saved.
    void LevelUpCardsFake();

    // The events of the stream.
    /// Adds a goal's points to the match score, and to the pending score unless its ball flew.
    void OnGoalScored(bool isPlayer, int pointsScored, bool pinballGoal, bool powerPlayGoal, int scorerCardInstanceId);
    /// The next event: a ball holder, then a queued duel or clutch, or else a basket.
    void StartNextEvent();
    bool ShouldDoClutchEvent();
    /// A card's position in `cardInstances`, drawn by its share of the team's `selectionStat`;
    /// cards whose stat reads 0 (locked) are never drawn, unless all are (then any is).
    int SelectAthleteIndex(const CardList& cardInstances, CardStat selectionStat, bool isOneOnOne) const;
    /// Decides the basket's kind, launches its ball and books its points as pending.
    void StartPinballEvent();
    /// The weights of the basket kinds (2-pointer, 3-pointer, foul) for a ball holder.
    std::array<float, 3> GetPinballEventWeights(const CardInstance& ballHolder) const;
    /// A basket ball reached the hoop.
    void OnBallInHoop(int goalValue, bool isPlayer, PinballEventType eventType, int scorerCardInstanceId);
    /// The next interval and attacker while the quarter runs (or the last one runs out level),
    /// else the next quarter.
    void OnEventFinished();
    void SelectNextBallHoldingTeam();
    /// The chance that the attacking team keeps the ball after its event.
    float GetKeepBallChance(bool playerHasBall) const;
    void BeginDomination(bool playersTeam, bool fromClutch, float dominationLength);
    void EndDomination();
    void StartOneOnOneEvent();
    /// The chance, in percent, that the player wins the automatic power play: the team odds at
    /// the teams' power difference (opponent minus player, weighted by chemistry, rounded up to
    /// a thousand).
    int GetOddsPowerPlayWin() const;
    /// Attack plus defence over the line-up; locked cards count 0.
    static int GetTeamPower(const CardList& cardInstances);
    /// The odds of the row at this power difference, else of the nearer end of the table, else of
    /// the row just below it; 0 without a table or rows.
    static int GetOddsForPowerDifference(const TeamOddsDataResource* table, double powerDifference);
    /// The text with its "%s%" placeholder replaced by the chance, red below 50 and green from 50.
    static std::string FormatWinChance(const std::string& text, int chance);
    /// Test switch: this odds table instead of the data controller's.
    void SetTeamOddsTable(const TeamOddsDataResource* table) { m_teamOddsTable = table; }

    // The retry offer of a lost automatic power play.
    /// Opens the offer with a full countdown.
    void ResetAutoRetryTimer();
    void StartAutoRetryTimer() { m_retryTimerState = RETRY_TIMING; }
    void StopAutoRetryTimer();
    /// Developer shortcut: decides the clutch as if it were played automatically.
    void DebugSetPowerPlayOutcome(bool value);
    bool IsDoingRetry() const { return m_doingRetry; }
    int GetRetryTimerState() const { return m_retryTimerState; }
    float GetAutoRetryTimeRemaining() const { return m_autoRetryTimeRemaining; }
    int GetNumTimesSimulated() const { return m_numTimesSimulated; }
    /// The end of the match: final score, results and rewards handed to match setup, and the
    /// end-of-match sequence whose last step raises the match-end event. Runs once per match.
    void OnMatchEnd();

    // The match end.
    static constexpr const char* RESULTS_SCREEN = "ResultMenu";
    static constexpr float END_GAME_SEQUENCE_DELAY = 0.1f;
    static constexpr float CLUTCH_XP_CARD_CHANCE = 0.9f;
    static constexpr const char* NUF_CLUTCH_DRAFT_LIST = "Singleplayer_NUF";
    struct ClutchRewards
    {
        std::vector<int> m_xpCardValues;
        int m_numToDraft = 0;
    };
    /// The elite result of the current scores: 0 while the player trails, else 3 with no clutch
    /// event or duel lost, 2 with one, 1 with more.
    int GetMatchComplete() const;
    static int GetMatchComplete(int playerScore, int opponentScore, int numLost);
    /// The slot with the most points, the lower slot on ties; -1 for an empty list.
    static int GetMVPSlot(const std::vector<int>& points);
    /// Per won clutch an XP card of the clamped value when `roll()` is at most the chance, else a
    /// card to draft.
    static ClutchRewards GetClutchRewards(int clutchesWon, int xpCardValue, const std::string& draftList,
                                          const std::function<float()>& roll);
    /// The draft of the clutch rewards has finished: its athletes and the XP cards go to match
    /// setup. Inventory ids of the draft are not used.
    void OnCardDraftFinished(const std::vector<int>& athleteCardIds, const std::vector<int>& inventoryIdsDrafted);
    /// Test switch: the tallies of won and lost clutch events and lost duels that the end reads.
    void SetMatchEndTallies(int clutchEventsSucceeded, int clutchEventsLost, int rivalClashesLost)
    {
        m_clutchEventsSucceeded = clutchEventsSucceeded;
        m_clutchEventsLost = clutchEventsLost;
        m_rivalClashesLost = rivalClashesLost;
    }
    int GetNumXpCardsWon() const { return m_numXpCardsWon; }

    // The duel's hand-over and the clutch's choice, outcome, retry and return.
    CardGameOneOnOneEvent* GetOneOnOneEvent() const { return m_oneOnOneEvent.Get(); }
    /// From the duel's start until its winner's streak is over.
    bool IsOneOnOneActive() const { return m_oneOnOneActive; }
    /// The team's cards still offered for a duel; all five without a duel component.
    const std::vector<int>& GetOneOnOneOptions(bool playersTeam) const;
    /// Resumes a duel the tutorial held after its scoring.
    void ForceOneOnOneScoringToContinue();
    /// A duel's occasion for one card's skills: the skill rules, and the test observer.
    void UpdateSkillsForOneOnOne(CardInstance& card, bool playersTeam, SkillActivation activationCheck);
    /// Test switch: hears every duel skill occasion.
    void SetSkillUpdateObserver(std::function<void(const CardInstance&, bool, SkillActivation)> observer)
    {
        m_skillUpdateObserver = std::move(observer);
    }
    /// Binds the offer's play, automatic (locked or not) and retry buttons to the handlers below.
    void InstallClutchButtons();
    /// Both choices are ignored while a launch's banner clip plays: one press, one clutch.
    void GAClutchPlayOnClick();
    /// Ignored unless the automatic power play is unlocked.
    void GASimOnClick(bool unlocked);
    /// Retries a lost automatic power play while its offer is open; a retry that cannot be paid
    /// leaves the loss standing.
    void GACardGameRetryOnClick();
    void StartClutchEvent();
    void ClutchEventPlayOnClick();
    void ContinueAfterClutchEvent(bool succeeded, bool fromSimulate);
    /// One free clutch retry of one card, else the retry cost in premium currency; then the cost
    /// rises. False, with nothing changed, when neither could be paid.
    bool DoRetryCosts();
    void SetPowerPlayButtonsEnabled(bool enabled);
    void ResetSimulatedCount() { m_numTimesSimulated = 0; }
    /// The automatic power play's chance of a win, in percent: the odds plus 10 a try, within 5..95.
    static int GetAutoWinChance(int odds, int numTimesSimulated);
    bool GetChoseSimulate() const { return m_choseSimulate; }
    int GetClutchEventsSucceeded() const { return m_clutchEventsSucceeded; }
    int GetClutchEventsLost() const { return m_clutchEventsLost; }
    int GetNumClutchMomentsPlayed() const { return m_numClutchMomentsPlayed; }
    float GetClutchChance() const { return m_clutchChance; }
    int GetRivalClashesLost() const { return m_rivalClashesLost; }
    int GetNumRivalClashesPlayed() const { return m_numRivalClashesPlayed; }

    // Card-game skills.
    using Skill = SkillsDataResource::Skill;
    /// A queued skill presentation: its effect is applied when the presentation reaches it.
    struct SkillToApply
    {
        bool Active = false;
        Skill SkillSlot;
        CardList Targets;
    };
    /// Re-evaluates every skill of one card for an occasion.
    void UpdateSkills(CardInstance& card, bool playersTeam, SkillActivation activationCheck);
    /// The player's five cards in slot order, then the opponent's five.
    void UpdateSkills(SkillActivation activationCheck);
    // Whether any slot of the card's definition holds a skill. Asked of every card at every
    // basket, and kept per definition for the line-ups (held, so no other takes its address).
    bool HoldsSkill(const CardInstance& card);
    void UpdateSkillsTriggeredByClutchWin(bool playerWon);
    /// Switches one skill of a card and applies or removes its effect.
    void SetSkillActive(CardInstance& card, bool isPlayersTeam, const Skill& skill, int skillIndex, bool active);
    void ApplySkillToTargets(const Skill& skill, bool active, const CardList& targets);
    /// Applies the oldest queued presentation's effect and takes it off the queue.
    void ApplyPendingSkill();
    /// Every card of `cardInstances` with a reflect charge uses one; true when any did.
    static bool ReflectDebuff(const CardList& cardInstances);
    /// Freezes or frees every basket ball in flight.
    void PauseBallPaths(bool pause);
    void PauseGameForSkillEffects(bool pause);
    int GetNumSkillPresentationsRunning() const { return m_gamePausedForSkillEffectsCount; }
    const std::deque<SkillToApply>& GetPendingSkills() const { return m_pendingskillsToApply; }
    bool IsPlayersCaptainSkillBlocked() const { return m_playersCaptainSkillBlocked; }
    bool IsOpponentsCaptainSkillBlocked() const { return m_opponentsCaptainSkillBlocked; }

    /// The match-end event whose listeners the scene sets.
    engine::Event<> m_onMatchEnd;

    // Scene settings.
    engine::Ref<GameFlowNode> m_gameFlowNode;
    engine::Ref<CardGameEffectManager> m_effectManager;
    engine::Ref<MatchManager> m_matchManager;
    engine::Ref<ZUNHUDUpdater> m_HUDUpdater;
    engine::Ref<UICardGameWindow> m_cardGameWindow;
    engine::Ref<UICardGameWindowPause> m_cardGameWindowPause;

    // Read and written directly by the scene controller and the tutorial.
    bool m_externalGamePaused = false;
    bool m_clutchEventActive = false;

protected:
    /// From a launch until its outcome or hand-over, which wait for the banner clip.
    bool m_clutchLaunching = false;
    void OnDestroy() override;
    /// Ends a fourth quarter whose end was asked for during this frame.
    void LateUpdate() override;

private:
    void UpdateCardGame();
    /// Runs the retry countdown on real time, so it lasts the same at every play speed, and shows it.
    void UpdateAutoRetryTimer();
    const TeamOddsDataResource* TeamOddsTable() const;
    void UpdateDomination();
    /// The attacking team's line-up widget of the ball holder, in the card-game window.
    engine::SceneObject* BallHolderNode() const;
    void PlayCardHolderAnim(bool player, int slot, const std::string& animation) const;
    int CountLockedCards(bool playersTeam) const;
    float TeamChemistryWithBoosts(bool playersTeam) const;
    void PopulateTeamUI();
    /// What the rules ask of the windows and the HUD; made on first use over the scene settings.
    CardGameView& View() const;
    GameFlowNode* FlowNode() const;
    // The duel's and the clutch's own steps.
    /// The duel's skill occasions and its loss count, once its streak is over.
    void OnOneOnOneFinished();
    int RetryCostOfMatch() const;
    void SetRetryCostOfMatch(int cost);
    /// The player has a card with a free clutch retry left.
    bool HasFreeClutchRetry() const;
    /// Toggles the crowd ambience around a 3D play, with presentation only.
    void ToggleCrowdAmbience() const;

    // Skill helpers.
    static bool IsSkillInQuarter(const SkillData& skill, int quarter, int randomQuarter);
    std::optional<bool> SkillStateFor(const SkillData& skill, int rank, const CardInstance& card, bool playersTeam,
                                      SkillActivation activationCheck) const;
    CardList SkillTargets(SkillTarget target, bool active, bool isPlayersTeam, int slot) const;
    void QueueSkillPresentation(const Skill& skill, bool active, bool isPlayersTeam, int slot, SkillTarget target,
                                CardList targets);
    void PlayOnCardWidgets(const CardInstance& card, const std::string& animation, bool stopUnlocked) const;
    /// The card's side and slot in the line-ups; none for a card in neither.
    std::optional<std::pair<bool, int>> FindCardSlot(const CardInstance& card) const;

    bool m_gamePaused = false;
    mutable std::unique_ptr<CardGameView> m_view;
    engine::Ref<CardGameHoopEffects> m_hoopEffects;
    // How many times Initialise found the hoops: each time meant one more answer to their signal.
    int m_waitsOnHoops = 0;
    // The server manager for the per-shot stat report: a lookup that misses searches every
    // scene, so a miss is kept until the next scene load.
    DWKServerManager* ShotStatsServer();
    engine::Ref<DWKServerManager> m_shotStatsServer;
    int m_shotStatsServerLoad = -1;
    engine::Ref<CardGameOneOnOneEvent> m_oneOnOneEvent;
    CardList m_playerCardInstances;
    CardList m_opponentCardInstances;
    // The card locks taken as of the last frame that found no card of either line-up locked.
    std::optional<std::uint64_t> m_unlockedAt;
    std::vector<std::pair<std::shared_ptr<const CardData>, bool>> m_skillHolders;
    bool m_playerHasBall = false;
    int m_ballHolderIndex = 0;
    int m_currentQuarter = 0;
    float m_matchTimeRemaining = 0.0f;
    int m_playerScore = 0;
    int m_opponentScore = 0;
    int m_pendingPlayerScore = 0;
    int m_pendingOpponentScore = 0;
    float m_nextEventTimer = -1.0f;
    float m_eventIntervalMultiplier = 0.0f;
    bool m_oneOnOneActive = false;
    bool m_clutchEventPending = false;
    bool m_oneOnOneEventPending = false;
    bool m_endGameEventPending = false;
    bool m_buzzerShotPending = false;
    bool m_hasHadBuzzerShot = false;
    bool m_matchComplete = false;
    /// The fourth quarter's clock ran out and an event left the pending scores apart; decided at
    /// the end of the frame, once every point of the frame is counted.
    bool m_fourthQuarterEndDue = false;
    int m_playerNumGoalsInRow = 0;
    int m_opponentNumGoalsInRow = 0;
    int m_audioScoreCounterPlayer = 0;
    int m_audioScoreCounterOpponent = 0;
    bool m_forcePlayerWin = false;
    bool m_forceNextOneOnOneIsOneOnOne = false;
    bool m_forceNextOneOnOneIsClutch = false;
    float m_backToBackChance = 0.0f;
    PinballEventType m_pinballEventType = PinballEventType::PETNone;
    int m_numOneOnOnesThisQuarter = 0;
    int m_numRivalClashesPlayed = 0;
    float m_oneOnOneChance = 0.0f;
    bool m_choseSimulate = false;
    int m_numTimesSimulated = 0;
    float m_autoRetryTimeRemaining = -1.0f;
    bool m_doingRetry = false;
    int m_retryTimerState = RETRY_EMPTY;
    int m_clutchEventsSucceeded = 0;
    int m_numClutchMomentsPlayed = 0;
    int m_powerPlaysThisQuarter = 0;
    float m_clutchChance = 0.25f;
    float m_dominationTimer = -1.0f;
    float m_currentDominationLength = 0.0f;
    bool m_playerIsDominating = false;
    bool m_isInfernoDomination = false;
    float m_playerChemistry = 0.0f;
    float m_opponentChemistry = 0.0f;
    bool m_playersCaptainSkillBlocked = false;
    bool m_opponentsCaptainSkillBlocked = false;
    int m_gamePausedForSkillEffectsCount = 0;
    int m_maxFameAwardable = 0;
    int m_rivalClashesLost = 0;
    int m_clutchEventsLost = 0;
    int m_numXpCardsWon = 0;
    std::deque<SkillToApply> m_pendingskillsToApply;
    bool m_oneOnOneRollsEnabled = true;
    const TeamOddsDataResource* m_teamOddsTable = nullptr;
    std::function<void(const CardInstance&, bool, SkillActivation)> m_skillUpdateObserver;

    // Tuning; fixed at construction.
    float m_cardGameQuarterLength = 4.5f;
    float m_baseEventIntervalMultiplier = 0.85f;
    float m_minEventInterval = 0.15f;
    float m_maxEventInterval = 0.5f;
    float m_minCardSelectionWeight = 0.08f;
    float m_maxCardSelectionWeight = 0.65f;
    float m_minPinballCardSelectionWeight = 0.08f;
    float m_maxPinballCardSelectionWeight = 0.33f;
    float m_baseBackToBackChance = 0.25f;
    int m_backToBackWhenLosingScore = 20;
    float m_backToBackWhenLosingChance = 0.75f;
    float m_lockBackToBackIncrease = 0.15f;
    float m_pinball2PointWeight = 1.0f;
    float m_pinball3PointCenterWeight = 0.02f;
    float m_pinball3PointGuardWeight = 0.25f;
    float m_pinball3PointForwardWeight = 0.1f;
    float m_pinballExtraFoulPointCenterChance = 0.25f;
    float m_pinballExtraFoulPointForwardChance = 0.5f;
    float m_pinballExtraFoulPointGuardChance = 0.75f;
    float m_foulRatio = 0.15f;
    float m_extraFoulPointRatioMultiplier = 0.5f;
    int m_maxOneOnOneEventsPerQuarter = 2;
    float m_oneOnOneChanceIncrease = 0.06f;
    float m_oneOnOneReductionFactor = 0.000001f;
    float m_retryTimerSpeedFactor = 1.0f;
    int m_maxClutchEventsPerMatch = 3;
    int m_maxClutchEventsPerQuarter = 1;
    float m_clutchChanceIncrease = 5.0f;
    float m_clutchReductionFactor = 0.02f;
    float m_dominationEventIntervalMultiplier = 0.5f;
    float m_dominationBackToBackChanceStart = 2.0f;
    float m_clutchDominationLength = 0.35f;
};
