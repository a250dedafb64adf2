#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"

/// The match's pause record: the HUD writes both team names and scores whenever it shows them,
/// and the power-play pause popup reads it when it opens. Empty names and 0 scores when created.
class GamePauseData : public engine::Asset
{
public:
    static constexpr const char* RESOURCE_NAME = "GamePauseData";

    using engine::Asset::Asset;

    std::string OpponentName;
    std::string PlayerName;
    int OpponentScore = 0;
    int PlayerScore = 0;

    /// The record every holder shares: the resource of that name, made when missing.
    static std::shared_ptr<GamePauseData> Shared();
};
