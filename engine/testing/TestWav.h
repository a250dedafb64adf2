#pragma once

#include <filesystem>
#include <vector>

namespace engine::testing {

/// Writes a 16-bit mono PCM WAV file of the samples (-1 .. 1, clamped) at `rate`.
void WriteTestWav(const std::filesystem::path& path, const std::vector<float>& samples, int rate);

}  // namespace engine::testing
