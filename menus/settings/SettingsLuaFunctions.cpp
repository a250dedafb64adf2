/*
 * Handles the buttons of the settings screen and passes their presses on to a manager, the
 * platform or an opened URL. The mute states are read once from the local profile and from then on
 * kept in the component, which redraws the switch on each press. Managers are looked up with
 * FindSingleton and may be absent, in which case that part of the work is skipped.
 */
#include "menus/settings/SettingsLuaFunctions.h"

#include "app/animation/UIAnimSequenceManager.h"
#include "app/audio/AudioManager.h"
#include "app/navigation/UITransitionManager.h"
#include "backend/User.h"
#include "core/singletons/SingletonsManager.h"
#include "economy/store/StoreManager.h"
#include "engine/App.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/device/AlertView.h"
#include "platform/device/LinksConfig.h"
#include "platform/gameservices/NativeGameServices.h"
#include "services/AccountSession.h"
#include "services/DWKServerManager.h"
#include "storage/profile/CloudSaveManager.h"

void SettingsLuaFunctions::Start()
{
    const CloudSaveManager* cloud = FindSingleton<CloudSaveManager>();
    const CloudSaveManager::Profile* profile = cloud ? cloud->LocalProfile() : nullptr;
    // With no manager or no profile both states are false, meaning not muted, so the On objects
    // are shown.
    m_musicState = profile && profile->GetBool(MUTE_MUSIC_KEY);
    m_sfxState = profile && profile->GetBool(MUTE_SFX_KEY);
    ShowSwitch(m_musicOffObject, m_musicOnObject, m_musicState);
    ShowSwitch(m_sfxOffObject, m_sfxOnObject, m_sfxState);
    m_server = engine::Ref<DWKServerManager>(FindSingleton<DWKServerManager>());
}

void SettingsLuaFunctions::Update()
{
    const auto user = AccountSession::CurrentUser();
    // Before sign-in, or with no server manager found at Start, the button's visibility is left
    // alone.
    if (!user || !user->IsAuthenticated() || !m_googleButton)
        return;
    if (const DWKServerManager* server = m_server.Get())
        m_googleButton->SetActive(!server->IsUserSociallyAuthenticated() && !server->IsUserBanned());
}

void SettingsLuaFunctions::MusicOnClick()
{
    // The state is flipped before both uses, so the switch and AudioManager get the same value.
    // Nothing here writes the profile.
    m_musicState = !m_musicState;
    ShowSwitch(m_musicOffObject, m_musicOnObject, m_musicState);
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->MuteMusic(m_musicState);
}

void SettingsLuaFunctions::SFXOnClick()
{
    m_sfxState = !m_sfxState;
    ShowSwitch(m_sfxOffObject, m_sfxOnObject, m_sfxState);
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->MuteSfx(m_sfxState);
}

void SettingsLuaFunctions::GoogleButtonOnClick()
{
    if (!AccountSession::IsOnline())
        AccountSession::ReportLoginFailed(m_errorKey);
}

void SettingsLuaFunctions::ShowSwitch(const engine::Ref<engine::SceneObject>& off,
                                      const engine::Ref<engine::SceneObject>& on, bool muted)
{
    // The two objects are checked apart, so a scene may supply just one.
    if (off)
        off->SetActive(muted);
    if (on)
        on->SetActive(!muted);
}

void UISettingsPopup::OpenCredits()
{
    // The lambda captures nothing of the popup, so it can still run after the popup is gone.
    auto change = [] {
        if (UITransitionManager* transitions = FindSingleton<UITransitionManager>())
            transitions->ChangeToScreen(CREDITS_SCENE, false, false);
    };
    UIAnimSequenceManager* sequences = FindSingleton<UIAnimSequenceManager>();
    // Without a sequence manager the screen changes at once, with no animation.
    if (sequences == nullptr) {
        change();
        return;
    }
    std::shared_ptr<UIAnimSequence> sequence = sequences->CreateSequence(false, std::string(CREDITS_SCENE));
    sequence->AddCallbackEvent(change);
    sequence->StartSequence();
}

void UISettingsPopup::TermsAndConditions()
{
    engine::App::OpenURL(LinksConfig::Current()->MakerWebSite + std::string(TERMS_PATH));
}

void UISettingsPopup::RestorePurchases()
{
    if (StoreManager* store = FindSingleton<StoreManager>())
        store->RestorePurchases();
}

void UISettingsPopup::ManageSubscription()
{
    engine::App::OpenURL(LinksConfig::Current()->ShortLinkHost + std::string(MANAGE_SUBSCRIPTION_PATH));
}

// Both are defined here because the unique_ptr member needs AlertView complete to delete it, and
// the header only declares it.
UIPlayGamesPopUp::UIPlayGamesPopUp() = default;
UIPlayGamesPopUp::~UIPlayGamesPopUp() = default;

void UIPlayGamesPopUp::ShowAchievementsUI() { NativeGameServices::Get()->ShowAchievementsUI(); }

void UIPlayGamesPopUp::ShowLeaderBoardUI() { NativeGameServices::Get()->ShowLeaderboardUI(); }

void UIPlayGamesPopUp::ShowQuest()
{
    if (!m_alert)
        m_alert = std::make_unique<AlertView>(GetSceneObject());
    m_alert->Show("", m_CloseMessage_android, std::string("Ok"));
}

void TextGameVersion::Start()
{
    if (m_text)
        m_text->SetText("V" + engine::App::Version());
}
