/*
 * Turns a sound file into mono samples, boils those down to a few numbers and puts the ones out of
 * bounds into words. The public functions run in that order: DecodeSound picks a decoder by the
 * file's first bytes, MeasureSound takes the samples it returned, and SoundProblems holds the
 * measures against the constants below and the needs of one event. No state is kept between calls.
 * A file that cannot be decoded ends at the first step, with a reason in `error` unless that is
 * null.
 */
#include "engine/SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include <vorbis/vorbisfile.h>

namespace engine {
namespace {

// Must stay a power of two, because Fft works by repeated halving. At 44100 Hz a frame lasts about
// 46 ms and one bin is about 21.5 Hz wide.
constexpr int FRAME = 2048;
// Must be at least 2: ToneShare divides by FRAMES - 1 to place its last frame at the very end of
// the sound.
constexpr int FRAMES = 8;
constexpr double LOUD_WINDOW_SECONDS = 0.3;
constexpr float FULL_SCALE = 0.995f;
// Seven full-scale samples still pass; the eighth makes the sound count as clipped.
constexpr int CLIPPED_SAMPLES = 8;
constexpr double SILENT_PEAK = 0.01;  // -40 dBFS
constexpr double TONE_SHARE = 0.95;
constexpr double SEAM_STEP = 3.0;

std::string Fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The floor of 1e-9 keeps the logarithm finite: a value of 0 gives -180 dB, a value of 1 gives 0
// dB.
double Db(double value) { return 20.0 * std::log10(std::max(value, 1e-9)); }

std::optional<DecodedSound> DecodeOgg(const std::filesystem::path& file, std::string* error)
{
    OggVorbis_File ogg;
    if (ov_fopen(file.string().c_str(), &ogg) != 0) {
        if (error)
            *error = "is no OGG Vorbis file";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&ogg, -1);
    DecodedSound sound;
    sound.m_rate = info ? static_cast<int>(info->rate) : 0;
    const int channels = info ? info->channels : 0;
    int section = 0;
    // Without channels the mix below would divide by zero, so such a stream counts as broken from
    // the start.
    bool broken = channels <= 0;
    while (!broken) {
        float** pcm = nullptr;
        // The decoder lends its own buffers, one per channel (pcm[channel][frame]), only until the
        // next call, so the samples are mixed and stored at once. It returns 0 at the end of the
        // stream and a negative number on an error.
        const long frames = ov_read_float(&ogg, &pcm, 4096, &section);
        if (frames == 0)
            break;
        if (frames < 0) {
            broken = true;
            break;
        }
        for (long i = 0; i < frames; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < channels; ++c)
                sum += pcm[c][i];
            sound.m_samples.push_back(sum / static_cast<float>(channels));
        }
    }
    // This also closes the file that ov_fopen opened, so it has to run for broken streams too,
    // before either return.
    ov_clear(&ogg);
    if (broken) {
        if (error)
            *error = "cannot be decoded";
        return std::nullopt;
    }
    return sound;
}

std::uint32_t Le32(const char* p)
{
    // Going through unsigned char keeps bytes above 127 from turning negative. The bytes 44 AC 00
    // 00 (hex) give 68 + 172 * 256 = 44100.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
}

std::optional<DecodedSound> DecodeWav(const std::string& bytes, std::string* error)
{
    int channels = 0, bits = 0, rate = 0;
    // The first 12 bytes are the "RIFF" tag, a size and the "WAVE" tag, which DecodeSound has
    // checked; the chunks follow.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = Le32(bytes.data() + at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so the subtraction cannot wrap. A
        // chunk that claims more bytes than are left ends the search.
        if (size > bytes.size() - body)
            break;
        if (id == "fmt " && size >= 16) {
            const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + body);
            const int format = p[0] | (p[1] << 8);
            channels = p[2] | (p[3] << 8);
            rate = static_cast<int>(Le32(bytes.data() + body + 4));
            bits = p[14] | (p[15] << 8);
            // Format 1 is plain PCM. Zero channels make the data branch refuse the samples of any
            // other format, and also a data chunk that comes before its "fmt " chunk.
            if (format != 1)
                channels = 0;
        } else if (id == "data" && channels > 0 && bits == 16 && rate > 0) {
            DecodedSound sound;
            sound.m_rate = rate;
            // Rounds down, so an incomplete last frame is dropped: 10 bytes of stereo make 10 / 4
            // = 2 frames.
            const std::size_t frames = size / (2u * static_cast<std::size_t>(channels));
            sound.m_samples.reserve(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c) {
                    std::int16_t v = 0;
                    // Copied rather than read through a cast pointer, since the byte buffer
                    // promises no alignment for 16-bit values.
                    std::memcpy(&v, bytes.data() + body + (f * channels + c) * 2, 2);
                    sum += static_cast<float>(v) / 32768.0f;
                }
                sound.m_samples.push_back(sum / static_cast<float>(channels));
            }
            return sound;
        }
        // Chunks are padded to an even length that their size leaves out: after a body of 5 bytes
        // the next chunk starts 6 bytes on.
        at = body + size + (size & 1);
    }
    if (error)
        *error = "is no 16-bit PCM WAV file";
    return std::nullopt;
}

