#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/DailyBoost.h"
#include "store/SaveRecord.h"

/// The daily boost in force and when it ends. The inbox sets both from a daily boost message;
/// the daily boost manager, the play menu and the daily cup read them.
///
/// Read and ReadOld (the same) do not reset: each member is read on its own, and one that is
/// missing or unreadable keeps what the record had and is logged.
class DailyBoostData : public SaveRecord
{
public:
    std::string PrintState() override;
    /// {"effect": the effect's number, "expiry": ExpiryTime}.
    std::string Save() override;
    void Read(std::string_view text) override;
    void ReadOld(std::string_view text) override { Read(text); }
    void Reset() override;
    bool ReportsChanges() const override { return true; }

    DailyBoostEffect CurrentEffect = DailyBoostEffect::BOOST_EFFECT_NOT_SET;
    /// Server time in seconds when the boost ends.
    std::int64_t ExpiryTime = 0;
};
