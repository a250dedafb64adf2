#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector3.h"
#include "gamedata/athletes/PositionData.h"
#include "powerplay/handlers/OpportunityLinks.h"
#include "gamedata/plays/OpportunityDefines.h"

class CourtAreasDataResource;
class GameFlowNode;
class OpportunitiesDataResource;
class OpportunityDifficultyDataResource;
class OpportunityLayoutData;
class OpportunitySelector;

/// The match flow manager: the chain of plays inside a power play, and the match score. When a
/// clutch event goes to the 3D court it chooses the first play; after every play it follows where
/// the ball ended, chooses the next ball holder, the next play's kind, difficulty and layout, and
/// hands back to the card game once a goal is scored or a buzzer shot is over. Every goal of the
/// match passes through OnGoalScored.
///
/// A component of the match scene, initialised once by the scene controller and updated by it
/// every frame of a power play. It listens to the play and ball events from Initialise until it
/// is destroyed. The tables and the layouts are the scene's when set, else the data
/// controller's; the controller is the scene's when set, else the scene's single instance.
/// Main thread only.
class MatchManager : public engine::Behaviour, public IOpportunityMatchFlow
{
public:
    using EAthletePosition = PositionData::EAthletePosition;

    /// No end position was recorded since the play started.
    static constexpr engine::Vector3 BALL_END_POS_NOT_SET{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                                                          std::numeric_limits<float>::max()};
    static constexpr float MAX_LAYOUT_DISTANCE = 14.35f;
    static constexpr float MAX_SIDELINE_RESTART_LAYOUT_DISTANCE = 7.5f;
    static constexpr float POSSESSION_CHANCE_MAX = 0.8f;
    static constexpr float POSSESSION_CHANCE_RANGE = 0.7f;

    /// The first play of a power play was chosen.
    static inline engine::Event<> ClutchEventSetup;
    /// A later play of a power play was chosen.
    static inline engine::Event<> NextOpportunitySelected;

    void Initialise();
    void Reset();
    void UpdateManager();
    void BeginTimingClutch() { m_doTimeClutch = true; }
    void EndTimingClutch() { m_doTimeClutch = false; }

    /// Chooses the first play: "buzzer_shot" or "pass", a possession roll for a pass (lost, it
    /// becomes "intercept" or "steal" after the ball holder was chosen), difficulty and layout.
    void StartClutchEvent(bool buzzerShot);
    void SelectNextOpportunity();
    /// Every goal of the match, from the card game.
    void OnGoalScored(bool playerScored, int goalValue);
    /// The chance that the player keeps the ball on a clutch pass of that difficulty.
    static float GetPossessionChance(int difficulty);

    // Play and ball event listeners.
    void OnOpportunityStarted(const std::string& opportunityType);
    void OnOpportunitySuccess(const std::string& opportunityType, OpportunityDefines::EOpportunitySuccessQuality successQuality,
                              bool goalScored);
    void OnOpportunityFailure(const std::string& opportunityType, int opportunityParam);
    void OnOpportunityEnded(const std::string& opportunityType);
    void OnAthleteCaughtBall(engine::SceneObject* athlete);
    void OnBallWentOutOfBounds(engine::Vector3 ballPos);

    /// Makes a play the current one; the previous current play becomes the previous one.
    void SetCurrentOpportunity(std::string type, std::string layoutFilename, bool mirrored, int difficulty);

    const std::string& GetCurrentOpportunityType() const { return m_currentOpportunityType; }
    void SetCurrentOpportunityType(std::string type) { m_currentOpportunityType = std::move(type); }
    const std::string& GetCurrentOpportunityLayoutFilename() const { return m_currentOpportunityLayoutFilename; }
    void SetCurrentOpportunityLayoutFileName(std::string name) { m_currentOpportunityLayoutFilename = std::move(name); }
    bool GetCurrentOpportunityMirrored() const { return m_currentOpportunityMirrored; }
    void SetCurrentOpportunityMirrored(bool mirrored) { m_currentOpportunityMirrored = mirrored; }
    int GetCurrentOpportunityDifficulty() const override { return m_currentOpportunityDifficulty; }
    void SetCurrentOpportunityDifficulty(int difficulty) { m_currentOpportunityDifficulty = difficulty; }
    const std::string& GetPreviousOpportunityType() const { return m_prevOpportunityType; }
    int GetNextBallHolderId() const { return m_nextBallHolderId; }
    int GetPrevBallHolderId() const { return m_prevBallHolderId; }
    EAthletePosition GetNextBallHolderPosition() const { return m_nextBallHolderPosition; }
    int PlayerScore() const { return m_playerScore; }
    int OpponentScore() const { return m_opponentScore; }
    float PowerPlayTime() const { return m_clutchTime; }
    int TotalOpportunitiesPlayed() const { return m_totalOpportunitiesPlayed; }
    void TotalOpportunitiesPlayed(int total) { m_totalOpportunitiesPlayed = total; }
    OpportunitySelector* GetOpportunitySelector() const { return m_opportunitySelector.Get(); }
    const engine::Vector3& GetBallEndOppPos() const { return m_ballEndOppPos; }
    bool IsBuzzerShot() const { return m_currentOpportunityType == OpportunityDefines::OPPORTUNITY_ID_BUZZER_SHOT; }
    /// The scene's layouts, else the data controller's; none without either.
    const OpportunityLayoutData* GetOpportunityLayoutData() const;

    // Scene settings; each unset one falls back as the class comment says.
    engine::Ref<OpportunitySelector> m_opportunitySelector;
    engine::Ref<GameFlowNode> m_gameFlowNode;
    std::shared_ptr<const OpportunityLayoutData> m_opportunityLayoutData;
    std::shared_ptr<OpportunitiesDataResource> m_opportunitiesDataResource;
    std::shared_ptr<CourtAreasDataResource> m_courtAreasDataResource;
    std::shared_ptr<OpportunityDifficultyDataResource> m_opportunityDifficultyDataResource;

    // Read and written by the handlers and the tutorial.
    int m_playerScore = 0;
    int m_opponentScore = 0;
    bool m_doTimeClutch = false;
    float m_clutchTime = 0.0f;
    std::string m_currentOpportunityType;
    std::string m_currentOpportunityLayoutFilename;
    bool m_currentOpportunityMirrored = false;
    int m_currentOpportunityDifficulty = 1;
    bool m_prevOppScored = false;
    bool m_prevOppOutOfBounds = false;
    bool m_playerRestarting = false;
    std::string m_prevOpportunityType;
    engine::Vector3 m_ballEndOppPos{};
    bool m_quartersFirstOpportunity = true;
    int m_prevBallHolderId = -1;
    int m_nextBallHolderId = -1;
    EAthletePosition m_nextBallHolderPosition = EAthletePosition::AthletePositionNotSet;
    EAthletePosition m_athleteCaughtBallPosition = EAthletePosition::AthletePositionNotSet;
    int m_athleteCaughtBallId = -1;
    bool m_prevOppOffensive = false;
    bool m_prevOppSuccessful = false;
    engine::Ref<engine::SceneObject> m_ballOwner;

protected:
    void OnDestroy() override;

private:
    GameFlowNode* Flow() const;
    const OpportunitiesDataResource* Plays() const;
    bool IsOffensive(const std::string& opportunityType) const;
    bool OpponentWillScoreOnFailure(const std::string& opportunityType) const;
    void ChooseBallHolder();
    void ChooseOpportunityType();
    void ChooseDifficulty();
    void ChooseLayout();
    engine::Vector3 CurrentBallPosition() const;

    int m_totalOpportunitiesPlayed = 0;
    bool m_listening = false;
};
