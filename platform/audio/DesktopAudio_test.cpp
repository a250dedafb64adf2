/*
 * Tests the desktop audio system with and without an audio output, in both record modes.
 * RecordingOutput takes the place of the real output: it numbers voices, lists the calls it gets
 * and lets a test end a sound by erasing its voice from m_playing. InstalledOutput makes it the
 * current output for the length of one test; tests without it rely on no output being installed.
 * The checks compare handle validity, table size and the exact call lines.
 */
#include "platform/audio/DesktopAudio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

// Plays nothing; says what it was asked and which voices still sound.
class RecordingOutput final : public engine::IAudioOutput
{
public:
    bool HasSound(std::string_view eventPath) const override { return eventPath != "event:/none"; }
    engine::AudioVoice Play(std::string_view eventPath, float volume, float pitch) override
    {
        // Returns before a line is written or a number used, so a path without a sound leaves no
        // trace in m_calls.
        if (!HasSound(eventPath))
            return 0;
        m_calls.push_back("play " + std::string(eventPath) + " " + std::to_string(volume) + " " + std::to_string(pitch));
        // Voices count from 1, which keeps 0 free for none; the expected lines in the tests rely
        // on this order.
        m_playing.insert(++m_last);
        return m_last;
    }
    // The voice stays in m_playing: letting go does not end a sound, so a released instance is
    // valid until the test erases its voice.
    void LetGo(engine::AudioVoice voice) override { Record("let go", voice); }
    void Stop(engine::AudioVoice voice) override
    {
        Record("stop", voice);
        m_playing.erase(voice);
    }
    bool IsPlaying(engine::AudioVoice voice) const override { return m_playing.contains(voice); }
    void SetPaused(engine::AudioVoice voice, bool paused) override { Record(paused ? "pause" : "resume", voice); }
    void SetVolume(engine::AudioVoice voice, float) override { Record("volume", voice); }
    void SetPitch(engine::AudioVoice voice, float) override { Record("pitch", voice); }
    void SetBusVolume(std::string_view busPath, float) override { m_calls.push_back("bus volume " + std::string(busPath)); }
    void SetBusMute(std::string_view busPath, bool muted) override
    {
        m_calls.push_back("bus mute " + std::string(busPath) + (muted ? " true" : " false"));
    }

    // Leaves m_playing alone, so instances that become invalid after a bus stop do so by the
    // system's own mark, not through IsPlaying.
    void StopBus(std::string_view busPath, std::uint32_t fadeMilliseconds) override
    {
        m_calls.push_back("stop bus " + std::string(busPath) + " " + std::to_string(fadeMilliseconds));
    }

    void Record(const char* what, engine::AudioVoice voice)
    {
        // Calls for voice 0 are dropped, so changes to an instance not yet started do not show in
        // m_calls.
        if (voice != 0)
            m_calls.push_back(std::string(what) + " " + std::to_string(voice));
    }

    std::vector<std::string> m_calls;
    // The voices that still sound. Nothing ends by itself; a test erases a voice to play it to its
    // end.
    std::set<engine::AudioVoice> m_playing;
    engine::AudioVoice m_last = 0;
};

// Installs the output for its own lifetime. The destructor's body runs before m_output is
// destroyed, so the engine is never left with a pointer to a dead output.
struct InstalledOutput
{
    InstalledOutput() { engine::AudioOutput::Install(&m_output); }
    ~InstalledOutput() { engine::AudioOutput::Uninstall(&m_output); }
    RecordingOutput m_output;
};

TEST(DesktopAudioTest, AnInstanceIsValidUntilStoppedOrUntilItEndsAfterARelease)
{
    DesktopAudioSystem audio;
    const AudioEventHandle held = audio.CreateInstance("event:/master/music/music_no_lyrics");
    const AudioEventHandle shot = audio.CreateInstance("event:/master/sfx/ui/store/recieve_reward");
    audio.Start(held);
    audio.Start(shot);
    audio.Release(shot);
    // No output is installed and calls are recorded, so the released instance waits for
    // FinishPlaying.
    EXPECT_TRUE(audio.IsValid(shot));
    audio.FinishPlaying(shot);
    EXPECT_FALSE(audio.IsValid(shot));

    audio.FinishPlaying(held);  // not released: still there to be restarted or stopped
    EXPECT_TRUE(audio.IsValid(held));
    audio.Stop(held);
    EXPECT_FALSE(audio.IsValid(held));

    // Calls on handles that are none, freed or unknown change nothing.
    audio.ClearCalls();
    // Three kinds of invalid handle: 0 is none, held was stopped above, and 99 lies beyond the two
    // places in the table.
    for (const AudioEventHandle handle : {AudioEventHandle{0}, held, AudioEventHandle{99}}) {
        audio.Start(handle);
        audio.Stop(handle);
        audio.SetVolume(handle, 0.5f);
        audio.SetParameter(handle, "param01", 1.0f);
        EXPECT_EQ(audio.GetParameter(handle, "param01"), 0.0f);
    }
    EXPECT_TRUE(audio.Calls().empty());
    // The stopped instance can still be read through Find, and the 0.5 sent to it was not stored.
    EXPECT_EQ(audio.Find(held)->m_volume, 1.0f);
}

