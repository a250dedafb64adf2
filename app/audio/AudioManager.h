#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/singletons/ComponentSingleton.h"
#include "engine/math/Vector3.h"
#include "gamedata/teams/TeamManagerLinks.h"
#include "platform/audio/NativeAudio.h"
#include "storage/SaveManagerLinks.h"

/// The only caller of the audio middleware: one-shots by event path, a few sounds with rules of
/// their own, the held loops that callers start and stop, and the music and sound-effect mute
/// switches, stored in the player profile. Operations marked (sfx) do nothing while sound effects
/// are muted. The middleware is the one installed in NativeAudio when the manager is created.
/// One live instance, found through the singleton registry. Main thread only.
class AudioManager : public ComponentSingleton, public ISaveAudio, public ITeamAudio
{
public:
    static constexpr std::string_view MASTER_BUS = "Bus:/";
    static constexpr std::string_view SFX_BUS = "bus:/sfx";
    static constexpr std::string_view SFX_GAME_BUS = "bus:/sfx/game";
    static constexpr std::string_view SFX_UI_BUS = "bus:/sfx/ui";
    static constexpr std::string_view MUSIC_BUS = "bus:/music";
    static constexpr std::string_view REVERB_BUS = "bus:/reverb";
    static constexpr std::string_view CROWD_LOUDER_PARAMETER = "crowd _louder";
    static constexpr std::string_view DUNK_PHASER_PARAMETER = "param01";

    /// Mutes the reverb, unmutes the sound-effect and music buses, starts the menu music and
    /// applies the master volume.
    void Initialise();
    void SetMasterVolume();

    void StartMenuMusic(std::string_view music_name);
    void StopMenuMusic();
    void StartCrowdAmbience();
    void StopCrowdAmbience();
    /// Flips "crowd _louder" of the crowd ambience between 0 and 1.
    void ToggleCrowdAmbienceParameter();
    /// Pause or resume the crowd ambience and the menu music.
    void PauseGame();
    void ResumeGame();

    void UIButtonClick();                                                 // (sfx)
    void PlaySoundEvent(std::string_view event_name) override;            // (sfx) ITeamAudio
    /// (sfx) Volume 1 − 0.01 × d², kept within 0.9 to 1, d the distance from the player's
    /// athlete (or the origin); the sound is not placed in space.
    void PlaySoundEventWithVolume(std::string_view eventName, const engine::Vector3& location);
    /// (sfx) A new crowd reaction cuts off the one still sounding.
    void PlayCrowdReaction(std::string_view eventName);
    /// (sfx) Pitch 1 + 0.01 × pitchShift.
    void PlayScoreTickUp(float pitchShift, bool isPlayer);

    void StartDunkPhaser();  // (sfx)
    /// Flips "param01", the key-off that lets the effect finish.
    void TriggerDunkPhaserKeyoff();
    void StopDunkPhaser();
    void PlayFameCounter();  // (sfx)
    void StopFameCounter();
    void StartDefenceChant();  // (sfx)
    void StopDefenceChant();
    void StartFeedSweep();  // (sfx)
    void StopFeedSweep();
    /// (sfx) Released at once, so it frees itself, but held so that it can be stopped early.
    void StartEvolveSweep();
    void StopEvolveSweep();
    void StartDraftFanfare();  // (sfx) as the evolve sweep
    void StopDraftFanfare();
    void FriendStoreBuy();        // (sfx)
    void StartFirstSpinImpact();  // (sfx)
    void StartTourStart();        // (sfx)
    void StartTourFinish();       // (sfx)
    /// Every sound under the bus fades out and ends, the held ones too (their handles turn invalid).
    void StopAllOnBusFadingOut(std::string_view busPath);

    /// Set the buses and the flag, store "mute_music" / "mute_sfx" in the local profile and save
    /// it (ISaveAudio). Without a local profile only the buses and the flag change.
    void MuteMusic(bool value) override;
    void MuteSfx(bool value) override;
    /// The same without touching the profile (a video ad silences the game this way).
    void MuteMusicNoUpdate(bool value);
    void MuteSfxNoUpdate(bool value);

    bool SfxMuted() const { return m_sfxMuted; }
    bool MusicMuted() const { return m_musicMuted; }
    float MasterVolume() const { return m_masterVolume; }
    const std::string& CurrentCrowdCheer() const { return m_currentCrowdCheer; }

    /// Held handles, 0 when nothing is held.
    AudioEventHandle MenuMusic() const { return m_menuMusic; }
    AudioEventHandle CrowdAmbience() const { return m_crowdAmbience; }
    AudioEventHandle DunkPhaser() const { return m_dunkPhaser; }
    AudioEventHandle FameCounter() const { return m_fameCounter; }
    AudioEventHandle DefenceChant() const { return m_defenceChant; }
    AudioEventHandle FeedSweep() const { return m_feedSweep; }
    AudioEventHandle EvolveSweep() const { return m_evolveSweep; }
    AudioEventHandle DraftFanfare() const { return m_draftFanfare; }
    AudioEventHandle CrowdCheer() const { return m_crowdCheer; }
    AudioEventHandle ScoreTick() const { return m_scoreTick; }

protected:
    void Awake() override;

private:
    IAudioSystem& System();
    AudioEventHandle StartHeld(std::string_view eventPath);
    void StopHeld(AudioEventHandle& handle);
    void OneShot(std::string_view eventPath);
    void ToggleParameter(AudioEventHandle handle, std::string_view name);
    void StoreInProfile(std::string_view key, bool value);

    AudioEventHandle m_menuMusic = 0;
    AudioEventHandle m_crowdAmbience = 0;
    AudioEventHandle m_dunkPhaser = 0;
    AudioEventHandle m_fameCounter = 0;
    AudioEventHandle m_defenceChant = 0;
    AudioEventHandle m_feedSweep = 0;
    AudioEventHandle m_evolveSweep = 0;
    AudioEventHandle m_draftFanfare = 0;
    AudioEventHandle m_crowdCheer = 0;
    std::string m_currentCrowdCheer;
    AudioEventHandle m_scoreTick = 0;
    bool m_sfxMuted = false;
    bool m_musicMuted = false;
    float m_masterVolume = 1.0f;
    std::shared_ptr<IAudioSystem> m_system;
};
