/*
 * Plays short generated sounds through the real mixer on SDL's dummy driver and checks what the
 * output reports. The fixture writes an event map with a one-shot, a loop and a file that is no
 * sound, then opens an output on it. Tests read voice state from the output and channel counts
 * from the mixer itself. Since the driver runs in real time, endings are waited for with a limit
 * instead of being expected at an exact moment.
 */
#include "engine/frontend/SdlAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Console.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TestWav.h"
#include "engine/testing/TempFolder.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The click lies three folders below the master and the theme one, so a bus can be picked that
// holds one and not the other.
constexpr const char* CLICK = "event:/master/sfx/ui/menu/click";
constexpr const char* MUSIC = "event:/master/music/theme";
constexpr const char* BROKEN = "event:/master/sfx/ui/menu/broken";

// A 16-bit mono tone of the given length.
void WriteTone(const std::filesystem::path& file, int milliseconds)
{
    // At this rate 200 ms come to 22050 * 200 / 1000 = 4410 samples. It differs from the rate the
    // output asks for, so loading has to convert.
    constexpr int RATE = 22050;
    std::vector<float> samples(static_cast<std::size_t>(RATE * milliseconds / 1000));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(8000.0 * std::sin(static_cast<double>(i) * 0.1) / 32767.0);
    testing::WriteTestWav(file, samples, RATE);
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto until = Clock::now() + limit;
    while (Clock::now() < until) {
        if (condition())
            return true;
        std::this_thread::sleep_for(5ms);
    }
    // One last look after the limit catches a change that came during the final sleep.
    return condition();
}

class SdlAudioTest : public ::testing::Test
{
protected:
    // The driver must be set before Open, which reads the variable when it starts audio.
    void SetUp() override
    {
        // The dummy driver plays in real time and needs no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::create_directories(m_resources / "Audio");
        WriteTone(m_resources / "Audio" / "click.wav", 200);
        WriteTone(m_resources / "Audio" / "theme.wav", 100);
        // This file exists and is in the map, so the event is known but its load fails.
        std::ofstream(m_resources / "Audio" / "broken.wav") << "not a sound";
        std::ofstream(m_resources / "Audio" / "event_map.json") << R"({"events": {
            ")" << CLICK << R"(": "Audio/click.wav",
            ")" << MUSIC << R"(": {"file": "Audio/theme.wav", "loop": true},
            ")" << BROKEN << R"(": "Audio/broken.wav"}})";
        m_output = SdlAudioOutput::Open(m_resources.Path());
        ASSERT_NE(m_output, nullptr);
    }

    testing::TempFolder m_resources;
    // Declared after the folder and so destroyed before it: the output closes while its files are
    // still there.
    std::unique_ptr<SdlAudioOutput> m_output;
};

TEST_F(SdlAudioTest, AOneShotHoldsAMixerChannelUntilItsSoundEnds)
{
    EXPECT_EQ(AudioOutput::Current(), m_output.get());
    const auto start = Clock::now();
    const AudioVoice voice = m_output->Play(CLICK, 1.0f, 1.0f);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(m_output->IsPlaying(voice));
    EXPECT_EQ(Mix_Playing(-1), 1);

    ASSERT_TRUE(WaitFor([&] { return !m_output->IsPlaying(voice); }, 3000ms));
    // The bound lies below the sound's 200 ms because the mixer works through samples a buffer at
    // a time, so a channel can be done a little ahead of the clock.
    EXPECT_GE(Clock::now() - start, 150ms);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, ALoopRepeatsUntilLetGoThenEndsWithItsPass)
{
    const AudioVoice voice = m_output->Play(MUSIC, 1.0f, 1.0f);
    ASSERT_NE(voice, 0u);
    // More than three passes of the 100 ms theme; a sound that did not loop would have ended by
    // now.
    std::this_thread::sleep_for(350ms);
    EXPECT_TRUE(m_output->IsPlaying(voice));

    m_output->LetGo(voice);
    EXPECT_TRUE(WaitFor([&] { return !m_output->IsPlaying(voice); }, 1000ms));

    const AudioVoice stopped = m_output->Play(MUSIC, 1.0f, 1.0f);
    m_output->Stop(stopped);
    // No wait is needed, as a halted channel stops counting as playing at once.
    EXPECT_FALSE(m_output->IsPlaying(stopped));
}

TEST_F(SdlAudioTest, StoppingABusFadesItsVoicesOutAndLeavesTheOthers)
{
    const AudioVoice click = m_output->Play(CLICK, 1.0f, 1.0f);
    const AudioVoice music = m_output->Play(MUSIC, 1.0f, 1.0f);
    ASSERT_NE(click, 0u);
    ASSERT_NE(music, 0u);

    // The fade of 100 ms is shorter than the click, so the voice is still sounding when the next
    // line asks. "music/theme" does not lie under "sfx".
    m_output->StopBus("bus:/sfx", 100);
    EXPECT_TRUE(m_output->IsFadingOut(click));
    EXPECT_FALSE(m_output->IsFadingOut(music));
    EXPECT_TRUE(WaitFor([&] { return !m_output->IsPlaying(click); }, 1000ms));
    EXPECT_TRUE(m_output->IsPlaying(music));

    // A looping voice under the bus fades and ends too, and 0 stops at once.
    m_output->StopBus("Bus:/", 0);
    EXPECT_FALSE(m_output->IsPlaying(music));
}

