/*
 * Decides which play the match runs next and keeps the score between plays. Events from the play
 * handlers and the ball record how a play went: who caught the ball, where it ended, whether a
 * goal was scored. When the play ends, that record either closes the clutch event or feeds the
 * next choice, made in the order ball holder, play type, difficulty, layout. The type depends on
 * the holder, and the layout on both type and difficulty, so the order matters. Initialise must
 * run first, as it connects the selector and the events; OnDestroy disconnects them.
 */
#include "match/MatchManager.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "app/audio/AudioManager.h"
#include "app/content/DWKDataController.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/OpportunityDifficultyDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "match/GameFlowNode.h"
#include "powerplay/MatchLinks.h"
#include "match/ZUNHUDUpdater.h"
#include "powerplay/athletes/AthleteComponentBase.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "gamedata/plays/CourtAreasDataResource.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "gamedata/plays/OpportunityLayoutData.h"
#include "powerplay/plays/OpportunityPopulator.h"
#include "powerplay/plays/OpportunitySelector.h"

namespace {

using engine::Vector3;
using Defines = OpportunityDefines;

const DWKDataController* Data() { return FindSingleton<DWKDataController>(); }

// Null at any missing link: no athlete, no data component, or no card on it.
const CardInstance* CardOf(engine::SceneObject* athlete)
{
    const AthleteDataComponent* data = athlete ? athlete->GetComponent<AthleteDataComponent>() : nullptr;
    return data ? data->GetCardInstance() : nullptr;
}

Vector3 OnTheFloor(Vector3 position)
{
    position.y = 0.0f;
    return position;
}

}  // namespace

// The linked node wins; otherwise the global one is used, and Exists is asked first so that
// Instance is only called when there is one.
GameFlowNode* MatchManager::Flow() const
{
    if (GameFlowNode* flow = m_gameFlowNode.Get())
        return flow;
    return GameFlowNode::Exists() ? GameFlowNode::Instance() : nullptr;
}

// A table set on this component takes precedence over the data controller's; null when neither is
// there.
const OpportunitiesDataResource* MatchManager::Plays() const
{
    if (m_opportunitiesDataResource)
        return m_opportunitiesDataResource.get();
    const DWKDataController* data = Data();
    return data ? data->GetOpportunitiesDataResource().get() : nullptr;
}

const OpportunityLayoutData* MatchManager::GetOpportunityLayoutData() const
{
    if (m_opportunityLayoutData)
        return m_opportunityLayoutData.get();
    const DWKDataController* data = Data();
    return data ? data->GetOpportunityLayoutData().get() : nullptr;
}

// The table throws for a play it does not know. That is logged and answered with false, as is a
// missing table, so callers treat such a play as defensive.
bool MatchManager::IsOffensive(const std::string& opportunityType) const
{
    const OpportunitiesDataResource* plays = Plays();
    try {
        return plays && plays->IsOpportunityOffensive(opportunityType);
    } catch (const std::exception&) {
        engine::Console::Error("MatchManager: the play \"" + opportunityType + "\" is not in the play table", this);
        return false;
    }
}

// An unknown play is answered with false here too, but without logging.
bool MatchManager::OpponentWillScoreOnFailure(const std::string& opportunityType) const
{
    const OpportunitiesDataResource* plays = Plays();
    try {
        return plays && plays->GetOpportunityData(opportunityType).OpponentWillScoreOnFailure;
    } catch (const std::exception&) {
        return false;
    }
}

Vector3 MatchManager::CurrentBallPosition() const
{
    const GameFlowNode* flow = Flow();
    const IMatchCourtWorld* world = flow ? flow->World() : nullptr;
    return world ? world->GetBallPosition() : Vector3{};
}

