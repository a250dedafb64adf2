#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameManager.h"
#include "match/autoplay/AutoPlayPlayerState.h"
#include "match/autoplay/AutoPlayResults.h"
#include "match/autoplay/AutoPlayScenes.h"
#include "root/testing/OfflineGameRig.h"
#include "rules/achievements/AchievementsManager.h"
#include "rules/challenges/ChallengeManagerSave.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/records/NextInventoryID.h"
#include "storage/testing/KillHarness.h"
#include "store/KeyValueStorage.h"

namespace {

const std::filesystem::path CONTENT = std::filesystem::path(DWK_SOURCE_DIR) / "content";
// Far more frames than a match takes at the harness's play speed.
constexpr int FRAMES_PER_MATCH = 20000;

using Texts = std::vector<std::pair<std::string, std::string>>;
using Score = std::pair<int, int>;

Texts SaveTexts()
{
    Texts texts;
    if (const SaveManager* saves = FindSingleton<SaveManager>())
        for (const NamedSaveRecord& binding : saves->ObjectsToSave)
            if (binding.recordToSave)
                texts.emplace_back(binding.key, binding.recordToSave->Save());
    return texts;
}

/// The levels and experience of the player's line-up, summed.
int LineUpLevels()
{
    int sum = 0;
    if (const TeamManager* teams = FindSingleton<TeamManager>())
        for (const auto& card : teams->GetAllCardInstancesInTeam(true))
            if (card)
                sum += card->GetLevel() * 100000 + card->GetExp();
    return sum;
}

/// The harness in the game as dwk starts it, on a fresh save.
class AutoPlayRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_GT(m_game.StepToMainMenu(), 0);
        // Named as the first-run customise screen names it, so the match-end report is complete.
        ASSERT_TRUE(m_game.NameTeam("Copper Herons"));
    }

    /// Plays rounds `first` to `last` of a seeded run; their scores. Every frame in which a match
    /// first shows its fifth quarter, the pending scores must differ.
    std::vector<Score> Run(std::uint32_t seed, int first, int last)
    {
        AutoPlayScenes::Register({seed, false});
        AutoPlayScenes::RoundsToPlay()->SetValue(last + 1);
        AutoPlayScenes::CurrentRound()->SetValue(first);
        AutoPlayScenes::LoadSimulation();
        const std::shared_ptr<IntVariable> round = AutoPlayScenes::CurrentRound();
        const AutoPlayResults& results = *AutoPlayScenes::Results();
        const auto finished = [&] {
            const auto entry = static_cast<std::size_t>(last);
            return round->Value == last && results.PlayerResults.size() > entry &&
                   results.PlayerResults[entry] + results.OponentResults[entry] > 0;
        };
        const CardGameManager* ended = nullptr;
        for (long frame = 0; frame < static_cast<long>(last - first + 1) * FRAMES_PER_MATCH && !finished(); ++frame) {
            m_game.Engine().Step(OfflineGameRig::FRAME);
            const CardGameManager* game = engine::Object::FindObjectOfType<CardGameManager>();
            if (game && game != ended && game->Quarter() >= 5) {
                ended = game;
                EXPECT_NE(game->GetPendingPlayerScore(), game->GetPendingOpponentScore())
                    << "round " << round->Value << " left its fourth quarter level";
            }
        }
        EXPECT_TRUE(finished()) << "the run stopped at round " << round->Value;
        std::vector<Score> scores;
        for (int i = first; i <= last && static_cast<std::size_t>(i) < results.PlayerResults.size(); ++i)
            scores.emplace_back(results.PlayerResults[static_cast<std::size_t>(i)], results.OponentResults[static_cast<std::size_t>(i)]);
        return scores;
    }

    OfflineGameRig m_game{CONTENT};
};

// Each match ends as a player's does, with silver, fame and the MVP's experience granted; the
// harness puts the save back after every round, so a balancing run measures the team it started with.
TEST_F(AutoPlayRunTest, RoundsLeaveTheSaveAsItWasAndARoundPlaysTheSameMatchWhereverItFalls)
{
    constexpr std::uint32_t SEED = 7;
    constexpr int ROUNDS = 150;
    const UserState* user = FindSingleton<UserState>();
    ASSERT_TRUE(user);
    const std::vector<int> fresh = {user->GetFame(), user->GetFameLevel(), user->GetCash(), LineUpLevels()};

    // Putting a record back reads it as a load does, which fills in its defaults: the save after
    // one round is the one every further round must leave.
    const std::vector<Score> first = Run(SEED, 0, 0);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_GT(first.front().first, first.front().second) << "a won round, so there is something to put back";
    EXPECT_EQ((std::vector<int>{user->GetFame(), user->GetFameLevel(), user->GetCash(), LineUpLevels()}), fresh);
    const Texts before = SaveTexts();
    ASSERT_FALSE(before.empty());
    // A run writes nothing to the store after its start, so a kill mid-round leaves the save from
    // before the run.
    FindSingleton<SaveManager>()->SaveUserData();
    const std::filesystem::path journal = Tarnby::Core::Storage::KeyValueStorage::Instance().JournalPath();
    const auto stored = storage::testing::CommittedContent(journal);
    const auto journalSize = std::filesystem::file_size(journal);

    const std::vector<Score> run = Run(SEED, 0, ROUNDS - 1);
    ASSERT_EQ(run.size(), static_cast<std::size_t>(ROUNDS));
    EXPECT_EQ(run.front(), first.front());
    EXPECT_EQ((std::vector<int>{user->GetFame(), user->GetFameLevel(), user->GetCash(), LineUpLevels()}), fresh);
    const Texts after = SaveTexts();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << before[i].first;
    EXPECT_EQ(std::filesystem::file_size(journal), journalSize);
    EXPECT_EQ(storage::testing::CommittedContent(journal), stored);

    for (const int round : {ROUNDS - 1, ROUNDS / 2})
        EXPECT_EQ(Run(SEED, round, round), std::vector<Score>{run[static_cast<std::size_t>(round)]}) << "round " << round;
}