TEST(DesktopAudioTest, TheGamesStandInKeepsNoRecordAndGivesFreedPlacesToLaterInstances)
{
    InstalledOutput installed;
    DesktopAudioSystem audio(DesktopAudioSystem::Record::Nothing);
    const AudioEventHandle music = audio.CreateInstance("event:/master/music/music_no_lyrics");
    audio.Start(music);
    audio.SetParameter(music, "param01", 0.25f);
    std::vector<AudioEventHandle> freed;
    std::set<AudioEventHandle> handles{music};
    // Of 5000 shots, 1667 play to their end, 1667 are stopped and 1666 go on sounding, so freed
    // and live places are mixed throughout.
    for (int i = 0; i < 5000; ++i) {
        const AudioEventHandle shot = audio.CreateInstance("event:/master/sfx/ui/store/recieve_reward");
        // Places are taken again here, so handles stay distinct only through the use count in
        // their high half.
        EXPECT_TRUE(handles.insert(shot).second) << "a handle is never given twice";
        audio.Start(shot);
        audio.Release(shot);
        if (i % 3 == 0)
            installed.m_output.m_playing.erase(audio.Find(shot)->m_voice);  // played to its end
        else if (i % 3 == 1)
            audio.Stop(shot);
        else
            continue;  // still sounding: its place must not be taken
        freed.push_back(shot);
    }
    audio.PlayOneShot("event:/master/sfx/ui/button_tap", {});
    EXPECT_TRUE(audio.Calls().empty());
    EXPECT_TRUE(audio.OneShots().empty());
    // The table holds the live ones and at most as many again.
    EXPECT_LT(audio.Instances().size(), 2 * 1700u + 64u);
    EXPECT_TRUE(audio.IsValid(music));
    // The music's entry has to come through every search and every growth of the table with its
    // parameters intact.
    EXPECT_EQ(audio.GetParameter(music, "param01"), 0.25f);
    // Many of these places now belong to later shots; the old handles must not reach them.
    for (const AudioEventHandle handle : freed)
        ASSERT_FALSE(audio.IsValid(handle));
    int live = 0;
    for (const AudioEventHandle handle : handles)
        live += audio.IsValid(handle) ? 1 : 0;
    // The music and the 1666 shots left sounding; the integer division rounds 1666.67 down.
    EXPECT_EQ(live, 1 + 5000 / 3);
}

TEST(DesktopAudioTest, WithoutAnOutputTheGamesStandInEndsWhatItLetsGoAtOnce)
{
    // Headless, nothing sounds: sounds let go must not pile up for the whole session.
    DesktopAudioSystem audio(DesktopAudioSystem::Record::Nothing);
    const AudioEventHandle music = audio.CreateInstance("event:/master/music/music_no_lyrics");
    audio.Start(music);
    for (int i = 0; i < 5000; ++i) {
        const AudioEventHandle shot = audio.CreateInstance("event:/master/sfx/ui/store/recieve_reward");
        // Half are never started, as both a started and an unstarted instance must be freed by
        // Release when nothing sounds.
        if (i % 2 == 0)
            audio.Start(shot);
        EXPECT_TRUE(audio.IsValid(shot)) << "held, it lives";
        audio.Release(shot);
        ASSERT_FALSE(audio.IsValid(shot));
    }
    // The music and 63 shots fill 64 places. The next creation finds 63 of them freed, and with
    // one live instance the threshold stays at 64, so the table need not grow.
    EXPECT_LE(audio.Instances().size(), 64u + 1u);
    EXPECT_TRUE(audio.IsValid(music));

    // The recording stand-in keeps them until told that they finished.
    DesktopAudioSystem recording;
    const AudioEventHandle shot = recording.CreateInstance("event:/master/sfx/ui/store/recieve_reward");
    recording.Start(shot);
    recording.Release(shot);
    EXPECT_TRUE(recording.IsValid(shot));
    recording.FinishPlaying(shot);
    EXPECT_FALSE(recording.IsValid(shot));
}