// In-place radix-2 transform. The length must be a power of two; ToneShare always passes FRAME
// values.
void Fft(std::vector<std::complex<double>>& a)
{
    const std::size_t n = a.size();
    // Puts the values in bit-reversed order, with j counting as i does but from the top bit down:
    // for n = 8 it runs 4, 2, 6, 1, 5, 3, 7. Swapping only when i < j keeps a pair from being
    // swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Merges neighbouring transforms of len / 2 values into one of len, until a single one spans
    // the whole input.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * M_PI / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

double ToneShare(const std::vector<float>& samples)
{
    std::vector<float> x = samples;
    if (x.size() < FRAME)
        x.resize(FRAME, 0.0f);
    struct Frame
    {
        std::size_t m_start;
        double m_rms;
    };
    std::vector<Frame> frames;
    double loudest = 0.0;
    for (int j = 0; j < FRAMES; ++j) {
        // Spreads the starts evenly, the last frame ending on the last sample. One second at 44100
        // Hz gives starts 0, 6007 and so on up to 42052; a sound padded to FRAME starts all of
        // them at 0.
        const std::size_t start = (x.size() - FRAME) * static_cast<std::size_t>(j) / (FRAMES - 1);
        double sum = 0.0;
        for (int i = 0; i < FRAME; ++i)
            sum += static_cast<double>(x[start + i]) * x[start + i];
        frames.push_back({start, std::sqrt(sum / FRAME)});
        loudest = std::max(loudest, frames.back().m_rms);
    }
    double smallest = 1.0;
    bool any = false;
    std::vector<std::complex<double>> spectrum(FRAME);
    for (const Frame& frame : frames) {
        // Near-silent frames, such as a faded tail, say nothing about the tone and are passed
        // over. In full silence none is left and the result is 0.
        if (loudest <= 0.0 || frame.m_rms < loudest * 0.1)
            continue;
        for (int i = 0; i < FRAME; ++i) {
            const double window = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / (FRAME - 1));
            spectrum[i] = x[frame.m_start + i] * window;
        }
        Fft(spectrum);
        // Bin 0, the constant offset, is left out, so power[0] holds bin 1.
        std::vector<double> power(FRAME / 2 - 1);
        for (int k = 1; k < FRAME / 2; ++k)
            power[k - 1] = std::norm(spectrum[k]);
        double total = 0.0;
        for (double p : power)
            total += p;
        const auto top = static_cast<int>(std::max_element(power.begin(), power.end()) - power.begin());
        double peak = 0.0;
        // The Hann window smears a sine over neighbouring bins, so two on each side count with the
        // top one, cut off at the ends of the spectrum.
        for (int k = std::max(0, top - 2); k <= std::min(static_cast<int>(power.size()) - 1, top + 2); ++k)
            peak += power[k];
        // Taking the minimum means one frame with a richer spectrum is enough to clear a sound of
        // being a plain tone.
        smallest = std::min(smallest, total > 0.0 ? peak / total : 0.0);
        any = true;
    }
    return any ? smallest : 0.0;
}

}  // namespace

std::optional<DecodedSound> DecodeSound(const std::filesystem::path& file, std::string* error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error)
            *error = "is missing";
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The content decides, not the file's extension. DecodeOgg opens the file again by its path,
    // while DecodeWav works on these bytes.
    if (bytes.starts_with("OggS"))
        return DecodeOgg(file, error);
    // The length test must come first, since compare throws when its start lies past the end of
    // the string.
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.compare(8, 4, "WAVE") == 0)
        return DecodeWav(bytes, error);
    if (error)
        *error = "is neither an OGG Vorbis nor a WAV file";
    return std::nullopt;
}

