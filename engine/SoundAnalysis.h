#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A sound file's samples, its channels mixed down to one, from -1 to 1.
struct DecodedSound
{
    int m_rate = 0;
    std::vector<float> m_samples;

    double Seconds() const { return m_rate > 0 ? static_cast<double>(m_samples.size()) / m_rate : 0.0; }
};

/// Reads an OGG Vorbis file, or a 16-bit PCM WAV file, whole. None, with the reason in `error`,
/// when the file is missing or not such a sound.
std::optional<DecodedSound> DecodeSound(const std::filesystem::path& file, std::string* error = nullptr);

struct SoundMeasures
{
    double m_seconds = 0.0;
    double m_peak = 0.0;
    /// The RMS of the loudest 300 ms (or of the whole of a shorter sound).
    double m_loudRms = 0.0;
    /// Samples at full scale (|x| >= 0.995).
    int m_fullScaleSamples = 0;
    /// The smallest share of a frame's energy in its one spectral peak (+/-2 bins of a 2048-point
    /// Hann-windowed FFT) over eight frames spread across the sound, counting the frames within
    /// 20 dB of the loudest: near 1 when every frame is one sine, well under for noise, strikes or chords.
    double m_toneShare = 0.0;
    /// The step from the last sample to the first against the 99th percentile of the sound's steps.
    double m_seamStep = 0.0;
};

SoundMeasures MeasureSound(const DecodedSound& sound);

/// What an event asks of its sound.
struct SoundNeeds
{
    double m_minSeconds = 0.05;
    bool m_loop = false;
};

/// Loudness bounds every sound keeps to, in dBFS of its loudest 300 ms.
constexpr double SOUND_QUIETEST_RMS_DB = -30.0;
constexpr double SOUND_LOUDEST_RMS_DB = -9.0;

/// What is wrong with a sound for its event, one phrase each ("is silent", "is clipped (12 samples
/// at full scale)", "is 0.08 s long, under the 2.00 s it needs", "is a plain tone", "is too quiet
/// ...", "clicks at its loop seam ..."); empty for a good sound.
std::vector<std::string> SoundProblems(const SoundMeasures& measures, const SoundNeeds& needs);

}  // namespace engine
