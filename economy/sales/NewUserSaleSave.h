#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/SaveRecord.h"

/// The new-user sale: whether it has started, when it ends, and how many launch attempts came
/// after the start. The new-user sale changes it.
///
/// Read and ReadOld (the same) do not reset: each member is read on its own, and one that is
/// missing or unreadable keeps what the record had and is logged.
class NewUserSaleSave : public SaveRecord
{
public:
    std::string PrintState() override;
    /// {"show", "init" (1 or 0), "time"}.
    std::string Save() override;
    void Read(std::string_view text) override;
    void ReadOld(std::string_view text) override { Read(text); }
    void Reset() override;
    bool ReportsChanges() const override { return true; }

    /// The sale has started (the player reached its launch match).
    bool Init = false;
    /// Server time in seconds when the sale ends.
    std::int64_t Time = 0;
    /// Launch attempts made after the start.
    std::int32_t Show = 0;
};