SoundMeasures MeasureSound(const DecodedSound& sound)
{
    SoundMeasures m;
    const std::vector<float>& x = sound.m_samples;
    m.m_seconds = sound.Seconds();
    // Samples without a rate, or no samples, keep every measure at its default of 0, which
    // SoundProblems reports as silent.
    if (x.empty() || sound.m_rate <= 0)
        return m;
    for (float v : x) {
        m.m_peak = std::max(m.m_peak, static_cast<double>(std::abs(v)));
        if (std::abs(v) >= FULL_SCALE)
            ++m.m_fullScaleSamples;
    }
    const std::size_t window = std::min(x.size(), static_cast<std::size_t>(LOUD_WINDOW_SECONDS * sound.m_rate));
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i)
        sum += static_cast<double>(x[i]) * x[i];
    double best = sum;
    // Slides the window one sample at a time by adding the new square and taking off the oldest,
    // so the cost does not grow with the window, which is 13230 samples at 44100 Hz.
    for (std::size_t i = window; i < x.size(); ++i) {
        sum += static_cast<double>(x[i]) * x[i] - static_cast<double>(x[i - window]) * x[i - window];
        best = std::max(best, sum);
    }
    m.m_loudRms = std::sqrt(std::max(best, 0.0) / static_cast<double>(std::max<std::size_t>(1, window)));
    m.m_toneShare = ToneShare(x);
    if (x.size() > 2) {
        std::vector<float> steps;
        steps.reserve(x.size() - 1);
        for (std::size_t i = 0; i + 1 < x.size(); ++i)
            steps.push_back(std::abs(x[i + 1] - x[i]));
        // nth_element only puts the 99th percentile in its place, without a full sort. Using it
        // instead of the maximum keeps a few sharp attacks from hiding a bad seam.
        const std::size_t at = steps.size() * 99 / 100;
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(at), steps.end());
        const double typical = std::max(static_cast<double>(steps[at]), 1e-9);
        // A steady ramp of 101 samples rising by 0.01 has a typical step of 0.01 and a seam of
        // 1.0, so it measures 100. The floor above avoids a division by zero for a constant sound.
        m.m_seamStep = std::abs(x.back() - x.front()) / typical;
    }
    return m;
}

std::vector<std::string> SoundProblems(const SoundMeasures& m, const SoundNeeds& needs)
{
    std::vector<std::string> problems;
    if (m.m_seconds < needs.m_minSeconds)
        problems.push_back("is " + Fixed(m.m_seconds, 2) + " s long, under the " + Fixed(needs.m_minSeconds, 2) + " s it needs");
    if (m.m_peak < SILENT_PEAK) {
        problems.push_back("is silent (peak " + Fixed(Db(m.m_peak), 1) + " dBFS)");
        // Leaves early because the remaining checks would add nothing for silence; a length
        // problem found above is still reported.
        return problems;
    }
    if (m.m_fullScaleSamples >= CLIPPED_SAMPLES)
        problems.push_back("is clipped (" + std::to_string(m.m_fullScaleSamples) + " samples at full scale)");
    if (m.m_toneShare > TONE_SHARE)
        problems.push_back("is a plain tone (" + Fixed(m.m_toneShare * 100.0, 0) + "% of its energy in one spectral peak)");
    const double rms = Db(m.m_loudRms);
    if (rms < SOUND_QUIETEST_RMS_DB)
        problems.push_back("is too quiet (" + Fixed(rms, 1) + " dBFS RMS, under " + Fixed(SOUND_QUIETEST_RMS_DB, 0) + ")");
    else if (rms > SOUND_LOUDEST_RMS_DB)
        problems.push_back("is too loud (" + Fixed(rms, 1) + " dBFS RMS, over " + Fixed(SOUND_LOUDEST_RMS_DB, 0) + ")");
    if (needs.m_loop && m.m_seamStep > SEAM_STEP)
        problems.push_back("clicks at its loop seam (a step " + Fixed(m.m_seamStep, 1) + " times its usual one)");
    return problems;
}

}  // namespace engine