// Can be called again: the selector is set up and the match state reset each time, while the
// events are connected only once.
void MatchManager::Initialise()
{
    if (!m_opportunitySelector)
        m_opportunitySelector = GetSceneObject()->GetComponent<OpportunitySelector>();
    if (OpportunitySelector* selector = m_opportunitySelector.Get()) {
        selector->Initialise();
        // Only gaps are filled, so a table or zone lookup already given to the selector stays.
        if (!selector->m_opportunitiesDataResource)
            selector->m_opportunitiesDataResource = m_opportunitiesDataResource;
        // The lambda holds a Ref instead of a bare `this`, so a selector that outlives this
        // manager gets mid-court as its answer and does not follow a dangling pointer.
        if (!selector->m_courtZones)
            selector->m_courtZones = [self = engine::Ref<MatchManager>(this)](const Vector3& position) {
                const MatchManager* match = self.Get();
                const GameFlowNode* flow = match ? match->Flow() : nullptr;
                return flow ? flow->GetCourtZone(position) : Defines::ECourtZone::CourtZoneMidCourt;
            };
    }
    Reset();
    // A second Add would make every handler run twice per event, counting each play double.
    if (m_listening)
        return;
    m_listening = true;
    OpportunityHandlerBase::OpportunityStarted.Add(this, &MatchManager::OnOpportunityStarted);
    OpportunityHandlerBase::OpportunityEnded.Add(this, &MatchManager::OnOpportunityEnded);
    OpportunityHandlerBase::OpportunitySuccess.Add(this, &MatchManager::OnOpportunitySuccess);
    OpportunityHandlerBase::OpportunityFailure.Add(this, &MatchManager::OnOpportunityFailure);
    OpportunityHandlerBase::AthleteCaughtBall.Add(this, &MatchManager::OnAthleteCaughtBall);
    BallPhysicsComponent::BallWentOutOfBounds.Add(this, &MatchManager::OnBallWentOutOfBounds);
}

void MatchManager::Reset()
{
    m_doTimeClutch = false;
    m_clutchTime = 0.0f;
    m_playerScore = 0;
    m_opponentScore = 0;
    m_prevOppScored = false;
    m_prevOppOutOfBounds = false;
    m_playerRestarting = false;
    m_quartersFirstOpportunity = true;
    m_prevOpportunityType = std::string(Defines::OPPORTUNITY_ID_TRANSITION_EVENT);
    m_currentOpportunityType = m_prevOpportunityType;
    m_ballEndOppPos = Vector3{};
    // Must follow the lines above, since the layout is chosen from the play type and the ball
    // position they set.
    ChooseLayout();
    if (AudioManager* audio = FindSingleton<AudioManager>()) {
        audio->StopMenuMusic();
        audio->StartCrowdAmbience();
    }
}

// The events are static and outlive this object, so each handler added in Initialise has to be
// removed here.
void MatchManager::OnDestroy()
{
    if (!m_listening)
        return;
    m_listening = false;
    OpportunityHandlerBase::OpportunityStarted.Remove(this, &MatchManager::OnOpportunityStarted);
    OpportunityHandlerBase::OpportunityEnded.Remove(this, &MatchManager::OnOpportunityEnded);
    OpportunityHandlerBase::OpportunitySuccess.Remove(this, &MatchManager::OnOpportunitySuccess);
    OpportunityHandlerBase::OpportunityFailure.Remove(this, &MatchManager::OnOpportunityFailure);
    OpportunityHandlerBase::AthleteCaughtBall.Remove(this, &MatchManager::OnAthleteCaughtBall);
    BallPhysicsComponent::BallWentOutOfBounds.Remove(this, &MatchManager::OnBallWentOutOfBounds);
}

void MatchManager::UpdateManager()
{
    if (m_doTimeClutch)
        m_clutchTime += engine::Time::DeltaTime();
}

void MatchManager::SetCurrentOpportunity(std::string type, std::string layoutFilename, bool mirrored, int difficulty)
{
    // The current type has to be moved to the previous one before it is overwritten on the next
    // line.
    m_prevOpportunityType = std::move(m_currentOpportunityType);
    m_currentOpportunityType = std::move(type);
    m_currentOpportunityLayoutFilename = std::move(layoutFilename);
    m_currentOpportunityMirrored = mirrored;
    m_currentOpportunityDifficulty = difficulty;
}

