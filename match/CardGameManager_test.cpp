#include "match/CardGameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/animation/UIAnimComponentAnimation.h"
#include "app/animation/UIAnimationComp.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/tables/TeamOddsDataResource.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "match/CardGameHoopEffects.h"
#include "match/GameFlowNode.h"
#include "match/UICardGameWindow.h"
#include "match/ZUNHUDUpdater.h"
#include "match/testing/MatchTestScene.h"
#include "platform/audio/DesktopAudio.h"
#include "platform/audio/NativeAudio.h"
#include "services/DWKServerManager.h"
#include "services/RewardService.h"
#include "services/ServiceRegistrations.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

class CardGameManagerTest : public MatchTestScene
{
protected:
    CardGameManager& CardGame() { return *m_parts.m_cardGame; }
    GameFlowNode& Flow() { return *m_parts.m_flow; }
};

TEST_F(CardGameManagerTest, SettingUpTakesTheMatchsEnergyAndCountsTheMatchPlayed)
{
    static const ServiceRegistration ROWS[] = {{"RewardService", &MakeService<RewardService>}};
    auto* server = engine::SceneObject::Create("Server")->AddComponent<DWKServerManager>();
    server->SetServiceRegistrations(ROWS);
    server->Initialise();
    auto* achievements = engine::SceneObject::Create("Achievements")->AddComponent<FakeMatchAchievements>();
    storage::testing::FakePlayerStateServices playerState;
    playerState.m_userState = SingletonsManager::p_instance()->GetSingleton<UserState>().Get();
    Record().MaxEnergy = 20;
    Record().Energy = 10;
    CardGameManager::EnergyCostToRemove = 3;
    LoadMatch();
    EXPECT_EQ(Record().Energy, 7);
    EXPECT_EQ(achievements->m_increments, (std::vector<std::string>{"matches_played"}));
}

TEST_F(CardGameManagerTest, TheClockHoldsStillUntilTheIntroAnimationEnds)
{
    constexpr float INTRO_LENGTH = 1.0f;
    int introsFinished = 0;
    const auto listener = CardGameManager::CardGameIntroFinished.Add([&] { ++introsFinished; });
    LoadMatch({false}, [](MatchSceneParts& parts) {
        engine::SceneObject* node = engine::ui::CreateUIObject("CardGameWindow");
        auto* window = node->AddComponent<UICardGameWindow>();
        auto* animations = node->AddComponent<UIAnimationComp>();
        auto clip = std::make_unique<UIAnimComponentAnimation>();
        clip->AnimationName = "card_game_window_in";
        clip->m_animContainer = EVDSContainer{false, 0.0f, INTRO_LENGTH};
        animations->AddAnimation(std::move(clip));
        window->CardGameWindowAnimations = animations;
        parts.m_cardGame->m_cardGameWindow = window;
    });

    Frames(static_cast<int>(0.8f / FRAME));
    EXPECT_TRUE(CardGame().IsGamePaused());
    EXPECT_EQ(introsFinished, 0);
    EXPECT_FLOAT_EQ(CardGame().GetMatchTimeRemaining(), CardGame().GetQuarterLength());

    Frames(static_cast<int>(0.4f / FRAME));
    CardGameManager::CardGameIntroFinished.Remove(listener);
    EXPECT_FALSE(CardGame().IsGamePaused());
    EXPECT_EQ(introsFinished, 1);
    EXPECT_LT(CardGame().GetMatchTimeRemaining(), CardGame().GetQuarterLength());
}

struct SpeedCase
{
    int m_speed;
    float m_realSeconds;
    const char* m_label;
};

class CardGameSpeedTest : public CardGameManagerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(CardGameSpeedTest, AQuarterRunsItsGameTimeAtThePlaySpeed)
{
    CardGameManager::Speed(GetParam().m_speed);
    LoadMatch({true});
    EXPECT_FLOAT_EQ(Flow().PlaySpeed(), static_cast<float>(GetParam().m_speed + 1));
    EXPECT_EQ(m_parts.m_cardGameWindow->SpeedText->GetText(), GetParam().m_label);
    // With no ball in flight the next quarter starts in the frame the clock runs out.
    const float taken = RunUntil(
        [&] { return CardGame().GetMatchTimeRemaining() == -1.0f || CardGame().Quarter() != 1; }, 10.0f);
    // The speed set at set-up reaches the engine one frame later.
    EXPECT_NEAR(taken, GetParam().m_realSeconds, 2.5f * FRAME);
    EXPECT_LE(CardGame().Quarter(), 2);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CardGameSpeedTest,
                         ::testing::Values(SpeedCase{0, 4.5f, "x1"}, SpeedCase{1, 2.25f, "x2"}, SpeedCase{2, 1.5f, "x3"}));

