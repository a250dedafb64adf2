/*
 * Runs a card-game match: quarters, baskets, one-on-one duels, clutch power plays, domination and
 * the retry offer after a lost simulated power play. Initialise sets up both teams and starts the
 * first quarter; after that UpdateManager drives each frame, first releasing queued events and
 * then advancing the clocks if nothing has paused the game. Duels and clutches are queued with the
 * game paused and start once no ball is in flight. Two pairs of scores are kept: the pending ones
 * count a basket at its launch and decide possession and overtime, the others count it when it
 * lands. OnEventFinished closes an event by arming the next one or by ending the quarter.
 */
#include "match/CardGameManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "app/DWKUtils.h"
#include "app/content/DWKDataController.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "core/game/DWKConstants.h"
#include "engine/Console.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/tables/TeamOddsDataResource.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameEffectManager.h"
#include "match/CardGameHoopEffects.h"
#include "match/CardGameOneOnOneEvent.h"
#include "match/CardGameSpeed.h"
#include "match/GameFlowNode.h"
#include "match/MatchManager.h"
#include "match/MatchSequence.h"
#include "match/MatchSetupManager.h"
#include "rules/challenges/ChallengeTypes.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "services/DWKServerManager.h"
#include "services/ServerManagerLinks.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"
#include "gamedata/decks/DeckManagerSave.h"

namespace {

constexpr float FAME_CAP = 800.0f;
constexpr float FAME_DIFFICULTY_CAP = 50.0f;
constexpr float FAME_EXPONENT = 0.81f;
constexpr float OFFER_DELAY = 0.3f;
constexpr int CROWD_COUNTER_STEP = 10;
constexpr int FORCE_WIN_LEAD = 9;
constexpr float MIN_DOMINATION_LENGTH = 0.01f;
constexpr float POWER_DIFFERENCE_STEP = 1000.0f;
constexpr int EVEN_CHANCE = 50;
constexpr float RETRY_NUMBERS_PER_SECOND = 1.5f;
constexpr int RETRY_FULL_NUMBER = 3;

// The search goes on behind the inserted value, so a value that contains the tag is not replaced
// again. The tag must not be empty, since an empty one would match at every position.
std::string ReplaceAll(std::string text, const std::string& tag, const std::string& value)
{
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + value.size()))
        text.replace(at, tag.size(), value);
    return text;
}

}  // namespace

// Prefers the linked node and asks for the singleton only when one exists. The result can be null,
// and the callers here check it.
GameFlowNode* CardGameManager::FlowNode() const
{
    if (GameFlowNode* flow = m_gameFlowNode.Get())
        return flow;
    return GameFlowNode::Exists() ? GameFlowNode::Instance() : nullptr;
}

int CardGameManager::Speed() { return CardGameSpeed::GetSpeed(); }

void CardGameManager::Speed(int speed) { CardGameSpeed::SetSpeed(speed); }

void CardGameManager::Initialise()
{
    if (MatchSetupManager* setup = FindSingleton<MatchSetupManager>())
        setup->ClearMatchResultData();

    CardList players;
    CardList opponents;
    TeamManager* teams = FindSingleton<TeamManager>();
    if (teams) {
        players = teams->GetAllCardInstancesInTeam(true);
        opponents = teams->GetAllCardInstancesInTeam(false);
    }
    // The lists are crossed on purpose: the player's captain skills are blocked by the opponent's
    // cards, and the other way round.
    m_playersCaptainSkillBlocked = DWKUtils::DoesTeamBlockCaptainSkills(opponents);
    m_opponentsCaptainSkillBlocked = DWKUtils::DoesTeamBlockCaptainSkills(players);

    m_playerCardInstances = players;
    m_opponentCardInstances = opponents;
    // An empty value equals no lock count, so the next UpdateCardLockTimers walks both line-ups
    // instead of relying on the previous match.
    m_unlockedAt.reset();
    m_skillHolders.clear();
    PopulateTeamUI();
    for (const CardList* team : {&m_playerCardInstances, &m_opponentCardInstances})
        for (const auto& card : *team)
            if (card)
                card->ResetMatchValues();
    // Without a team manager the chemistry of 1 is neutral: it leaves the power difference and the
    // domination length unscaled.
    m_playerChemistry = teams ? teams->GetTeamChemistry(true) : 1.0f;
    m_opponentChemistry = teams ? teams->GetTeamChemistry(false) : 1.0f;

    m_oneOnOneEvent = GetSceneObject()->GetComponent<CardGameOneOnOneEvent>();
    m_hoopEffects = GetSceneObject()->GetComponent<CardGameHoopEffects>();
    View().SetUpPause(m_playerCardInstances, m_opponentCardInstances);
    // The manager answers the hoops' "no ball in flight" itself in UpdateManager, first, as its
    // listener did: a raise every frame cost more than the check it guards.
    m_waitsOnHoops += m_hoopEffects.Get() ? 1 : 0;

    // A keep chance of 2 lies above any roll from 0 to 1, so a fresh domination holds the ball
    // until the fade or locked attackers bring the chance below 1.
    m_dominationBackToBackChanceStart = 2.0f;
    ResetState();

    // The entry cost is charged as a negative energy reward; a cost of zero sends nothing.
    if (EnergyCostToRemove > 0)
        if (DWKServerManager* server = FindSingleton<DWKServerManager>())
            server->AddReward(0, 0, 0, -EnergyCostToRemove, 0, 0);
    // Must be paired with the Remove in OnDestroy, or the static event would go on calling a
    // manager that is gone.
    OpportunityHandlerBase::GoalScored.Add(this, &CardGameManager::OnGoalScored);
    InstallClutchButtons();
    DoButtonVisibility();
}

// The view is made at its first use and then kept, so any method may ask for it without an order
// of set-up.
CardGameView& CardGameManager::View() const
{
    if (!m_view)
        m_view = MakeCardGameWindowView(*this);
    return *m_view;
}

void CardGameManager::PopulateTeamUI() { View().ShowLineUps(m_playerCardInstances, m_opponentCardInstances); }

