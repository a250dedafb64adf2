/*
 * Runs the clutch moments of a card match and settles a finished one-on-one duel. A press on play,
 * simulate or retry passes a gate, sets m_choseSimulate and enters StartClutchEvent, which updates
 * the counters and lets ClutchEventPlayOnClick either roll an automatic result or hand the play to
 * the GameFlowNode. ContinueAfterClutchEvent books the result and lets the match go on.
 * m_clutchLaunching covers the launch up to its outcome or hand-over, while m_clutchEventActive
 * covers the whole moment with its retries, so a new clutch must find both clear.
 */
#include <algorithm>

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Random.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/tables/SkillTypes.h"
#include "match/CardGameEffectManager.h"
#include "match/CardGameManager.h"
#include "match/CardGameOneOnOneEvent.h"
#include "match/GameFlowNode.h"
#include "match/MatchSequence.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/UserState.h"

namespace {

// Percentage points added for each simulation counted in m_numTimesSimulated, so a higher count
// makes an automatic win likelier.
constexpr int AUTO_WIN_CHANCE_PER_TRY = 10;
// The two limits keep an automatic play from being certain either way, whatever the odds and the
// count.
constexpr int AUTO_WIN_CHANCE_MIN = 5;
constexpr int AUTO_WIN_CHANCE_MAX = 95;
constexpr int CLUTCH_POINTS = 2;
// Scales m_clutchChance when a new clutch moment starts: a chance of 0.5 drops to 0.01.
constexpr float CLUTCH_CHANCE_FACTOR = 0.02f;

const std::vector<int>& AllSlots()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<int> s_slots{0, 1, 2, 3, 4};
    return s_slots;
}

}  // namespace

// Without a running duel the full list of slots 0 to 4 is returned, so a caller needs no special
// case for a missing event.
const std::vector<int>& CardGameManager::GetOneOnOneOptions(bool playersTeam) const
{
    const CardGameOneOnOneEvent* duel = m_oneOnOneEvent.Get();
    return duel ? duel->GetOptions(playersTeam) : AllSlots();
}

void CardGameManager::ForceOneOnOneScoringToContinue()
{
    if (CardGameOneOnOneEvent* duel = m_oneOnOneEvent.Get())
        duel->ContinueAfterScoring();
}

void CardGameManager::UpdateSkillsForOneOnOne(CardInstance& card, bool playersTeam, SkillActivation activationCheck)
{
    // The observer is optional and runs before UpdateSkills, so it is told of the activation
    // before the card's skills react to it.
    if (m_skillUpdateObserver)
        m_skillUpdateObserver(card, playersTeam, activationCheck);
    UpdateSkills(card, playersTeam, activationCheck);
}

// Applies the activations in three rounds: AfterOneOnOne for the two duellists, then win or lose
// for the same two, then the team result for both line-ups. The duel must still be reachable
// through m_oneOnOneEvent, since the slots and the result are read from it.
void CardGameManager::OnOneOnOneFinished()
{
    const CardGameOneOnOneEvent* duel = m_oneOnOneEvent.Get();
    if (!duel)
        return;
    const bool playerAttacked = duel->PlayerHasBall();
    const bool playerWon = duel->PlayerWon();
    const auto cardAt = [this](bool playersTeam, int slot) -> CardInstance* {
        const CardList& cards = playersTeam ? m_playerCardInstances : m_opponentCardInstances;
        // A negative slot becomes a huge unsigned value here, so the one bounds check below
        // rejects it as well as a slot past the end. The result is also null for an empty entry,
        // and callers test for that.
        const std::size_t at = static_cast<std::size_t>(slot);
        return at < cards.size() ? cards[at].get() : nullptr;
    };
    CardInstance* attacker = cardAt(playerAttacked, duel->GetAttackerIndex());
    CardInstance* defender = cardAt(!playerAttacked, duel->GetDefenderIndex());
    if (attacker)
        UpdateSkillsForOneOnOne(*attacker, playerAttacked, SkillActivation::AfterOneOnOne);
    if (defender)
        UpdateSkillsForOneOnOne(*defender, !playerAttacked, SkillActivation::AfterOneOnOne);
    const bool attackerWon = duel->AttackerWon();
    // The side follows from two flags: if the player attacked and lost, attackerWon is false and
    // playerAttacked true, so the winner is the defender on the opponent's side and the loser is
    // the attacker on the player's.
    if (CardInstance* winner = attackerWon ? attacker : defender)
        UpdateSkillsForOneOnOne(*winner, attackerWon == playerAttacked, SkillActivation::WinOneOnOne);
    if (CardInstance* loser = attackerWon ? defender : attacker)
        UpdateSkillsForOneOnOne(*loser, attackerWon != playerAttacked, SkillActivation::LoseOneOnOne);
    // Lost duels are added to lost clutches in GetMatchComplete, so this count can lower the elite
    // result of a win.
    if (!playerWon)
        ++m_rivalClashesLost;
    const SkillActivation players = playerWon ? SkillActivation::WinOneOnOneTeam : SkillActivation::LoseOneOnOneTeam;
    const SkillActivation opponents = playerWon ? SkillActivation::LoseOneOnOneTeam : SkillActivation::WinOneOnOneTeam;
    // The duellists are part of this loop too, so they receive the team activation on top of their
    // own.
    for (int slot = 0; slot < static_cast<int>(AllSlots().size()); ++slot) {
        if (CardInstance* card = cardAt(true, slot))
            UpdateSkillsForOneOnOne(*card, true, players);
        if (CardInstance* card = cardAt(false, slot))
            UpdateSkillsForOneOnOne(*card, false, opponents);
    }
}