// Falls in a straight line from the maximum at difficulty 1 to the maximum less the whole range at
// 5. Difficulty 3 gives t = 0.5 and so loses half the range; values below 1 or above 5 are held at
// the ends.
float MatchManager::GetPossessionChance(int difficulty)
{
    const float t = static_cast<float>(difficulty - 1) * 0.25f;
    if (t < 0.0f)
        return POSSESSION_CHANCE_MAX;
    return POSSESSION_CHANCE_MAX - POSSESSION_CHANCE_RANGE * std::min(t, 1.0f);
}

// Sets up the first play of a clutch event. A buzzer shot always keeps the ball; otherwise a roll
// against the possession chance decides whether the event opens with a pass or with an intercept
// or steal.
void MatchManager::StartClutchEvent(bool buzzerShot)
{
    m_athleteCaughtBallId = -1;
    m_prevBallHolderId = -1;
    m_nextBallHolderId = -1;
    m_prevOppScored = false;
    m_prevOppOutOfBounds = false;
    m_ballEndOppPos = Vector3{};
    m_quartersFirstOpportunity = true;
    m_prevOpportunityType = std::string(Defines::OPPORTUNITY_ID_TIP_OFF);
    m_playerRestarting = false;
    if (OpportunitySelector* selector = m_opportunitySelector.Get())
        selector->ResetPassOppsPlayed();

    m_currentOpportunityType = std::string(buzzerShot ? Defines::OPPORTUNITY_ID_BUZZER_SHOT : Defines::OPPORTUNITY_ID_PASS);
    // A first draw, needed because the possession chance below depends on the difficulty.
    ChooseDifficulty();

    bool kept = true;
    if (!buzzerShot) {
        const float roll = engine::Random::Range(0.0f, 1.0f);
        kept = roll <= GetPossessionChance(m_currentOpportunityDifficulty);
    }
    m_prevOppSuccessful = kept;

    // All four draws are taken whatever the roll, so the stream stays the same length.
    const float across = engine::Random::Range(0.0f, 7.6f);
    const float side = engine::Random::Range(0.0f, 1.0f);
    const float along = engine::Random::Range(0.0f, 14.35f);
    const float half = engine::Random::Range(0.0f, 1.0f);
    // The side draw only supplies the sign: across 5 with side 0.3 gives x = -5, with side 0.7 it
    // gives 5.
    m_ballEndOppPos.x = side - 0.5f >= 0.0f ? across : -across;
    m_ballEndOppPos.y = 0.0f;
    // With possession kept the ball is always at negative z and the half draw has no effect. Once
    // it is lost, either half can come up: along 10 with half 0.7 gives 10, with half 0.2 it gives
    // -10.
    m_ballEndOppPos.z = kept ? -along : (half - 0.5f >= 0.0f ? along : -along);

    // Needs the ball position set above, because the zone under the ball weighs the candidates.
    ChooseBallHolder();
    if (!kept)
        m_currentOpportunityType = std::string(engine::Random::Range(0.0f, 1.0f) < 0.5f ? Defines::OPPORTUNITY_ID_INTERCEPT
                                                                                       : Defines::OPPORTUNITY_ID_STEAL);
    // Drawn again now that the play type is final; the layout is then picked for this difficulty.
    ChooseDifficulty();
    ChooseLayout();
    // Raised last, so that listeners find the holder, type, difficulty and layout settled.
    ClutchEventSetup.Raise();
}

// Closes the books on the finished play and picks the one after it. The outcome flags have to be
// filled in before the first Choose call, which already reads them.
void MatchManager::SelectNextOpportunity()
{
    m_prevOpportunityType = m_currentOpportunityType;
    m_quartersFirstOpportunity = false;
    m_prevOppOffensive = IsOffensive(m_prevOpportunityType);
    const GameFlowNode* flow = Flow();
    const IMatchPlayHandler* handler = flow ? flow->GetOpportunityHandler(m_prevOpportunityType) : nullptr;
    // Without a flow node or a handler for the play, it counts as not successful.
    m_prevOppSuccessful = handler && handler->GetOpportunitySuccessful();
    // A restart is not judged by its handler: whether it counts as an offensive success depends
    // only on whether the player's side was restarting.
    if (m_prevOpportunityType == Defines::OPPORTUNITY_ID_SIDELINE_RESTART) {
        m_prevOppOffensive = m_playerRestarting;
        m_prevOppSuccessful = m_playerRestarting;
        m_prevOppOutOfBounds = false;
    }
    ChooseBallHolder();
    ChooseOpportunityType();
    ChooseDifficulty();
    ChooseLayout();
    NextOpportunitySelected.Raise();
}

