/*
 * Checks the level-to-mode table directly, then opens the real popup in the results test scene and
 * steps it frame by frame. The fixture writes the old values, raises the stored level and opens
 * the popup, in that order, because the popup reads both while it starts. Frames stand for time:
 * 0.1 of a roundel in 6 frames means 60 frames a second.
 */
#include "menus/results/FameLevelUpPopUpManager.h"

#include <gtest/gtest.h>

#include <string>

#include "app/navigation/UITransitionManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/results/FamePopUpData.h"
#include "menus/testing/ResultsTestScene.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

TEST(FameLevelUpModeTest, TheNewDisplayedLevelNamesTheModeItUnlocks)
{
    struct Case
    {
        int m_displayed;
        int m_multiplayerPlayed;
        std::string_view m_key;
    };
    // Level 4 appears twice to cover both answers, before and after a first multiplayer match.
    const Case cases[] = {{7, 3, "DAILY_CUP_TITLE"}, {4, 0, "MULTIPLAYER"}, {4, 1, ""},
                          {5, 0, ""}, {15, 0, "TOUR_MODE_NAME"}, {19, 0, "TRADE_UP_MODE_NAME"}};
    for (const Case& c : cases)
        EXPECT_EQ(FameLevelUpPopUpManager::UnlockedModeKey(c.m_displayed, c.m_multiplayerPlayed), c.m_key) << c.m_displayed;
}

// m_popup is set by OpenAfterLevelUp, so Closable and ModeShown may be called only after it.
class FameLevelUpPopupTest : public menus::testing::ResultsScreenTest
{
protected:
    /// Raises the stored level from `before` as the results screen's service does and opens the popup.
    FameLevelUpPopUpManager& OpenAfterLevelUp(int before, float previousProgress)
    {
        // The record lives as long as the process, so all four fields are written on each opening.
        // Otherwise values from an earlier test would show up.
        const auto data = FamePopUpData::Shared();
        data->PrevLevel = before;
        data->PrevEnergy = before + 14;
        data->PrevteamValue = before + 15;
        data->PreviousFameProgress = previousProgress;
        // Puts the stored level back to the old value first, so that SetFameLevel makes a real
        // step of one.
        Record().FameLevel = before;
        Record().Fame = 0;
        SingletonsManager::p_instance()->GetSingleton<UserState>().Get()->SetFameLevel(before + 1);
        m_navigation->ShowPopup(FameLevelUpPopUpManager::SCENE_NAME);
        Frames(5);
        m_popup = engine::Object::FindObjectOfType<FameLevelUpPopUpManager>();
        EXPECT_NE(m_popup, nullptr);
        return *m_popup;
    }
    bool Closable() const { return m_popup->m_closeButton.Get()->Interactable(); }
    // Looks at the label's parent, because that is the node the popup switches.
    bool ModeShown() const
    {
        return m_popup->m_unlockedMode.Get()->GetSceneObject()->GetTransform()->Parent()->GetSceneObject()->ActiveSelf();
    }

    FameLevelUpPopUpManager* m_popup = nullptr;
};

TEST_F(FameLevelUpPopupTest, TheRoundelFillsToFullThenToTheNewProgressAndTheStatsShowTheNewCaps)
{
    FameLevelUpPopUpManager& popup = OpenAfterLevelUp(7, 0.5f);
    EXPECT_EQ(popup.m_levelLabel.Get()->GetText(), "8");
    EXPECT_EQ(popup.m_prevEnergy.Get()->GetText(), "21");
    EXPECT_FALSE(Closable());

    // After the entry (1 s) the roundel fills one roundel a second.
    Frames(60);
    EXPECT_TRUE(popup.m_startAnim);
    EXPECT_FALSE(popup.m_hasChangedFameLevel);
    // Measures the gain from a reading taken here, so the check does not depend on the exact frame
    // at which the fill began.
    const float fill = popup.m_currentFame.Get()->FillAmount();
    Frames(6);
    EXPECT_NEAR(popup.m_currentFame.Get()->FillAmount(), fill + 0.1f, 0.01f);
    // By now 101 frames, or about 1.7 seconds, have passed. The entry takes about 1 second and the
    // fill from 0.5 another half, so the level has turned.
    Frames(30);
    EXPECT_TRUE(popup.m_hasChangedFameLevel);
    EXPECT_EQ(popup.m_levelLabel.Get()->GetText(), "9");

    Frames(300);
    EXPECT_TRUE(popup.m_isAnimationfinish);
    EXPECT_EQ(popup.m_newLevel.Get()->GetText(), "9");
    EXPECT_EQ(popup.m_newEnergy.Get()->GetText(), "22 FULL");
    EXPECT_EQ(popup.m_newTeamValue.Get()->GetText(), "23");
    EXPECT_TRUE(Closable());
}

TEST_F(FameLevelUpPopupTest, DisplayedLevelSevenNamesTheDailyCupAndFiveNamesNothing)
{
    // Stored level 5 rises to 6, which is displayed as 7.
    OpenAfterLevelUp(5, 0.0f);
    Frames(5);
    EXPECT_TRUE(m_popup->m_isModeUnlocked);
    EXPECT_TRUE(ModeShown());
    EXPECT_EQ(m_popup->m_unlockedMode.Get()->Key(), "MODE_UNLOCKED");
    // Closed first, so that the search by type in the next opening finds the new popup and not
    // this one.
    m_navigation->ClosePopup(FameLevelUpPopUpManager::SCENE_NAME);
    Frames(5);

    // Stored level 3 rises to 4, displayed as 5, which has no mode.
    OpenAfterLevelUp(3, 0.0f);
    Frames(5);
    EXPECT_FALSE(m_popup->m_isModeUnlocked);
    EXPECT_FALSE(ModeShown());
}

TEST_F(FameLevelUpPopupTest, TheCloseButtonWaitsForTheStoryPopupWhenAsked)
{
    // Set before opening, because Awake decides then whether to listen.
    FameLevelUpPopUpManager::WaitForNUFPopupToClose = true;
    OpenAfterLevelUp(1, 0.9f);
    // Ten seconds is well past the end of the animation, so it is the flag alone that still holds
    // the button off.
    Frames(600);
    EXPECT_TRUE(m_popup->m_isAnimationfinish);
    EXPECT_FALSE(Closable());

    m_navigation->PopupClosed.Raise("EnergyUpsellPopup");
    EXPECT_FALSE(Closable());
    m_navigation->PopupClosed.Raise("StoryPopup");
    EXPECT_TRUE(Closable());
    EXPECT_FALSE(FameLevelUpPopUpManager::WaitForNUFPopupToClose);
}

}  // namespace