// Gives -1 without a flow node, which DoRetryCosts treats like a spent offer: a cost of zero or
// less cannot be paid with currency.
int CardGameManager::RetryCostOfMatch() const
{
    const GameFlowNode* flow = FlowNode();
    return flow ? flow->RetryCost() : -1;
}

void CardGameManager::SetRetryCostOfMatch(int cost)
{
    if (GameFlowNode* flow = FlowNode())
        flow->RetryCost(cost);
}

bool CardGameManager::HasFreeClutchRetry() const
{
    return std::any_of(m_playerCardInstances.begin(), m_playerCardInstances.end(),
                       [](const auto& card) { return card && card->GetNumFreeClutchRetries() > 0; });
}

void CardGameManager::ToggleCrowdAmbience() const
{
    if (!MatchSequence::IsPresentation())
        return;
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->ToggleCrowdAmbienceParameter();
}

// Worked values: odds of 40 after two simulations give 60, odds of 90 after one give 100 and are
// cut to 95, and odds of 0 with none are raised to 5.
int CardGameManager::GetAutoWinChance(int odds, int numTimesSimulated)
{
    return std::clamp(odds + AUTO_WIN_CHANCE_PER_TRY * numTimesSimulated, AUTO_WIN_CHANCE_MIN, AUTO_WIN_CHANCE_MAX);
}

void CardGameManager::InstallClutchButtons()
{
    // The callbacks hold a Ref instead of the raw pointer and ask it again at each press, so a
    // press that arrives after the manager has gone does nothing.
    const engine::Ref<CardGameManager> self(this);
    View().BindClutchButtons(
        [self] {
            if (CardGameManager* manager = self.Get())
                manager->GAClutchPlayOnClick();
        },
        [self] {
            if (CardGameManager* manager = self.Get())
                manager->GASimOnClick(true);
        },
        [self] {
            if (CardGameManager* manager = self.Get())
                manager->GASimOnClick(false);
        },
        [self] {
            if (CardGameManager* manager = self.Get())
                manager->GACardGameRetryOnClick();
        });
}

void CardGameManager::GAClutchPlayOnClick()
{
    // One clutch at a time: while one runs (its retry offer included) only the retry goes on.
    if (m_clutchLaunching || m_clutchEventActive)
        return;
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogPowerPlay(0);
    if (CardGameEffectManager* effects = m_effectManager.Get())
        effects->HideAllEffects();
    m_choseSimulate = false;
    if (MatchSequence::IsPresentation())
        if (AudioManager* audio = FindSingleton<AudioManager>())
            audio->UIButtonClick();
    StartClutchEvent();
}

