#pragma once

#include <memory>
#include <string_view>

#include "engine/Asset.h"

/// The player's values just before a fame level-up, written by the results screen and read by
/// the level-up popup. One shared instance for the running process; never saved.
class FamePopUpData : public engine::Asset
{
public:
    static constexpr std::string_view ASSET_NAME = "FamePopUpData";

    using engine::Asset::Asset;

    /// Stored fame level (from 0) before the level-up.
    int PrevLevel = 0;
    int PrevEnergy = 0;
    int PrevteamValue = 0;
    /// 0..1 toward the next level, before the match.
    float PreviousFameProgress = 0.0f;

    /// The shared record by its resource name, made on first use.
    static std::shared_ptr<FamePopUpData> Shared();
};