// Uses the project's own content folder instead of generated files. A pass length is known only
// while the voice is live, so it is read straight after Play.
TEST(SdlAudio, TheBuiltInOggSoundsPlay)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto output = SdlAudioOutput::Open(std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources");
    ASSERT_NE(output, nullptr);
    const AudioVoice bounce = output->Play("event:/master/sfx/game/court_sounds/ball_bounce", 1.0f, 1.0f);
    ASSERT_NE(bounce, 0u);
    EXPECT_GE(output->PassMilliseconds(bounce), 300u);
    const AudioVoice music = output->Play("event:/master/music/music_no_lyrics", 1.0f, 1.0f);
    ASSERT_NE(music, 0u);
    EXPECT_GE(output->PassMilliseconds(music), 60000u);
}

TEST_F(SdlAudioTest, BusesVolumeAndMuteSetTheChannelsLevel)
{
    const AudioVoice click = m_output->Play(CLICK, 0.5f, 1.0f);
    const AudioVoice music = m_output->Play(MUSIC, 1.0f, 1.0f);
    ASSERT_NE(click, 0u);
    ASSERT_NE(music, 0u);
    // Half of the mixer's 128.
    EXPECT_EQ(m_output->MixerVolume(click), 64);

    m_output->SetBusVolume("Bus:/", 0.5f);
    m_output->SetBusVolume("bus:/sfx/ui", 0.5f);
    // The voice's 0.5, the master's 0.5 and the bus's 0.5 multiply to 0.125, and 0.125 * 128 = 16.
    // The music has the master's 0.5 alone and gets 64.
    EXPECT_EQ(m_output->MixerVolume(click), 16);
    EXPECT_EQ(m_output->MixerVolume(music), 64);

    m_output->SetBusMute("bus:/sfx", true);
    EXPECT_EQ(m_output->MixerVolume(click), 0);
    EXPECT_EQ(m_output->MixerVolume(music), 64);
    m_output->SetBusMute("bus:/music", true);
    EXPECT_EQ(m_output->MixerVolume(music), 0);

    m_output->SetBusMute("bus:/sfx", false);
    m_output->SetVolume(click, 1.0f);
    // Both bus volumes outlived the mute: 1 * 0.5 * 0.5 * 128 = 32.
    EXPECT_EQ(m_output->MixerVolume(click), 32);
}

TEST_F(SdlAudioTest, PitchIsAppliedWhenAVoiceStarts)
{
    const AudioVoice plain = m_output->Play(CLICK, 1.0f, 1.0f);
    const AudioVoice high = m_output->Play(CLICK, 1.0f, 2.0f);
    ASSERT_NE(high, 0u);
    EXPECT_NEAR(m_output->PassMilliseconds(plain), 200, 2);
    // Twice the pitch leaves half the samples, so the 200 ms click passes in 100.
    EXPECT_NEAR(m_output->PassMilliseconds(high), 100, 2);
}

TEST_F(SdlAudioTest, UnknownAndUnplayableSoundsGiveNoVoice)
{
    testing::ConsoleCapture console;
    EXPECT_FALSE(m_output->HasSound("event:/master/sfx/none"));
    EXPECT_EQ(m_output->Play("event:/master/sfx/none", 1.0f, 1.0f), 0u);
    EXPECT_TRUE(m_output->HasSound(BROKEN));
    EXPECT_EQ(m_output->Play(BROKEN, 1.0f, 1.0f), 0u);
    EXPECT_EQ(m_output->Play(BROKEN, 1.0f, 1.0f), 0u);
    // The event missing from the map gives no warning, and the broken file warns on its first play
    // alone.
    EXPECT_EQ(console.Count(LogSeverity::Warning), 1);
}

TEST_F(SdlAudioTest, EveryChannelBusyDropsTheNewSound)
{
    // Loops hold their channels, so none can come free before the click is tried.
    for (int i = 0; i < SdlAudioOutput::CHANNELS; ++i)
        ASSERT_NE(m_output->Play(MUSIC, 1.0f, 1.0f), 0u);
    EXPECT_EQ(m_output->Play(CLICK, 1.0f, 1.0f), 0u);
}

TEST(SdlAudio, AMissingEventMapLeavesAnOutputThatKnowsNoSound)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing::ConsoleCapture console;
    testing::TempFolder empty;
    auto output = SdlAudioOutput::Open(empty.Path());
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "no event map"));
    EXPECT_EQ(output->Play(CLICK, 1.0f, 1.0f), 0u);
    // Destroying the output also takes it out of its place as the engine's current one.
    output.reset();
    EXPECT_EQ(AudioOutput::Current(), nullptr);
}

}  // namespace
}  // namespace engine
