/*
 * Plays the game's sounds through one IAudioSystem, reached by way of System(). Apart from the
 * button click, a sound is an event instance known by its handle: short ones are created, started
 * and released in one go, while longer ones keep their handle in a member slot, where 0 means
 * empty. Replace fills a slot and StopHeld empties it. Muting works on two levels: the buses
 * silence what is sounding, and m_sfxMuted keeps the gated effect calls from creating an instance
 * at all. MuteMusic and MuteSfx also write the choice to the local profile.
 */
#include "app/audio/AudioManager.h"

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioLinks.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/math/Mathf.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

// Keys in the saved profile; a stored switch is found again only while this text stays the same.
constexpr std::string_view MUTE_MUSIC_KEY = "mute_music";
constexpr std::string_view MUTE_SFX_KEY = "mute_sfx";

}  // namespace

// The team manager's events are ours by another name; a drift would play nothing.
static_assert(TeamAudioEvents::SFX_MENU_BUTTON_PRESS == AudioConstants::SFX_MENU_BUTTON_PRESS);
static_assert(TeamAudioEvents::SFX_MENU_CLOSE == AudioConstants::SFX_MENU_CLOSE);

void AudioManager::Awake()
{
    ComponentSingleton::Awake();
    // Taken once and kept, so a system installed in NativeAudio later does not reach this manager.
    m_system = NativeAudio::System();
}

IAudioSystem& AudioManager::System()
{
    // Covers a call that arrives before Awake has run.
    if (!m_system)
        m_system = NativeAudio::System();
    return *m_system;
}

void AudioManager::Initialise()
{
    IAudioSystem& audio = System();
    audio.SetBusMute(REVERB_BUS, true);
    audio.SetBusMute(SFX_BUS, false);
    audio.SetBusMute(SFX_GAME_BUS, false);
    audio.SetBusMute(SFX_UI_BUS, false);
    audio.SetBusMute(MUSIC_BUS, false);
    StartMenuMusic(AudioConstants::MENU_MUSIC);
    SetMasterVolume();
}

void AudioManager::SetMasterVolume() { System().SetBusVolume(MASTER_BUS, m_masterVolume); }

// Returns an instance that is started but not released, so the caller must store the handle or
// release it. The mute flag is not tested here; callers do that where it applies.
AudioEventHandle AudioManager::StartHeld(std::string_view eventPath)
{
    IAudioSystem& audio = System();
    const AudioEventHandle instance = audio.CreateInstance(eventPath);
    audio.Start(instance);
    return instance;
}

void AudioManager::StopHeld(AudioEventHandle& handle)
{
    // A sound may have ended by itself or with its whole bus, leaving a stale number in the slot,
    // so only a valid handle is stopped.
    if (handle != 0 && System().IsValid(handle))
        System().Stop(handle);
    // Cleared in either case, which turns a second stop into a no-op.
    handle = 0;
}

// A handle overwritten in its slot is let go, so the middleware frees it once it has stopped.
static void Replace(IAudioSystem& audio, AudioEventHandle& slot, AudioEventHandle instance)
{
    // Comparing with the new instance keeps the sound about to be stored from being released here.
    if (slot != 0 && slot != instance && audio.IsValid(slot))
        audio.Release(slot);
    slot = instance;
}

void AudioManager::OneShot(std::string_view eventPath)
{
    IAudioSystem& audio = System();
    const AudioEventHandle instance = audio.CreateInstance(eventPath);
    audio.Start(instance);
    // Released while still playing: no handle is kept, and the middleware frees the instance when
    // the sound ends.
    audio.Release(instance);
}

void AudioManager::ToggleParameter(AudioEventHandle handle, std::string_view name)
{
    IAudioSystem& audio = System();
    if (handle == 0 || !audio.IsValid(handle))
        return;
    // Any value other than 0 goes to 0, so 0.5 would become 0 first and 1 on the next call.
    audio.SetParameter(handle, name, audio.GetParameter(handle, name) == 0.0f ? 1.0f : 0.0f);
}

void AudioManager::StartMenuMusic(std::string_view music_name)
{
    IAudioSystem& audio = System();
    const AudioEventHandle instance = audio.CreateInstance(music_name);
    audio.SetVolume(instance, 1.0f);
    audio.Start(instance);
    Replace(audio, m_menuMusic, instance);
    audio.SetBusVolume(MUSIC_BUS, 1.0f);
}