// Puts the match back to its start and opens the first quarter. The counters must be cleared
// before StartQuarter, which raises m_currentQuarter from 0 to 1.
void CardGameManager::ResetState()
{
    m_forcePlayerWin = false;
    m_forceNextOneOnOneIsOneOnOne = false;
    m_forceNextOneOnOneIsClutch = false;
    m_clutchChance = 0.25f;
    // A negative time marks the timer as not running.
    m_dominationTimer = -1.0f;
    m_playerScore = m_opponentScore = 0;
    m_pendingPlayerScore = m_pendingOpponentScore = 0;
    m_clutchEventsSucceeded = m_numClutchMomentsPlayed = 0;
    m_currentQuarter = 0;
    m_oneOnOneChance = 0.0f;
    m_numRivalClashesPlayed = 0;
    m_gamePausedForSkillEffectsCount = 0;
    m_rivalClashesLost = m_clutchEventsLost = m_numXpCardsWon = 0;
    m_playerNumGoalsInRow = m_opponentNumGoalsInRow = 0;
    m_audioScoreCounterPlayer = m_audioScoreCounterOpponent = 0;
    m_backToBackChance = m_baseBackToBackChance;
    m_eventIntervalMultiplier = m_baseEventIntervalMultiplier;
    m_oneOnOneActive = m_clutchEventActive = m_clutchLaunching = false;
    m_clutchEventPending = m_oneOnOneEventPending = m_endGameEventPending = false;
    m_buzzerShotPending = m_hasHadBuzzerShot = false;
    m_matchComplete = false;
    m_fourthQuarterEndDue = false;
    m_pendingskillsToApply.clear();
    // The game stays paused during the intro, so the quarter opened at the end of this method does
    // not lose time to it. The intro's last step lifts the pause.
    m_gamePaused = true;
    m_externalGamePaused = false;

    SetSpeed(Speed());
    const TeamManager* teams = FindSingleton<TeamManager>();
    const DeckData* opponentDeck = teams ? teams->GetOpponentsDeck() : nullptr;
    // The fame limit follows a curve over the opponent's difficulty, capped at 50. Difficulty 25
    // gives a share of 0.5, and 0.5 to the power 0.81 is about 0.57, so the limit is 456; 0 gives
    // 0, and 50 or more gives 800.
    const float difficulty = opponentDeck ? static_cast<float>(opponentDeck->GetTeamMetaDifficulty()) : 0.0f;
    const float share = std::clamp(difficulty, 0.0f, FAME_DIFFICULTY_CAP) / FAME_DIFFICULTY_CAP;
    m_maxFameAwardable = static_cast<int>(FAME_CAP * std::pow(share, FAME_EXPONENT));

    CardGameView& view = View();
    SetFeedbackText("GAME_START");
    MatchSequence::Stop(view.Animations(CardGameView::Clips::Timer), ANIM_TIME_LOW);
    MatchSequence::Stop(view.Animations(CardGameView::Clips::Timer), ANIM_TIME_RESET);
    DoTimeScoreIn();

    // The callbacks hold a Ref and ask it again when they run, because the manager may be gone by
    // the time a sequence reaches them.
    const engine::Ref<CardGameManager> self(this);
    const auto introEnd = [self] {
        if (CardGameManager* manager = self.Get()) {
            manager->m_gamePaused = false;
            CardGameIntroFinished.Raise();
        }
    };
    if (const std::shared_ptr<UIAnimSequence> intro = MatchSequence::Create("card_game_intro")) {
        MatchSequence::AddAnimation(*intro, view.Animations(CardGameView::Clips::Window), "card_game_window_in", 0.0f);
        intro->AddCallbackEvent(introEnd);
        intro->StartSequence();
    } else {
        // Without a sequence the intro ends on the spot, so listeners hear CardGameIntroFinished
        // before the first quarter has started.
        introEnd();
    }

    if (const CardGameEffectManager* effects = m_effectManager.Get())
        CardGameEffectManager::ShowEffect(effects->BackboardUI, "net_dunk_lightSource");
    // Game-start skills come before StartQuarter, which applies the quarter-start ones.
    UpdateSkills(SkillActivation::GameStart);
    StartQuarter();
    MatchSequence::PlaySound(AudioConstants::SFX_GAME_CROWD_GAME_START);
    MatchSequence::PlaySound(AudioConstants::SFX_GAME_CARD_GAME_START_WHISTLE);
}

void CardGameManager::DoButtonVisibility()
{
    View().ShowPowerPlayButtons(m_buzzerShotPending);
}

void CardGameManager::UpdateManager()
{
    if (CardGameHoopEffects* hoops = m_hoopEffects.Get()) {
        if (hoops->GetNumBallsInFlight() == 0) {
            // m_waitsOnHoops goes up by one for an Initialise that found the hoops, and each count
            // stands for one call here. The hoops are fetched again afterwards, since a waiting
            // event may have changed the scene.
            for (int i = 0; i < m_waitsOnHoops; ++i)
                TriggerWaitingEvents();
            // The other listeners hear it as before, even if a waiting event launched a ball.
            if (CardGameHoopEffects* live = m_hoopEffects.Get())
                live->OnAllBallEffectsCompleted.Raise();
        }
    } else {
        // Without hoops no ball can be in flight, so there is nothing to wait for.
        TriggerWaitingEvents();
    }
    // Stands outside the pause check because the retry offer is made while the clutch still has
    // the game paused.
    if (m_doingRetry)
        UpdateAutoRetryTimer();
    if (!m_gamePaused && !m_externalGamePaused)
        UpdateCardGame();
}

void CardGameManager::UpdateCardGame()
{
    const float dt = engine::Time::DeltaTime();
    // A running duel takes over the frame: lock timers, the next event, domination and the match
    // clock all stand still until it is over.
    if (m_oneOnOneActive) {
        if (CardGameOneOnOneEvent* duel = m_oneOnOneEvent.Get())
            duel->UpdateState();
        return;
    }
    UpdateCardLockTimers(dt);
    // UpdateTimer both counts down and reports the end, so its place in the condition matters.
    // After a buzzer shot it is not reached and the timer stops; with an event pending it still
    // counts, but the tests behind it keep a new event from starting.
    if (!m_hasHadBuzzerShot && ZUNUtilities::UpdateTimer(m_nextEventTimer, dt) && !m_oneOnOneActive &&
        !m_oneOnOneEventPending && !m_clutchEventPending && !m_clutchEventActive) {
        StartNextEvent();
        if (m_oneOnOneActive)
            return;
    }
    if (IsDominationActive()) {
        // The frame in which the timer runs out ends the domination; the frames before it only
        // fade its effect.
        if (ZUNUtilities::UpdateTimer(m_dominationTimer, dt))
            EndDomination();
        else
            UpdateDomination();
    }
    if (!m_oneOnOneActive) {
        // Reaching zero does not end the quarter here. OnEventFinished looks at the clock when the
        // next event closes, so the quarter lasts until then.
        ZUNUtilities::UpdateTimer(m_matchTimeRemaining, dt);
        View().ShowMatchTime(m_matchTimeRemaining, m_cardGameQuarterLength);
    }
}

void CardGameManager::ResetNextEventTimer()
{
    // The multiplier scales both bounds: at 0.5, an interval of 2 to 4 becomes 1 to 2.
    m_nextEventTimer = engine::Random::Range(m_eventIntervalMultiplier * m_minEventInterval,
                                             m_eventIntervalMultiplier * m_maxEventInterval);
}

void CardGameManager::StartQuarter()
{
    ++m_currentQuarter;
    // A fifth start means the match is over. It only queues the end, so that balls still in flight
    // can land, and it returns before any quarter skills are applied.
    if (m_currentQuarter >= 5) {
        m_gamePaused = true;
        m_endGameEventPending = true;
        return;
    }
    // Skills that close the old quarter are applied before those that open the new one. The first
    // quarter has none to close.
    if (m_currentQuarter >= 2)
        UpdateSkills(SkillActivation::QuarterEnd);
    UpdateSkills(SkillActivation::QuarterStart);
    ResetNextEventTimer();
    m_playerHasBall = engine::Random::Range(0.0f, 1.0f) < 0.5f;
    m_numOneOnOnesThisQuarter = 0;
    m_powerPlaysThisQuarter = 0;
    m_matchTimeRemaining = m_cardGameQuarterLength;
    View().ShowQuarter(m_currentQuarter);
    OnStartQuarter.Raise(m_currentQuarter);
    MatchSequence::Play(View().Animations(CardGameView::Clips::Timer), "time_white_pulse");
}