// A run left mid-match other than through the harness's buttons puts the save back and lets the
// player's saves reach the store again.
TEST_F(AutoPlayRunTest, ARunLeftMidMatchPutsTheSaveBackAndSavesAgain)
{
    Run(5, 0, 0);
    FindSingleton<SaveManager>()->SaveUserData();
    const Texts before = SaveTexts();
    AutoPlayScenes::RoundsToPlay()->SetValue(2);
    AutoPlayScenes::CurrentRound()->SetValue(0);
    AutoPlayScenes::LoadSimulation();
    const std::shared_ptr<IntVariable> round = AutoPlayScenes::CurrentRound();
    // Into the second round, whose match-start save has been made.
    for (int frame = 0; frame < FRAMES_PER_MATCH && round->Value == 0; ++frame)
        m_game.Engine().Step(OfflineGameRig::FRAME);
    ASSERT_EQ(round->Value, 1);
    for (int frame = 0; frame < 30; ++frame)
        m_game.Engine().Step(OfflineGameRig::FRAME);
    EXPECT_TRUE(SaveManager::SaveHold::IsHeld());

    engine::SceneManager::LoadScene(AutoPlayScenes::MENU_SCENE);
    m_game.Engine().Step(OfflineGameRig::FRAME);
    EXPECT_FALSE(SaveManager::SaveHold::IsHeld());
    EXPECT_EQ(SaveTexts(), before);
}

// Whatever a round changed, putting back leaves every record as its text was kept: a round that
// granted a card (the collection read from its text), one that only moved the line-up's values
// (put back into the same card objects) and one that changed nothing.
TEST_F(AutoPlayRunTest, APutBackLeavesEveryRecordAsItWasKept)
{
    Run(3, 0, 0);
    const CardCollection* collection = FindSingleton<CardCollection>();
    UserState* user = FindSingleton<UserState>();
    NextInventoryID* counter = FindSingleton<NextInventoryID>();
    AchievementsManager* achievements = AchievementsManager::Find();
    const TeamManager* teams = FindSingleton<TeamManager>();
    ASSERT_TRUE(collection && user && counter && achievements && teams);
    ASSERT_FALSE(teams->GetAllCardInstancesInTeam(true).empty());
    std::shared_ptr<ChallengeManagerSave> challenges;
    for (const NamedSaveRecord& binding : FindSingleton<SaveManager>()->ObjectsToSave)
        if (auto record = std::dynamic_pointer_cast<ChallengeManagerSave>(binding.recordToSave))
            challenges = record;
    ASSERT_TRUE(challenges);

    const auto grantCard = [&] {
        FindSingleton<CardCollection>()->AddCardInstance(std::to_string(counter->GetAndIncreaseId()), collection->GetCard(0)->GetID());
    };
    const auto playMatch = [&] {
        for (const auto& card : teams->GetAllCardInstancesInTeam(true)) {
            card->SetExp(card->GetExp() + 7);
            card->SetLevel(card->GetLevel() + 1);
            card->GetPlayStats()->MatchesPlayed += 1;
            CardInstance::NoteSavedValueChange();
            card->IncrementPointsScoredThisMatch(3);
            card->SetLockedTimer(2.0f);
        }
        user->GetUserStateSave()->AddCash(250);
        achievements->IncrementAchievementValue(AchievementsManager::TreeIds().front());
        challenges->CurrentChallenges.front().Progress += 1;
        challenges->MarkChanged();
    };
    struct Round
    {
        const char* m_name;
        std::function<void()> m_play;
        bool m_sameCards;
    };
    const std::vector<Round> rounds = {
        {"nothing changed", [] {}, true},
        {"a card granted in the first put-back", [&] { grantCard(); playMatch(); }, false},
        {"the line-up's values moved", playMatch, true},
        {"a card granted", [&] { grantCard(); playMatch(); }, false},
        {"the line-up's values moved again", playMatch, true},
    };

    AutoPlayPlayerState state;
    state.BeginRound();
    const Texts kept = SaveTexts();
    for (const Round& round : rounds) {
        const std::vector<CardCollection::CardPtr> cards = collection->GetCollection();
        round.m_play();
        state.EndRound(false);
        EXPECT_EQ(SaveTexts(), kept) << round.m_name;
        EXPECT_EQ(collection->GetCollection() == cards, round.m_sameCards) << round.m_name;
        // The decks and the line-up hold the collection's own cards, each as a loaded card starts.
        for (const auto& card : teams->GetAllCardInstancesInTeam(true)) {
            EXPECT_EQ(collection->GetCardByInstanceID(card->GetInstanceID()), card) << round.m_name;
            EXPECT_EQ(card->GetNumPointsScoredThisMatch(), 0) << round.m_name;
            EXPECT_FALSE(card->IsLocked()) << round.m_name;
        }
        state.BeginRound();
    }
    state.Abandon();
    EXPECT_EQ(SaveTexts(), kept);
}

// The fourth quarter never ends level, over many rounds of the game's own first opponent.
TEST_F(AutoPlayRunTest, NoFourthQuarterEndsLevelOverAThousandRounds)
{
    Run(11, 0, 999);
}

}  // namespace