// An athlete who caught the ball keeps it; otherwise one is drawn from a line-up, weighted by the
// court zone where the ball ended. An id of -1 means nobody.
void MatchManager::ChooseBallHolder()
{
    m_prevBallHolderId = m_nextBallHolderId;
    if (m_athleteCaughtBallId != -1) {
        m_nextBallHolderId = m_athleteCaughtBallId;
        m_nextBallHolderPosition = m_athleteCaughtBallPosition;
        // The catch is used up, so it cannot decide a later play as well.
        m_athleteCaughtBallId = -1;
        return;
    }
    // Three cases: the first play goes by who is restarting, a play after a goal goes to the side
    // that was not attacking, and any other follows the last play's success. A goal in an
    // offensive play therefore gives false, and one in a defensive play gives true.
    const bool playersTeam = m_quartersFirstOpportunity ? m_playerRestarting : (m_prevOppScored ? !m_prevOppOffensive : m_prevOppSuccessful);
    const TeamManager* teams = FindSingleton<TeamManager>();
    const TeamManager::CardList lineUp = teams ? teams->GetAllCardInstancesInTeam(playersTeam) : TeamManager::CardList{};

    const GameFlowNode* flow = Flow();
    const Defines::ECourtZone zone = flow ? flow->GetCourtZone(m_ballEndOppPos) : Defines::ECourtZone::CourtZoneMidCourt;
    const CourtAreasDataResource* areas = m_courtAreasDataResource ? m_courtAreasDataResource.get()
                                          : Data()                 ? Data()->GetCourtAreasDataResource().get()
                                                                   : nullptr;
    // The previous holder is no candidate.
    std::vector<EAthletePosition> positions;
    // One entry per line-up slot, even for empty slots and the previous holder, so that the index
    // drawn below also fits lineUp.
    for (const auto& card : lineUp)
        positions.push_back(card && card->GetInstanceID() != m_prevBallHolderId ? card->GetCardData().GetAthletePosition()
                                                                                : EAthletePosition::AthletePositionNotSet);
    const std::optional<std::size_t> chosen = OpportunityPopulator::DrawByZoneWeight(areas ? areas->GetCourtAreaData(zone) : nullptr, positions);
    if (!chosen) {
        engine::Console::Warning("MatchManager: no athlete of the line-up can take the ball; nobody is chosen", this);
        m_nextBallHolderId = -1;
        return;
    }
    // The slot is known to hold a card, provided the draw passes over positions that are not set.
    m_nextBallHolderId = lineUp[*chosen]->GetInstanceID();
    m_nextBallHolderPosition = positions[*chosen];
}

void MatchManager::ChooseOpportunityType()
{
    // Starts as the current play, so that without a selector the same play is repeated.
    std::string next = m_currentOpportunityType;
    if (OpportunitySelector* selector = m_opportunitySelector.Get())
        selector->SelectNextMatchOpportunityType(m_prevOppOffensive, m_prevOppSuccessful, m_prevOppScored, m_prevOpportunityType,
                                                 m_nextBallHolderPosition, m_ballEndOppPos, next);
    else
        engine::Console::Error("MatchManager: no play selector; the play is repeated", this);
    m_currentOpportunityType = std::move(next);
    // The player's side restarts only when the sideline restart follows a play that was not
    // offensive.
    m_playerRestarting = !IsOffensive(m_prevOpportunityType) && m_currentOpportunityType == Defines::OPPORTUNITY_ID_SIDELINE_RESTART;
    // Cleared once used, so a goal affects one choice only. ChooseBallHolder reads m_prevOppScored
    // too and therefore has to run before this.
    m_prevOppScored = false;
    m_prevOppOutOfBounds = false;
}

