/*
 * Runs the new-user lesson on the match results screen. AddToResultMenu wires the script to the
 * screen, and Awake picks one of two branches from the main path's progress. After the first
 * match, events from the fame popup, the rewards animation and the story popup drive it. They
 * share a step state that goes from FameLevelUp to Results, and closing a story advances it.
 * Passing Results moves the main path to the draft.
 */
#include "tutorial/NUFResultMenuScene.h"

#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/StoryManager.h"
#include "gamedata/tables/StoryDataResource.h"
#include "menus/results/FameLevelUpPopUpManager.h"
#include "menus/results/UIResultsManager.h"

namespace {

constexpr int ANALYTICS_FAME_STORY = 13;
constexpr int ANALYTICS_REWARDS_STORY = 14;
constexpr int ANALYTICS_FIRST_MATCH_RESULTS_DONE = 15;
constexpr int ANALYTICS_SP_FLOW_RESULTS = 32;
constexpr int DRAFT_STEP = static_cast<int>(NUFSinglePlayerPathContext::SinglePlayerProgress::Draft);
constexpr int FEED_STEP = static_cast<int>(NUFSinglePlayerPathContext::SinglePlayerProgress::Feed);

}  // namespace

// Awake needs the fields set here, above all the continue button, so they are filled while the
// root is still inactive. A null continueNode leaves the button empty, and the lesson then runs
// without holding it back.
NUFResultMenuScene* NUFResultMenuScene::AddToResultMenu(engine::SceneObject& root, UIResultsManager& screen,
                                                        engine::SceneObject* cardsWon, engine::SceneObject* continueNode)
{
    auto* script = engine::ui::CreateUIObject(OBJECT_NAME, root.GetTransform())->AddComponent<NUFResultMenuScene>();
    script->m_canvas = engine::Ref<engine::ui::Canvas>(root.GetComponent<engine::ui::Canvas>());
    // Provisional: OnRewardsAnimationFinished chooses the layout again once the screen can tell
    // whether cards were won.
    script->m_cashWonNode = screen.m_layoutCards.m_root;
    script->m_cardsWonNode = engine::Ref<engine::SceneObject>(cardsWon);
    if (continueNode)
        script->m_continueButton = engine::Ref<engine::ui::Button>(continueNode->GetComponent<engine::ui::Button>());
    script->m_xpCards = screen.m_winCardHolders;
    script->m_screen = engine::Ref<UIResultsManager>(&screen);
    return script;
}

// Records the branch taken in m_initialSinglePlayerProgress, because the live progress changes
// while the screen is up. On other steps that field stays EditTeam and nothing is subscribed.
void NUFResultMenuScene::Awake()
{
    NUFController<NUFMatchScene>::Awake();
    if (ShouldPerformFirstMatchStep()) {
        FameLevelUpPopUpManager::WaitForNUFPopupToClose = true;
        FameLevelUpPopUpManager::FamePopupAnimationEnd.Add(this, &NUFResultMenuScene::OnFamePopupAnimationEnd);
        UIResultsManager::RewardsAnimationFinished.Add(this, &NUFResultMenuScene::OnRewardsAnimationFinished);
        StoryManager::StoryPanelAnimsFinished.Add(this, &NUFResultMenuScene::OnStoryPanelAnimsFinished);
        StoryManager::StoryWindowClosed.Add(this, &NUFResultMenuScene::OnStoryWindowClosed);
        if (engine::ui::Button* button = m_continueButton.Get()) {
            button->OnClick().AddListener(this, &NUFResultMenuScene::OnContinueButtonClicked);
            button->SetInteractable(false);
            m_continueWaitsForMvp = true;
        }
        m_initialSinglePlayerProgress = SinglePlayerProgress::FirstMatch;
        Initialized(true);
    } else if (ShouldPerformSpFlowStep()) {
        // Moved on at once, so a player who quits here keeps the next step.
        LogAnalyticsStep(ANALYTICS_SP_FLOW_RESULTS);
        SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, FEED_STEP);
        m_initialSinglePlayerProgress = SinglePlayerProgress::SpFlow;
        Initialized(true);
    }
}

