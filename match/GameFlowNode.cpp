/*
 * Runs a match as a switch between two modes, the card game and the court plays of a clutch event.
 * Awake prepares the managers and Update drives those the current mode needs. StartClutchEvent
 * enters the court mode, StartNextOpportunity stages a play and activates its handler, and
 * ClutchEventFinished goes back to the card game. A failed play can bring a timed retry offer,
 * which runs out or is taken through RetryOnClick. Pause requests only change a pending set of
 * bits, which Update commits at the end of the frame.
 */
#include "match/GameFlowNode.h"

#include <cmath>
#include <string>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/content/DWKDataController.h"
#include "app/navigation/UITransitionManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameManager.h"
#include "match/MatchManager.h"
#include "match/MatchScene.h"
#include "match/MatchSequence.h"
#include "match/UICardGameWindowPause.h"
#include "match/ZUNHUDUpdater.h"
#include "powerplay/court/CourtZones.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/plays/GameInputManager.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "gamedata/plays/OpportunityLayoutData.h"
#include "powerplay/plays/OpportunityPopulator.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/transactions/Wallet.h"
#include "storage/playerstate/UserState.h"

namespace {

// Compared with a strict "greater than": progress 5 still counts as early, 6 is the first value
// past it.
constexpr int NUF_PROGRESS_PAST_EARLY_MATCHES = 5;
// A factor on the distance from rim to backboard, not a length of its own; GetBankShotTargetVector
// shows its use.
constexpr float BANK_SHOT_BEHIND_BOARD = 1.25f;
constexpr float BANNER_SHOW_DELAY = 2.0f;
constexpr float RETRY_OFFER_PAUSE_DELAY = 0.4f;
// Queued after the pause delay in the same sequence, so the countdown starts about 0.4 + 1.6 = 2
// seconds after the offer is made.
constexpr float RETRY_OFFER_COUNTDOWN_DELAY = 1.6f;
constexpr const char* ANIM_RETRY_OUT = "banner_fail_retry_out";

// Pause states are used as bit masks, so what a PauseGame call sets or clears depends on the bits
// of the state passed.
int Bits(GameFlowNode::PauseState state) { return static_cast<int>(state); }

// Without a UserState the answer is false, which counts as an early match: the back key and a loss
// of focus then don't pause the game.
bool TutorialPastEarlyMatches()
{
    const UserState* user = FindSingleton<UserState>();
    return user && user->GetNUFPathProgress(0) > NUF_PROGRESS_PAST_EARLY_MATCHES;
}

void PauseUIAnimations(bool pause)
{
    if (UIAnimationManager* animations = FindUIAnimationManager())
        animations->PauseAllAnimations(pause);
    if (UIAnimSequenceManager* sequences = FindUIAnimSequenceManager())
        sequences->PauseAllSequences(pause);
}

// Update sets the time scale from the play speed each frame; unscaled UI time keeps interface
// animations at their own pace meanwhile.
void UseUnscaledUITime(bool unscaled)
{
    if (UIAnimationManager* animations = FindUIAnimationManager())
        animations->EnableTimeUnScale(unscaled);
}

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable)
{
    if (engine::ui::Button* live = button.Get())
        live->SetInteractable(interactable);
}

void SetFill(const engine::Ref<engine::ui::Image>& image, float fill)
{
    if (engine::ui::Image* live = image.Get())
        live->SetFillAmount(fill);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text)
{
    if (engine::ui::Text* live = label.Get())
        live->SetText(text);
}

// Turns the seconds left into the number on the clock, each number lasting two thirds of a second.
// 2.0 seconds gives 3, 1.3 gives ceil(1.95) = 2, and 0.5 gives ceil(0.75) = 1.
int ShownRetryNumber(float timer) { return static_cast<int>(std::ceil(1.5f * timer)); }

// The Ref is taken by value so that the suspended routine owns its copy, and it is resolved after
// the wait because the node may be gone by then.
engine::Routine ShowBannerLater(engine::Ref<GameFlowNode> flow)
{
    co_yield engine::WaitForSeconds{BANNER_SHOW_DELAY};
    if (GameFlowNode* live = flow.Get())
        live->ShowBanner(true);
}

}  // namespace

