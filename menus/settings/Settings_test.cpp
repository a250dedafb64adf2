/*
 * Tests the settings popups as SettingsScenes builds them, mostly by calling the press handlers
 * directly. SettingsTest opens scenes through the navigation of a cloud save rig and checks the
 * profile, the popup stack and the desktop audio and device. LanguagePopupTest installs its own
 * string tables and loads its scene without navigation. In both, the engine must run after a scene
 * is opened so that its components start.
 */
#include "menus/settings/SettingsLuaFunctions.h"

#include <gtest/gtest.h>

#include "app/audio/AudioManager.h"
#include "app/ui/LocaliseText.h"
#include "core/singletons/SingletonsManager.h"
#include "core/game/SharedVariables.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/settings/SettingsScenes.h"
#include "menus/settings/UILanguagePopup.h"
#include "platform/audio/DesktopAudio.h"
#include "platform/device/DesktopDevice.h"
#include "platform/localisation/LocalisationManager.h"
#include "platform/localisation/testing/LocalisationFixture.h"
#include "platform/testing/DesktopDeviceScope.h"
#include "services/AccountSession.h"
#include "app/testing/CloudSaveTestRig.h"

namespace {

using Tarnby::Localisation::LocalisationManager;

/// The settings popup over a signed-in profile, with audio and navigation, and no server
/// manager: the game is offline.
class SettingsTest : public ::testing::Test
{
protected:
    SettingsTest()
    {
        // The audio system and the local profile are in place before AudioManager is created, and
        // the scenes are registered before a test opens one by name.
        NativeAudio::SetSystem(m_audio);
        m_rig.Manager().LoadLocalProfile();
        engine::SceneObject::Create("AudioManager")->AddComponent<AudioManager>();
        SettingsScenes::Register();
    }
    ~SettingsTest() override { NativeAudio::SetSystem(nullptr); }

    // Running for 0.2 seconds lets the popup load and its components start. The result is null
    // when no T is found, so the tests that use it check it with ASSERT_NE.
    template <class T>
    T* Open(std::string_view scene)
    {
        m_rig.Transitions().ShowPopup(scene);
        m_rig.Run(0.2f);
        return engine::Object::FindObjectOfType<T>();
    }
    bool StoredMusicMute() { return m_rig.Manager().LocalProfile()->GetBool(SettingsLuaFunctions::MUTE_MUSIC_KEY); }

    // Members are destroyed in reverse order, so the audio system outlives the rig. The destructor
    // body has already detached it from NativeAudio by then.
    std::shared_ptr<DesktopAudioSystem> m_audio = std::make_shared<DesktopAudioSystem>();
    storage::testing::CloudSaveTestRig m_rig;
    platform::testing::DesktopDeviceScope m_device;
};

TEST_F(SettingsTest, TheSwitchesStartFromTheProfileAndTogglingTwiceRestoresThem)
{
    // Stored before the popup opens, because Start reads the profile only once.
    m_rig.Manager().LocalProfile()->Set(SettingsLuaFunctions::MUTE_MUSIC_KEY, true);
    auto* settings = Open<SettingsLuaFunctions>(SettingsLuaFunctions::SCENE_NAME);
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->MusicMuted());
    EXPECT_TRUE(settings->m_musicOffObject->ActiveSelf());
    EXPECT_FALSE(settings->m_musicOnObject->ActiveSelf());
    EXPECT_FALSE(settings->SfxMuted());
    EXPECT_TRUE(settings->m_sfxOnObject->ActiveSelf());

    // The stored value goes from true to false and back to true. The component writes no profile
    // itself, so this also shows that AudioManager stores the choice.
    settings->MusicOnClick();
    EXPECT_FALSE(StoredMusicMute());
    EXPECT_TRUE(settings->m_musicOnObject->ActiveSelf());
    settings->MusicOnClick();
    EXPECT_TRUE(StoredMusicMute()) << "two presses leave the stored choice as it was";
    EXPECT_TRUE(FindSingleton<AudioManager>()->MusicMuted());

    settings->SFXOnClick();
    EXPECT_TRUE(m_rig.Manager().LocalProfile()->GetBool(SettingsLuaFunctions::MUTE_SFX_KEY));
    EXPECT_TRUE(settings->m_sfxOffObject->ActiveSelf());
}

TEST_F(SettingsTest, AnOfflineGooglePressShowsLoginFailed)
{
    auto* settings = Open<SettingsLuaFunctions>(SettingsLuaFunctions::SCENE_NAME);
    ASSERT_NE(settings, nullptr);
    // Cleared first, so the text found later can only come from this press. The popup's own
    // m_errorKey is left unset, and the message arrives in the shared variable.
    AccountSession::ErrorKey()->SetValue("");
    settings->GoogleButtonOnClick();
    m_rig.Run(0.1f);
    EXPECT_EQ(AccountSession::ErrorKey()->sVal, "LOGIN_FAILED_ERROR");
    EXPECT_TRUE(m_rig.Transitions().PopupStackContains("ErrorPopup"));
}

