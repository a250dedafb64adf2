#pragma once

#include "engine/Ref.h"
#include "engine/SceneObject.h"

/// The music and sound switches of both pause screens. The muted flags are the player profile's
/// "mute_music" and "mute_sfx"; a switch's "off" object shows while it is muted.
struct PauseSoundSwitches
{
    engine::Ref<engine::SceneObject> m_musicOffObject;
    engine::Ref<engine::SceneObject> m_musicOnObject;
    engine::Ref<engine::SceneObject> m_sfxOffObject;
    engine::Ref<engine::SceneObject> m_sfxOnObject;
    bool m_musicState = false;
    bool m_sfxState = false;

    /// Reads both flags from the local profile (unmuted without one) and shows them.
    void SetupSoundButtons();
    /// Inverts the flag, shows it and mutes or unmutes through the audio manager, which stores
    /// the flag in the profile.
    void MusicOnClick();
    void SFXOnClick();

private:
    void Show() const;
};