TEST_F(CardGameManagerTest, TheSpeedButtonCyclesAndKeepsTheSpeedForTheNextMatch)
{
    LoadMatch();
    std::vector<float> speeds;
    for (int i = 0; i < 3; ++i) {
        CardGame().GASpeedOnClick();
        speeds.push_back(Flow().PlaySpeed());
    }
    EXPECT_EQ(speeds, (std::vector<float>{2.0f, 3.0f, 1.0f}));
    CardGame().GASpeedOnClick();
    EXPECT_EQ(CardGameManager::Speed(), 1);
    CardGame().ResetSpeed();
    EXPECT_FLOAT_EQ(Flow().PlaySpeed(), 1.0f);
    EXPECT_EQ(CardGameManager::Speed(), 1);
}

TEST_F(CardGameManagerTest, TheMatchEndsOneAndAHalfSecondsAfterTheBuzzerWhenThePlayerLeads)
{
    LoadMatch();
    int ends = 0;
    CardGame().m_onMatchEnd.Add([&] { ++ends; });
    // A lead the opponent's baskets cannot close.
    CardGame().OnGoalScored(true, 300, false, true, 0);
    for (int quarter = 1; quarter <= 4; ++quarter)
        RunUntil([&] { return CardGame().Quarter() > quarter; }, 10.0f);
    ASSERT_EQ(CardGame().Quarter(), 5);
    EXPECT_FALSE(CardGame().GetBuzzerShotPending());
    EXPECT_FALSE(CardGame().CanPauseGame());

    // The last baskets land first; the buzzer sounds on the frame the last one is in.
    RunUntil([&] { return CardGame().GetHoopEffects()->GetNumBallsInFlight() == 0; }, 2.0f);
    const float taken = RunUntil([&] { return CardGame().IsMatchOver(); }, 5.0f);
    EXPECT_NEAR(taken, CardGameManager::MATCH_END_DELAY, 2.5f * FRAME);
    // The end-of-match sequence hands over after its short pause.
    EXPECT_EQ(ends, 0);
    const float handOver = RunUntil([&] { return ends > 0; }, 1.0f);
    EXPECT_NEAR(handOver, CardGameManager::END_GAME_SEQUENCE_DELAY, 2.5f * FRAME);
    EXPECT_EQ(ends, 1);
}

struct BuzzerCase
{
    int m_opponentLead;
    bool m_buzzerShot;
};

class CardGameBuzzerTest : public CardGameManagerTest, public ::testing::WithParamInterface<BuzzerCase> {};

TEST_P(CardGameBuzzerTest, TheOpponentLeadingByNoneToTwoGetsTheBuzzerShotOffered)
{
    CardGameManager::Speed(DWKConstants::CARD_GAME_HIGH_SPEED);
    LoadMatch();
    int offers = 0;
    const auto listener = CardGameManager::ClutchPending.Add([&] { ++offers; });
    for (int quarter = 1; quarter <= 4; ++quarter)
        RunUntil([&] { return CardGame().Quarter() > quarter; }, 10.0f);
    // The controller's pause holds the gate while the last balls land (with their extra points);
    // then the lead is set.
    Flow().PauseGame(true, GameFlowNode::PauseState::PauseDebug);
    RunUntil([&] { return CardGame().GetHoopEffects()->GetNumBallsInFlight() == 0; }, 2.0f);
    ASSERT_FALSE(CardGame().IsEndGameEventPending() && CardGame().IsMatchOver());
    const int lead = CardGame().GetOpponentScore() - CardGame().GetPlayerScore();
    if (lead != GetParam().m_opponentLead)
        CardGame().OnGoalScored(lead < GetParam().m_opponentLead ? false : true, std::abs(GetParam().m_opponentLead - lead), false,
                                true, 0);
    Flow().PauseGame(false, GameFlowNode::PauseState::PauseDebug);
    Frames(static_cast<int>(2.0f / FRAME));
    CardGameManager::ClutchPending.Remove(listener);

    EXPECT_EQ(CardGame().GetBuzzerShotPending(), GetParam().m_buzzerShot);
    EXPECT_EQ(offers, GetParam().m_buzzerShot ? 1 : 0);
    EXPECT_EQ(CardGame().IsMatchOver(), !GetParam().m_buzzerShot);
}

