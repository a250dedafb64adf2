/*
 * Plays whole simulated runs, and calls a few harness methods on their own, to check the scores,
 * the results file and the scene loads. The fixture sends the persistent data to a temporary
 * folder and keeps the base scene's objects alive while scenes change. A run is registered first,
 * then started from the menu or by Run, and frames are stepped until the results file has the
 * expected number of lines. That line count is the sign that the rounds are done, so a file left
 * from an earlier run has to be removed or counted in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/cards/UICard.h"
#include "core/game/SharedVariables.h"
#include "engine/App.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "match/CardGameManager.h"
#include "match/autoplay/AutoPlay.h"
#include "match/autoplay/AutoPlayMenu.h"
#include "match/autoplay/AutoPlayResults.h"
#include "match/autoplay/AutoPlayScenes.h"
#include "match/testing/MatchTestScene.h"

namespace {

using Scores = std::vector<std::pair<int, int>>;

// The golden file's name contains this number, so a new seed needs a new path in GoldenPath and a
// newly written list.
constexpr std::uint32_t GOLDEN_SEED = 59;
constexpr int GOLDEN_ROUNDS = 20;
// Far more frames than any match takes at five times the normal speed.
constexpr int FRAMES_PER_ROUND = 20000;
// Set to 1 to write the golden score list instead of checking it, from the build folder:
// DWK_WRITE_AUTOPLAY_GOLDEN=1 ./match_tests --gtest_filter=AutoPlayTest.SeededRunsReplayTheSameScoresAndMatchTheGoldenList
constexpr const char* WRITE_GOLDEN_VARIABLE = "DWK_WRITE_AUTOPLAY_GOLDEN";

// The list lies in the source tree, so writing it changes the file that later runs compare with.
std::filesystem::path GoldenPath() { return std::filesystem::path(DWK_SOURCE_DIR) / "match/testing/autoplay_golden_seed59.txt"; }

// A missing file gives an empty list, since the first read already fails; waiting can therefore
// begin before the file exists. A final line break adds no extra entry.
std::vector<std::string> Lines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// Builds the expected text of one record: Line(12, 7) is "Player Score,12,Oponent Score,7". The
// spelling is part of the file format.
std::string Line(int player, int opponent)
{
    return "Player Score," + std::to_string(player) + ",Oponent Score," + std::to_string(opponent);
}

/// The match test scene's managers kept across the harness's scene loads, in a data folder of
/// the test's own.
class AutoPlayTest : public MatchTestScene
{
protected:
    AutoPlayTest()
    {
        // The roots present now come from the base fixture; without this the first scene load
        // would destroy them.
        for (engine::SceneObject* root : engine::SceneManager::GetActiveScene().GetRootSceneObjects())
            engine::Object::DontDestroyOnLoad(root);
        m_oldDataFolder = engine::App::PersistentDataPath();
        // The clock's tick count in the name keeps the folders of separate tests apart.
        m_dataFolder = std::filesystem::temp_directory_path() /
                       ("dwk_autoplay_test_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(m_dataFolder);
        engine::App::SetPersistentDataPath(m_dataFolder);
        // Loads of the menu scene are not counted. The listener captures this, so the destructor
        // has to remove it.
        m_loads = engine::SceneManager::SceneLoaded().Add([this](engine::Scene scene, engine::LoadSceneMode) {
            if (scene.Name() == AutoPlayScenes::SIMULATION_SCENE)
                ++m_simulationLoads;
        });
    }
    ~AutoPlayTest() override
    {
        engine::SceneManager::SceneLoaded().Remove(m_loads);
        engine::App::SetPersistentDataPath(m_oldDataFolder);
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code error;
        std::filesystem::remove_all(m_dataFolder, error);
    }

    std::filesystem::path ResultsFile() const { return m_dataFolder / AutoPlay::RESULTS_FILE_NAME; }
    /// Steps frames until the results file holds `lines` lines.
    void RunUntilLines(std::size_t lines, int rounds)
    {
        // The frame limit turns a stalled match into a failed check instead of an endless loop; 20
        // rounds allow 400000 frames.
        for (int frame = 0; frame < rounds * FRAMES_PER_ROUND && Lines(ResultsFile()).size() < lines; ++frame)
            Frames(1);
        // A failed ASSERT_EQ leaves only this helper, and the calling test carries on with its
        // next statement.
        ASSERT_EQ(Lines(ResultsFile()).size(), lines);
    }
    /// A whole run of the simulation scene; the scores of its rounds.
    Scores Run(std::uint32_t seed, int rounds, bool presentation)
    {
        // Lines of the previous run would satisfy the wait before the new run had played a round.
        std::filesystem::remove(ResultsFile());
        // Register comes before the counters are set because it replaces them with new objects.
        AutoPlayScenes::Register({seed, presentation});
        AutoPlayScenes::RoundsToPlay()->SetValue(rounds);
        AutoPlayScenes::CurrentRound()->SetValue(0);
        AutoPlayScenes::LoadSimulation();
        RunUntilLines(static_cast<std::size_t>(rounds), rounds);
        Scores scores;
        const AutoPlayResults& results = *AutoPlayScenes::Results();
        for (int round = 0; round < rounds; ++round)
            scores.emplace_back(results.PlayerResults[static_cast<std::size_t>(round)],
                                results.OponentResults[static_cast<std::size_t>(round)]);
        return scores;
    }
    // Returns null while no menu exists, so callers assert on it before use.
    AutoPlayMenu* Menu()
    {
        const std::vector<AutoPlayMenu*> menus = engine::Object::FindObjectsOfType<AutoPlayMenu>();
        return menus.empty() ? nullptr : menus.front();
    }

    std::filesystem::path m_dataFolder;
    std::filesystem::path m_oldDataFolder;
    engine::ListenerId m_loads = 0;
    int m_simulationLoads = 0;
};

TEST_F(AutoPlayTest, TenRoundsAppendTenLinesInRoundOrderInsideTheDataFolder)
{
    AutoPlayScenes::Register({3, false});
    // This line must survive at the top of the file, which shows that records are appended. The
    // temporary stream closes at the end of the statement, before the run opens the file.
    std::ofstream(ResultsFile()) << "earlier run\n";
    engine::SceneManager::LoadScene(AutoPlayScenes::MENU_SCENE);
    Frames(1);
    ASSERT_TRUE(Menu());
    int offers = 0;
    int finished = 0;
    // The lambdas hold references to local counters; passing this as the owner lets RemoveAllOf
    // take them off before those counters go out of scope.
    CardGameManager::ClutchPending.Add([&offers] { ++offers; }, this);
    CardGameManager::ClutchEventHasFinished.Add([&finished] { ++finished; }, this);
    Menu()->PlayTenRounds();
    bool heldSpeed = true;
    // Eleven lines are the earlier one plus ten rounds.
    for (int frame = 0; frame < 10 * FRAMES_PER_ROUND && Lines(ResultsFile()).size() < 11; ++frame) {
        Frames(1);
        // The match end puts the speed back to normal for its closing sequence.
        const CardGameManager* game = engine::Object::FindObjectOfType<CardGameManager>();
        // The first frames are left out while the scene changes, and so are frames without a
        // running match.
        if (frame > 2 && engine::SceneManager::GetActiveScene().Name() == AutoPlayScenes::SIMULATION_SCENE && game &&
            !game->IsMatchOver())
            heldSpeed = heldSpeed && engine::Time::TimeScale() == AutoPlay::PLAY_SPEED;
    }
    CardGameManager::ClutchPending.RemoveAllOf(this);
    CardGameManager::ClutchEventHasFinished.RemoveAllOf(this);
    EXPECT_TRUE(heldSpeed) << "the play speed stays five times the normal speed through clutch offers";
    EXPECT_GT(offers, 0);
    EXPECT_EQ(finished, offers) << "every clutch offer, the buzzer shot included, is answered";
    const std::vector<std::string> lines = Lines(ResultsFile());
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines.front(), "earlier run");
    EXPECT_EQ(m_simulationLoads, 10) << "one scene load per round";
    const AutoPlayResults& results = *AutoPlayScenes::Results();
    for (std::size_t round = 0; round < 10; ++round)
        EXPECT_EQ(lines[round + 1], Line(results.PlayerResults[round], results.OponentResults[round])) << round;
    // Catches a path glued together without a separator: a folder x would then give a file
    // xResults.csv beside it.
    EXPECT_FALSE(std::filesystem::exists(m_dataFolder.parent_path() / (m_dataFolder.filename().string() + "Results.csv")));
}

TEST_F(AutoPlayTest, OneRoundStoresEntryZeroAndAppendsOneLineAfterTheMenuClearedEveryEntry)
{
    AutoPlayScenes::Register({4, false});
    AutoPlayResults& results = *AutoPlayScenes::Results();
    // The nines make the later zeros proof of clearing, as new results start at zero anyway.
    results.PlayerResults.assign(results.PlayerResults.size(), 9);
    results.OponentResults.assign(results.OponentResults.size(), 9);
    engine::SceneManager::LoadScene(AutoPlayScenes::MENU_SCENE);
    Frames(2);
    ASSERT_TRUE(Menu());
    EXPECT_EQ(results.PlayerResults.back(), 0) << "the last entry is cleared too";
    // Pressing the button by name also checks that the scene builder tied it to the right method.
    for (engine::ui::Button* button : engine::Object::FindObjectsOfType<engine::ui::Button>())
        if (button->GetSceneObject()->Name() == "PlayOneRound")
            button->Press();
    RunUntilLines(1, 1);
    EXPECT_EQ(Lines(ResultsFile()).front(), Line(results.PlayerResults[0], results.OponentResults[0]));
    // Entry 0 was cleared to zero, so a positive sum shows that the round stored its score.
    EXPECT_GT(results.PlayerResults[0] + results.OponentResults[0], 0);
    for (std::size_t round = 1; round < results.PlayerResults.size(); ++round)
        EXPECT_EQ(results.PlayerResults[round] + results.OponentResults[round], 0) << round;
    EXPECT_EQ(m_simulationLoads, 1);
}

TEST_F(AutoPlayTest, TheResultsFileIsJoinedIntoTheDataFolderAndAWriteFailureSaysWhy)
{
    auto* autoPlay = engine::SceneObject::Create("AutoPlay")->AddComponent<AutoPlay>();
    EXPECT_EQ(std::filesystem::path(autoPlay->GetPath()), ResultsFile());
    EXPECT_TRUE(autoPlay->AddRecord(12, 7));
    EXPECT_TRUE(autoPlay->AddRecord(3, 40));
    EXPECT_EQ(Lines(ResultsFile()), (std::vector<std::string>{Line(12, 7), Line(3, 40)}));

    std::filesystem::remove(ResultsFile());
    // A directory at the file's own path makes opening it for writing fail.
    std::filesystem::create_directories(ResultsFile());
    EXPECT_FALSE(autoPlay->AddRecord(1, 2));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "oopsie: "));
    // The prefix followed directly by a line break would mean that the reason was empty.
    EXPECT_FALSE(m_console.Contains(engine::LogSeverity::Error, "oopsie: \n"));
}

TEST_F(AutoPlayTest, WidgetTapsGoToThePlayersCardsInSlotOrder)
{
    auto* autoPlay = engine::SceneObject::Create("AutoPlay")->AddComponent<AutoPlay>();
    std::vector<int> taps;
    for (int slot = 0; slot < 5; ++slot) {
        engine::SceneObject* node = engine::ui::CreateUIObject("Card" + std::to_string(slot));
        node->AddComponent<engine::ui::Button>()->OnClick().AddListener([&taps, slot] { taps.push_back(slot); });
        autoPlay->m_playerCardNodes.emplace_back(node->AddComponent<UICard>());
    }
    // Six picks over five cards show the wrap: the sixth goes back to slot 0.
    for (int duel = 0; duel < 6; ++duel)
        autoPlay->SelectCard();
    EXPECT_EQ(taps, (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

TEST_F(AutoPlayTest, SeededRunsReplayTheSameScoresAndMatchTheGoldenList)
{
    // Each Run registers anew, so the second starts from fresh counters and results rather than
    // from the first run's end.
    const Scores first = Run(GOLDEN_SEED, GOLDEN_ROUNDS, false);
    const Scores second = Run(GOLDEN_SEED, GOLDEN_ROUNDS, false);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.front(), first.back()) << "each round has a seed of its own";

    std::ostringstream text;
    for (const auto& [player, opponent] : first)
        text << player << ' ' << opponent << '\n';
    const char* write = std::getenv(WRITE_GOLDEN_VARIABLE);
    // Only the exact value "1" writes the list. The skip then ends the test, so a writing run is
    // not reported as a passed comparison.
    if (write && std::string(write) == "1") {
        std::ofstream(GoldenPath()) << text.str();
        GTEST_SKIP() << "wrote " << GoldenPath();
    }
    std::ifstream golden(GoldenPath());
    ASSERT_TRUE(golden) << "no golden list; write it with " << WRITE_GOLDEN_VARIABLE << "=1";
    std::ostringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(text.str(), expected.str()) << "regenerate with " << WRITE_GOLDEN_VARIABLE << "=1 when the rules change";
}

TEST_F(AutoPlayTest, ASeededMatchWithPresentationReplaysIdentically)
{
    // The two runs are compared only with each other, so the scores with presentation need not
    // equal the golden ones.
    const Scores first = Run(GOLDEN_SEED, 1, true);
    const Scores second = Run(GOLDEN_SEED, 1, true);
    EXPECT_EQ(first, second);
}

}  // namespace