// Starts whatever was queued while balls were in flight. UpdateManager calls this in each frame
// without a ball, so the flags are cleared as soon as an event is put into the sequence, not when
// the sequence ends.
void CardGameManager::TriggerWaitingEvents()
{
    if (!m_clutchEventPending && !m_oneOnOneEventPending && !m_endGameEventPending)
        return;
    // A buzzer shot that has been offered holds back everything else, the end of the match
    // included, until its flag is cleared.
    if (m_buzzerShotPending)
        return;
    const int opponentLead = m_opponentScore - m_playerScore;
    // The last chance is given when the player is level or behind by one or two points: 50 to 52
    // qualifies, 50 to 53 does not, and neither does a lead. The end-of-match flag stays set, so
    // the match can still end after the shot.
    if (m_endGameEventPending && !m_hasHadBuzzerShot && opponentLead >= 0 && opponentLead <= 2) {
        m_clutchEventPending = true;
        m_buzzerShotPending = true;
        DoButtonVisibility();
    }

    const std::shared_ptr<UIAnimSequence> sequence = MatchSequence::Create("card_game_waiting_events");
    if (!sequence)
        return;
    CardGameView& view = View();
    const engine::Ref<CardGameManager> self(this);
    const engine::Ref<UIAnimationComp> banner = view.Animations(CardGameView::Clips::Banner);
    const engine::Ref<UIAnimationComp> backboard = view.Animations(CardGameView::Clips::Backboard);

    if (m_clutchEventPending && !m_clutchEventActive) {
        // The offer runs at normal pace. ClutchEventFinished brings the chosen speed back with
        // SetSpeed.
        if (GameFlowNode* flow = FlowNode())
            flow->ResetPlaySpeed();
        view.ShowOfferWinChance(GetOddsPowerPlayWin());
        MatchSequence::Play(view.Animations(CardGameView::Clips::Window), "card_game_window_fast_forward_out");
        SetFeedbackText(m_buzzerShotPending ? "BUZZER_SHOT" : "CLUTCH_START");

        sequence->AddDelayEvent(OFFER_DELAY);
        MatchSequence::AddSound(*sequence, AudioConstants::SFX_GAME_POWER_PLAY_POWER_PLAY_BOOM);
        MatchSequence::AddSound(*sequence, AudioConstants::SFX_GAME_CROWD_GAME_START);
        MatchSequence::AddAnimation(*sequence, backboard, ANIM_BACKBOARD_OUT, UIAnimSequence::ADVANCE_IMMEDIATELY);
        sequence->AddCallbackEvent([self] {
            if (CardGameManager* manager = self.Get())
                manager->DoTimeScoreOut();
        });
        MatchSequence::AddAnimation(*sequence, banner, ANIM_FEEDBACK_CLUTCH_LOOP, UIAnimSequence::ADVANCE_IMMEDIATELY);
        MatchSequence::AddAnimation(*sequence, banner, ANIM_FEEDBACK_CLUTCH_IN, 0.0f);
        // The buttons are enabled behind the banner's entry, so the offer cannot be answered
        // before it is on screen.
        sequence->AddCallbackEvent([self] {
            ClutchPending.Raise();
            if (CardGameManager* manager = self.Get())
                manager->SetPowerPlayButtonsEnabled(true);
        });
        // Cleared while the sequence is still to run; otherwise the next frame would make the same
        // offer again.
        m_clutchEventPending = false;
    }

    if (m_oneOnOneEventPending && !m_oneOnOneActive) {
        sequence->AddDelayEvent(OFFER_DELAY);
        MatchSequence::AddAnimation(*sequence, backboard, ANIM_BACKBOARD_OUT, UIAnimSequence::ADVANCE_IMMEDIATELY);
        // The duel is set up from the sequence, after the delay, and not in the frame that found
        // it waiting.
        sequence->AddCallbackEvent([self] {
            if (CardGameManager* manager = self.Get()) {
                manager->DoTimeScoreOut();
                manager->StartOneOnOneEvent();
            }
        });
        m_oneOnOneEventPending = false;
    }

    // If a buzzer shot was queued above, this is skipped and the flag survives for a later call.
    if (m_endGameEventPending && !m_buzzerShotPending) {
        MatchSequence::PlaySound(AudioConstants::SFX_GAME_FINAL_BUZZER);
        sequence->AddDelayEvent(MATCH_END_DELAY);
        sequence->AddCallbackEvent([self] {
            if (CardGameManager* manager = self.Get())
                manager->OnMatchEnd();
        });
        m_endGameEventPending = false;
    }
    sequence->StartSequence();
}

// m_unlockedAt keeps the LocksTaken value of the last walk that found no card locked, and while
// the two agree the cards are not read. This relies on LocksTaken changing whenever a card is
// locked.
void CardGameManager::UpdateCardLockTimers(float deltaGameTime)
{
    // Most frames no card is locked: the walk reads every card of both line-ups.
    if (m_unlockedAt == CardInstance::LocksTaken())
        return;
    bool anyLocked = false;
    for (const bool player : {true, false}) {
        const CardList& cards = player ? m_playerCardInstances : m_opponentCardInstances;
        for (std::size_t slot = 0; slot < cards.size(); ++slot) {
            CardInstance* card = cards[slot].get();
            if (!card || !card->IsLocked())
                continue;
            // Looked up only for a locked card: most frames have none.
            card->UpdateLockedTimer(deltaGameTime);
            const bool stillLocked = card->IsLocked();
            const float length = card->GetLockedLength();
            // The radial shows the timer as a share of the lock's length: 3 of 12 gives 0.25. A
            // length of zero gives 0 instead of a division by zero.
            const float fill = stillLocked && length > 0.0f ? card->GetLockedTimer() / length : 0.0f;
            // Also called in the frame in which the card comes free, because the view needs that
            // one call with stillLocked false to play the unlocking.
            View().ShowLockTimer(player, slot, stillLocked, fill);
            anyLocked |= stillLocked;
        }
    }
    // Stored only after a walk without a lock. While a card is locked the value stays different,
    // so the timers go on being updated.
    if (!anyLocked)
        m_unlockedAt = CardInstance::LocksTaken();
}

// The setting counts from 0 while the flow takes a factor, so the settings 0, 1 and 2 play at 1, 2
// and 3 times the pace.
void CardGameManager::SetSpeed(int speed)
{
    Speed(speed);
    View().ShowSpeed(speed);
    if (GameFlowNode* flow = FlowNode())
        flow->SetPlaySpeed(static_cast<float>(speed + 1));
}

// Cycles through the three settings: 0, 1, 2 and back to 0.
void CardGameManager::GASpeedOnClick() { SetSpeed((Speed() + 1) % 3); }

// Changes the flow's pace but not the stored setting, so a later SetSpeed(Speed()) restores the
// player's choice.
void CardGameManager::ResetSpeed()
{
    if (GameFlowNode* flow = FlowNode())
        flow->SetPlaySpeed(GameFlowNode::PLAY_SPEED_NORMAL);
}

// The pause stops the match clock and the event timer until the clutch is settled.
// TriggerWaitingEvents picks the flag up when the last ball has landed.
void CardGameManager::QueueClutchEvent()
{
    m_forceNextOneOnOneIsClutch = false;
    m_gamePaused = true;
    m_clutchEventPending = true;
}

void CardGameManager::QueueOneOnOneEvent()
{
    // A forced duel gives the player the ball now; StartOneOnOneEvent reads the same flag later
    // and clears it, so it must stay set here.
    if (m_forceNextOneOnOneIsOneOnOne)
        m_playerHasBall = true;
    m_gamePaused = true;
    m_oneOnOneEventPending = true;
    // Counted when queued, so ShouldDoClutchEvent sees this clash at its next decision.
    ++m_numRivalClashesPlayed;
}

void CardGameManager::SetFeedbackText(const std::string& key)
{
    View().ShowFeedback(key);
    MatchSequence::PlaySound(AudioConstants::SFX_GAME_SLIDE_IN);
}

void CardGameManager::PlayFeedbackAnim(const std::string& key, const std::string& anim)
{
    SetFeedbackText(key);
    MatchSequence::Play(View().Animations(CardGameView::Clips::Banner), anim);
}

void CardGameManager::DoTimeScoreIn()
{
    MatchSequence::Play(View().Animations(CardGameView::Clips::Score), ANIM_SCORE_IN);
    MatchSequence::Play(View().Animations(CardGameView::Clips::Timer), ANIM_TIME_IN);
}

void CardGameManager::DoTimeScoreOut()
{
    MatchSequence::Play(View().Animations(CardGameView::Clips::Score), ANIM_SCORE_OUT);
    MatchSequence::Play(View().Animations(CardGameView::Clips::Timer), ANIM_TIME_OUT);
}

UIAnimationComp* CardGameManager::GetClashSuccessEffect() const
{
    const CardGameEffectManager* effects = m_effectManager.Get();
    return effects ? effects->ClashSuccessEffect.Get() : nullptr;
}

UIAnimationComp* CardGameManager::GetClashFailEffect() const
{
    const CardGameEffectManager* effects = m_effectManager.Get();
    return effects ? effects->ClashFailEffect.Get() : nullptr;
}

