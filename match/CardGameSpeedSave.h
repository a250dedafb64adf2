#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/SaveRecord.h"

/// The card game's chosen playback speed (0, 1 or 2; the match plays at speed + 1 times normal).
/// The card-game speed component reads and writes it.
class CardGameSpeedSave : public SaveRecord
{
public:
    std::string PrintState() override;
    /// {"speed": Speed}.
    std::string Save() override;
    /// A missing or unreadable member keeps the speed and is logged.
    void Read(std::string_view text) override;
    void ReadOld(std::string_view text) override { Read(text); }
    void Reset() override { Speed = 0; }
    bool ReportsChanges() const override { return true; }

    std::int32_t Speed = 0;
};
