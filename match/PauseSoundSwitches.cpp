/*
 * Keeps the two muted flags and makes each pair of on and off objects agree with them.
 * SetupSoundButtons has to run first, or a click inverts the default false rather than the stored
 * setting. Each click then flips its flag, redraws both switches and passes the new value on.
 */
#include "match/PauseSoundSwitches.h"

#include "app/audio/AudioManager.h"
#include "core/singletons/SingletonsManager.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

constexpr const char* MUTE_MUSIC = "mute_music";
constexpr const char* MUTE_SFX = "mute_sfx";

void ShowSwitch(const engine::Ref<engine::SceneObject>& off, const engine::Ref<engine::SceneObject>& on, bool muted)
{
    if (engine::SceneObject* object = off.Get())
        object->SetActive(muted);
    if (engine::SceneObject* object = on.Get())
        object->SetActive(!muted);
}

}  // namespace

void PauseSoundSwitches::SetupSoundButtons()
{
    const CloudSaveManager* cloud = CloudSaveManager::Instance();
    const CloudSaveManager::Profile* profile = cloud ? cloud->LocalProfile() : nullptr;
    // A missing manager or profile gives false, so both switches start as unmuted.
    m_musicState = profile && profile->GetBool(MUTE_MUSIC);
    m_sfxState = profile && profile->GetBool(MUTE_SFX);
    Show();
}

void PauseSoundSwitches::MusicOnClick()
{
    // The flag flips first because both the redraw and the audio call read it. Without an audio
    // manager only the display changes.
    m_musicState = !m_musicState;
    Show();
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->MuteMusic(m_musicState);
}

void PauseSoundSwitches::SFXOnClick()
{
    m_sfxState = !m_sfxState;
    Show();
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->MuteSfx(m_sfxState);
}

void PauseSoundSwitches::Show() const
{
    ShowSwitch(m_musicOffObject, m_musicOnObject, m_musicState);
    ShowSwitch(m_sfxOffObject, m_sfxOnObject, m_sfxState);
}
