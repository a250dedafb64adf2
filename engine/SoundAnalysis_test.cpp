/*
 * Checks the sound analysis from file to verdict. Most cases synthesise samples, write them as a
 * WAV file in a temporary folder, then pass them through DecodeSound, MeasureSound and
 * SoundProblems. Other tests cover files that must be refused and an OGG file from the source
 * tree, which takes the Vorbis path the synthetic cases never reach. The generators are
 * repeatable, so the measures do not change between runs.
 */
#include "engine/SoundAnalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/testing/TempFolder.h"
#include "engine/testing/TestWav.h"

namespace {

constexpr int RATE = 44100;

void WriteWav(const std::filesystem::path& path, const std::vector<float>& samples)
{
    engine::testing::WriteTestWav(path, samples, RATE);
}

// Calls `at` once per sample in rising time order, which Knock needs because its noise carries
// state from one call to the next. The length rounds down to whole samples; 0.08 s makes 3528.
std::vector<float> Make(double seconds, const std::function<float(double)>& at)
{
    std::vector<float> x(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = at(static_cast<double>(i) / RATE);
    return x;
}

// A struck, noisy sound at an ordinary level: what a good effect measures like.
std::vector<float> Knock(double seconds, float gain = 0.5f)
{
    // The fixed seed gives the same noise on each run, so a case cannot pass one time and fail the
    // next.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    float low = 0.0f;
    return Make(seconds, [&](double t) {
        // A one-pole low-pass: each sample moves 30% of the way towards fresh noise, which dulls
        // the hiss. The next line adds a 180 Hz tone and fades both by a factor e every 0.15 s.
        low += 0.3f * (noise(random) - low);
        return gain * static_cast<float>(std::exp(-t / 0.15)) * (low + 0.5f * static_cast<float>(std::sin(2 * M_PI * 180 * t)));
    });
}

// Three partials of a chord; whole cycles in one second, so a one-second loop of it joins cleanly.
float Chord(double t) { return 0.12f * static_cast<float>(std::sin(2 * M_PI * 220 * t) + std::sin(2 * M_PI * 330 * t) + std::sin(2 * M_PI * 495 * t)); }

TEST(SoundAnalysisTest, EachKindOfBadSoundIsNamedAndAGoodOneIsNot)
{
    struct Case
    {
        const char* m_what;
        std::vector<float> m_samples;
        // Left as {} it asks for the default 0.05 s and no loop, so the 0.08 s fading tone is not
        // too short.
        engine::SoundNeeds m_needs;
        const char* m_expected;  // empty: no problem
    };
    // Each bad case is built to trip one check. The last loop is 1.013 s long, so its 220 Hz
    // partial stops after 222.86 cycles and the end does not meet the start; at 1.0 s all three
    // partials complete whole cycles.
    const Case cases[] = {
        {"a knock", Knock(0.5), {}, ""},
        {"a seamless loop", Make(1.0, Chord), {0.5, true}, ""},
        {"silence", std::vector<float>(RATE, 0.0f), {}, "is silent"},
        {"a clipped knock", [] {
             std::vector<float> x = Knock(0.5, 4.0f);
             // A gain of 4 pushes the knock past full scale, and the clamp flattens those peaks
             // into runs of samples at exactly 1 or -1.
             for (float& v : x)
                 v = std::clamp(v, -1.0f, 1.0f);
             return x;
         }(), {}, "is clipped"},
        {"a blip for a cheer", Knock(0.08), {0.8, false}, "is 0.08 s long, under the 0.80 s it needs"},
        {"a test tone", Make(1.0, [](double t) { return 0.2f * static_cast<float>(std::sin(2 * M_PI * 440 * t)); }), {}, "is a plain tone"},
        {"a fading test tone", Make(0.08, [](double t) { return 0.3f * static_cast<float>(std::sin(2 * M_PI * 300 * t) * (1 - t / 0.08)); }), {},
         "is a plain tone"},
        {"a whisper", Knock(0.5, 0.04f), {}, "is too quiet"},
        {"a loop cut mid-wave", Make(1.013, Chord), {0.5, true}, "clicks at its loop seam"},
    };
    engine::testing::TempFolder folder;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.m_what);
        const std::filesystem::path file = folder / "sound.wav";
        WriteWav(file, test.m_samples);
        std::string error;
        const auto sound = engine::DecodeSound(file, &error);
        // Has to be an ASSERT, because the lines below dereference the result.
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->m_rate, RATE);
        const std::vector<std::string> problems = engine::SoundProblems(engine::MeasureSound(*sound), test.m_needs);
        std::string all;
        for (const std::string& problem : problems)
            all += problem + "\n";
        // A good sound must have no problem at all, while a bad one only has to include the
        // expected phrase; further problems beside it are accepted.
        if (std::string(test.m_expected).empty())
            EXPECT_TRUE(problems.empty()) << all;
        else
            EXPECT_NE(all.find(test.m_expected), std::string::npos) << all;
    }
}

TEST(SoundAnalysisTest, AFileThatIsNoSoundIsRefusedWithItsReason)
{
    engine::testing::TempFolder folder;
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // DecodeSound reads it.
    std::ofstream(folder / "text.ogg") << "not a sound";
    // Carries the right first four bytes, so it gets past the signature check and fails only
    // inside the Vorbis library.
    std::ofstream(folder / "fake.ogg") << "OggS but nothing after";
    struct Case
    {
        const char* m_file;
        const char* m_reason;
    };
    for (const Case& test : {Case{"absent.ogg", "is missing"}, Case{"text.ogg", "is neither an OGG Vorbis nor a WAV file"},
                             Case{"fake.ogg", "is no OGG Vorbis file"}}) {
        std::string error;
        EXPECT_FALSE(engine::DecodeSound(folder / test.m_file, &error)) << test.m_file;
        EXPECT_EQ(error, test.m_reason) << test.m_file;
    }
}

TEST(SoundAnalysisTest, TheBuiltInSoundsDecodeAsOggVorbis)
{
    const std::filesystem::path file =
        std::filesystem::path(DWK_SOURCE_DIR) / "content" / "Resources" / "Audio" / "sfx_game_court_sounds_ball_bounce.ogg";
    std::string error;
    const auto sound = engine::DecodeSound(file, &error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->m_rate, RATE);
    // Guards against a decode that succeeds but yields next to nothing. The line below then holds
    // the sound to the default needs, loudness bounds included.
    EXPECT_GT(sound->Seconds(), 0.2);
    EXPECT_TRUE(engine::SoundProblems(engine::MeasureSound(*sound), {}).empty());
}

}  // namespace
