/*
 * Drives the error popup scene through the text key it is given. The fixture keeps one string
 * variable registered as a resource; a test writes a key into it, loads the scene, steps the
 * engine and reads back the text and the close button. The tests cover markup rewriting, the
 * language's font, the selectors that write the key, the close button during a purchase, and
 * strings that arrive while a popup is open. Strings, variable and scenes have to be registered
 * before a popup opens, which the constructor sees to.
 */
#include "app/startup/ErrorTextSetupManager.h"

#include <gtest/gtest.h>

#include "app/account/GenericErrorPopup.h"
#include "app/hud/UIHUDManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/ui/DWKFontsManager.h"
#include "app/ui/FontResources.h"
#include "root/AppScenes.h"
#include "app/startup/SmallScreens.h"
#include "core/game/SharedVariables.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Behaviour.h"
#include "engine/SceneObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/testing/LocalisationFixture.h"
#include "services/ErrorContext.h"

namespace {

using Tarnby::Localisation::LocalisationManager;
using Tarnby::Localisation::testing::LocalisationFixture;

class ErrorPopupTest : public LocalisationFixture
{
protected:
    ErrorPopupTest()
    {
        // The banned text mixes two kinds of break: "\\n" is a backslash followed by the letter n,
        // while "\n" is a real newline. Japanese holds just that one key.
        InstallBaseSet({"english", "japanese"},
                       {{"english",
                         {{"USER_BANNED_STRING", "You are banned.\\nFor <COL=255,0,0,255>good</COL>\nSorry"},
                          {"PROCESSING_TRANSACTION", "Processing"},
                          {"SETTINGS_RESTORE_SUCCESS", "Restored"}}},
                        {"japanese", {{"USER_BANNED_STRING", "Banned ja"}}}});
        LocalisationManager::Instance();
        engine::Resources::Add(std::string(UITransitionManager::ERROR_KEY_ASSET), m_key);
        AppScenes::Register({});
    }

    /// Opens the popup scene with the key, as the navigation does.
    ErrorTextSetupManager* Open(std::string key)
    {
        // Set before the load, so the key is already in place when the popup starts.
        m_key->SetValue(std::move(key));
        engine::SceneManager::LoadScene(AppScenes::ERROR_POPUP);
        Step();
        Step();
        m_popup = engine::SceneObject::Find("ErrorPopup")->GetComponent<ErrorTextSetupManager>();
        return m_popup;
    }

    // Needs an earlier Open, as m_popup is null until then.
    std::string Shown() const { return m_popup->m_LocaliseTextObj->GetText(); }
    bool CloseShown() const { return m_popup->m_closeButton->ActiveSelf(); }

