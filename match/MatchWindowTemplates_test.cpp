/*
 * Builds the match windows from the content folder of the source tree and looks at the resulting
 * nodes, clips and records. The fixture loads the built-in resources anew for each test; the tests
 * then call MatchWindowTemplates directly or, for the popup, load its scene and step the engine.
 */
#include "match/MatchWindowTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/content/BuiltInResources.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "match/PauseGame.h"
#include "match/UICardGameWindow.h"
#include "match/UICardGameWindowPause.h"
#include "match/UIGameWindow.h"
#include "match/GamePauseData.h"

namespace {

// Members are created before the constructor body runs, so the engine and the log capture already
// exist when the content is loaded. The capture is declared first and is therefore destroyed last,
// after the engine, so it is there for the engine's whole life.
class MatchWindowTemplatesTest : public ::testing::Test
{
protected:
    MatchWindowTemplatesTest() { BuiltInResources::Load(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources"); }

    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
};

TEST_F(MatchWindowTemplatesTest, TheContentHoldsEveryClipTheWindowsPlayAndTheCheckNamesAnyThatIsMissing)
{
    EXPECT_TRUE(MatchWindowTemplates::CheckContent());
    EXPECT_FALSE(m_console.Contains(engine::LogSeverity::Error, "match windows"));

    // Makes one gap of each kind: this text replaces the Letterbox file with one that has
    // frames_out but no frames_in, and the next line takes a whole file away. PauseCard stands
    // before Letterbox in the table, so finding both messages shows that the check goes on after a
    // failure.
    engine::Resources::AddText("UIAnim/MatchPrototype/Letterbox", R"({"clips": [{"name": "frames_out", "end": 0.3}]})");
    engine::Resources::Remove("UIAnim/MatchPrototype/PauseCard");
    EXPECT_FALSE(MatchWindowTemplates::CheckContent());
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error,
                                   "clip file 'UIAnim/MatchPrototype/Letterbox' has no clip 'frames_in'"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "clip file 'UIAnim/MatchPrototype/PauseCard' is missing"));
}

TEST_F(MatchWindowTemplatesTest, TheWindowsReadTheirClipsAndStartClosed)
{
    engine::SceneObject* pauseRoot = engine::SceneObject::Create("Pause");
    MatchWindowTemplates::Build(MatchWindowTemplates::CARD_GAME_WINDOW_PAUSE, *pauseRoot);
    const auto* pause = pauseRoot->GetComponent<UICardGameWindowPause>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pauseRoot->ActiveSelf());
    EXPECT_EQ(pause->PlayerCardNodes.size(), 5u);
    EXPECT_EQ(pause->OpponentHolders.size(), 5u);
    ASSERT_TRUE(pause->m_windowAnimations);
    // Tells a loaded clip file from a missing one: without the file the component would still
    // exist, but it would have no clips.
    EXPECT_NE(pause->m_windowAnimations->GetAnimation("pause_arrow_opponent_04"), nullptr);
    EXPECT_EQ(pause->m_windowAnimations->GetSceneObject()->Name(), UICardGameWindowPause::WINDOW_OBJECT);

    engine::SceneObject* gameRoot = engine::SceneObject::Create("Game");
    MatchWindowTemplates::Build(MatchWindowTemplates::GAME_WINDOW, *gameRoot);
    const auto* game = gameRoot->GetComponent<UIGameWindowNode>();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(gameRoot->ActiveSelf());
    EXPECT_NE(game->m_window.Letterbox->GetAnimation("frames_in"), nullptr);
    EXPECT_NE(game->m_window.FeedbackNodeAnimations->GetAnimation("banner_fail_retry"), nullptr);
}

// The duel lifts a card by its holder and plays its slide clips there; a card lifted alone would
// come back outside its holder, drawn over its neighbours.
TEST_F(MatchWindowTemplatesTest, EachLineUpCardOfTheCardGameWindowIsLiftedByItsOwnHolder)
{
    engine::SceneObject* root = engine::SceneObject::Create("CardGame");
    MatchWindowTemplates::Build(MatchWindowTemplates::CARD_GAME_WINDOW, *root);
    const auto* window = root->GetComponent<UICardGameWindow>();
    ASSERT_NE(window, nullptr);
    for (const auto* side : {&window->PlayerCardNodes, &window->OpponentCardNodes}) {
        ASSERT_EQ(side->size(), 5u);
        for (const engine::Ref<UICard>& card : *side) {
            ASSERT_TRUE(card && card->HolderAnimations);
            // The card's parent is the holder made for the same slot, so a card linked to a
            // neighbour's holder would fail here.
            EXPECT_EQ(card->HolderAnimations->GetSceneObject(), card->GetSceneObject()->GetTransform()->Parent()->GetSceneObject());
            EXPECT_NE(card->HolderAnimations->GetAnimation("vs_left_in"), nullptr);
            EXPECT_NE(card->HolderAnimations->GetAnimation("vs_right_fail_out"), nullptr);
        }
    }
}

TEST_F(MatchWindowTemplatesTest, ThePowerPlayPausePopupSceneShowsThePauseRecord)
{
    PauseGame::Register();
    // The shared record is filled before the scene loads, so the values are in place whenever the
    // popup reads them.
    auto record = GamePauseData::Shared();
    record->PlayerName = "Hawks";
    record->OpponentName = "Owls";
    record->PlayerScore = 33;
    record->OpponentScore = 35;
    engine::SceneManager::LoadScene(PauseGame::SCENE_NAME, engine::LoadSceneMode::Additive);
    m_engine.Step(1.0f / 60.0f);
    m_engine.Step(1.0f / 60.0f);
    const PauseGame* popup = engine::Object::FindObjectOfType<PauseGame>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_playerNameText->GetText(), "Hawks");
    EXPECT_EQ(popup->m_opponentNameText->GetText(), "Owls");
    EXPECT_EQ(popup->m_playerScoreText->GetText(), "33");
    EXPECT_EQ(popup->m_opponentScoreText->GetText(), "35");
    // Without a profile every switch shows sound on.
    EXPECT_TRUE(popup->m_sound.m_musicOnObject->ActiveSelf());
    // The two checks take opposite halves, the On node of music and the Off node of effects, so a
    // shown node and a hidden one are both covered.
    EXPECT_FALSE(popup->m_sound.m_sfxOffObject->ActiveSelf());
}

}  // namespace