// Polls for the MVP panel and ends the wait once: the flag drops when m_mvpNextPending is set or
// the button no longer exists, and later frames return at once.
void NUFResultMenuScene::Update()
{
    if (!m_continueWaitsForMvp)
        return;
    const UIResultsManager* screen = m_screen.Get();
    engine::ui::Button* button = m_continueButton.Get();
    if (!button || (screen && screen->m_mvpNextPending)) {
        m_continueWaitsForMvp = false;
        if (button)
            button->SetInteractable(true);
    }
}

// Tests the recorded progress, not the live one: the main path may already stand at Draft by now,
// and the static events would then keep a listener that is going away.
void NUFResultMenuScene::RemoveListeners()
{
    if (m_initialSinglePlayerProgress != SinglePlayerProgress::FirstMatch)
        return;
    FameLevelUpPopUpManager::FamePopupAnimationEnd.Remove(this, &NUFResultMenuScene::OnFamePopupAnimationEnd);
    UIResultsManager::RewardsAnimationFinished.Remove(this, &NUFResultMenuScene::OnRewardsAnimationFinished);
    StoryManager::StoryPanelAnimsFinished.Remove(this, &NUFResultMenuScene::OnStoryPanelAnimsFinished);
    StoryManager::StoryWindowClosed.Remove(this, &NUFResultMenuScene::OnStoryWindowClosed);
}

void NUFResultMenuScene::OnFamePopupAnimationEnd()
{
    if (!FirstMatchIsFameLevelUpState())
        return;
    LogAnalyticsStep(ANALYTICS_FAME_STORY);
    if (engine::ui::Canvas* canvas = m_canvas.Get())
        canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceOverlay);
    LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, static_cast<int>(FirstMatchState::FameLevelUp));
}

// After a fame story the state is already Results; without one it is still FameLevelUp and is
// moved on here, from 8 to 9.
void NUFResultMenuScene::OnRewardsAnimationFinished()
{
    // Without a fame level-up the fame story never came.
    if (FirstMatchIsFameLevelUpState())
        NUFStepState(static_cast<int>(FirstMatchState::Results));
    if (!FirstMatchIsResultsState())
        return;
    LogAnalyticsStep(ANALYTICS_REWARDS_STORY);
    m_hasSeenCoinReward = false;
    const UIResultsManager* screen = m_screen.Get();
    const bool wonCards = !screen || screen->WonCards();
    // The cash stands in whichever rewards layout the screen shows.
    if (screen)
        m_cashWonNode = wonCards ? screen->m_layoutCards.m_root : screen->m_layoutNoCards.m_root;
    // Comes after the cash node is chosen, since it reads m_cashWonNode, and before either launch,
    // so the popup already has the points.
    KeepRewardsInSight();
    // Without cards won, a false return means that nothing was launched, and the full story is
    // told instead.
    if (wonCards || !LaunchCashPanelOnly())
        LaunchStoryScreen(NUFPathIndex::PathSinglePlayer, static_cast<int>(FirstMatchState::Results));
    DisableXPCards();
}

// Called as a panel's animations finish; m_hasSeenCoinReward tells the rewards story's panels
// apart. The first call lifts the cash, the next puts it back and lifts the cards. The cash-only
// story has a single panel, so it never reaches the second branch.
void NUFResultMenuScene::OnStoryPanelAnimsFinished()
{
    if (!FirstMatchIsResultsState())
        return;
    if (!m_hasSeenCoinReward) {
        ChangeDrawOrder(m_cashWonNode.Get(), HIGHLIGHT_SORTING_ORDER, false);
        m_hasSeenCoinReward = true;
    } else {
        ResetDrawOrder(m_cashWonNode.Get());
        ChangeDrawOrder(m_cardsWonNode.Get(), HIGHLIGHT_SORTING_ORDER, false);
    }
}