void CardGameManager::GASimOnClick(bool unlocked)
{
    // The locked variant of the button arrives here with false and stops before anything is logged
    // or changed.
    if (!unlocked || m_clutchLaunching || m_clutchEventActive)
        return;
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->LogPowerPlay(1);
    // A fresh simulation starts without the bonus for earlier tries. A paid retry does not reset
    // the count, so its chance can build on it.
    m_numTimesSimulated = 0;
    m_choseSimulate = true;
    StartClutchEvent();
}

void CardGameManager::GACardGameRetryOnClick()
{
    // Only while the offer of a lost automatic play is open, and only once.
    if (!m_doingRetry || m_retryTimerState == RETRY_EMPTY || m_clutchLaunching)
        return;
    StopAutoRetryTimer();
    // A retry that cannot be paid closes the clutch as lost, and the count is cleared so that its
    // bonus does not reach the next moment.
    if (!DoRetryCosts()) {
        ClutchEventFinished(false, true);
        m_numTimesSimulated = 0;
        return;
    }
    // A retry is played automatically. m_doingRetry is still set, which tells StartClutchEvent
    // that this is the same moment again.
    m_choseSimulate = true;
    StartClutchEvent();
}

// Tries a free retry first, taking one from the first card that has any, and falls back to premium
// currency only when no card could cover it. Returns false with the cost unchanged if neither
// works.
bool CardGameManager::DoRetryCosts()
{
    const int cost = RetryCostOfMatch();
    bool paid = false;
    for (const auto& card : m_playerCardInstances)
        if (card && card->GetNumFreeClutchRetries() > 0) {
            card->UseFreeClutchRetry();
            paid = true;
            break;
        }
    if (!paid && cost > 0) {
        const UserState* user = FindSingleton<UserState>();
        DWKServerManager* server = FindSingleton<DWKServerManager>();
        // The order of the conditions matters: the balance is checked before the server is asked
        // to deduct, and a refused deduction leaves the retry unpaid.
        paid = user && server && user->GetPremiumCurrency() >= cost && server->ModifyPremiumCurrency(-cost, false, 0, 0);
    }
    if (!paid)
        return false;
    // The price moves on after a free retry too. A cost of 1 becomes 2, and 2 becomes -1, after
    // which only a free retry can still succeed.
    SetRetryCostOfMatch(cost == 1 ? 2 : -1);
    return true;
}

void CardGameManager::SetPowerPlayButtonsEnabled(bool enabled)
{
    View().SetOfferButtonsInteractable(enabled);
}

void CardGameManager::StartClutchEvent()
{
    if (AthleteFactory* factory = FindSingleton<AthleteFactory>()) {
        factory->SetTeamStrip(true);
        factory->SetTeamStrip(false);
    }
    if (m_buzzerShotPending)
        m_hasHadBuzzerShot = true;
    m_playerHasBall = false;
    // A retry repeats the same moment, so it neither counts as another one played nor scales the
    // chance again: one moment with two retries adds 1 to m_numClutchMomentsPlayed.
    if (m_doingRetry) {
        if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
            analytics->LogPowerPlayRetried(m_choseSimulate ? 1 : 0);
    } else {
        ++m_numClutchMomentsPlayed;
        m_clutchChance *= CLUTCH_CHANCE_FACTOR;
    }
    m_clutchEventActive = true;
    ClutchEventPlayOnClick();
}

