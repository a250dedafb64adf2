#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game/SharedVariables.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/testing/ConsoleCapture.h"
#include "match/CardGameManager.h"
#include "match/autoplay/AutoPlayScenes.h"
#include "root/testing/OfflineGameRig.h"

namespace {

const std::filesystem::path CONTENT = std::filesystem::path(DWK_SOURCE_DIR) / "content";

// Far more frames than a match takes at the harness's play speed.
constexpr int FRAMES_PER_MATCH = 20000;

TEST(GameStartUpTest, TwoOfflineStartUpsReachTheMainMenuOnTheSameFrame)
{
    int frames[2] = {};
    for (int& reached : frames) {
        OfflineGameRig game(CONTENT);
        reached = game.StepToMainMenu();
        ASSERT_GT(reached, 0) << "the main menu was not reached";
    }
    EXPECT_EQ(frames[0], frames[1]);
    // No backend settings: nothing to wait ten seconds for.
    EXPECT_LT(frames[0], 120);
}

// A fresh save is in the new-user flow, whose match script tells the story of the first buzzer
// shot; the harness's scene is the card game alone and plays on past one.
TEST(GameStartUpTest, FreshSaveAutoPlayRunPlaysOnPastABuzzerShot)
{
    engine::testing::ConsoleCapture console;
    OfflineGameRig game(CONTENT);
    ASSERT_GT(game.StepToMainMenu(), 0);

    int buzzerShots = 0;
    const auto clutch = CardGameManager::ClutchPending.Add([&buzzerShots] {
        const CardGameManager* cardGame = engine::Object::FindObjectOfType<CardGameManager>();
        if (cardGame && cardGame->GetBuzzerShotPending() && !cardGame->GetHasHadBuzzerShot())
            ++buzzerShots;
    });
    AutoPlayScenes::Register({59, false});
    AutoPlayScenes::RoundsToPlay()->SetValue(1 << 20);
    AutoPlayScenes::LoadSimulation();
    const std::shared_ptr<IntVariable> round = AutoPlayScenes::CurrentRound();
    // Until the match after the first buzzer shot has ended too, or a match stalls.
    constexpr int MATCH_LIMIT = 3000;
    int buzzerRound = -1;
    int framesThisMatch = 0;
    while ((buzzerRound < 0 || round->Value < buzzerRound + 2) && round->Value < MATCH_LIMIT && framesThisMatch < FRAMES_PER_MATCH) {
        const int before = round->Value;
        game.Engine().Step(OfflineGameRig::FRAME);
        framesThisMatch = round->Value == before ? framesThisMatch + 1 : 0;
        if (buzzerShots > 0 && buzzerRound < 0)
            buzzerRound = before;
    }
    CardGameManager::ClutchPending.Remove(clutch);
    ASSERT_GE(buzzerRound, 0) << "no buzzer shot in " << round->Value << " matches";
    EXPECT_GE(round->Value, buzzerRound + 2) << "the run stopped at the buzzer shot of match " << buzzerRound;
    EXPECT_TRUE(engine::SceneManager::GetSceneByName(AutoPlayScenes::SIMULATION_SCENE).IsLoaded());
}

// With presentation on the harness plays the match scene's windows, clips and results as a
// player's match does; a named team's match logs no warning or error.
TEST(GameStartUpTest, ANamedTeamsMatchWithPresentationLogsNoWarningOrError)
{
    engine::testing::ConsoleCapture console;
    OfflineGameRig game(CONTENT, true);
    ASSERT_GT(game.StepToMainMenu(), 0);
    ASSERT_TRUE(game.NameTeam("Copper Herons"));
    const std::size_t startUpLines = console.Lines().size();

    AutoPlayScenes::Register({59, true});
    AutoPlayScenes::RoundsToPlay()->SetValue(2);
    AutoPlayScenes::CurrentRound()->SetValue(0);
    AutoPlayScenes::LoadSimulation();
    const std::shared_ptr<IntVariable> round = AutoPlayScenes::CurrentRound();
    for (int frame = 0; frame < FRAMES_PER_MATCH && round->Value < 1; ++frame)
        game.Engine().Step(OfflineGameRig::FRAME);
    ASSERT_GE(round->Value, 1) << "the match did not end";
    std::string problems;
    const auto& lines = console.Lines();
    for (std::size_t i = startUpLines; i < lines.size(); ++i)
        if (lines[i].m_severity == engine::LogSeverity::Warning || lines[i].m_severity == engine::LogSeverity::Error)
            problems += lines[i].m_message + "\n";
    EXPECT_EQ(problems, "");
}

}  // namespace
