/*
 * Opens the registered popups through the real navigation, presses their buttons by node path and
 * checks what their components show. The fixture registers the layouts and counts thank-you
 * closings; Open and Press each let three frames pass, so that the effects of a call have happened
 * before the next check. VIP tests install the perks table and set the player's points before
 * opening, since VIPPopup reads both when it is enabled.
 */
#include "economy/store/StoreScenes.h"

#include <gtest/gtest.h>

#include <string>

#include "app/startup/ErrorTextSetupManager.h"
#include "app/ui/LocaliseText.h"
#include "app/testing/ShellTestScene.h"
#include "core/game/SharedVariables.h"
#include "economy/store/StoreManager.h"
#include "economy/store/StorePopup.h"
#include "economy/store/VIPPopup.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "services/AccountSession.h"

namespace {

// Shares one listener on the static OnThanksClosed event among the tests.
class StoreScenesTest : public ShellTestScene
{
protected:
    StoreScenesTest()
    {
        // Over the shell's empty store popup.
        StoreScenes::Register();
        m_thanks = StoreThanksPopup::OnThanksClosed.Add([this] { ++m_thanksClosed; });
    }
    // The listener captures this and the event is static, so it must be removed before the fixture
    // goes away.
    ~StoreScenesTest() override { StoreThanksPopup::OnThanksClosed.Remove(m_thanks); }

    void Open(std::string_view popup)
    {
        m_manager->ShowPopup(popup);
        Frames(3);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_EQ(m_manager->CurrentPopUpName(), popup);
    }
    /// Presses the named button of the open popup's scene.
    void Press(std::string_view popup, std::string_view path)
    {
        engine::SceneObject* root = nullptr;
        // Keeps the last root object. The builders make a single root per scene, so that is the
        // popup itself, and paths start below it.
        for (engine::SceneObject* object : engine::SceneManager::GetSceneByName(popup).GetRootSceneObjects())
            root = object;
        ASSERT_TRUE(root);
        engine::Transform* button = root->GetTransform()->Find(path);
        ASSERT_TRUE(button) << path;
        button->GetSceneObject()->GetComponent<engine::ui::Button>()->Press();
        Frames(3);
    }

    int m_thanksClosed = 0;
    engine::ListenerId m_thanks = 0;
};

TEST_F(StoreScenesTest, TheMainMenuStoreButtonOpensTheStoreWhichItsCloseButtonShuts)
{
    engine::SceneObject* menu = engine::ui::CreateUIObject("Menu");
    StoreScenes::AddMainMenuStoreButton(*menu);
    menu->GetTransform()->Find("StoreButton")->GetSceneObject()->GetComponent<engine::ui::Button>()->Press();
    Frames(3);
    ASSERT_EQ(m_manager->CurrentPopUpName(), StorePopup::SCENE_NAME);
    const StorePopup* store = engine::Object::FindObjectOfType<StorePopup>();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->m_SaleText.size(), 4u);
    EXPECT_EQ(store->m_SaleText[0].TextUI.size(), 8u);
    EXPECT_FALSE(store->IsFilled()) << "no store manager";
    // Node 5 finds its sticker one step up; node 6 has to climb past "Badge", which covers the two
    // depths BuildSlot creates.
    EXPECT_EQ(StorePopup::StickerOf(*store->m_SaleText[0].TextUI[5].Get()->GetSceneObject())->Name(), "store_sticker");
    EXPECT_EQ(StorePopup::StickerOf(*store->m_SaleText[0].TextUI[6].Get()->GetSceneObject())->Name(), "OffSticker");
    // The builder gives this label no key, so the key seen here was set after the layout was
    // built.
    EXPECT_EQ(store->m_textDisclaimer.Get()->Key(), "SUBSCRIPTION_CANCEL");
    Press(StorePopup::SCENE_NAME, "Window/CloseButton");
    EXPECT_EQ(m_manager->CurrentPopUpName(), "");
}

TEST_F(StoreScenesTest, ClosingEitherThankYouPopupRaisesItsEventOnce)
{
    for (std::string_view popup : {StoreScenes::PURCHASE_THANKS_POPUP, StoreScenes::SUBSCRIPTION_THANKS_POPUP}) {
        SCOPED_TRACE(popup);
        // Both popups run in one test, so the count restarts for each.
        m_thanksClosed = 0;
        Open(popup);
        Press(popup, "CloseButton");
        EXPECT_EQ(m_thanksClosed, 1);
        EXPECT_FALSE(m_manager->PopupStackContains(popup));
    }
}

TEST_F(StoreScenesTest, TheRestorePopupShowsTheSharedMessageAndTheLevelUpPopupItsPerkRows)
{
    // The message key is put in place before the popup opens.
    AccountSession::ErrorKey()->SetValue(std::string(StoreManager::RESTORE_FAIL_KEY));
    Open(StoreScenes::RESTORE_POPUP);
    ASSERT_TRUE(engine::Object::FindObjectOfType<ErrorTextSetupManager>());
    Press(StoreScenes::RESTORE_POPUP, "CloseButton");
    EXPECT_FALSE(m_manager->PopupStackContains(StoreScenes::RESTORE_POPUP));

    InstallVIPPerks();
    // With the installed table, 10 points are level 1.
    m_record->IapPoints = 10;
    Open(VIPPopup::LEVEL_UP_SCENE);
    const VIPPopup* vip = engine::Object::FindObjectOfType<VIPPopup>();
    ASSERT_TRUE(vip);
    EXPECT_FALSE(vip->m_uiAnim) << "the level-up form";
    EXPECT_EQ(vip->m_currentLevelPerksListBox.size(), static_cast<std::size_t>(StoreScenes::PERK_ROWS));
    // ActiveSelf reads the node's own flag, the one PopulatePerksListbox sets, whatever its
    // parents do.
    const auto unlocked = [&](int row) {
        return vip->m_currentLevelPerksListBox[row].Get()->GetTransform()->Find("unlocked")->GetSceneObject()->ActiveSelf();
    };
    EXPECT_TRUE(unlocked(0));
    EXPECT_TRUE(unlocked(1));
    // Row 2 is the first index not below the perk count of 2, so it switches to its locked look.
    EXPECT_FALSE(unlocked(2)) << "level 1 has two perks";
}

TEST_F(StoreScenesTest, ANewPlayersVipPanelOffersTheFirstLevelAndNotTheTopLevelNote)
{
    InstallVIPPerks();
    // Zero points lead to the upsell mode, which leaves the top-level note as the builder set it.
    m_record->IapPoints = 0;
    Open(StorePopup::SCENE_NAME);
    const VIPPopup* vip = engine::Object::FindObjectOfType<VIPPopup>();
    ASSERT_TRUE(vip);
    EXPECT_FALSE(vip->m_maxVipLevelNode.Get()->ActiveInHierarchy()) << "\"Top VIP level reached!\" beside the points to VIP 1";
    EXPECT_EQ(vip->m_upsellPointsToNextLevelText.Get()->Key(), VIPPopup::POINTS_KEY);
}

}  // namespace