UIAnimationComp* CardGameManager::GetCardSelectedEffect() const
{
    const CardGameEffectManager* effects = m_effectManager.Get();
    return effects ? effects->CardSelectedEffect.Get() : nullptr;
}

void CardGameManager::SetEffectToNodeCenter(engine::SceneObject* effect, const engine::SceneObject* node)
{
    if (!effect || !node)
        return;
    const engine::Vector3 target = node->GetTransform()->Position();
    engine::Transform* transform = effect->GetTransform();
    // The effect keeps its own z, so moving it onto the node does not change its depth.
    transform->SetPosition({target.x, target.y, transform->Position().z});
}

// Raises the cards of the first saved deck by one level and saves the result. Without a
// collection, a deck record or a first deck it does nothing.
void CardGameManager::LevelUpCardsFake()
{
    const DeckManager* decks = FindSingleton<DeckManager>();
    CardCollection* collection = FindSingleton<CardCollection>();
    const std::shared_ptr<DeckManagerSave> record = decks ? decks->GetDeckManagerSave() : nullptr;
    if (!collection || !record || record->DeckMap.empty() || !record->DeckMap.front().Data)
        return;
    const DeckData& deck = *record->DeckMap.front().Data;
    const auto levelUp = [](CardInstance& card) {
        // Capped at the card's maximum, so a card already there keeps its level.
        card.SetLevel(std::min(card.GetLevel() + 1, card.GetCardData().GetMaxLevel()));
    };
    for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot) {
        const std::shared_ptr<CardInstance> card = deck.GetCardSlot(slot);
        if (!card)
            continue;
        // The collection may hold the same card as another object. Copies with the same ID are
        // raised too, and the pointer comparison keeps the deck's own object from being raised
        // twice.
        for (const auto& owned : collection->GetCollection())
            if (owned && owned != card && owned->GetID() == card->GetID())
                levelUp(*owned);
        levelUp(*card);
    }
    // Runs after the levels have changed, so that the saved team data is built from the new ones.
    record->UpdateTeamData();
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
}

// Books points that have been scored. A pinball basket was added to the pending score at launch,
// so here it raises only the shown score: a three-pointer adds 3 to the pending score when thrown
// and 3 to the shown one when it lands. Other goals have no launch step and raise both at once.
void CardGameManager::OnGoalScored(bool isPlayer, int pointsScored, bool pinballGoal, bool /*powerPlayGoal*/,
                                   int scorerCardInstanceId)
{
    (isPlayer ? m_playerScore : m_opponentScore) += pointsScored;
    if (!pinballGoal)
        (isPlayer ? m_pendingPlayerScore : m_pendingOpponentScore) += pointsScored;
    if (MatchManager* match = m_matchManager.Get())
        match->OnGoalScored(isPlayer, pointsScored);
    MatchSequence::Play(View().Animations(isPlayer ? CardGameView::Clips::PlayerScore : CardGameView::Clips::OpponentScore),
                        isPlayer ? ANIM_SCORE_BUMP_PLAYER : ANIM_SCORE_BUMP_OPPONENT);
    const CardList& cards = isPlayer ? m_playerCardInstances : m_opponentCardInstances;
    std::shared_ptr<CardInstance> scorer;
    // If the scorer's ID is not in the line-up, the team still gets the points, but no athlete's
    // tally changes and no hustle skill is applied.
    for (std::size_t slot = 0; slot < cards.size(); ++slot) {
        CardInstance* card = cards[slot].get();
        if (!card || card->GetInstanceID() != scorerCardInstanceId)
            continue;
        scorer = cards[slot];
        View().ShowAthletePoints(isPlayer, slot, card->IncrementPointsScoredThisMatch(pointsScored));
        break;
    }
    // Skills are not refreshed for goals made during a duel or a clutch.
    if (!m_oneOnOneActive && !m_clutchEventActive)
        UpdateSkills(SkillActivation::None);
    // The extra foul point arrives with pinballGoal false, so it does not set off hustle skills a
    // second time.
    if (scorer && pinballGoal)
        UpdateSkills(*scorer, isPlayer, SkillActivation::HustlePoint);
}

// Picks a slot at random, weighted by the given stat. The index is not checked against the
// line-up's size, so callers must do that before using it.
int CardGameManager::SelectAthleteIndex(const CardList& cardInstances, CardStat selectionStat, bool isOneOnOne) const
{
    // Every shot asks: a line-up's weights stay on the stack, and each card's stat is read once
    // (the team total is their sum, as TeamManager::GetTeamTotalStat adds them).
    constexpr std::size_t INLINE_CARDS = 8;
    const std::size_t count = cardInstances.size();
    std::array<float, INLINE_CARDS> inlineWeights{};
    std::vector<float> manyWeights;
    if (count > INLINE_CARDS)
        manyWeights.resize(count);
    const std::span<float> weights = count > INLINE_CARDS ? std::span<float>(manyWeights)
                                                          : std::span<float>(inlineWeights.data(), count);
    int totalStat = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int value = cardInstances[i] ? cardInstances[i]->GetStat(selectionStat) : 0;
        weights[i] = static_cast<float>(value);
        totalStat += value;
    }
    const float total = static_cast<float>(totalStat);
    const float low = isOneOnOne ? m_minCardSelectionWeight : m_minPinballCardSelectionWeight;
    const float high = isOneOnOne ? m_maxCardSelectionWeight : m_maxPinballCardSelectionWeight;
    // Each weight is the card's share of the team total, held between the two limits: stats of
    // 100, 300 and 0 give 0.25, 0.75 and 0 before clamping. Zero stays zero instead of rising to
    // the lower limit, so a card without the stat cannot be drawn by weight.
    for (float& weight : weights)
        weight = weight != 0.0f && total > 0.0f ? std::clamp(weight / total, low, high) : 0.0f;
    if (const std::optional<int> chosen = ZUNUtilities::SelectRandomWeightedIndex(weights))
        return *chosen;
    engine::Console::Warning("All cards are locked, No cards to choose from");
    // With no weight to go by, any slot may come up, and an empty line-up gives index 0. The max
    // keeps the range from being empty.
    return engine::Random::Range(0, std::max(static_cast<int>(count), 1));
}

// Decides what follows when the event timer runs out: a duel, a clutch or an ordinary basket. The
// ball holder is chosen first because the basket needs one.
void CardGameManager::StartNextEvent()
{
    const CardList& attackers = m_playerHasBall ? m_playerCardInstances : m_opponentCardInstances;
    m_ballHolderIndex = SelectAthleteIndex(attackers, CardStat::StatAttack, false);
    m_pinballEventType = PinballEventType::PETNone;

    // During a domination or near the end of a quarter no roll is made, which leaves the basket.
    if (m_oneOnOneRollsEnabled && !IsDominationActive() && m_matchTimeRemaining > END_QUARTER_NO_CLUTCH_TIME) {
        if (CardGameOneOnOneEvent* duel = m_oneOnOneEvent.Get())
            duel->RefillTeamOptions();
        const bool allPlayed = m_numRivalClashesPlayed >= DWKConstants::MAX_RIVAL_CLASHES_PER_MATCH &&
                               m_numClutchMomentsPlayed >= m_maxClutchEventsPerMatch;
        const float roll = engine::Random::Range(0.0f, 1.0f);
        // ResetState sets the chance to 0, so the first roll cannot succeed. Each basket then adds
        // a fixed step and each duel or clutch multiplies the chance by the reduction factor,
        // which spreads these events over the quarter.
        if (roll < m_oneOnOneChance && m_numOneOnOnesThisQuarter < m_maxOneOnOneEventsPerQuarter && !allPlayed) {
            ++m_numOneOnOnesThisQuarter;
            m_oneOnOneChance *= m_oneOnOneReductionFactor;
            if (ShouldDoClutchEvent()) {
                QueueClutchEvent();
            } else {
                // Choosing a clash over a clutch scales the clutch chance for the next decision.
                m_clutchChance *= m_clutchChanceIncrease;
                QueueOneOnOneEvent();
            }
            return;
        }
    }
    // The chance also grows near the end of a quarter, where no roll is made, and is carried into
    // the next quarter.
    if (!IsDominationActive() && m_numOneOnOnesThisQuarter < m_maxOneOnOneEventsPerQuarter)
        m_oneOnOneChance += m_oneOnOneChanceIncrease;
    StartPinballEvent();
}

