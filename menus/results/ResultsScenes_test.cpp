/*
 * Checks the results layouts from two sides: the end of a match has to lead to a screen that shows
 * its score, and the clip check has to pass on the built-in content and then report content that
 * was damaged on purpose.
 */
#include "menus/results/ResultsScenes.h"

#include <gtest/gtest.h>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/navigation/UITransitionManager.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "gamedata/teams/TeamManager.h"
#include "match/CardGameWindowPresenter.h"
#include "match/MatchSetupManager.h"
#include "menus/results/UIResultsManager.h"
#include "menus/testing/ResultsTestScene.h"
#include "services/DWKServerManager.h"

namespace {

using ResultsScenesTest = menus::testing::ResultsScreenTest;

TEST_F(ResultsScenesTest, TheMatchEndChangesToTheResultsScreenWhichShowsTheScore)
{
    KeepManagers();
    // Two unequal numbers, so that a swap of the sides would show in the labels.
    m_setup->SetMatchFinalScore(70, 50);
    CardGameWindowPresenter::ChangeToResultsScreen();
    Frames(5);

    const UIResultsManager* screen = engine::Object::FindObjectOfType<UIResultsManager>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(m_navigation->CurrentScreenName(), "ResultMenu");
    EXPECT_EQ(screen->m_playerScore.Get()->GetText(), "70");
    EXPECT_EQ(screen->m_opponentScore.Get()->GetText(), "50");
    EXPECT_TRUE(screen->m_playerWon);
}

TEST_F(ResultsScenesTest, TheContentHoldsEveryClipTheScreensPlayAndTheCheckNamesAnyThatIsMissing)
{
    EXPECT_TRUE(ResultsScenes::CheckContent());
    // A true result must also come without an error that mentions the results screens.
    EXPECT_FALSE(m_console.Contains(engine::LogSeverity::Error, "results screens"));

    // Share keeps its file but holds only the off clip, while Camera loses its whole file. Both
    // messages are expected, so the check must not stop at the first gap.
    engine::Resources::AddText("UIAnim/FameLevelupPopup/Share", R"({"clips": [{"name": "fame_levelup_popup_share_off", "end": 0.3}]})");
    engine::Resources::Remove("UIAnim/ResultMenu/Camera");
    EXPECT_FALSE(ResultsScenes::CheckContent());
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error,
                                   "clip file 'UIAnim/FameLevelupPopup/Share' has no clip 'fame_levelup_popup_share_flash'"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "clip file 'UIAnim/ResultMenu/Camera' is missing"));
}

}  // namespace
