#include "platform/audio/DesktopAudio.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopAudioTest, AnInstanceIsValidUntilStoppedOrUntilItEndsAfterARelease)
{
    DesktopAudioSystem audio;
    const AudioEventHandle held = audio.CreateInstance("event:/master/music/music_no_lyrics");
    const AudioEventHandle shot = audio.CreateInstance("event:/master/sfx/ui/store/recieve_reward");
    audio.Start(held);
    audio.Start(shot);
    audio.Release(shot);
    EXPECT_TRUE(audio.IsValid(shot));
    audio.FinishPlaying(shot);
    EXPECT_FALSE(audio.IsValid(shot));

    audio.FinishPlaying(held);  // not released: still there to be restarted or stopped
    EXPECT_TRUE(audio.IsValid(held));
    audio.Stop(held);
    EXPECT_FALSE(audio.IsValid(held));

    // Calls on handles that are none, freed or unknown change nothing.
    audio.ClearCalls();
    for (const AudioEventHandle handle : {AudioEventHandle{0}, held, AudioEventHandle{99}}) {
        audio.Start(handle);
        audio.Stop(handle);
        audio.SetVolume(handle, 0.5f);
        audio.SetParameter(handle, "param01", 1.0f);
        EXPECT_EQ(audio.GetParameter(handle, "param01"), 0.0f);
    }
    EXPECT_TRUE(audio.Calls().empty());
    EXPECT_EQ(audio.Find(held)->m_volume, 1.0f);
}

TEST(DesktopAudioTest, BusesKeepVolumeAndMuteAndTheInstallerFallsBackToTheStandIn)
{
    DesktopAudioSystem audio;
    EXPECT_EQ(audio.GetBus("bus:/music").m_volume, 1.0f);
    audio.SetBusMute("bus:/music", true);
    audio.SetBusVolume("Bus:/", 0.25f);
    EXPECT_TRUE(audio.GetBus("bus:/music").m_muted);
    EXPECT_EQ(audio.GetBus("Bus:/").m_volume, 0.25f);
    EXPECT_EQ(audio.Buses().size(), 2u);

    const auto installed = std::make_shared<DesktopAudioSystem>();
    NativeAudio::SetSystem(installed);
    EXPECT_EQ(NativeAudio::System(), installed);
    NativeAudio::SetSystem(nullptr);
    EXPECT_NE(NativeAudio::System(), nullptr);
    EXPECT_NE(NativeAudio::System(), installed);
}

}  // namespace