// The order of the tests sets their priority: the forced kinds first, then a clutch because no
// clash is left, then the limits and last the roll. A clutch from the roll counts towards the
// quarter's limit; the ones returned earlier do not.
bool CardGameManager::ShouldDoClutchEvent()
{
    if (m_forceNextOneOnOneIsClutch)
        return true;
    if (m_forceNextOneOnOneIsOneOnOne)
        return false;
    if (m_numRivalClashesPlayed >= DWKConstants::MAX_RIVAL_CLASHES_PER_MATCH)
        return true;
    if (m_numClutchMomentsPlayed >= m_maxClutchEventsPerMatch || m_powerPlaysThisQuarter >= m_maxClutchEventsPerQuarter)
        return false;
    if (engine::Random::Range(0.0f, 1.0f) > m_clutchChance)
        return false;
    ++m_powerPlaysThisQuarter;
    return true;
}

std::array<float, 3> CardGameManager::GetPinballEventWeights(const CardInstance& ballHolder) const
{
    float threePointer = 0.0f;
    switch (ballHolder.GetCardData().GetAthletePosition()) {
    case PositionData::EAthletePosition::AthletePositionCenter: threePointer = m_pinball3PointCenterWeight; break;
    case PositionData::EAthletePosition::AthletePositionGuard: threePointer = m_pinball3PointGuardWeight; break;
    case PositionData::EAthletePosition::AthletePositionForward: threePointer = m_pinball3PointForwardWeight; break;
    default: break;
    }
    // The order two-pointer, three-pointer, foul must match the values of PinballEventType,
    // because StartPinballEvent casts the chosen index to that type. A position not listed above
    // has no chance of a three-pointer.
    return {m_pinball2PointWeight, threePointer, m_foulRatio};
}

engine::SceneObject* CardGameManager::BallHolderNode() const
{
    return View().CardNode(m_playerHasBall, static_cast<std::size_t>(m_ballHolderIndex));
}

void CardGameManager::PlayCardHolderAnim(bool player, int slot, const std::string& animation) const
{
    View().PlayOnCardHolder(player, static_cast<std::size_t>(slot), animation);
}

// Throws an ordinary basket. It counts as finished at launch, so the next event is timed while the
// ball still flies and several balls can be in the air together.
void CardGameManager::StartPinballEvent()
{
    const CardList& attackers = m_playerHasBall ? m_playerCardInstances : m_opponentCardInstances;
    const std::size_t slot = static_cast<std::size_t>(m_ballHolderIndex);
    CardInstance* holder = slot < attackers.size() ? attackers[slot].get() : nullptr;
    // Without a holder the whole weight lies on the first kind, and the basket is thrown with
    // shooter ID -1.
    const std::array<float, 3> weights = holder ? GetPinballEventWeights(*holder) : std::array<float, 3>{1.0f, 0.0f, 0.0f};
    m_pinballEventType = static_cast<PinballEventType>(ZUNUtilities::SelectRandomWeightedIndex(weights).value_or(0));
    const int points = m_pinballEventType == PinballEventType::PET3Pointer ? 3 : m_pinballEventType == PinballEventType::PETFoul ? 1 : 2;

    PlayCardHolderAnim(m_playerHasBall, m_ballHolderIndex,
                       !m_playerHasBall ? "card_med_flashtored" : IsDominationActive() ? "card_med_flashtoblue" : "card_med_flashtowhite");
    const int shooterId = holder ? holder->GetInstanceID() : -1;
    if (CardGameHoopEffects* hoops = m_hoopEffects.Get())
        hoops->CreateShootEffect(BallHolderNode(), points, m_playerHasBall, shooterId, m_pinballEventType);
    (m_playerHasBall ? m_pendingPlayerScore : m_pendingOpponentScore) += points;
    // Reported at launch, and for the player's cards only.
    if (m_playerHasBall && holder)
        if (DWKServerManager* server = ShotStatsServer())
            server->DoCardStatIncrease(holder, 0, points, 0, 0);
    OnEventFinished();
}

// Remembers a failed search as well as a found server. The scene load serial marks when the last
// search was made, so shots without a server search once per load instead of every time.
DWKServerManager* CardGameManager::ShotStatsServer()
{
    if (DWKServerManager* server = m_shotStatsServer.Get())
        return server;
    const int load = engine::SceneManager::LoadSerial();
    if (load == m_shotStatsServerLoad)
        return nullptr;
    m_shotStatsServer = FindSingleton<DWKServerManager>();
    m_shotStatsServerLoad = load;
    return m_shotStatsServer.Get();
}

// Runs when a ball reaches the hoop. It books the points promised at launch and then decides
// whether the shot earns one more.
void CardGameManager::OnBallInHoop(int goalValue, bool isPlayer, PinballEventType eventType, int scorerCardInstanceId)
{
    if (CardGameHoopEffects* hoops = m_hoopEffects.Get())
        hoops->OnCardGameGoalScored(goalValue > 2);
    MatchSequence::PlaySound(AudioConstants::SFX_GAME_CARD_GAME_BALL_RELEASE);

    int& crowd = isPlayer ? m_audioScoreCounterPlayer : m_audioScoreCounterOpponent;
    int& inRow = isPlayer ? m_playerNumGoalsInRow : m_opponentNumGoalsInRow;
    crowd += goalValue;
    // Turns points into steps for the rising score sound. A counter at 9 that gets 3 becomes 12,
    // passes 10, falls back to 2 and raises the step by one; exactly 10 does not pass.
    if (crowd > CROWD_COUNTER_STEP) {
        crowd -= CROWD_COUNTER_STEP;
        ++inRow;
    }
    if (MatchSequence::IsPresentation())
        if (AudioManager* audio = FindSingleton<AudioManager>())
            audio->PlayScoreTickUp(static_cast<float>(inRow), isPlayer);

    OnGoalScored(isPlayer, goalValue, true, false, scorerCardInstanceId);
    if (const CardGameEffectManager* effects = m_effectManager.Get())
        CardGameEffectManager::ShowEffect(effects->BackboardUI, "net_dunk_lightSource");

    // A foul shot always tries for the extra point, a two-pointer tries by a roll, and a
    // three-pointer does not try.
    bool tryExtraPoint = eventType == PinballEventType::PETFoul;
    if (eventType == PinballEventType::PET2Pointer)
        tryExtraPoint = engine::Random::Range(0.0f, 1.0f) <= m_foulRatio * m_extraFoulPointRatioMultiplier;
    if (!tryExtraPoint)
        return;
    // Judged by whoever holds the ball now: other baskets may have started since this one flew.
    const CardList& holders = m_playerHasBall ? m_playerCardInstances : m_opponentCardInstances;
    const std::size_t slot = static_cast<std::size_t>(m_ballHolderIndex);
    const CardInstance* holder = slot < holders.size() ? holders[slot].get() : nullptr;
    // The centre's chance also serves when there is no holder or the position is another one.
    float chance = m_pinballExtraFoulPointCenterChance;
    if (holder) {
        const auto position = holder->GetCardData().GetAthletePosition();
        if (position == PositionData::EAthletePosition::AthletePositionGuard)
            chance = m_pinballExtraFoulPointGuardChance;
        else if (position == PositionData::EAthletePosition::AthletePositionForward)
            chance = m_pinballExtraFoulPointForwardChance;
    }
    if (engine::Random::Range(0.0f, 1.0f) > chance)
        return;
    // The extra point was not known at launch, so it is passed as a goal that is not a pinball one
    // and raises the pending score too.
    OnGoalScored(isPlayer, 1, false, false, scorerCardInstanceId);
    // The point may level the scores or break a tie, so the end of the quarter is judged again,
    // unless a duel or clutch is active or waiting.
    if (!m_oneOnOneActive && !m_oneOnOneEventPending && !m_clutchEventActive && !m_clutchEventPending)
        OnEventFinished();
}