void GameFlowNode::Awake()
{
    SceneSingleton<GameFlowNode>::Awake();
    // The handle is kept because OnDestroy needs it to take the listener off again.
    m_failureListener = OpportunityHandlerBase::OpportunityFailure.Add(this, &GameFlowNode::OnOpportunityFailure);
    if (IMatchAthletes* athletes = FindSingleton<IMatchAthletes>())
        athletes->CleanUpModels();
    if (IMatchTutorial* tutorial = FindSingleton<IMatchTutorial>())
        tutorial->Initialise();
    if (TeamManager* teams = FindSingleton<TeamManager>())
        teams->ReloadTeams(false);

    m_world = FindSingleton<IMatchCourtWorld>();
    m_inputManager = FindSingleton<IMatchSwipeInput>();
    if (IMatchCourtWorld* world = m_world.Get())
        world->Initialise();
    if (MatchManager* match = m_matchManager.Get())
        match->Initialise();
    if (CardGameManager* cardGame = m_cardGameManager.Get())
        cardGame->Initialise();
    if (ZUNHUDUpdater* hud = m_hudUpdater.Get())
        hud->Initialise();
    if (IMatchSwipeInput* input = m_inputManager.Get()) {
        input->Initialise();
        // Swipes start switched off, as the match opens in the card game.
        input->SetEnabled(false);
    }

    m_activeOpportunityHandler.Reset();
    // The array index is the play's base type, and GetOpportunityHandler depends on that. Without
    // a plays service the slots get no handler here.
    if (IMatchPlays* plays = FindSingleton<IMatchPlays>())
        for (int baseType = 0; baseType < NUM_OPPORTUNITY_HANDLERS; ++baseType)
            m_opportunityHandlers[static_cast<std::size_t>(baseType)] = plays->CreateHandler(baseType, *GetSceneObject());

    PauseGame(false, PauseState::NoPause);
    if (ZUNHUDUpdater* hud = m_hudUpdater.Get())
        hud->SetCurrentWindow(ZUNHUDUpdater::CurrentMatchWindow::CardGameWindow);
    CountMatchInStatistics();
    // Set before the match starts, since ResetPlaySpeed goes back to this value when a clutch
    // event begins.
    m_normalPlaySpeed = PLAY_SPEED_NORMAL;
    StartGame();
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->FinishLoad("Load Game Time");
}

