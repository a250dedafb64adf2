#pragma once

#include <cstddef>
#include <vector>

#include "engine/Asset.h"

/// The final scores of an auto-play run, one entry per round; shared by the menu and the
/// simulation scene, so it outlives the scene reloads between rounds.
class AutoPlayResults : public engine::Asset
{
public:
    explicit AutoPlayResults(std::size_t rounds = 10)
        : engine::Asset("AutoPlayResults"), PlayerResults(rounds, 0), OponentResults(rounds, 0)
    {
    }

    /// Clears every entry.
    void Clear()
    {
        PlayerResults.assign(PlayerResults.size(), 0);
        OponentResults.assign(OponentResults.size(), 0);
    }

    std::vector<int> PlayerResults;
    std::vector<int> OponentResults;
};