void CardGameManager::OnEventFinished()
{
    // The duel's flags are cleared before OnOneOnOneFinished is called, so that it finds the game
    // running again.
    if (m_oneOnOneActive) {
        m_oneOnOneActive = false;
        m_gamePaused = false;
        OnOneOnOneFinished();
    }
    // Level scores in the fourth quarter play on past zero. The pending scores are compared
    // because balls may still be flying: 60 shown with a three-pointer in the air is level with
    // 63.
    const bool overtime = m_currentQuarter >= 4 && m_pendingPlayerScore == m_pendingOpponentScore;
    if (ZUNUtilities::IsTimerRunning(m_matchTimeRemaining) || overtime) {
        // Takes back an end that was marked earlier in the frame, now that the game goes on.
        m_fourthQuarterEndDue = false;
        ResetNextEventTimer();
        SelectNextBallHoldingTeam();
    } else if (m_currentQuarter == 4) {
        // A ball landing later in this frame may still bring an extra point that levels the scores.
        m_fourthQuarterEndDue = true;
        SetNeedsLateUpdate(true);
    } else {
        StartQuarter();
    }
}

// Makes the decision on the fourth quarter that OnEventFinished put off. The scores are compared
// again, as an extra point may have levelled them, in which case play goes on.
void CardGameManager::LateUpdate()
{
    // Only the end of the fourth quarter waits for the frame's end; it puts the manager back.
    if (!m_fourthQuarterEndDue) {
        // Reached on the pass after the flag was cleared, so the manager takes itself off the late
        // updates when nothing is due.
        SetNeedsLateUpdate(false);
        return;
    }
    m_fourthQuarterEndDue = false;
    if (m_currentQuarter != 4)
        return;
    if (m_pendingPlayerScore == m_pendingOpponentScore) {
        ResetNextEventTimer();
        SelectNextBallHoldingTeam();
    } else {
        StartQuarter();
    }
}

int CardGameManager::CountLockedCards(bool playersTeam) const
{
    int locked = 0;
    for (const auto& card : playersTeam ? m_playerCardInstances : m_opponentCardInstances)
        if (card && card->IsLocked())
            ++locked;
    return locked;
}

// The chance that the team with the ball keeps it. With 0.5 to start from, a step of 0.1, two
// defenders and one attacker locked, it is 0.5 + 0.2 - 0.1 = 0.6. The result may leave the range 0
// to 1; compared with a roll, that simply means certain or impossible.
float CardGameManager::GetKeepBallChance(bool playerHasBall) const
{
    float keep = m_backToBackChance;
    // The side that is not dominating gets the normal chance, not the raised one.
    if (IsDominationActive() && playerHasBall != m_playerIsDominating)
        keep = m_baseBackToBackChance;
    // Help for the opponent alone: when it has the ball and trails by more than the limit, its
    // chance does not start below the catch-up value.
    if (!playerHasBall && m_pendingPlayerScore - m_pendingOpponentScore > m_backToBackWhenLosingScore)
        keep = std::max(keep, m_backToBackWhenLosingChance);
    const int defendersLocked = CountLockedCards(!playerHasBall);
    if (defendersLocked == DeckData::NUM_SLOTS)
        keep = 1.0f;
    else
        keep += m_lockBackToBackIncrease * static_cast<float>(defendersLocked);
    // Comes last, so a team with every slot locked loses the ball even if all the defenders are
    // locked too.
    const int attackersLocked = CountLockedCards(playerHasBall);
    if (attackersLocked == DeckData::NUM_SLOTS)
        keep = 0.0f;
    else
        keep -= m_lockBackToBackIncrease * static_cast<float>(attackersLocked);
    return keep;
}

void CardGameManager::SelectNextBallHoldingTeam()
{
    if (engine::Random::Range(0.0f, 1.0f) > GetKeepBallChance(m_playerHasBall))
        m_playerHasBall = !m_playerHasBall;
    // A forced win returns the ball to the player while the pending lead is 9 or less; from 10 on,
    // the normal roll stands.
    if (m_forcePlayerWin && m_pendingPlayerScore - m_pendingOpponentScore <= FORCE_WIN_LEAD)
        m_playerHasBall = true;
}

// The boosts are added up at each call, so a change during the match counts from the next
// domination on.
float CardGameManager::TeamChemistryWithBoosts(bool playersTeam) const
{
    float chemistry = playersTeam ? m_playerChemistry : m_opponentChemistry;
    for (const auto& card : playersTeam ? m_playerCardInstances : m_opponentCardInstances)
        if (card)
            chemistry += card->GetTeamChemistryBoost();
    return chemistry;
}

// Starts a streak for one team. The sequence is built first, but its closing step relies on the
// state set in the lower half, so without a sequence that step has to be the last thing done here.
void CardGameManager::BeginDomination(bool playersTeam, bool fromClutch, float dominationLength)
{
    CardGameView& view = View();
    const engine::Ref<CardGameManager> self(this);
    const std::shared_ptr<UIAnimSequence> sequence = MatchSequence::Create("domination_start");
    MatchSequence::Play(view.Animations(CardGameView::Clips::Backboard), ANIM_BACKBOARD_IN);
    if (sequence)
        sequence->AddCallbackEvent([self] {
            if (CardGameManager* manager = self.Get())
                manager->DoTimeScoreIn();
        });

    // After a buzzer shot the streak's sounds and effects are left out; the closing step still
    // runs.
    if (!m_hasHadBuzzerShot && sequence) {
        CardGameEffectManager* effects = m_effectManager.Get();
        if (playersTeam) {
            MatchSequence::AddAnimation(*sequence, view.Animations(CardGameView::Clips::Banner), ANIM_FEEDBACK_HOT_STREAK, 0.4f);
            MatchSequence::AddSound(*sequence, AudioConstants::SFX_GAME_SLIDE_IN);
        }
        MatchSequence::PlaySound(playersTeam ? AudioConstants::SFX_GAME_HOT_STREAK_START : AudioConstants::SFX_GAME_ONE_ON_ONE_START_ICE);
        if (effects) {
            const engine::Ref<UIAnimationComp> burst = playersTeam ? effects->FireBurstEffect : effects->IceBurstEffect;
            // A copy, so the shuffle below leaves the effect manager's own order alone.
            std::vector<engine::Ref<UIAnimationComp>> list = playersTeam ? effects->FireEffects : effects->IceEffects;
            sequence->AddCallbackEvent([burst] { CardGameEffectManager::ShowEffect(burst, "animSource"); });
            sequence->AddDelayEvent(0.2f);
            // Swaps each place with a random one from itself to the end, so the effects light up
            // in a new order each time, up to 0.2 seconds apart.
            for (std::size_t i = 0; i + 1 < list.size(); ++i)
                std::swap(list[i], list[static_cast<std::size_t>(engine::Random::Range(static_cast<int>(i), static_cast<int>(list.size())))]);
            for (const engine::Ref<UIAnimationComp>& effect : list) {
                sequence->AddCallbackEvent([effect] { CardGameEffectManager::ShowEffect(effect, "introSource"); });
                sequence->AddDelayEvent(engine::Random::Range(0.0f, 0.2f));
            }
        }
        sequence->AddDelayEvent(1.0f);
    }

    const auto afterwards = [self, fromClutch, playersTeam] {
        CardGameManager* manager = self.Get();
        if (!manager)
            return;
        // A clutch paused the game when it was queued, so the pause is lifted here. The other way
        // in closes its event through OnEventFinished, which does that for a duel.
        if (fromClutch) {
            manager->m_gamePaused = false;
            manager->UpdateSkillsTriggeredByClutchWin(playersTeam);
        } else
            manager->OnEventFinished();
        // Clearing the flag after a buzzer shot lets TriggerWaitingEvents go on to the end of the
        // match.
        if (manager->m_hasHadBuzzerShot)
            manager->m_buzzerShotPending = false;
    };
    if (sequence) {
        sequence->AddCallbackEvent(afterwards);
        sequence->StartSequence();
    }

    const float chemistry = TeamChemistryWithBoosts(playersTeam);
    view.ShowChemistry(chemistry);
    m_playerHasBall = playersTeam;
    m_playerIsDominating = playersTeam;
    m_backToBackChance = m_dominationBackToBackChanceStart;
    m_isInfernoDomination = fromClutch && playersTeam;
    m_eventIntervalMultiplier = m_baseEventIntervalMultiplier * m_dominationEventIntervalMultiplier;
    // Chemistry stretches the streak: 1.2 with a length of 10 gives 12. The lower limit keeps the
    // timer positive and the division in UpdateDomination valid.
    m_currentDominationLength = std::max(chemistry * dominationLength, MIN_DOMINATION_LENGTH);
    m_dominationTimer = m_currentDominationLength;
    if (!sequence)
        afterwards();
}