// The stats of both teams added together pick a tier, and the tier's weights draw the difficulty.
// Without a factory the total is 0.
void MatchManager::ChooseDifficulty()
{
    int total = 0;
    if (const AthleteFactory* factory = FindSingleton<AthleteFactory>())
        total = factory->GetTeamTotalStat(true, false) + factory->GetTeamTotalStat(false, false);
    const OpportunityDifficultyDataResource* tiers =
        m_opportunityDifficultyDataResource ? m_opportunityDifficultyDataResource.get()
        : Data()                            ? Data()->GetOpportunityDifficultyDataResource()
                                            : nullptr;
    const OpportunityDifficultyTier* tier = tiers ? tiers->GetOpportunityDifficultyTier(total) : nullptr;
    if (!tier) {
        engine::Console::Warning("MatchManager: no play difficulty tier; the difficulty stays " +
                                     std::to_string(m_currentOpportunityDifficulty),
                                 this);
        return;
    }
    // The index counts from 0 and difficulties from 1, so index 2 becomes difficulty 3; a draw
    // without a result gives 1.
    m_currentOpportunityDifficulty = ZUNUtilities::SelectRandomWeightedIndex(tier->DifficultyWeights).value_or(0) + 1;
}

void MatchManager::ChooseLayout()
{
    const OpportunityLayoutData* layouts = GetOpportunityLayoutData();
    std::vector<std::string> candidates;
    if (layouts)
        layouts->GetLayoutsForDifficulty(m_currentOpportunityType, m_currentOpportunityDifficulty, candidates, true, true,
                                         m_currentOpportunityLayoutFilename);
    // Without any candidate the current layout stays, rather than asking again and again.
    if (candidates.empty()) {
        engine::Console::Error("MatchManager: the play \"" + m_currentOpportunityType + "\" has no layout; the layout \"" +
                                   m_currentOpportunityLayoutFilename + "\" stays",
                               this);
        return;
    }
    const float maxDistance = m_currentOpportunityType == Defines::OPPORTUNITY_ID_SIDELINE_RESTART ? MAX_SIDELINE_RESTART_LAYOUT_DISTANCE
                                                                                                : MAX_LAYOUT_DISTANCE;
    // Candidates can only have come from `layouts`, so it is not null here. When the first call
    // finds no layout within maxDistance, the second repeats the search with -1 as the distance.
    if (!layouts->SelectLayoutForPosition(m_currentOpportunityType, m_ballEndOppPos, maxDistance, candidates,
                                          m_currentOpportunityLayoutFilename, m_currentOpportunityMirrored))
        layouts->SelectLayoutForPosition(m_currentOpportunityType, m_ballEndOppPos, -1.0f, candidates,
                                         m_currentOpportunityLayoutFilename, m_currentOpportunityMirrored);
}

// Forgets any catch, so the next holder is drawn from a line-up. The score is kept here and only
// shown by the HUD, so it counts even without one.
void MatchManager::OnGoalScored(bool playerScored, int goalValue)
{
    m_athleteCaughtBallId = -1;
    int& score = playerScored ? m_playerScore : m_opponentScore;
    score += goalValue;
    if (const GameFlowNode* flow = Flow())
        if (ZUNHUDUpdater* hud = flow->HUDUpdater())
            playerScored ? hud->SetPlayerScore(score) : hud->SetOpponentScore(score);
    // Makes OnOpportunityEnded close the clutch event, so a goal has to be reported before the end
    // of its play.
    m_prevOppScored = true;
}

void MatchManager::OnOpportunityEnded(const std::string& opportunityType)
{
    GameFlowNode* flow = Flow();
    // A buzzer shot ends the clutch event whether it went in or not.
    if (m_prevOppScored || m_currentOpportunityType == Defines::OPPORTUNITY_ID_BUZZER_SHOT) {
        m_totalOpportunitiesPlayed = 0;
        if (flow)
            flow->ClutchEventFinished(IsOffensive(opportunityType) && m_prevOppScored);
        return;
    }
    // On a retry nothing new is selected, so the same play, difficulty and layout start again.
    if (!flow || !flow->RetryOpportunity())
        SelectNextOpportunity();
    if (flow)
        flow->StartNextOpportunity(true);
}

