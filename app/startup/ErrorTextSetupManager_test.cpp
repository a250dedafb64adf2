/*
 * Opens the real error popup scene with a small English string table and checks the rewritten
 * text, the close button and the event the store waits for. The fixture and the popup share one
 * key variable, so a test picks the message by setting that variable before the scene loads.
 */
#include "app/startup/ErrorTextSetupManager.h"

#include <gtest/gtest.h>

#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppScenes.h"
#include "app/startup/SmallScreens.h"
#include "core/game/SharedVariables.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/testing/LocalisationFixture.h"

namespace {

using Tarnby::Localisation::LocalisationManager;
using Tarnby::Localisation::testing::LocalisationFixture;

class ErrorPopupTest : public LocalisationFixture
{
protected:
    ErrorPopupTest()
    {
        // The banned message holds both kinds of break: a backslash followed by an n, as tables
        // may spell it, and a real newline.
        InstallBaseSet({"english"}, {{"english",
                                      {{"USER_BANNED_STRING", "You are banned.\\nFor <COL=255,0,0,255>good</COL>\nSorry"},
                                       {"PROCESSING_TRANSACTION", "Processing"},
                                       {"SETTINGS_RESTORE_SUCCESS", "Restored"}}}});
        LocalisationManager::Instance();
        // Added under the name that the popup's Awake loads, so the popup reads the very variable
        // the test writes.
        engine::Resources::Add(std::string(UITransitionManager::ERROR_KEY_ASSET), m_key);
        // Empty settings are enough, since the popup needs no backend.
        AppScenes::Register({});
    }

    /// Opens the popup scene with the key, as the navigation does.
    ErrorTextSetupManager* Open(std::string key)
    {
        // Set before loading, because the popup reads the key when it starts.
        m_key->SetValue(std::move(key));
        engine::SceneManager::LoadScene(AppScenes::ERROR_POPUP);
        Step();
        Step();
        m_popup = engine::SceneObject::Find("ErrorPopup")->GetComponent<ErrorTextSetupManager>();
        return m_popup;
    }

    std::string Shown() const { return m_popup->m_LocaliseTextObj->GetText(); }
    bool CloseShown() const { return m_popup->m_closeButton->ActiveSelf(); }

    std::shared_ptr<StringVar> m_key = std::make_shared<StringVar>("PopupText");
    ErrorTextSetupManager* m_popup = nullptr;
};

TEST_F(ErrorPopupTest, ShowsTheKeysTranslationWithBreaksAndRedTextRewritten)
{
    Open("ID_USER_BANNED_STRING");
    // Both breaks come out as <br>, and the red 255,0,0 as #FF0000.
    EXPECT_EQ(Shown(), "You are banned.<br>For <color=#FF0000>good</color><br>Sorry");
    EXPECT_TRUE(CloseShown());
    EXPECT_EQ(ErrorTextSetupManager::MessageText("NO_SUCH_KEY"), "");
}

TEST_F(ErrorPopupTest, TheKeySelectorsWriteTheKeyThePopupShows)
{
    auto* selector = engine::SceneObject::Create("Button")->AddComponent<FullCardSelector>();
    selector->errorKey = "USER_BANNED_STRING";
    selector->errorVariable = m_key;
    selector->SetKeyValue();
    EXPECT_EQ(m_key->sVal, "USER_BANNED_STRING");
    selector->SetKeyValueArg("PROCESSING_TRANSACTION");
    EXPECT_EQ(m_key->sVal, "PROCESSING_TRANSACTION");
}

TEST_F(ErrorPopupTest, AProcessingTransactionHidesTheCloseButtonUntilTheStoreShowsIt)
{
    int finished = 0;
    // The event is static and the handler captures a local counter, so it is added with the
    // fixture as owner and removed by that owner at the end of the test.
    ErrorTextSetupManager::StartAnimationFinished().Add([&finished] { ++finished; }, this);
    ErrorTextSetupManager* popup = Open("PROCESSING_TRANSACTION");
    EXPECT_FALSE(CloseShown());
    EXPECT_EQ(finished, 1) << "the popup has no intro to wait for, so the store goes on once it shows";
    popup->OnShowCloseButton();
    EXPECT_TRUE(CloseShown());

    popup->RestoreFinished();
    EXPECT_EQ(m_key->sVal, "SETTINGS_RESTORE_SUCCESS");
    EXPECT_EQ(Shown(), "Restored");
    // The key is now the restore message, so another end of the intro raises nothing and the count
    // stays at 1.
    popup->IntroAnimFinished();
    EXPECT_EQ(finished, 1) << "only while the purchase is processed";
    ErrorTextSetupManager::StartAnimationFinished().RemoveAllOf(this);
}

}  // namespace