// Fades the streak in a straight line from its start values to the normal ones. With a base chance
// of 0.5 and a start of 2, half the time left gives 0.5 + 1.5 * 0.5 = 1.25, and a third left gives
// 1.
void CardGameManager::UpdateDomination()
{
    const float share = m_currentDominationLength > 0.0f ? std::clamp(m_dominationTimer / m_currentDominationLength, 0.0f, 1.0f) : 0.0f;
    m_backToBackChance = m_baseBackToBackChance + (m_dominationBackToBackChanceStart - m_baseBackToBackChance) * share;
    m_eventIntervalMultiplier =
        m_baseEventIntervalMultiplier +
        share * (m_baseEventIntervalMultiplier * m_dominationEventIntervalMultiplier - m_baseEventIntervalMultiplier);
}

void CardGameManager::EndDomination()
{
    if (CardGameEffectManager* effects = m_effectManager.Get()) {
        // The choice of list depends on who was dominating, so the effects are ended before the
        // flag is reset below.
        const std::vector<engine::Ref<UIAnimationComp>>& list = m_playerIsDominating ? effects->FireEffects : effects->IceEffects;
        if (!m_playerIsDominating)
            MatchSequence::PlaySound(AudioConstants::SFX_GAME_ONE_ON_ONE_FINISH_ICE);
        for (const engine::Ref<UIAnimationComp>& effect : list) {
            if (!effect)
                continue;
            // One sequence per effect, so each is hidden when its own outro is over.
            const std::shared_ptr<UIAnimSequence> outro = MatchSequence::Create("domination_end");
            if (!outro)
                break;
            MatchSequence::AddAnimation(*outro, effect, "outroSource", 0.0f);
            outro->AddCallbackEvent([effect] { CardGameEffectManager::HideEffect(effect); });
            outro->StartSequence();
        }
    }
    m_dominationTimer = -1.0f;
    m_playerIsDominating = false;
    m_isInfernoDomination = false;
    m_backToBackChance = m_baseBackToBackChance;
    m_eventIntervalMultiplier = m_baseEventIntervalMultiplier;
}

void CardGameManager::StartOneOnOneEvent()
{
    // A forced duel has the player attack; otherwise either side may, with equal chance.
    const bool playerAttacks = m_forceNextOneOnOneIsOneOnOne || engine::Random::Range(0.0f, 1.0f) < 0.5f;
    m_forceNextOneOnOneIsOneOnOne = false;
    CardGameOneOnOneEvent* duel = m_oneOnOneEvent.Get();
    if (!duel) {
        engine::Console::Error("No one-on-one duel component: the duel is skipped");
        // The duel was not marked active yet, so OnEventFinished would not lift the pause, and it
        // has to be lifted here.
        m_gamePaused = false;
        OnEventFinished();
        return;
    }
    m_oneOnOneActive = true;
    const std::vector<engine::Ref<UICard>> playerNodes = View().CardWidgets(true);
    const std::vector<engine::Ref<UICard>> opponentNodes = View().CardWidgets(false);
    // SetupEvent takes the attackers before the defenders, so the two calls swap the teams'
    // arguments.
    if (playerAttacks)
        duel->SetupEvent(true, playerNodes, m_playerCardInstances, opponentNodes, m_opponentCardInstances);
    else
        duel->SetupEvent(false, opponentNodes, m_opponentCardInstances, playerNodes, m_playerCardInstances);
}

// Closes a clutch, whether played or simulated. A played one and a won simulation go straight to
// ContinueAfterClutchEvent; a lost simulation may first offer a retry, which leaves the clutch
// open until the offer is answered or times out.
void CardGameManager::ClutchEventFinished(bool succeeded, bool fromRetryTimeout)
{
    ClutchEventFinishedImmediate.Raise();
    CardGameView& view = View();
    const engine::Ref<UIAnimationComp> banner = view.Animations(CardGameView::Clips::Banner);
    view.StopAllClips(CardGameView::Clips::Banner);
    if (succeeded) {
        if (IServerChallenges* challenges = FindSingleton<IServerChallenges>())
            challenges->LogEvent(static_cast<int>(ChallengeType::winXPowerPlays), 1, 1, false);
        view.ShowClutchWon(m_choseSimulate       ? "FAST_FORWARD_POWER_PLAY_WON_TITLE"
                           : m_buzzerShotPending ? "BUZZER_SHOT_SUCCESS_TITLE"
                                                 : "CLUTCH_SUCCESS_TITLE");
    } else {
        SetFeedbackText(m_choseSimulate ? "FAST_FORWARD_POWER_PLAY_LOST" : m_buzzerShotPending ? "BUZZER_SHOT_FAILED" : "CLUTCH_FAIL");
    }

    const engine::Ref<CardGameManager> self(this);
    // Makes a callback that carries its two values with it, as it may run long after this method
    // has returned.
    const auto continueWith = [self](bool won, bool fromSimulate) {
        return [self, won, fromSimulate] {
            if (CardGameManager* manager = self.Get())
                manager->ContinueAfterClutchEvent(won, fromSimulate);
        };
    };
    const std::shared_ptr<UIAnimSequence> sequence = MatchSequence::Create("clutch_finished");
    // The steps that close the clutch: a sound, a banner clip waited for, then the continuation.
    const auto closeWith = [&](std::string_view sound, const char* clip, const std::function<void()>& next) {
        if (!sequence) {
            next();
            return;
        }
        MatchSequence::AddSound(*sequence, sound);
        MatchSequence::AddAnimation(*sequence, banner, clip, 0.0f);
        MatchSequence::PlaySound(AudioConstants::SFX_GAME_SLIDE_IN);
        sequence->AddCallbackEvent(next);
        sequence->StartSequence();
    };
    const std::string_view outcomeSound = succeeded ? AudioConstants::SFX_GAME_POWER_PLAY_SUCCESS : AudioConstants::SFX_GAME_POWER_PLAY_FAIL;

    if (!m_choseSimulate) {
        closeWith(outcomeSound, succeeded ? ANIM_FEEDBACK_CLUTCH_SUCCESS : ANIM_FEEDBACK_CLUTCH_FAIL, continueWith(succeeded, false));
        // Brings back the player's chosen speed, which the offer had reset.
        SetSpeed(Speed());
        ToggleCrowdAmbience();
        return;
    }
    // Counted before the retry offer is made, because the win chance shown there depends on the
    // number of tries.
    ++m_numTimesSimulated;
    if (succeeded) {
        closeWith(outcomeSound, "feedback_skip_success", continueWith(true, true));
        SetSpeed(Speed());
        m_choseSimulate = false;
        m_doingRetry = false;
        return;
    }
    const int cost = RetryCostOfMatch();
    const UserState* user = FindSingleton<UserState>();
    const bool affordable = (user && user->GetPremiumCurrency() >= cost) || HasFreeClutchRetry();
    // A cost of -1 rules a retry out even when a free one is left. A timeout also ends here, so a
    // lapsed offer is not made again.
    if (cost == -1 || !affordable || fromRetryTimeout) {
        m_doingRetry = false;
        closeWith(outcomeSound, "feedback_skip_defeat", continueWith(false, true));
        SetSpeed(Speed());
        return;
    }

    view.ShowRetryOffer(GetAutoWinChance(GetOddsPowerPlayWin(), m_numTimesSimulated), HasFreeClutchRetry() ? 0 : cost);
    // Shows a full countdown while the banner plays. The time starts to run with
    // StartAutoRetryTimer, which comes after the buttons are enabled.
    ResetAutoRetryTimer();
    if (!sequence) {
        SetPowerPlayButtonsEnabled(true);
        StartAutoRetryTimer();
        return;
    }
    MatchSequence::AddSound(*sequence, AudioConstants::SFX_GAME_POWER_PLAY_FAIL);
    MatchSequence::AddAnimation(*sequence, banner, "banner_auto_fail_retry", 0.0f);
    MatchSequence::PlaySound(AudioConstants::SFX_GAME_SLIDE_IN);
    sequence->AddCallbackEvent([self] {
        if (CardGameManager* manager = self.Get()) {
            manager->SetPowerPlayButtonsEnabled(true);
            manager->StartAutoRetryTimer();
        }
    });
    sequence->StartSequence();
}