void AudioManager::StopMenuMusic() { StopHeld(m_menuMusic); }

// The true asks for the fade. Member slots are not cleared here; their stale handles are caught by
// the IsValid tests in StopHeld and ToggleParameter.
void AudioManager::StopAllOnBusFadingOut(std::string_view busPath) { System().StopAllEvents(busPath, true); }

void AudioManager::StartCrowdAmbience()
{
    // Started without testing m_sfxMuted, unlike the other held effects. The argument is evaluated
    // first, so the new loop is already running when Replace lets the old one go.
    Replace(System(), m_crowdAmbience, StartHeld(AudioConstants::SFX_GAME_CROWD_MULTI_EVENT));
}

void AudioManager::StopCrowdAmbience() { StopHeld(m_crowdAmbience); }

void AudioManager::ToggleCrowdAmbienceParameter() { ToggleParameter(m_crowdAmbience, CROWD_LOUDER_PARAMETER); }

void AudioManager::PauseGame()
{
    System().SetPaused(m_crowdAmbience, true);
    System().SetPaused(m_menuMusic, true);
}

void AudioManager::ResumeGame()
{
    System().SetPaused(m_crowdAmbience, false);
    System().SetPaused(m_menuMusic, false);
}

void AudioManager::UIButtonClick()
{
    if (!m_sfxMuted)
        System().PlayOneShot(AudioConstants::SFX_MENU_BUTTON_PRESS, engine::Vector3::Zero());
}

void AudioManager::PlaySoundEvent(std::string_view event_name)
{
    if (!m_sfxMuted)
        OneShot(event_name);
}

void AudioManager::PlaySoundEventWithVolume(std::string_view eventName, const engine::Vector3& location)
{
    if (m_sfxMuted)
        return;
    // The origin serves both when no athlete source is registered and when the source has no
    // athlete to report.
    engine::Vector3 reference = engine::Vector3::Zero();
    if (const auto athletes = SingletonsManager::p_instance()->GetSingleton<IAudioAthletePosition>())
        reference = athletes->PlayerAthletePosition().value_or(engine::Vector3::Zero());
    const float squaredDistance = (reference - location).SqrMagnitude();
    // At distance 2 the square is 4 and the volume 0.96; from a square of 10, a distance of about
    // 3.16, it stays at 0.9.
    const float volume = engine::Mathf::Clamp(1.0f - 0.01f * squaredDistance, 0.9f, 1.0f);

    IAudioSystem& audio = System();
    const AudioEventHandle instance = audio.CreateInstance(eventName);
    audio.SetVolume(instance, volume);
    audio.Start(instance);
    audio.Release(instance);
}

void AudioManager::PlayCrowdReaction(std::string_view eventName)
{
    if (m_sfxMuted)
        return;
    if (m_crowdCheer != 0 && System().IsValid(m_crowdCheer)) {
        // Replace alone would only release the old reaction and let it play on, so it is stopped
        // here first.
        System().Stop(m_crowdCheer);
        m_currentCrowdCheer.clear();
        m_crowdCheer = 0;
    }
    Replace(System(), m_crowdCheer, StartHeld(eventName));
    // The name stays after the reaction has ended by itself, until a later reaction replaces it.
    m_currentCrowdCheer = eventName;
}

void AudioManager::PlayScoreTickUp(float pitchShift, bool isPlayer)
{
    if (m_sfxMuted)
        return;
    IAudioSystem& audio = System();
    const AudioEventHandle instance = audio.CreateInstance(
        isPlayer ? AudioConstants::SFX_GAME_CARD_GAME_SCORE_TICK_PLAYER : AudioConstants::SFX_GAME_CARD_GAME_SCORE_TICK_OPPONENT);
    // A shift of 50 gives pitch 1.5 and one of -20 gives 0.8.
    audio.SetPitch(instance, 1.0f + 0.01f * pitchShift);
    audio.Start(instance);
    // The previous tick is released but not stopped, so quick ticks may overlap.
    Replace(audio, m_scoreTick, instance);
}