void CardGameManager::ClutchEventPlayOnClick()
{
    const engine::Ref<UIAnimationComp> banner = View().Animations(CardGameView::Clips::Banner);
    const engine::Ref<CardGameManager> self(this);
    const bool automatic = m_choseSimulate;
    // The result is fixed before the banner moves out and the callbacks carry it by value. With a
    // chance of 60, rolls of 0 to 59 win. A clutch the player chose to play skips the roll.
    const bool won = automatic && engine::Random::Range(0, 100) < GetAutoWinChance(GetOddsPowerPlayWin(), m_numTimesSimulated);
    const bool buzzerShot = m_buzzerShotPending;
    // The choice is made: a second tap during the banner clip must not start the clutch again.
    m_clutchLaunching = true;
    SetPowerPlayButtonsEnabled(false);
    if (!automatic)
        View().SetPlayButtonInteractable(false);
    const auto prepare = [self] {
        CardGameManager* manager = self.Get();
        if (manager)
            manager->StopAutoRetryTimer();
        // This needs no manager, so the sound is requested even if the manager has gone by the
        // time the callback runs.
        MatchSequence::PlaySound(AudioConstants::SFX_GAME_SLIDE_OUT);
        if (manager)
            manager->View().StopAllClips(CardGameView::Clips::Banner);
    };
    // Presses count again once the launch has its outcome or has handed the play over.
    const auto outcome = [self, won] {
        if (CardGameManager* manager = self.Get()) {
            // Cleared before the result is reported, because GACardGameRetryOnClick refuses
            // presses while the flag is set.
            manager->m_clutchLaunching = false;
            manager->ClutchEventFinished(won, false);
        }
    };
    const auto handOver = [self, buzzerShot] {
        if (CardGameManager* manager = self.Get()) {
            manager->m_clutchLaunching = false;
            if (GameFlowNode* flow = manager->FlowNode())
                flow->StartClutchEvent(buzzerShot);
            manager->View().SetPlayButtonInteractable(false);
        }
    };

    const std::shared_ptr<UIAnimSequence> sequence = MatchSequence::Create("clutch_launch");
    // Without a sequence the same steps run at once and in the same order, so the clutch does not
    // depend on the animation.
    if (!sequence) {
        prepare();
        automatic ? outcome() : handOver();
        return;
    }
    MatchSequence::AddAnimation(*sequence, banner, m_doingRetry ? "banner_auto_fail_retry_out" : ANIM_FEEDBACK_CLUTCH_OUT, 0.0f);
    sequence->AddCallbackEvent(prepare);
    if (automatic) {
        sequence->AddCallbackEvent(outcome);
        sequence->StartSequence();
        return;
    }
    sequence->AddCallbackEvent(handOver);
    sequence->AddCallbackEvent([self] {
        if (CardGameManager* manager = self.Get())
            manager->View().SetPlayButtonInteractable(true);
    });
    sequence->StartSequence();
    // Reached only by a played clutch with a sequence, since the automatic launch and the one
    // without a sequence return earlier.
    ToggleCrowdAmbience();
}

// Books a clutch in one of two ways: a simulated one scores its points here for a random card of
// the winning side, while a played one only adds to the tallies and server statistics.
void CardGameManager::ContinueAfterClutchEvent(bool succeeded, bool fromSimulate)
{
    if (fromSimulate) {
        const CardList& winners = succeeded ? m_playerCardInstances : m_opponentCardInstances;
        // The upper bound is at least 1 so that an empty card list still gives a valid range. Slot
        // 0 then fails the size check below and the points go to scorer -1, meaning no card.
        const int slot = engine::Random::Range(0, std::max(static_cast<int>(winners.size()), 1));
        const std::size_t at = static_cast<std::size_t>(slot);
        const int scorer = at < winners.size() && winners[at] ? winners[at]->GetInstanceID() : -1;
        OnGoalScored(succeeded, CLUTCH_POINTS, false, false, scorer);
    } else {
        // OnMatchEnd reads both tallies: the successes decide the clutch rewards, the losses weigh
        // on the elite result.
        ++(succeeded ? m_clutchEventsSucceeded : m_clutchEventsLost);
        if (DWKServerManager* server = FindSingleton<DWKServerManager>())
            server->DoStatIncrease(0, 0, succeeded ? 1 : 0, succeeded ? 0 : 1, 0, 0, 0, 0, 0);
    }
    BeginDomination(succeeded, true, m_clutchDominationLength);
    if (const CardGameEffectManager* effects = m_effectManager.Get())
        CardGameEffectManager::ShowEffect(effects->BackboardUI, "net_dunk_lightSource");
    // Cleared before OnEventFinished and the raise below, so code reached from either no longer
    // sees a clutch in progress.
    m_clutchEventActive = false;
    OnEventFinished();
    MatchSequence::Play(View().Animations(CardGameView::Clips::Window), "card_game_window_fast_forward_in");
    // Written after OnEventFinished so that zero replaces whatever value the timer held by then.
    m_nextEventTimer = 0.0f;
    ClutchEventHasFinished.Raise();
}