void CardGameManager::ResetAutoRetryTimer()
{
    m_autoRetryTimeRemaining = AUTO_RETRY_TIME;
    m_doingRetry = true;
    m_retryTimerState = RETRY_FULL;
    m_retryTimerSpeedFactor = 1.0f;
}

// Leaves m_doingRetry alone, so UpdateAutoRetryTimer goes on running and shows an empty countdown.
void CardGameManager::StopAutoRetryTimer()
{
    m_autoRetryTimeRemaining = -1.0f;
    m_retryTimerState = RETRY_EMPTY;
}

void CardGameManager::DebugSetPowerPlayOutcome(bool value)
{
    m_choseSimulate = true;
    MatchSequence::PlaySound(AudioConstants::SFX_GAME_SLIDE_OUT);
    ClutchEventFinished(value, false);
}

void CardGameManager::UpdateAutoRetryTimer()
{
    // The countdown shows 1.5 numbers per second, rounded up: two seconds left show 3, one second
    // shows 2 and half a second shows 1. The old number is worked out before the timer moves, to
    // tell whether it changes.
    const int shownBefore = static_cast<int>(std::ceil(RETRY_NUMBERS_PER_SECOND * m_autoRetryTimeRemaining));
    // Uses unscaled time, so a faster play speed does not shorten the offer.
    if (m_choseSimulate && m_retryTimerState == RETRY_TIMING &&
        ZUNUtilities::UpdateTimer(m_autoRetryTimeRemaining, engine::Time::UnscaledDeltaTime() * m_retryTimerSpeedFactor)) {
        ClutchEventFinished(false, true);
        // Must follow ClutchEventFinished, which adds one to this count itself.
        m_numTimesSimulated = 0;
    }
    // Kept apart from the label so that a match without presentation ends in the same state.
    if (m_retryTimerState == RETRY_TIMING && !ZUNUtilities::IsTimerRunning(m_autoRetryTimeRemaining))
        m_retryTimerState = RETRY_EMPTY;
    int shown = 0;
    float fill = 0.0f;
    if (m_retryTimerState == RETRY_TIMING) {
        shown = static_cast<int>(std::ceil(RETRY_NUMBERS_PER_SECOND * m_autoRetryTimeRemaining));
        fill = m_autoRetryTimeRemaining / AUTO_RETRY_TIME;
    } else if (m_retryTimerState == RETRY_FULL) {
        shown = RETRY_FULL_NUMBER;
        fill = 1.0f;
    }
    // The last argument is true only in a frame in which the number changes.
    View().ShowRetryCountdown(shown, fill, shown != shownBefore);
}

int CardGameManager::GetTeamPower(const CardList& cardInstances)
{
    return TeamManager::GetTeamTotalStat(cardInstances, CardStat::StatAttack) +
           TeamManager::GetTeamTotalStat(cardInstances, CardStat::StatDefense);
}

// A table set on the manager takes precedence over the data controller's. The result may be null,
// which gives odds of 0.
const TeamOddsDataResource* CardGameManager::TeamOddsTable() const
{
    if (m_teamOddsTable)
        return m_teamOddsTable;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    return data ? data->GetTeamOddsDataResource() : nullptr;
}

int CardGameManager::GetOddsPowerPlayWin() const
{
    const float player = static_cast<float>(GetTeamPower(m_playerCardInstances));
    const float opponent = static_cast<float>(GetTeamPower(m_opponentCardInstances));
    // The power gap is weighed by chemistry and counted in steps of 1000. With equal chemistry,
    // 5000 against 6200 is 1.2 steps.
    const float steps = (opponent - player) * (m_opponentChemistry - m_playerChemistry + 1.0f) / POWER_DIFFERENCE_STEP;
    // Rounded up, which favours the opponent on both sides: 1.2 steps become 2000, and -1.2 become
    // -1000. A value that is not finite counts as an even match.
    const double difference = std::isfinite(steps) ? std::ceil(static_cast<double>(steps)) * POWER_DIFFERENCE_STEP : 0.0;
    return GetOddsForPowerDifference(TeamOddsTable(), difference);
}

// Looks up the odds for a power difference. An exact row wins, and of several equal ones the last;
// values beyond either end take the end row's odds, and an empty table gives 0.
int CardGameManager::GetOddsForPowerDifference(const TeamOddsDataResource* table, double powerDifference)
{
    std::vector<const TeamOddsData*> rows;
    for (int index = 0; table && index < table->GetNumTeamOdds(); ++index)
        if (const TeamOddsData* row = table->GetTeamOddsData(index))
            rows.push_back(row);
    if (rows.empty())
        return 0;
    const TeamOddsData* exact = nullptr;
    for (const TeamOddsData* row : rows)
        if (row->PowerDifference == powerDifference)
            exact = row;
    if (exact)
        return exact->SimulationOdds;
    const auto byDifference = [](const TeamOddsData* a, const TeamOddsData* b) { return a->PowerDifference < b->PowerDifference; };
    const auto [lowest, highest] = std::minmax_element(rows.begin(), rows.end(), byDifference);
    if (powerDifference >= (*highest)->PowerDifference)
        return (*highest)->SimulationOdds;
    if (powerDifference <= (*lowest)->PowerDifference)
        return (*lowest)->SimulationOdds;
    int odds = 0;
    // Between two rows the lower one counts: with rows at 1000 and 2000, a difference of 1500
    // takes the odds of the row at 1000. This compares neighbours, so the rows must be in
    // ascending order.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        if (rows[i]->PowerDifference < powerDifference && powerDifference < rows[i + 1]->PowerDifference)
            odds = rows[i]->SimulationOdds;
    return odds;
}

// The tag includes its closing percent sign, so the sign is put back behind the number, inside the
// colour. A chance of 49 gets the first colour, 50 the second.
std::string CardGameManager::FormatWinChance(const std::string& text, int chance)
{
    const char* colour = chance < EVEN_CHANCE ? "#ff600c" : "#33c43c";
    return ReplaceAll(text, "%s%", "<color=" + std::string(colour) + ">" + std::to_string(chance) + "%</color>");
}

void CardGameManager::OnDestroy()
{
    OpportunityHandlerBase::GoalScored.Remove(this, &CardGameManager::OnGoalScored);
    // Back to zero, so a later Initialise starts counting afresh.
    m_waitsOnHoops = 0;
}
