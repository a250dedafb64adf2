#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class AlertView;
class DWKServerManager;
class StringVar;

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

// The settings popup "SettingsPopup" and the components of its popups. Each public handler is bound
// to a button of its scene. Main thread only.

/// The settings screen: the music and sound switches and the Google sign-in button.
class SettingsLuaFunctions : public engine::Behaviour
{
public:
    static constexpr std::string_view SCENE_NAME = "SettingsPopup";
    static constexpr std::string_view MUTE_MUSIC_KEY = "mute_music";
    static constexpr std::string_view MUTE_SFX_KEY = "mute_sfx";

    void MusicOnClick();
    void SFXOnClick();
    /// Offline: the error popup with "LOGIN_FAILED_ERROR". Online the scene's own binding signs in.
    void GoogleButtonOnClick();

    bool MusicMuted() const { return m_musicState; }
    bool SfxMuted() const { return m_sfxState; }

    engine::Ref<engine::SceneObject> m_musicOffObject;
    engine::Ref<engine::SceneObject> m_musicOnObject;
    engine::Ref<engine::SceneObject> m_sfxOffObject;
    engine::Ref<engine::SceneObject> m_sfxOnObject;
    engine::Ref<engine::SceneObject> m_googleButton;
    /// The error popup's shared key; the shared "PopupText" variable when none.
    std::shared_ptr<StringVar> m_errorKey;

protected:
    void Start() override;
    void Update() override;

private:
    static void ShowSwitch(const engine::Ref<engine::SceneObject>& off, const engine::Ref<engine::SceneObject>& on,
                           bool muted);

    bool m_musicState = false;
    bool m_sfxState = false;
    // Looked up once: the button's visibility is checked every frame.
    engine::Ref<DWKServerManager> m_server;
};

/// The settings screen's link buttons.
class UISettingsPopup : public engine::Behaviour
{
public:
    static constexpr std::string_view CREDITS_SCENE = "Credits";
    static constexpr std::string_view TERMS_PATH = "/terms-of-use/";
    static constexpr std::string_view MANAGE_SUBSCRIPTION_PATH = "/dwk/android";

    /// Changes to "Credits" from the callback of a one-step animation sequence.
    void OpenCredits();
    void TermsAndConditions();
    void RestorePurchases();
    void ManageSubscription();
};

/// The games-service shortcuts of the settings screen.
class UIPlayGamesPopUp : public engine::Behaviour
{
public:
    void ShowAchievementsUI();
    void ShowLeaderBoardUI();
    /// Quests are not offered: a native dialog says so, with one "Ok" button that only closes it.
    void ShowQuest();

    std::string m_CloseMessage_android = "This Feature isn't available for you account.";

    UIPlayGamesPopUp();
    ~UIPlayGamesPopUp() override;

private:
    // Made on the first press and reused, so its listener object is made once.
    std::unique_ptr<AlertView> m_alert;
};

/// Shows "V" and the app's version when it starts.
class TextGameVersion : public engine::Behaviour
{
public:
    engine::Ref<engine::ui::Text> m_text;

protected:
    void Start() override;
};