// Serves both stories. The fame story's close takes the state from 8 to 9, which is not past
// Results, so the main path stays. The rewards story's close takes it from 9 to 10, and the path
// moves to Draft, which also sets the state back to 0.
void NUFResultMenuScene::OnStoryWindowClosed()
{
    if (!ShouldPerformFirstMatchStep())
        return;
    // Tested before the increment below, which would make the fame story's close look like the
    // rewards story's.
    if (FirstMatchIsResultsState()) {
        ResetDrawOrder(m_cardsWonNode.Get());
        if (engine::ui::Button* button = m_continueButton.Get())
            button->SetInteractable(true);
    }
    NUFStepState(NUFStepState() + 1);
    if (NUFStepState() > static_cast<int>(FirstMatchState::Results)) {
        LogAnalyticsStep(ANALYTICS_FIRST_MATCH_RESULTS_DONE);
        SetNUFPathProgress(NUFPathIndex::PathSinglePlayer, DRAFT_STEP);
    }
}

// Dropping the wait keeps Update from turning the button on again. In this script only the rewards
// story's close does so after a press.
void NUFResultMenuScene::OnContinueButtonClicked()
{
    m_continueWaitsForMvp = false;
    if (engine::ui::Button* button = m_continueButton.Get()) {
        button->SetInteractable(false);
        button->OnClick().RemoveListener(this, &NUFResultMenuScene::OnContinueButtonClicked);
    }
}

// Each node gives its centre, halfway between two opposite corners: (100, 200) and (300, 260) give
// (200, 230). Missing or inactive nodes add nothing, so hidden card holders do not count.
void NUFResultMenuScene::KeepRewardsInSight() const
{
    // The story points at the cash and the cards won: its speaker stands clear of them.
    std::vector<engine::Vector2> points;
    const auto keep = [&points](const engine::SceneObject* node) {
        const auto* rect = node && node->ActiveInHierarchy() ? dynamic_cast<const engine::ui::RectTransform*>(node->GetTransform()) : nullptr;
        if (!rect)
            return;
        const auto corners = rect->GetWorldCorners();
        points.push_back({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    };
    keep(m_cashWonNode.Get());
    for (const auto& card : m_xpCards)
        keep(card.Get());
    StoryManager::KeepInSight(std::move(points));
}

// Launches by speaker and text instead of by story id, so no second panel follows. It returns
// false before launching anything, which leaves the caller free to launch the full story.
bool NUFResultMenuScene::LaunchCashPanelOnly()
{
    // Without cards won the story's panel about them would point at nothing: only its first
    // panel, about the cash, is told.
    const DWKDataController* data = FindSingleton<DWKDataController>();
    const StoryDataResource* table = StoryManager::GetStoryTableOverride();
    if (!table && data)
        table = data->GetStoryDataResource();
    const StoryData* story = table ? table->GetStoryData(StoryId(NUFPathIndex::PathSinglePlayer,
                                                                 static_cast<int>(FirstMatchState::Results)))
                                   : nullptr;
    if (!story || story->Panels.empty())
        return false;
    const StoryPanel& panel = story->Panels.front();
    using Character = StoryManager::Character;
    // One speaker is chosen, left before right before centre: a panel with both a left and a right
    // character tells only the left one's speech.
    const bool left = panel.LeftCharacter != Character::CharacterNone;
    const bool right = !left && panel.RightCharacter != Character::CharacterNone;
    const Character speaker = left ? panel.LeftCharacter : right ? panel.RightCharacter : panel.CenterCharacter;
    const std::string& speech = left ? panel.LeftSpeech : right ? panel.RightSpeech : panel.CenterSpeech;
    const StoryManager::CenterCharacterPos where = left    ? StoryManager::CenterCharacterPos::CenterLeft
                                                   : right ? StoryManager::CenterCharacterPos::CenterRight
                                                           : panel.CenterCharPos;
    StoryManager::LaunchStoryScreen(speaker, where, speech, panel.DarkenatorOn, panel.TakesInput);
    return true;
}

void NUFResultMenuScene::DisableXPCards()
{
    for (const auto& card : m_xpCards)
        if (engine::SceneObject* live = card.Get())
            if (auto* button = live->GetComponentInChildren<engine::ui::Button>(true))
                button->SetInteractable(false);
}