void AudioManager::StartDunkPhaser()
{
    if (!m_sfxMuted)
        Replace(System(), m_dunkPhaser, StartHeld(AudioConstants::SFX_GAME_EFFECTS_DUNK_PHASER_EFFECT));
}

void AudioManager::TriggerDunkPhaserKeyoff() { ToggleParameter(m_dunkPhaser, DUNK_PHASER_PARAMETER); }
void AudioManager::StopDunkPhaser() { StopHeld(m_dunkPhaser); }

void AudioManager::PlayFameCounter()
{
    if (!m_sfxMuted)
        Replace(System(), m_fameCounter, StartHeld(AudioConstants::SFX_MENU_RESULTS_FAME_COUNTER));
}

void AudioManager::StopFameCounter() { StopHeld(m_fameCounter); }

void AudioManager::StartDefenceChant()
{
    if (!m_sfxMuted)
        Replace(System(), m_defenceChant, StartHeld(AudioConstants::SFX_GAME_CROWD_DEFENCE));
}

void AudioManager::StopDefenceChant() { StopHeld(m_defenceChant); }

void AudioManager::StartFeedSweep()
{
    if (!m_sfxMuted)
        Replace(System(), m_feedSweep, StartHeld(AudioConstants::SFX_MENU_CARD_FEED_FANFARE));
}

void AudioManager::StopFeedSweep() { StopHeld(m_feedSweep); }

void AudioManager::StartEvolveSweep()
{
    if (m_sfxMuted)
        return;
    const AudioEventHandle instance = StartHeld(AudioConstants::SFX_MENU_CARD_EVOLVE_SWEEP);
    // From here the sweep can end and free itself while its number is still in the slot;
    // StopEvolveSweep relies on the validity test in StopHeld for that.
    System().Release(instance);
    Replace(System(), m_evolveSweep, instance);
}

void AudioManager::StopEvolveSweep() { StopHeld(m_evolveSweep); }

void AudioManager::StartDraftFanfare()
{
    if (m_sfxMuted)
        return;
    const AudioEventHandle instance = StartHeld(AudioConstants::SFX_MENU_CARD_DRAFT_FRIEND_FANFARE);
    System().Release(instance);
    Replace(System(), m_draftFanfare, instance);
}

void AudioManager::StopDraftFanfare() { StopHeld(m_draftFanfare); }

void AudioManager::FriendStoreBuy() { PlaySoundEvent(AudioConstants::SFX_MENU_FRIEND_STORE_BUY); }
void AudioManager::StartFirstSpinImpact() { PlaySoundEvent(AudioConstants::SFX_MENU_CARD_EVOLVE_FIRST_SPIN_IMPACT); }
void AudioManager::StartTourStart() { PlaySoundEvent(AudioConstants::SFX_TOUR_START); }
void AudioManager::StartTourFinish() { PlaySoundEvent(AudioConstants::SFX_TOUR_FINISH); }

void AudioManager::MuteMusicNoUpdate(bool value)
{
    System().SetBusMute(MUSIC_BUS, value);
    m_musicMuted = value;
}

void AudioManager::MuteSfxNoUpdate(bool value)
{
    IAudioSystem& audio = System();
    audio.SetBusMute(SFX_BUS, value);
    audio.SetBusMute(SFX_GAME_BUS, value);
    audio.SetBusMute(SFX_UI_BUS, value);
    // The buses act on sounds already playing, while the flag decides whether later calls create
    // any.
    m_sfxMuted = value;
}

void AudioManager::MuteMusic(bool value)
{
    // Applied before storing, so the switch takes effect even when there is no profile to write
    // to.
    MuteMusicNoUpdate(value);
    StoreInProfile(MUTE_MUSIC_KEY, value);
}

void AudioManager::MuteSfx(bool value)
{
    MuteSfxNoUpdate(value);
    StoreInProfile(MUTE_SFX_KEY, value);
}

void AudioManager::StoreInProfile(std::string_view key, bool value)
{
    CloudSaveManager* cloud = SingletonsManager::p_instance()->GetSingleton<CloudSaveManager>().Get();
    // A missing manager and a manager without a loaded profile both end up as null and skip the
    // save.
    CloudSaveManager::Profile* profile = cloud ? cloud->LocalProfile() : nullptr;
    if (!profile)
        return;
    profile->Set(key, value);
    cloud->SaveLocalProfile();
}