void MatchManager::OnOpportunityStarted(const std::string& opportunityType)
{
    m_athleteCaughtBallId = -1;
    if (opportunityType == Defines::OPPORTUNITY_ID_SIDELINE_RESTART)
        m_ballEndOppPos = m_playerRestarting ? DWKConstants::BALL_RESTART_POS_PLAYER : DWKConstants::BALL_RESTART_POS_OPPONENT;
    else
        m_ballEndOppPos = BALL_END_POS_NOT_SET;
    IMatchAthletes* athletes = FindSingleton<IMatchAthletes>();
    // Remembered from the start of the play, because OnOpportunityFailure needs the athlete who
    // had the ball then.
    m_ballOwner = engine::Ref<engine::SceneObject>(athletes ? athletes->GetBallHolder() : nullptr);
}

// Records where the next play begins: at the ball, or after a goal on the floor below the rim that
// was scored on.
void MatchManager::OnOpportunitySuccess(const std::string& opportunityType, OpportunityDefines::EOpportunitySuccessQuality,
                                        bool goalScored)
{
    ++m_totalOpportunitiesPlayed;
    if (!goalScored) {
        m_ballEndOppPos = CurrentBallPosition();
        return;
    }
    const bool offensive = IsOffensive(opportunityType);
    if (const DWKGameWorld* world = FindSingleton<DWKGameWorld>()) {
        m_ballEndOppPos = OnTheFloor(offensive ? world->GetOpponentsRimPosition() : world->GetPlayersRimPosition());
        return;
    }
    // The court is symmetric about its centre: the player's rim mirrors the attacked one.
    const GameFlowNode* flow = Flow();
    const IMatchCourtWorld* court = flow ? flow->World() : nullptr;
    Vector3 rim = court ? court->GetOpponentsRimPosition() : Vector3{};
    // For example, an attacked rim at z = 12 puts the other one at z = -12, with x unchanged.
    if (!offensive)
        rim.z = -rim.z;
    m_ballEndOppPos = OnTheFloor(rim);
}

// After a failed defensive play that does not give the opponent a goal, the next play begins where
// the athlete who had the ball was heading. In the other cases it begins at the ball.
void MatchManager::OnOpportunityFailure(const std::string&, int)
{
    ++m_totalOpportunitiesPlayed;
    engine::SceneObject* owner = m_ballOwner.Get();
    if (IsOffensive(m_currentOpportunityType) || OpponentWillScoreOnFailure(m_currentOpportunityType) || !owner) {
        // A ball that left the court keeps the position noted as it went out, not the one it has
        // rolled to since.
        if (!m_prevOppOutOfBounds)
            m_ballEndOppPos = CurrentBallPosition();
        return;
    }
    const AthleteFactory* factory = FindSingleton<AthleteFactory>();
    if (const AthleteComponentBase* athlete = factory ? factory->GetAthleteBaseComponent(owner) : nullptr)
        m_ballEndOppPos = athlete->GetDestination();
}

void MatchManager::OnBallWentOutOfBounds(Vector3 ballPos)
{
    // An earlier event of the play already said where the ball ended.
    if (!(m_ballEndOppPos == BALL_END_POS_NOT_SET))
        return;
    m_ballEndOppPos = ballPos;
    m_prevOppOutOfBounds = true;
}

// A later catch in the same play replaces an earlier one. The id lasts until ChooseBallHolder uses
// it, or until a goal or the start of a play clears it.
void MatchManager::OnAthleteCaughtBall(engine::SceneObject* athlete)
{
    const CardInstance* card = CardOf(athlete);
    if (!card)
        return;
    m_athleteCaughtBallId = card->GetInstanceID();
    m_athleteCaughtBallPosition = card->GetCardData().GetAthletePosition();
}
