#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/App.h"

namespace bench {

/// Runs the benchmarks with the persistent-data folder (the engine's preferences, the game's
/// saves) in a scratch folder of its own, removed afterwards.
inline int RunWithScratchData(const std::string& prefix, int argc, char** argv)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    engine::App::SetPersistentDataPath(folder);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return 0;
}

}  // namespace bench