INSTANTIATE_TEST_SUITE_P(Leads, CardGameBuzzerTest,
                         ::testing::Values(BuzzerCase{0, true}, BuzzerCase{2, true}, BuzzerCase{3, false}));

class CardGameSoundTest : public CardGameManagerTest, public ::testing::WithParamInterface<bool>
{
protected:
    CardGameSoundTest() { NativeAudio::SetSystem(m_audio); }
    ~CardGameSoundTest() override { NativeAudio::SetSystem(nullptr); }

    std::shared_ptr<DesktopAudioSystem> m_audio = std::make_shared<DesktopAudioSystem>();
};

TEST_P(CardGameSoundTest, TheStartWhistleSoundsOnlyWithPresentation)
{
    engine::SceneObject::Create("AudioManager")->AddComponent<AudioManager>();
    LoadMatch({GetParam()});
    const auto& played = m_audio->Instances();
    const bool whistle = std::any_of(played.begin(), played.end(), [](const auto& instance) {
        return instance.m_path == AudioConstants::SFX_GAME_CARD_GAME_START_WHISTLE;
    });
    EXPECT_EQ(whistle, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Presentation, CardGameSoundTest, ::testing::Bool());

TEST_F(CardGameManagerTest, AQueuedDuelHaltsTheClockUntilTheGateStartsIt)
{
    LoadMatch();
    Frames(5);
    CardGame().QueueOneOnOneEvent();
    const float remaining = CardGame().GetMatchTimeRemaining();
    Frames(1);
    EXPECT_FALSE(CardGame().IsOneOnOneEventPending());
    EXPECT_TRUE(CardGame().IsGamePaused());
    EXPECT_FLOAT_EQ(CardGame().GetMatchTimeRemaining(), remaining);
    // The gate waits 0.3 game seconds before the duel, which runs with the clock held.
    Frames(static_cast<int>(0.25f / FRAME));
    EXPECT_TRUE(CardGame().IsGamePaused());
    Frames(static_cast<int>(0.1f / FRAME));
    EXPECT_FALSE(CardGame().IsGamePaused());
    EXPECT_TRUE(CardGame().IsOneOnOneActive());
    Frames(10);
    EXPECT_FLOAT_EQ(CardGame().GetMatchTimeRemaining(), remaining);
}

struct ButtonCase
{
    int m_nextMatchIndex;
    bool m_autoShown;
};

class CardGameButtonTest : public CardGameManagerTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(CardGameButtonTest, TheFirstTwoCampaignMatchesHideTheAutoButtonsAndCentreThePlayButton)
{
    Record().SinglePlayerNextMatchIndex = GetParam().m_nextMatchIndex;
    engine::ui::RectTransform* play = nullptr;
    LoadMatch({false}, [&play](MatchSceneParts& parts) {
        auto* window = engine::ui::CreateUIObject("CardGameWindow")->AddComponent<UICardGameWindow>();
        const auto button = [](const char* name) {
            return engine::Ref<engine::ui::Button>(engine::ui::CreateUIObject(name)->AddComponent<engine::ui::Button>());
        };
        window->AutoButton = button("AutoButton");
        window->AutoLock = button("AutoLock");
        window->PlayButton = button("PlayButton");
        play = dynamic_cast<engine::ui::RectTransform*>(window->PlayButton->GetSceneObject()->GetTransform());
        play->SetAnchoredPosition({40.0f, 7.0f});
        parts.m_cardGame->m_cardGameWindow = window;
    });
    const UICardGameWindow& window = *CardGame().m_cardGameWindow;
    const bool autoShown = window.AutoButton->GetSceneObject()->ActiveSelf() || window.AutoLock->GetSceneObject()->ActiveSelf();
    EXPECT_EQ(autoShown, GetParam().m_autoShown);
    if (GetParam().m_autoShown) {
        EXPECT_NE(window.AutoButton->GetSceneObject()->ActiveSelf(), window.AutoLock->GetSceneObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(play->AnchoredPosition().x, 40.0f);
    } else {
        EXPECT_FLOAT_EQ(play->AnchoredPosition().x, 1.5f);
        EXPECT_FLOAT_EQ(play->AnchoredPosition().y, 7.0f);
        EXPECT_FLOAT_EQ(play->AnchorMin().x, 0.5f);
        EXPECT_FLOAT_EQ(play->Pivot().y, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, CardGameButtonTest,
                         ::testing::Values(ButtonCase{0, false}, ButtonCase{1, false}, ButtonCase{2, true}));

TEST_F(CardGameManagerTest, TheLevelUpShortcutRaisesTheDeckCardsAndTheirOwnedCopiesUpToTheirMaximum)
{
    LoadMatch();
    DeckData& deck = *m_fixture->m_deckManager->GetDeck(DeckManager::DEFAULT_DECK);
    const std::shared_ptr<CardInstance> captain = deck.GetCardSlot(0);
    const std::shared_ptr<CardInstance> owned = m_fixture->m_collection->GetCardByID(captain->GetID());
    ASSERT_TRUE(owned);
    const int max = captain->GetCardData().GetMaxLevel();
    captain->SetLevel(max - 1);
    if (owned != captain)
        owned->SetLevel(max - 1);

    CardGame().LevelUpCardsFake();
    EXPECT_EQ(captain->GetLevel(), max);
    EXPECT_EQ(owned->GetLevel(), max);
    CardGame().LevelUpCardsFake();
    EXPECT_EQ(captain->GetLevel(), max);
    EXPECT_EQ(owned->GetLevel(), max);
}

TEST_F(CardGameManagerTest, ALockedCardCountsDownInGameTimeAndUnlocks)
{
    LoadMatch();
    const std::shared_ptr<CardInstance> card = CardGame().GetCardInstances(false)[2];
    card->SetLockedTimer(0.5f);
    CardGame().UpdateCardLockTimers(0.3f);
    EXPECT_TRUE(card->IsLocked());
    CardGame().UpdateCardLockTimers(0.3f);
    EXPECT_FALSE(card->IsLocked());

    // Frames with no card locked skip the line-ups: a lock taken after them still counts down.
    CardGame().UpdateCardLockTimers(0.3f);
    const std::shared_ptr<CardInstance> player = CardGame().GetCardInstances(true)[1];
    SkillData lock;
    lock.AffectedStat = SkillAffectedStat::Locked;
    lock.Amounts[0] = 1.0f;
    player->AddSkillEffect(lock, 0);
    CardGame().UpdateCardLockTimers(0.25f);
    EXPECT_FLOAT_EQ(player->GetLockedTimer(), 0.75f);
    CardGame().UpdateCardLockTimers(1.0f);
    EXPECT_FALSE(player->IsLocked());
    card->SetLockedTimer(0.5f);
    CardGame().UpdateCardLockTimers(0.25f);
    EXPECT_FLOAT_EQ(card->GetLockedTimer(), 0.25f);
}

TEST_F(CardGameManagerTest, TheCardGamePausesOnlyUntilTheLastQuartersClockRunsOut)
{
    CardGameManager::Speed(DWKConstants::CARD_GAME_HIGH_SPEED);
    LoadMatch();
    EXPECT_TRUE(CardGame().CanPauseGame());
    for (int quarter = 1; quarter <= 3; ++quarter)
        RunUntil([&] { return CardGame().Quarter() > quarter; }, 10.0f);
    ASSERT_EQ(CardGame().Quarter(), 4);
    RunUntil([&] { return CardGame().GetMatchTimeRemaining() == -1.0f; }, 10.0f);
    EXPECT_FALSE(CardGame().CanPauseGame());
    Flow().DeactivateGame();
    EXPECT_FALSE(CardGame().IsExternallyPaused());
}

TEST_F(CardGameManagerTest, TheRetryCountdownShowsThreeTwoOneOverTwoRealSecondsAtHighSpeedThenTheLossStands)
{
    CardGameManager::Speed(DWKConstants::CARD_GAME_HIGH_SPEED);
    engine::ui::Text* label = nullptr;
    engine::ui::Image* roundel = nullptr;
    engine::ui::Image* roundelRed = nullptr;
    LoadMatch({false}, [&](MatchSceneParts& parts) {
        auto* window = engine::ui::CreateUIObject("CardGameWindow")->AddComponent<UICardGameWindow>();
        label = engine::ui::CreateUIObject("AutoRetryTime")->AddComponent<engine::ui::Text>();
        roundel = engine::ui::CreateUIObject("AutoRetryTimeRoundel")->AddComponent<engine::ui::Image>();
        roundelRed = engine::ui::CreateUIObject("AutoRetryTimeRoundelRed")->AddComponent<engine::ui::Image>();
        window->AutoRetryTime = label;
        window->AutoRetryTimeRoundel = roundel;
        window->AutoRetryTimeRoundelRed = roundelRed;
        parts.m_cardGame->m_cardGameWindow = window;
    });
    Frames(2);
    ASSERT_FLOAT_EQ(Flow().PlaySpeed(), 3.0f);
    int finishes = 0;
    const auto listener = CardGameManager::ClutchEventHasFinished.Add([&] { ++finishes; });
    CardGame().DebugSetPowerPlayOutcome(false);
    CardGame().ResetAutoRetryTimer();
    finishes = 0;

    // Full until the countdown starts.
    Frames(3);
    EXPECT_EQ(label->GetText(), "3");
    EXPECT_FLOAT_EQ(roundel->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(CardGame().GetAutoRetryTimeRemaining(), CardGameManager::AUTO_RETRY_TIME);

    CardGame().StartAutoRetryTimer();
    std::vector<std::string> shown{label->GetText()};
    float halfwayFill = -1.0f;
    const float taken = RunUntil(
        [&] {
            if (shown.back() != label->GetText())
                shown.push_back(label->GetText());
            if (halfwayFill < 0.0f && CardGame().GetAutoRetryTimeRemaining() <= 1.0f)
                halfwayFill = roundelRed->FillAmount();
            return !CardGame().IsDoingRetry();
        },
        5.0f);
    CardGameManager::ClutchEventHasFinished.Remove(listener);

    EXPECT_NEAR(taken, CardGameManager::AUTO_RETRY_TIME, 1.5f * FRAME);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_NEAR(halfwayFill, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(roundel->FillAmount(), 0.0f);
    EXPECT_EQ(CardGame().GetRetryTimerState(), CardGameManager::RETRY_EMPTY);
    EXPECT_EQ(CardGame().GetNumTimesSimulated(), 0);
    EXPECT_EQ(finishes, 1);
    Frames(5);
    EXPECT_EQ(finishes, 1);
}

using CardGameOddsTest = CardGameManagerTest;

TEST_F(CardGameOddsTest, ThePowerDifferenceTakesItsOwnRowElseTheNearerEndElseTheRowBelow)
{
    const auto table = OddsTable({{-1000, 20}, {0, 50}, {1000, 70}, {3000, 95}});
    ASSERT_EQ(table->GetNumTeamOdds(), 4);
    const std::pair<double, int> cases[] = {{0.0, 50},     {1000.0, 70}, {3000.0, 95}, {2000.0, 70}, {-500.0, 20},
                                            {500.0, 50},   {9000.0, 95}, {-4000.0, 20}};
    for (const auto& [difference, odds] : cases)
        EXPECT_EQ(CardGameManager::GetOddsForPowerDifference(table.get(), difference), odds) << difference;

    EXPECT_EQ(CardGameManager::GetOddsForPowerDifference(nullptr, 0.0), 0);
    const auto empty = OddsTable({});
    EXPECT_EQ(CardGameManager::GetOddsForPowerDifference(empty.get(), 0.0), 0);
}

TEST_F(CardGameOddsTest, AStrongerOpponentLowersThePlayersOdds)
{
    LoadMatch();
    const auto table = OddsTable({{-1000, 20}, {0, 50}, {1000, 80}});
    CardGame().SetTeamOddsTable(table.get());
    // Locked cards count nothing, so one locked line-up makes the other the far stronger.
    for (const auto& card : CardGame().GetCardInstances(true))
        card->SetLockedTimer(10.0f);
    EXPECT_EQ(CardGameManager::GetTeamPower(CardGame().GetCardInstances(true)), 0);
    EXPECT_EQ(CardGame().GetOddsPowerPlayWin(), 80);
    for (const auto& card : CardGame().GetCardInstances(false))
        card->SetLockedTimer(10.0f);
    EXPECT_EQ(CardGame().GetOddsPowerPlayWin(), 50);
    for (const auto& card : CardGame().GetCardInstances(true))
        card->SetLockedTimer(-1.0f);
    EXPECT_EQ(CardGame().GetOddsPowerPlayWin(), 20);

    CardGame().SetTeamOddsTable(nullptr);
    EXPECT_EQ(CardGame().GetOddsPowerPlayWin(), 0);
}

TEST(CardGameWinChanceTest, TheChanceIsRedBelowFiftyAndGreenFromFifty)
{
    const std::pair<int, const char*> cases[] = {{0, "#ff600c"}, {49, "#ff600c"}, {50, "#33c43c"}, {95, "#33c43c"}};
    for (const auto& [chance, colour] : cases)
        EXPECT_EQ(CardGameManager::FormatWinChance("Win: %s%", chance),
                  "Win: <color=" + std::string(colour) + ">" + std::to_string(chance) + "%</color>")
            << chance;
    EXPECT_EQ(CardGameManager::FormatWinChance("no placeholder", 10), "no placeholder");
}

}  // namespace
