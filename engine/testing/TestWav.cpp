/*
 * Writes a canonical 44-byte WAV header followed by the samples converted from float to 16-bit
 * integers.
 */
#include "engine/testing/TestWav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace engine::testing {

void WriteTestWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate)
{
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto sampleRate = static_cast<std::uint32_t>(rate);
    out.write("RIFF", 4);
    // The size of everything after this field: 100 samples take 200 bytes, giving 236.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(sampleRate);
    // Bytes per second: one channel of two bytes per sample.
    u32(sampleRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Clamping first keeps loud input from wrapping around: 1.5 becomes 32767 and -1.5 becomes
    // -32767.
    for (float v : samples)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
}

}  // namespace engine::testing
