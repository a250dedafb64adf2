/*
 * Runs the team hub with its tutorial script and a real HUD layout, and checks what is pointed at,
 * what is locked and what a click gives back. The fixture registers the scripts and builds the HUD
 * and a deck; its Start then sets the main path's step and loads the hub. One parameterised test
 * covers the two pointing steps, and a plain one covers a step that must leave the hub alone.
 */
#include "tutorial/NUFTeamMenuScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/hud/HUDLayout.h"
#include "app/hud/UIHUDManager.h"
#include "app/cards/ItemDragHandler.h"
#include "cards/CardScreenTutorials.h"
#include "cards/team/TeamMenu.h"
#include "cards/testing/TeamScreensFixture.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "tutorial/NUFCardScreens.h"
#include "tutorial/NUFCardScreenTools.h"
#include "tutorial/NUFFinger.h"
#include "tutorial/testing/FingerChecks.h"

namespace {

using engine::SceneObject;
using Progress = NUFSinglePlayerPathContext::SinglePlayerProgress;

/// The team hub with its new-user-flow script and a HUD.
class NUFTeamMenuSceneTest : public TeamScreensFixture
{
protected:
    NUFTeamMenuSceneTest()
    {
        // Must come before the hub is loaded, since the script is attached while the scene is
        // built.
        NUFCardScreens::Register();
        const auto folder = std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "UIAnim" / "HUD";
        // The HUD's animation texts are read from the source tree and stored under the file name
        // without its extension, so a file Name.ext is found as UIAnim/HUD/Name. This comes before
        // the HUD layout is built.
        for (const auto& file : std::filesystem::directory_iterator(folder))
            engine::Resources::AddText("UIAnim/HUD/" + file.path().stem().string(), ReadFile(file.path()));
        m_hud = &HUDLayout::Build(*SceneObject::Create("Shell"));
        m_record->NUFPathProgress.fill(0);
        // Fills slots 0 to 4 with cards made from 10, 20, 30, 40 and 50, so the hub opens on five
        // filled slots.
        for (int slot = 0; slot < 5; ++slot)
            Deck().SetCardSlot(Own(10 * (slot + 1)).get(), slot);
    }
    ~NUFTeamMenuSceneTest() override { CardScreenTutorials::Clear(); }

    void Start(Progress progress)
    {
        // Written before the load because the script reads the step once, when it starts.
        m_record->NUFPathProgress[0] = static_cast<int>(progress);
        engine::SceneManager::LoadScene(TeamMenu::SCENE_NAME, engine::LoadSceneMode::Additive);
        Frames(3);
        m_script = engine::Object::FindObjectOfType<NUFTeamMenuScene>();
        // A fatal assertion leaves only this helper, not the test that called it, so the test's
        // next lines still run.
        ASSERT_NE(m_script, nullptr);
    }
    static engine::ui::Button* Entry(const char* name)
    {
        // The entries are looked up by full path, for example the scene's name followed by
        // /Entries/FeedButton; a wrong name gives null.
        SceneObject* node = SceneObject::Find(std::string(TeamMenu::SCENE_NAME) + "/Entries/" + name);
        return node ? node->GetComponent<engine::ui::Button>() : nullptr;
    }

    UIHUDManager* m_hud = nullptr;
    NUFTeamMenuScene* m_script = nullptr;
};

// One pointing step: the entry that must stay usable and the other one, which must be locked.
struct PointCase
{
    Progress m_progress;
    const char* m_pointedAt;
    const char* m_other;
};

class NUFTeamMenuPointTest : public NUFTeamMenuSceneTest, public ::testing::WithParamInterface<PointCase>
{};

TEST_P(NUFTeamMenuPointTest, TheHubPointsAtTheStepsEntryAndSwitchesTheRestOffUntilItIsPressed)
{
    const PointCase& c = GetParam();
    // The card stands outside the hub and exists before the script starts, which shows that the
    // feed step reaches drags and buttons across all scenes, while the line-up step leaves them
    // on.
    SceneObject* card = engine::ui::CreateUIObject("Card_Med(Clone)");
    auto* drag = card->AddComponent<ItemDragHandler>();
    auto* cardButton = card->AddComponent<engine::ui::Button>();
    Start(c.m_progress);
    // At the feed step every drag of the scene is switched off as well.
    EXPECT_EQ(drag->ActiveDrag(), c.m_progress != Progress::Feed);
    EXPECT_EQ(cardButton->Interactable(), c.m_progress != Progress::Feed);
    engine::ui::Button* pointed = Entry(c.m_pointedAt);
    ASSERT_NE(pointed, nullptr);
    EXPECT_TRUE(m_script->Initialized());
    ASSERT_NE(m_script->Finger(), nullptr);
    EXPECT_NE(m_script->Finger()->GetState(), NUFFinger::FingerState::FingerInvisible);
    // Drawn above the screen and the HUD, tapping on the entry.
    Frames(3);
    const engine::Vector2 entry =
        FingerChecks::ScreenPointOf(*NUFCardScreenTools::RectOf(pointed->GetSceneObject()), NUFCardScreenTools::HAND_ANCHOR);
    EXPECT_TRUE(FingerChecks::DrawnAt(*m_script->Finger(), entry));
    EXPECT_FALSE(m_hud->Interactable());
    EXPECT_TRUE(pointed->Interactable());
    EXPECT_FALSE(Entry(c.m_other)->Interactable());
    // A third button, pointed at in neither step, shows that the lock covers more than the
    // opposite entry.
    EXPECT_FALSE(Entry("GalleryButton")->Interactable());

    // The click is raised directly on the button's event, and the finger must be gone and the HUD
    // usable straight after, with no frame in between.
    pointed->OnClick().Invoke();
    EXPECT_EQ(m_script->Finger(), nullptr);
    EXPECT_TRUE(m_hud->Interactable());
    EXPECT_EQ(m_record->NUFPathProgress[0], static_cast<int>(c.m_progress)) << "the hub moves no progress";
}

INSTANTIATE_TEST_SUITE_P(Steps, NUFTeamMenuPointTest,
                         ::testing::Values(PointCase{Progress::TeamLineup, "TeamSelectButton", "FeedButton"},
                                           PointCase{Progress::Feed, "FeedButton", "TeamSelectButton"}));

TEST_F(NUFTeamMenuSceneTest, OtherStepsLeaveTheHubAlone)
{
    // SpFlow lies between the two pointing steps, 4 against 3 for TeamLineup and 5 for Feed, so a
    // range check in place of the exact comparison would show up here.
    Start(Progress::SpFlow);
    EXPECT_FALSE(m_script->Initialized());
    EXPECT_EQ(m_script->Finger(), nullptr);
    EXPECT_TRUE(m_hud->Interactable());
    EXPECT_TRUE(Entry("FeedButton")->Interactable());
}

}  // namespace