// Called from Awake, so a match counts as soon as it is loaded, even if the player leaves before
// the end.
void GameFlowNode::CountMatchInStatistics()
{
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (server) {
        const DWKDataController* data = FindSingleton<DWKDataController>();
        const DeckManager* decks = data ? data->GetDeckManager() : nullptr;
        // A missing data controller, deck manager or "default" deck skips only the per-card
        // counts; the match itself is still counted below.
        if (const DeckData* deck = decks ? decks->GetDeck("default") : nullptr)
            for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot)
                if (const std::shared_ptr<CardInstance> card = deck->GetCardSlot(slot))
                    server->DoCardStatIncrease(card.get(), 1, 0, 0, 0);
        server->DoStatIncrease(1, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    // Kept outside the server block, so the achievement advances without a server too.
    if (IMatchAchievements* achievements = FindSingleton<IMatchAchievements>())
        achievements->IncrementAchievementValue("matches_played");
}

void GameFlowNode::Start()
{
    IMatchAdvertising* advertising = FindSingleton<IMatchAdvertising>();
    if (!advertising)
        return;
    // Loading starts at once and showing is left to the delayed routine, which gives the banner
    // time to arrive.
    if (!advertising->HasExistingBanner())
        advertising->LoadBanner("DefaultBanner");
    StartCoroutine(ShowBannerLater(engine::Ref<GameFlowNode>(this)));
}

void GameFlowNode::ShowBanner(bool enable)
{
    IMatchAdvertising* advertising = FindSingleton<IMatchAdvertising>();
    if (!advertising)
        return;
    // While no banner is held, an enabled call loads one and remembers whether that worked; once
    // one is held, an enabled call shows it.
    if (enable && advertising->CanShowBanner()) {
        if (!m_hasBanner)
            m_hasBanner = advertising->LoadBanner("DefaultBanner");
        else
            advertising->ShowBanner();
    } else if (m_hasBanner) {
        // Also reached with enable set when the service says a banner can't be shown now, so a
        // held banner is then hidden.
        advertising->HideBanner();
    }
}

void GameFlowNode::StartGame()
{
    // The price in premium currency of the next retry. It goes from 1 to 2 and then to -1, which
    // means no more offers.
    m_retryCost = 1;
    // A negative timer stands for "no countdown running".
    m_retryTimer = -1.0f;
    m_hasFreeRetry = false;
    m_gameState = EGameState::GameStateCardGame;
    if (IMatchCourtWorld* world = m_world.Get())
        world->SetWorldObjectsVisible(false);
}

void GameFlowNode::Update()
{
    // Written every frame, so a time scale set elsewhere lasts only until the next Update; change
    // m_playSpeed instead.
    engine::Time::SetTimeScale(m_playSpeed);
    // Read once, so a frame that began in a court play ends as one. If the match manager finishes
    // the clutch event along the way, the handler reference has been reset by the time it is read
    // below, and the card game first updates in the next frame.
    const bool powerPlay = m_gameState == EGameState::GameStateMatch;
    // Polled during a pause as well, while the input manager's own update further down runs only
    // when nothing is paused.
    if (powerPlay)
        if (IMatchSwipeInput* input = m_inputManager.Get())
            input->PollInputEvents();

    if (m_currentPauseState == 0) {
        if (powerPlay) {
            if (IMatchSwipeInput* input = m_inputManager.Get())
                input->UpdateManager();
            if (IMatchCourtWorld* world = m_world.Get())
                world->UpdateManager();
            if (ZUNHUDUpdater* hud = m_hudUpdater.Get())
                hud->UpdateManager();
            if (MatchManager* match = m_matchManager.Get())
                match->UpdateManager();
            // The handler comes last, so it works with this frame's input, court and match state.
            if (IMatchPlayHandler* handler = m_activeOpportunityHandler.Get())
                handler->UpdateHandler();
        } else if (m_gameState == EGameState::GameStateCardGame) {
            if (IMatchCourtWorld* world = m_world.Get())
                world->UpdateCardGame();
            if (ZUNHUDUpdater* hud = m_hudUpdater.Get())
                hud->UpdateManager();
            if (CardGameManager* cardGame = m_cardGameManager.Get())
                cardGame->UpdateManager();
        }
    } else if (IsGameWindowShown() && OpenPopupName() != PAUSE_GAME_POPUP) {
        // The player reads the countdown at a steady pace, whatever the play speed.
        if (IsRetryCountdownActive())
            UpdateRetryCountdown(engine::Time::UnscaledDeltaTime());
    } else if (IsCardGameWindowShown()) {
        // The card game is held by its own external pause, not by this bit.
        PauseGame(false, PauseState::NoPause);
    }

    // The key first: it is almost never down, and the tutorial's progress is a look-up.
    if (engine::Input::GetKeyDown(engine::Input::BACK_KEY) && TutorialPastEarlyMatches() &&
        !IsCardGamePauseWindowActive())
        DeactivateGame();

    // Done at the very end, so the frame runs under one pause state and requests made during it
    // take effect together.
    ApplyPauseState();
}

void GameFlowNode::ApplyPauseState()
{
    // A pause and its release within one frame cancel out here, and listeners hear nothing.
    if (m_nextPauseState == m_currentPauseState)
        return;
    // Committed before the event is raised, so a listener that asks for the pause state sees the
    // new one.
    m_currentPauseState = m_nextPauseState;
    PauseStateChanged.Raise();
}

void GameFlowNode::UpdateRetryCountdown(float deltaTime)
{
    // Taken before the timer moves, to tell below whether the number on the clock has changed.
    const int shownBefore = ShownRetryNumber(m_retryTimer);
    ZUNHUDUpdater* hud = m_hudUpdater.Get();
    // Without a HUD this is an empty window whose references resolve to nothing, which the small
    // setters above accept.
    UIGameWindow window = hud ? hud->GameWindowUI() : UIGameWindow{};
    if (ZUNUtilities::UpdateTimer(m_retryTimer, deltaTime)) {
        // Blocks the button while the banner leaves; the callback at the end of the sequence
        // enables it again for the next offer.
        SetInteractable(window.RetryGoldButton, false);
        const std::shared_ptr<UIAnimSequence> sequence = MatchSequence::Create("retry_timeout");
        if (!sequence)
            return;
        MatchSequence::AddAnimation(*sequence, window.FeedbackNodeAnimations, ANIM_RETRY_OUT, 0.0f);
        const engine::Ref<GameFlowNode> self(this);
        // The button is captured by itself and the node through a Ref, because the sequence can
        // outlast both this call and the node.
        sequence->AddCallbackEvent([self, button = window.RetryGoldButton] {
            if (GameFlowNode* flow = self.Get())
                flow->PauseGame(false, PauseState::NoPause);
            SetInteractable(button, true);
        });
        sequence->StartSequence();
        return;
    }
    const int shown = ShownRetryNumber(m_retryTimer);
    SetText(window.RetryTimeText, std::to_string(shown));
    // Half the seconds left is the filled share: 2 seconds fill the ring, 1 second leaves it half
    // full.
    SetFill(window.ClockRadialImage, m_retryTimer * 0.5f);
    SetFill(window.ClockRadialImageColour, m_retryTimer * 0.5f);
    // The bump plays only when the number drops, from 3 to 2 and from 2 to 1, and the last number
    // has its own clip.
    if (shown != shownBefore)
        MatchSequence::Play(window.RetryTimeTextAnimations, shown == 1 ? "timer_bump_low" : "timer_bump");
}

void GameFlowNode::OnOpportunityFailure(const std::string& opportunityType, int /*opportunityParam*/)
{
    // -1 is the price StartNextOpportunity sets after the second granted retry.
    if (m_retryCost == -1)
        return;
    // Only the player's own cards are searched. One with a free retry left makes the offer free,
    // and it is then made even to a player who couldn't pay.
    if (const CardGameManager* cardGame = m_cardGameManager.Get())
        for (const auto& card : cardGame->GetCardInstances(true))
            if (card && card->GetNumFreeClutchRetries() > 0)
                m_hasFreeRetry = true;
    if (!Wallet::CanAfford(FindSingleton<UserState>(), "PREMIUM_CURRENCY", m_retryCost) && !m_hasFreeRetry)
        return;
    // Some kinds of play don't allow a retry. Without a plays service this check is skipped and
    // the offer goes ahead.
    if (const IMatchPlays* plays = FindSingleton<IMatchPlays>())
        if (!plays->IsOpportunityRetryAllowed(opportunityType))
            return;

    // The timer stays stopped until the second callback below starts it, so a tap while the banner
    // is still coming in is ignored by RetryOnClick.
    m_retryTimer = -1.0f;
    if (ZUNHUDUpdater* hud = m_hudUpdater.Get()) {
        const UIGameWindow& window = hud->GameWindowUI();
        SetFill(window.ClockRadialImage, 1.0f);
        SetFill(window.ClockRadialImageColour, 1.0f);
        SetText(window.RetryCostText, std::to_string(m_hasFreeRetry ? 0 : m_retryCost));
        // Matches what ShownRetryNumber gives for a full clock, so the text doesn't jump when the
        // countdown starts.
        SetText(window.RetryTimeText, "3");
    }
    const std::shared_ptr<UIAnimSequence> sequence = MatchSequence::Create("retry_offer");
    if (!sequence)
        return;
    const engine::Ref<GameFlowNode> self(this);
    // Play runs on for this moment after the failure before the pause is requested.
    sequence->AddDelayEvent(RETRY_OFFER_PAUSE_DELAY);
    sequence->AddCallbackEvent([self] {
        if (GameFlowNode* flow = self.Get())
            flow->PauseGame(true, PauseState::PauseGame);
    });
    sequence->AddDelayEvent(RETRY_OFFER_COUNTDOWN_DELAY);
    sequence->AddCallbackEvent([self] {
        if (GameFlowNode* flow = self.Get())
            flow->StartRetryCountdown();
    });
    sequence->StartSequence();
}

void GameFlowNode::RetryOnClick()
{
    // Only the running offer is paid for: once taken or run out, a later tap buys nothing.
    if (!IsRetryCountdownActive())
        return;
    ZUNHUDUpdater* hud = m_hudUpdater.Get();
    // A copy, not a reference, so an empty window can stand in when there is no HUD.
    const UIGameWindow window = hud ? hud->GameWindowUI() : UIGameWindow{};
    // Disabled at once, so a second tap can't arrive while the first is being carried out.
    SetInteractable(window.RetryGoldButton, false);

    bool granted = false;
    if (m_hasFreeRetry) {
        // One charge of the first card that holds one pays for the retry.
        if (const CardGameManager* cardGame = m_cardGameManager.Get())
            for (const auto& card : cardGame->GetCardInstances(true))
                if (card && card->GetNumFreeClutchRetries() > 0) {
                    // The loop stops after this card; without the break each card with a charge
                    // would lose one for a single retry.
                    card->UseFreeClutchRetry();
                    break;
                }
        // Cleared even if other charges remain, because the next failure searches the cards again.
        m_hasFreeRetry = false;
        granted = true;
    } else {
        const UserState* user = FindSingleton<UserState>();
        DWKServerManager* server = FindSingleton<DWKServerManager>();
        // The balance is checked again at the tap, as it may have changed since the offer was
        // made. A negative amount takes currency away, and the server's answer decides whether the
        // retry is granted.
        if (server && m_retryCost > 0 && Wallet::CanAfford(user, "PREMIUM_CURRENCY", m_retryCost))
            granted = server->ModifyPremiumCurrency(-m_retryCost, false, 0, 0);
    }
    // Tells StartNextOpportunity that the coming play is a retry, so that it raises the price.
    // This holds for a free retry as well as a paid one.
    if (granted)
        m_retryOpportunity = true;
    // Stops the countdown now, so Update can't let the offer time out while the banner is leaving.
    m_retryTimer = -1.0f;

    const std::shared_ptr<UIAnimSequence> sequence = MatchSequence::Create("retry_pressed");
    if (!sequence)
        return;
    MatchSequence::AddAnimation(*sequence, window.FeedbackNodeAnimations, ANIM_RETRY_OUT, 0.0f);
    const engine::Ref<GameFlowNode> self(this);
    // The outcome is captured because it is needed only once the banner has gone. The pause is
    // lifted first, and then a granted retry stages its play.
    sequence->AddCallbackEvent([self, granted, button = window.RetryGoldButton] {
        if (GameFlowNode* flow = self.Get()) {
            flow->PauseGame(false, PauseState::NoPause);
            // Without a granted retry the failed play finishes as it would have on time-out.
            if (granted)
                flow->StartNextOpportunity(true);
        }
        SetInteractable(button, true);
    });
    sequence->StartSequence();
}

bool GameFlowNode::IsRetryCountdownActive() const { return ZUNUtilities::IsTimerRunning(m_retryTimer); }

void GameFlowNode::StartNextOpportunity(bool activateOpportunityHandler)
{
    const std::string id = GetCurrentOpportunityType();
    const std::string layout = GetCurrentOpportunityLayoutFilename();
    const bool mirrored = GetCurrentOpportunityMirrored();
    if (IMatchCourtWorld* world = m_world.Get())
        world->HideAllEffects();
    // The court is set up only in the court mode; in the card game there is nothing to stage.
    if (m_gameState == EGameState::GameStateMatch) {
        LoadOpportunity(id, layout, mirrored, true);
        PostLayoutSetup(true);
    }
    // The handler starts after the athletes and ball have been placed and listeners told, so it
    // finds the play ready.
    if (activateOpportunityHandler)
        ActivateOpportunityHandler(id);
    if (m_retryOpportunity) {
        m_retryOpportunity = false;
        // The first retry raises the price from 1 to 2, the second sets -1, which ends the offers.
        // The flag is cleared above, so a normal next play leaves the price alone.
        m_retryCost = m_retryCost == 1 ? 2 : -1;
    }
}

// Several plays can share one handler, chosen by base type. The result is null without a plays
// service, for an unknown play, for a type outside the array or when the slot is empty.
IMatchPlayHandler* GameFlowNode::GetOpportunityHandler(const std::string& opportunityId) const
{
    const IMatchPlays* plays = FindSingleton<IMatchPlays>();
    const std::optional<int> baseType = plays ? plays->GetBaseType(opportunityId) : std::nullopt;
    if (!baseType || *baseType < 0 || *baseType >= NUM_OPPORTUNITY_HANDLERS)
        return nullptr;
    return m_opportunityHandlers[static_cast<std::size_t>(*baseType)].Get();
}

void GameFlowNode::ActivateOpportunityHandler(const std::string& opportunityType)
{
    // The old handler is stopped first, even when the same one is about to start again, as can
    // happen on a retry.
    if (IMatchPlayHandler* active = m_activeOpportunityHandler.Get())
        active->Deactivate();
    m_activeOpportunityHandler = GetOpportunityHandler(opportunityType);
    // For a play with no handler the active reference is now empty, and Update simply skips it.
    if (IMatchPlayHandler* handler = m_activeOpportunityHandler.Get())
        handler->Activate(opportunityType, m_blendInCurrentOpportunity);
}

void GameFlowNode::LoadOpportunity(const std::string& opportunityType, const std::string& fileName, bool layoutMirrored,
                                   bool correctOffset)
{
    const MatchManager* match = m_matchManager.Get();
    const OpportunityLayoutData* layouts = match ? match->GetOpportunityLayoutData() : nullptr;
    const OpportunityLayout* layout = layouts ? layouts->GetLayout(opportunityType, fileName) : nullptr;
    // No match manager, no layout table and no matching layout all end here, with the error logged
    // and the court left as it was.
    if (!layout) {
        engine::Console::Error("GameFlowNode: the play \"" + opportunityType + "\" has no layout \"" + fileName +
                                   "\"; nothing is staged",
                               this);
        return;
    }
    PopulateLayout(*layout, opportunityType, layoutMirrored, correctOffset);
}

void GameFlowNode::PopulateLayout(const OpportunityLayout& layout, const std::string& opportunityType, bool layoutMirrored,
                                  bool correctOffset)
{
    // Looked up at the first play and kept, and looked up again if the kept one has gone.
    if (!m_opportunityPopulator)
        m_opportunityPopulator = FindSingleton<OpportunityPopulator>();
    OpportunityPopulator* populator = m_opportunityPopulator.Get();
    if (!populator)
        return;
    // Set only when the populator has no zone function yet. It holds a Ref to this node, so if the
    // node is gone each position is answered as mid-court.
    if (!populator->m_courtZones)
        populator->m_courtZones = [self = engine::Ref<GameFlowNode>(this)](const engine::Vector3& position) {
            const GameFlowNode* flow = self.Get();
            return flow ? flow->GetCourtZone(position) : OpportunityDefines::ECourtZone::CourtZoneMidCourt;
        };
    const MatchManager* match = m_matchManager.Get();
    // A ball holder of -1 is passed when there is no match manager to name one.
    populator->PopulateLayout(opportunityType, layout, layoutMirrored, m_opportunityStartBallPosition,
                              match ? match->GetNextBallHolderId() : -1, correctOffset);
}

void GameFlowNode::PostLayoutSetup(bool generateEvents)
{
    if (!generateEvents)
        return;
    // Called after LoadOpportunity, so listeners are told about the play once its layout has been
    // handed to the populator.
    const MatchManager* match = m_matchManager.Get();
    OpportunitySetup.Raise(GetCurrentOpportunityType(), GetCurrentOpportunityLayoutFilename(),
                           GetCurrentOpportunityMirrored(), match ? match->GetCurrentOpportunityDifficulty() : 0);
}

std::string GameFlowNode::GetCurrentOpportunityType() const
{
    const MatchManager* match = m_matchManager.Get();
    return match ? match->GetCurrentOpportunityType() : std::string();
}

std::string GameFlowNode::GetCurrentOpportunityLayoutFilename() const
{
    const MatchManager* match = m_matchManager.Get();
    return match ? match->GetCurrentOpportunityLayoutFilename() : std::string();
}

bool GameFlowNode::GetCurrentOpportunityMirrored() const
{
    const MatchManager* match = m_matchManager.Get();
    return match && match->GetCurrentOpportunityMirrored();
}

bool GameFlowNode::IsCurrentOpportunityOffensive() const
{
    const DWKDataController* data = FindSingleton<DWKDataController>();
    // The conditional makes a temporary, which binding to a const reference keeps alive until the
    // function returns.
    const auto& table = data ? data->GetOpportunitiesDataResource() : nullptr;
    const std::string id = GetCurrentOpportunityType();
    if (!table || id.empty())
        return false;
    // A lookup that throws is answered as not offensive, the same as a missing table or an empty
    // play id.
    try {
        return table->IsOpportunityOffensive(id);
    } catch (const std::exception&) {
        return false;
    }
}

// The cast gives null both when there is no HUD and when the HUD doesn't offer this interface, so
// callers check one thing.
IOpportunityHUD* GameFlowNode::GetHUD() { return dynamic_cast<IOpportunityHUD*>(m_hudUpdater.Get()); }

IOpportunityInput* GameFlowNode::GetInputManager() { return dynamic_cast<IOpportunityInput*>(m_inputManager.Get()); }

IOpportunityMatchFlow* GameFlowNode::GetMatchManager() { return m_matchManager.Get(); }

// Hands out a member of this node instead of the card game itself; the pointer is good only as
// long as the node lives.
IOpportunityCardGame* GameFlowNode::GetCardGameManager() { return m_cardGameManager ? &m_cardGameLink : nullptr; }

std::vector<const CardInstance*> GameFlowNode::CardGameLink::GetCardInstances(bool player) const
{
    // The pointers own nothing and are valid only while the card game keeps its cards. Entries are
    // passed one for one, so an empty one arrives as null.
    std::vector<const CardInstance*> cards;
    if (const CardGameManager* cardGame = m_flow.CardGame())
        for (const auto& card : cardGame->GetCardInstances(player))
            cards.push_back(card.get());
    return cards;
}

void GameFlowNode::AddPauseStateChangedListener(std::function<void()> listener, const void* owner)
{
    // The owner is the key for removal: RemoveAllOf drops whatever was added under the same
    // pointer, so a listener must pass the same one both times.
    PauseStateChanged.Add(std::move(listener), owner);
}

void GameFlowNode::RemovePauseStateChangedListener(const void* owner) { PauseStateChanged.RemoveAllOf(owner); }

void GameFlowNode::AddOpportunitySetupListener(std::function<void(const std::string&, const std::string&, bool, int)> listener,
                                               const void* owner)
{
    OpportunitySetup.Add(std::move(listener), owner);
}

void GameFlowNode::RemoveOpportunitySetupListener(const void* owner) { OpportunitySetup.RemoveAllOf(owner); }

std::string GameFlowNode::GetPreviousOpportunityType() const
{
    const MatchManager* match = m_matchManager.Get();
    return match ? match->GetPreviousOpportunityType() : std::string();
}

void GameFlowNode::StartClutchEvent(bool buzzerShot)
{
    ResetPlaySpeed();
    UseUnscaledUITime(true);
    // Set before StartNextOpportunity is called, which stages a play only in this state.
    m_gameState = EGameState::GameStateMatch;
    if (IMatchCourtWorld* world = m_world.Get())
        world->SetWorldObjectsVisible(true);
    if (ZUNHUDUpdater* hud = m_hudUpdater.Get())
        hud->SetCurrentWindow(ZUNHUDUpdater::CurrentMatchWindow::GameWindow);
    // Has to come before the next call, because StartNextOpportunity asks the match manager which
    // play is current.
    if (MatchManager* match = m_matchManager.Get())
        match->StartClutchEvent(buzzerShot);
    StartNextOpportunity(true);
}

void GameFlowNode::ClutchEventFinished(bool succeeded)
{
    UseUnscaledUITime(false);
    m_gameState = EGameState::GameStateCardGame;
    // The handler is stopped before the court is hidden and the athletes are removed, so it isn't
    // left active without them.
    if (IMatchPlayHandler* active = m_activeOpportunityHandler.Get())
        active->Deactivate();
    m_activeOpportunityHandler.Reset();
    if (IMatchCourtWorld* world = m_world.Get())
        world->SetWorldObjectsVisible(false);
    if (IMatchAthletes* athletes = FindSingleton<IMatchAthletes>())
        athletes->RemoveAllAthletes();
    if (ZUNHUDUpdater* hud = m_hudUpdater.Get())
        hud->SetCurrentWindow(ZUNHUDUpdater::CurrentMatchWindow::CardGameWindow);
    // Told last, when the mode, the court and the HUD window are already back to the card game.
    if (CardGameManager* cardGame = m_cardGameManager.Get())
        cardGame->ClutchEventFinished(succeeded, false);
}

void GameFlowNode::PauseGame(bool pause, PauseState state)
{
    // Only the pending bits change here; Update applies them. They are flags and not a count, so
    // one release undoes any number of pauses with the same bit.
    if (pause)
        m_nextPauseState |= Bits(state);
    else
        m_nextPauseState &= ~Bits(state);
}

void GameFlowNode::ResetPlaySpeed()
{
    // A speed of 0 is left alone, so a game stopped that way isn't set going by the start of a
    // clutch event.
    if (m_playSpeed != 0.0f)
        m_playSpeed = m_normalPlaySpeed;
}

void GameFlowNode::DeactivateGame()
{
    CardGameManager* cardGame = m_cardGameManager.Get();
    // Asked before anything is changed, so a refusal leaves animations and pause state as they
    // were.
    if (cardGame && !cardGame->CanPauseGame())
        return;
    PauseUIAnimations(true);
    // In the card game window this flag is what holds the game, because Update releases the pause
    // bit there.
    if (cardGame && IsCardGameWindowShown())
        cardGame->m_externalGamePaused = true;
    if (cardGame && cardGame->m_clutchEventActive) {
        // During a clutch event the pause menu is a popup. While it is open Update leaves the
        // retry countdown alone, so an offer doesn't run out behind it.
        engine::Console::Info("error pause: opening pause menu");
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ShowPopup(PAUSE_GAME_POPUP);
    } else if (ZUNHUDUpdater* hud = m_hudUpdater.Get()) {
        hud->GACardGamePauseOnClick();
    }
    PauseGame(true, PauseState::PauseGame);
}

void GameFlowNode::GAResumeGame()
{
    // A running retry offer needs the game to stay paused. Releasing the bit here would let the
    // failed play go on behind the offer, so it is left for the offer's own ending to release.
    if (!IsRetryCountdownActive())
        PauseGame(false, PauseState::PauseGame);
    if (CardGameManager* cardGame = m_cardGameManager.Get(); cardGame && IsCardGameWindowShown())
        cardGame->m_externalGamePaused = false;
    PauseUIAnimations(false);
}

void GameFlowNode::OnApplicationFocus(bool focus)
{
    engine::Console::Info("error pause: current pause state " + std::to_string(m_currentPauseState));
    engine::Console::Info("error pause: next pause state " + std::to_string(m_nextPauseState));
    // Passes on both directions, but only a loss of focus has an effect; regaining it doesn't
    // resume the game.
    SetIsOutOfFocus(!focus);
}

void GameFlowNode::SetIsOutOfFocus(bool isOutFocus)
{
    // Nothing happens while the story popup is open, in the early matches, or when the game is
    // already paused by either route, so no second pause menu opens.
    if (OpenPopupName() == "StoryPopup" || !TutorialPastEarlyMatches() || !isOutFocus || IsGamePaused() ||
        IsCardGamePauseWindowActive())
        return;
    engine::Console::Info("error pause: deactivating game");
    DeactivateGame();
}

void GameFlowNode::OnDestroy()
{
    SceneSingleton<GameFlowNode>::OnDestroy();
    // The event belongs to the handler class and not to this node, so a listener left on it would
    // be called on a destroyed object.
    OpportunityHandlerBase::OpportunityFailure.Remove(m_failureListener);
    if (IMatchPlayHandler* active = m_activeOpportunityHandler.Get())
        active->Deactivate();
    m_activeOpportunityHandler.Reset();
    // The steps below prepare for the next scene, so they are skipped when the app itself is
    // closing.
    if (!engine::App::IsPlaying())
        return;
    if (DWKAnalytics* analytics = FindSingleton<DWKAnalytics>())
        analytics->StartLoad();
    if (IMatchAthletes* athletes = FindSingleton<IMatchAthletes>())
        athletes->CleanUpModels();
    if (IMatchCourtWorld* world = m_world.Get())
        world->DestroyBall();
    ShowBanner(false);
    // Animations and sequences belong to managers outside this node; clearing them keeps this
    // match's clips and callbacks from running on in the next scene.
    if (UIAnimationManager* animations = FindUIAnimationManager())
        animations->StopAllAnimations();
    if (UIAnimSequenceManager* sequences = FindUIAnimSequenceManager())
        sequences->Clear();
}

bool GameFlowNode::IsGameWindowShown() const
{
    const ZUNHUDUpdater* hud = m_hudUpdater.Get();
    // Without a HUD both window checks answer false, so neither window may be taken as shown just
    // because the other isn't.
    return hud && hud->IsGameWindowShown();
}

bool GameFlowNode::IsCardGameWindowShown() const
{
    const ZUNHUDUpdater* hud = m_hudUpdater.Get();
    return hud && hud->IsCardGameWindowShown();
}

bool GameFlowNode::IsCardGamePauseWindowActive() const
{
    const ZUNHUDUpdater* hud = m_hudUpdater.Get();
    const UICardGameWindowPause* pause = hud ? hud->CardGameWindowPauseUI() : nullptr;
    return pause && pause->IsActive();
}

std::string GameFlowNode::OpenPopupName()
{
    const UITransitionManager* transitions = FindSingleton<UITransitionManager>();
    return transitions ? transitions->CurrentPopUpName() : std::string();
}

engine::Vector3 GameFlowNode::GetSwishTargetVector() const
{
    const IMatchCourtWorld* world = m_world.Get();
    if (!world)
        return {};
    // Points from the ball to the rim, with its length being the distance between them. Without a
    // court the result is the zero vector, which has no direction.
    return world->GetOpponentsRimPosition() - world->GetBallPosition();
}

engine::Vector3 GameFlowNode::GetBankShotTargetVector() const
{
    const IMatchCourtWorld* world = m_world.Get();
    if (!world)
        return {};
    const engine::Vector3 rim = world->GetOpponentsRimPosition();
    const engine::Vector3 ball = world->GetBallPosition();
    const float board = world->GetOpponentsBackboardCentreZ();
    // Aims at the rim in x and y but behind the backboard in z. With the rim at z 12, the board at
    // 13 and the ball at 5, the target is 13 + 1.25 * (13 - 12) = 14.25, so the z part is 9.25.
    return {rim.x - ball.x, rim.y - ball.y, board + BANK_SHOT_BEHIND_BOARD * (board - rim.z) - ball.z};
}

engine::Vector3 GameFlowNode::GetThrowDirection() const
{
    const IMatchAthletes* athletes = FindSingleton<IMatchAthletes>();
    const std::optional<engine::Vector3> forward = athletes ? athletes->GetPlayerAthleteForward() : std::nullopt;
    // Without a player athlete the throw goes along positive z, the end of the court that
    // GetCourtZone treats as offensive.
    return forward ? *forward : engine::Vector3{0.0f, 0.0f, 1.0f};
}

engine::Matrix4x4 GameFlowNode::GetThrowDirectionRotationMatrix() const
{
    const engine::Vector3 direction = GetThrowDirection();
    return GameInputManager::RotMatrixY(GameInputManager::GetAngle(direction.x, -direction.z));
}

int GameFlowNode::GetGoalValue(const engine::Vector3& shotPos, bool isPlayer, const engine::Vector3& rim)
{
    return CourtZones::GetGoalValue(shotPos, isPlayer, rim);
}

int GameFlowNode::GetGoalValue(const engine::Vector3& shotPos, bool isPlayer) const
{
    const IMatchCourtWorld* world = m_world.Get();
    // The opponents' rim is passed for either side, and isPlayer tells CourtZones whose shot it
    // is. Without a court the rim is taken to be at the origin.
    return GetGoalValue(shotPos, isPlayer, world ? world->GetOpponentsRimPosition() : engine::Vector3{});
}

OpportunityDefines::ECourtZone GameFlowNode::GetCourtZone(const engine::Vector3& position) const
{
    // The paint is tested before the circle, because a spot there that is also worth 2 points
    // would otherwise be reported as the circle. The side edges belong to the paint, while a z of
    // exactly PAINT_DEPTH does not.
    if (std::fabs(position.x) <= CourtZones::PAINT_HALF_WIDTH && position.z > CourtZones::PAINT_DEPTH)
        return OpportunityDefines::ECourtZone::CourtZoneOffensivePaint;
    if (std::fabs(position.x) <= CourtZones::PAINT_HALF_WIDTH && position.z < -CourtZones::PAINT_DEPTH)
        return OpportunityDefines::ECourtZone::CourtZoneDefensivePaint;
    // The circle is wherever a shot is worth 2 points, asked first for the player's side and then
    // for the opponent's.
    if (GetGoalValue(position, true) == 2)
        return OpportunityDefines::ECourtZone::CourtZoneOffensiveCircle;
    if (GetGoalValue(position, false) == 2)
        return OpportunityDefines::ECourtZone::CourtZoneDefensiveCircle;
    // Whatever is left is mid-court, including spots near a basket from which a shot isn't worth
    // 2.
    return OpportunityDefines::ECourtZone::CourtZoneMidCourt;
}

bool GameFlowNode::IsInOffensivePaint(const engine::Vector3& pos, bool isPlayer) { return CourtZones::IsInOffensivePaint(pos, isPlayer); }