TEST(DesktopAudioTest, BusesKeepVolumeAndMuteAndTheInstallerFallsBackToTheStandIn)
{
    DesktopAudioSystem audio;
    EXPECT_EQ(audio.GetBus("bus:/music").m_volume, 1.0f);
    audio.SetBusMute("bus:/music", true);
    audio.SetBusVolume("Bus:/", 0.25f);
    EXPECT_TRUE(audio.GetBus("bus:/music").m_muted);
    EXPECT_EQ(audio.GetBus("Bus:/").m_volume, 0.25f);
    // Two and not more: the read of "bus:/music" before it was set added no entry, and setting it
    // later added just one.
    EXPECT_EQ(audio.Buses().size(), 2u);

    const auto installed = std::make_shared<DesktopAudioSystem>();
    NativeAudio::SetSystem(installed);
    EXPECT_EQ(NativeAudio::System(), installed);
    NativeAudio::SetSystem(nullptr);
    EXPECT_NE(NativeAudio::System(), nullptr);
    // The local pointer keeps the old system alive, so its address cannot be reused and a
    // different one proves a new object.
    EXPECT_NE(NativeAudio::System(), installed);
}

TEST(DesktopAudioTest, WithAnAudioOutputInstancesPlayOnItAndEndWithTheirSound)
{
    InstalledOutput installed;
    RecordingOutput& output = installed.m_output;
    DesktopAudioSystem audio;
    audio.SetBusMute("bus:/sfx", true);
    audio.SetBusVolume("Bus:/", 0.5f);

    const AudioEventHandle music = audio.CreateInstance("event:/master/music/theme");
    // Set before the start, so no separate lines are expected for them; they show up as 0.5 and 2
    // in the play line.
    audio.SetVolume(music, 0.5f);
    audio.SetPitch(music, 2.0f);
    audio.Start(music);
    audio.SetPaused(music, true);
    const AudioEventHandle shot = audio.CreateInstance("event:/master/sfx/ui/click");
    audio.Start(shot);
    audio.Release(shot);
    audio.PlayOneShot("event:/master/sfx/ui/click", engine::Vector3::Zero());
    const AudioEventHandle unknown = audio.CreateInstance("event:/none");
    audio.Start(unknown);
    audio.Release(unknown);

    // Voice 1 is the music, 2 the click instance and 3 the one-shot. "event:/none" gets voice 0
    // and so adds no line.
    EXPECT_EQ(output.m_calls, (std::vector<std::string>{
                                  "bus mute bus:/sfx true",
                                  "bus volume Bus:/",
                                  "play event:/master/music/theme 0.500000 2.000000",
                                  "pause 1",
                                  "play event:/master/sfx/ui/click 1.000000 1.000000",
                                  "let go 2",
                                  "play event:/master/sfx/ui/click 1.000000 1.000000",
                                  "let go 3",
                              }));
    // Nothing sounds for a path without a sound: released, it is gone at once.
    EXPECT_FALSE(audio.IsValid(unknown));
    EXPECT_TRUE(audio.IsValid(shot));
    // Ends the click's sound; already released, its instance is freed with it.
    output.m_playing.erase(2);
    EXPECT_FALSE(audio.IsValid(shot));
    // Held and not released, it stays whatever its sound does.
    output.m_playing.erase(1);
    EXPECT_TRUE(audio.IsValid(music));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsValid(music));
}

TEST(DesktopAudioTest, StoppingABusEndsTheInstancesUnderItAndFadesItsVoicesOnTheOutput)
{
    InstalledOutput installed;
    DesktopAudioSystem audio;
    const AudioEventHandle music = audio.CreateInstance("event:/master/music/theme");
    const AudioEventHandle cheer = audio.CreateInstance("event:/master/sfx/ui/results/cheer");
    const AudioEventHandle bounce = audio.CreateInstance("event:/master/sfx/game/bounce");
    // Shares the letters "sfx" with the bus but is another folder, so a plain prefix match would
    // wrongly stop it.
    const AudioEventHandle sfxLike = audio.CreateInstance("event:/master/sfxtra/other");
    for (AudioEventHandle instance : {music, cheer, bounce, sfxLike})
        audio.Start(instance);
    // Drops the play lines, leaving only what the bus stop sends: one call for the bus and no stop
    // for each voice.
    installed.m_output.m_calls.clear();

    audio.StopAllEvents("bus:/sfx", true);
    EXPECT_TRUE(audio.IsValid(music));
    EXPECT_FALSE(audio.IsValid(cheer));
    EXPECT_FALSE(audio.IsValid(bounce));
    EXPECT_TRUE(audio.IsValid(sfxLike));
    EXPECT_EQ(installed.m_output.m_calls, std::vector<std::string>{"stop bus bus:/sfx 400"});

    // The root bus takes in what the first stop left; without a fade the output gets 0
    // milliseconds.
    audio.StopAllEvents("Bus:/", false);
    EXPECT_FALSE(audio.IsValid(music));
    EXPECT_EQ(installed.m_output.m_calls.back(), "stop bus Bus:/ 0");
    EXPECT_EQ(audio.Calls().back(), "stop all Bus:/ at once");
}

}  // namespace