    // Shared with the resource registry, so a write here is what the popup reads. The initialiser
    // runs before the constructor body, which registers the pointer.
    std::shared_ptr<StringVar> m_key = std::make_shared<StringVar>("PopupText");
    ErrorTextSetupManager* m_popup = nullptr;
};

TEST_F(ErrorPopupTest, ShowsTheKeysTranslationWithBreaksAndRedTextRewritten)
{
    Open("ID_USER_BANNED_STRING");
    // The table has no ID_ prefix on this key, so the lookup must manage without it. Both kinds of
    // break become <br>, and 255,0,0,255 becomes #FF0000: the alpha is dropped.
    EXPECT_EQ(Shown(), "You are banned.<br>For <color=#FF0000>good</color><br>Sorry");
    EXPECT_TRUE(CloseShown());
    // An unknown key gives empty text, not the key itself.
    EXPECT_EQ(ErrorTextSetupManager::MessageText("NO_SUCH_KEY"), "");
}

/// Counts how often its object is shown again.
struct EnableCounter : engine::Behaviour
{
    int m_enabled = 0;
    void OnEnable() override { ++m_enabled; }
};

TEST_F(ErrorPopupTest, TheMessageTakesTheLanguagesFontAndTheHudTextsAreRefreshed)
{
    constexpr const char* DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // One font file stands behind every resource, each under its own leaf name, so the check below
    // compares font objects and not glyphs.
    for (const auto& font : FontResources::Fonts())
        engine::Resources::Add(std::string(font.m_resource),
                               engine::ui::Font::Load(DEJAVU, std::string(FontResources::LeafName(font.m_resource))));
    // Done before the fonts manager exists, so the manager has to take up the language already in
    // force.
    ASSERT_TRUE(Run(LocalisationManager::Instance()->ChangeLanguage("japanese")));
    // The fonts manager and the HUD live through screen and popup loads, as in the game.
    engine::SceneObject* fontsObject = engine::SceneObject::Create("Fonts");
    engine::Object::DontDestroyOnLoad(fontsObject);
    auto* fonts = fontsObject->AddComponent<DWKFontsManager>();
    engine::SceneObject* hudObject = engine::SceneObject::Create("HUD");
    engine::Object::DontDestroyOnLoad(hudObject);
    auto* hud = hudObject->AddComponent<UIHUDManager>();
    engine::SceneObject* team = engine::SceneObject::Create("TeamName", hudObject->GetTransform());
    hud->m_teamName = engine::Ref<engine::ui::Text>(team->AddComponent<engine::ui::Text>());
    auto* teamShown = team->AddComponent<EnableCounter>();
    engine::SceneObject* vip = engine::SceneObject::Create("Vip", hudObject->GetTransform());
    hud->m_vipNode = engine::Ref<engine::SceneObject>(vip);
    auto* vipShown = vip->AddComponent<EnableCounter>();
    // Adding the counter to an active object may already count once, so the checks compare against
    // these starting values.
    const int teamBefore = teamShown->m_enabled;
    const int vipBefore = vipShown->m_enabled;

    Open("USER_BANNED_STRING");
    EXPECT_EQ(Shown(), "Banned ja");
    // Without this, two null fonts would compare equal below and the test would pass.
    ASSERT_NE(fonts->GetCurrentFontAsset(), nullptr);
    EXPECT_EQ(m_popup->m_LocaliseTextObj->GetFont(), fonts->GetCurrentFontAsset());
    EXPECT_EQ(teamShown->m_enabled, teamBefore + 1);
    EXPECT_EQ(vipShown->m_enabled, vipBefore + 1);
}

TEST_F(ErrorPopupTest, TheKeySelectorsWriteTheKeyThePopupShows)
{
    auto* selector = engine::SceneObject::Create("Button")->AddComponent<FullCardSelector>();
    selector->errorKey = "USER_BANNED_STRING";
    selector->errorVariable = m_key;
    selector->SetKeyValue();
    EXPECT_EQ(m_key->sVal, "USER_BANNED_STRING");
    // The argument wins over errorKey, which still holds the banned key.
    selector->SetKeyValueArg("PROCESSING_TRANSACTION");
    EXPECT_EQ(m_key->sVal, "PROCESSING_TRANSACTION");
}

TEST_F(ErrorPopupTest, AProcessingTransactionHidesTheCloseButtonUntilTheStoreShowsIt)
{
    int finished = 0;
    // The event is reached without a popup instance and the handler refers to a local, so it must
    // be removed before the test ends. Keep to EXPECT in between: a failing ASSERT would return
    // early and skip the removal.
    ErrorTextSetupManager::StartAnimationFinished().Add([&finished] { ++finished; }, this);
    ErrorTextSetupManager* popup = Open("PROCESSING_TRANSACTION");
    EXPECT_FALSE(CloseShown());
    EXPECT_EQ(finished, 1) << "the popup has no intro to wait for, so the store goes on once it shows";
    popup->OnShowCloseButton();
    EXPECT_TRUE(CloseShown());

    // Writes the new key to the shared variable and redraws the open popup, with no second load.
    popup->RestoreFinished();
    EXPECT_EQ(m_key->sVal, "SETTINGS_RESTORE_SUCCESS");
    EXPECT_EQ(Shown(), "Restored");
    // The key is now the restore message, so the event is not raised and the count stays at 1.
    popup->IntroAnimFinished();
    EXPECT_EQ(finished, 1) << "only while the purchase is processed";
    ErrorTextSetupManager::StartAnimationFinished().RemoveAllOf(this);
}

TEST_F(ErrorPopupTest, BothErrorPopupsShowTheStringsThatArriveWhileTheyAreOpen)
{
    // Opened at start-up, before the string tables are in.
    engine::SceneObject* dialogObject = engine::SceneObject::Create("Dialog");
    // Open replaces the current scene, and the dialog has to outlive that to serve the generic
    // popup.
    engine::Object::DontDestroyOnLoad(dialogObject);
    auto* dialog = dialogObject->AddComponent<ErrorContextDialog>();
    dialog->ShowErrorContext(ErrorContext::CreateOfflineContext([] {}, false, {}));
    Open("LATE_MESSAGE");
    // Additive, so the first popup stays open beside this one.
    engine::SceneManager::LoadScene(IErrorContextDialog::GENERIC_ERROR_POPUP, engine::LoadSceneMode::Additive);
    Step();
    Step();
    const auto* generic = engine::Object::FindObjectOfType<GenericErrorPopup>();
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(Shown(), "") << "no table holds the key yet";
    // A missing string shows differently in each place: the key popup stays empty, the generic
    // message falls back to a built-in text, and the title shows its raw key.
    EXPECT_EQ(generic->m_message->GetText(), std::string(ErrorContext::OFFLINE_TEXT));
    EXPECT_EQ(generic->m_title->GetText(), "ErrorPopup_OfflineTitle");

    const auto late = MakeBundleSet("late", 2, {"english"},
                                    {{"english",
                                      {{"LATE_MESSAGE", "Arrived late"},
                                       {"ErrorPopup_Offline", "Offline, late"},
                                       {"ErrorPopup_OfflineTitle", "No connection"}}}});
    ASSERT_TRUE(Run(LocalisationManager::Instance()->AddLocalizationSet(late)));
    // Neither popup is reopened; both have to react to the added set themselves.
    EXPECT_EQ(Shown(), "Arrived late");
    EXPECT_EQ(generic->m_message->GetText(), "Offline, late");
    EXPECT_EQ(generic->m_title->GetText(), "No connection");
}

}  // namespace