TEST_F(SettingsTest, TheQuestsButtonShowsTheNotAvailableDialogWithOneOk)
{
    auto* games = Open<UIPlayGamesPopUp>(SettingsScenes::PLAY_GAMES_POPUP);
    ASSERT_NE(games, nullptr);
    games->ShowQuest();
    ASSERT_EQ(m_device->AlertViews().size(), 1u);
    DesktopAlertView& alert = *m_device->AlertViews()[0];
    EXPECT_TRUE(alert.IsVisible());
    EXPECT_EQ(alert.Message(), "This Feature isn't available for you account.");
    EXPECT_EQ(alert.Button(0), std::optional<std::string>("Ok"));
    EXPECT_EQ(alert.Button(1), std::nullopt);
}

TEST_F(SettingsTest, TheVersionLabelAndTheLinksFollowTheSettings)
{
    // Set before the popup opens, because the label reads the version once when it starts.
    engine::App::SetVersion("3.2.1");
    Open<SettingsLuaFunctions>(SettingsLuaFunctions::SCENE_NAME);
    auto* version = engine::Object::FindObjectOfType<TextGameVersion>();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->m_text->GetText(), "V3.2.1");

    auto* links = engine::Object::FindObjectOfType<UISettingsPopup>();
    links->TermsAndConditions();
    // LastOpenedURL keeps just the latest address, so each link is checked before the next is
    // pressed. Both are a host from LinksConfig with the path added, which brings its own leading
    // slash.
    EXPECT_EQ(engine::App::LastOpenedURL(), "https://www.example.invalid/terms-of-use/");
    links->ManageSubscription();
    EXPECT_EQ(engine::App::LastOpenedURL(), "https://go.example.invalid/dwk/android");
}

TEST_F(SettingsTest, TheMainMenuSettingsButtonOpensThePopup)
{
    engine::SceneObject* mainMenu = engine::SceneObject::Create("MainMenu");
    SettingsScenes::AddMainMenuSettingsButton(*mainMenu);
    // The press goes through the button's own event here, so the listener added by
    // AddMainMenuSettingsButton is tested too.
    mainMenu->GetTransform()->Find("SettingsButton")->GetSceneObject()->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    m_rig.Run(0.2f);
    EXPECT_TRUE(m_rig.Transitions().PopupStackContains(SettingsLuaFunctions::SCENE_NAME));
    EXPECT_NE(engine::Object::FindObjectOfType<SettingsLuaFunctions>(), nullptr);
}

// Language names are the same in both tables; the title and HELLO differ, and HELLO shows which
// table is loaded.
const Tarnby::Localisation::testing::Tables LANGUAGE_TABLES{
    {"english", {{"LANGUAGE_ENGLISH", "English"}, {"LANGUAGE_GERMAN", "Deutsch"}, {"LANGUAGE_POPUP_TITLE", "Language"}, {"HELLO", "Hello"}}},
    {"german", {{"LANGUAGE_ENGLISH", "English"}, {"LANGUAGE_GERMAN", "Deutsch"}, {"LANGUAGE_POPUP_TITLE", "Sprache"}, {"HELLO", "Hallo"}}},
};

class LanguagePopupTest : public Tarnby::Localisation::testing::LocalisationFixture
{
protected:
    UILanguagePopup* Open()
    {
        // The sets are installed and the manager made before the scene loads. BuildLanguagePopup
        // uses only a manager that already exists, and without one it would build no rows.
        InstallBaseSet({"english", "german"}, LANGUAGE_TABLES);
        EXPECT_NE(LocalisationManager::Instance(), nullptr);
        SettingsScenes::Register();
        engine::SceneManager::LoadScene(UILanguagePopup::SCENE_NAME, engine::LoadSceneMode::Additive);
        Step();
        Step();
        return engine::Object::FindObjectOfType<UILanguagePopup>();
    }
    static UILanguageListEntry* Entry(UILanguagePopup& popup, int index)
    {
        return popup.m_languageListContainer->GetTransform()->GetChild(index)->GetSceneObject()->GetComponent<UILanguageListEntry>();
    }
};

TEST_F(LanguagePopupTest, TheListNamesEachLanguageAndAChangeReloadsTheStrings)
{
    UILanguagePopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_languageTitle->TextComponent()->GetText(), "Language: English");
    UILanguageListEntry* english = Entry(*popup, 0);
    UILanguageListEntry* german = Entry(*popup, 1);
    EXPECT_EQ(english->Language(), "english");
    EXPECT_EQ(german->ButtonText()->GetText(), "Deutsch");
    EXPECT_TRUE(german->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(popup->CurrentEntry(), english);
    EXPECT_FALSE(english->m_button->Interactable()) << "the current language cannot be pressed";
    EXPECT_TRUE(english->m_checkboxFull->ActiveSelf());

    // The handler is called directly, past the button that is not interactable, and must still
    // leave the current language alone.
    english->OnButtonClick();
    Step();
    EXPECT_EQ(popup->CurrentEntry(), english);

    german->OnButtonClick();
    // Ten steps give the change time to finish.
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_EQ(LocalisationManager::Instance()->CurrentLanguage(), "german");
    EXPECT_EQ(LocalisationManager::Instance()->Translate("HELLO"), "Hallo");
    EXPECT_EQ(popup->CurrentEntry(), german);
    EXPECT_FALSE(german->m_button->Interactable());
    EXPECT_TRUE(english->m_button->Interactable());
    EXPECT_FALSE(english->m_checkboxFull->ActiveSelf());
}

}  // namespace
