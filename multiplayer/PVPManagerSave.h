#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "multiplayer/PVPRecord.h"
#include "store/SaveRecord.h"

/// The player's recent PvP match records. The PvP record manager adds them (at most
/// m_maxNumRecords) and clears them. It has no reset of its own: a reset keeps what it holds.
class PVPManagerSave : public SaveRecord
{
public:
    std::string PrintState() override;
    /// {"Records": [...]} with one record text per record.
    std::string Save() override;
    /// Clears the records, then reads each one with its deck; a record that cannot be read is
    /// logged and left out, and a missing "Records" is logged.
    void Read(std::string_view text) override;
    /// Read, with no failure ever reaching the caller: "PVP OLD READED" after a complete read,
    /// "Check PVP OLD READ" otherwise (both at error level).
    void ReadOld(std::string_view text) override;
    bool ReportsChanges() const override { return true; }

    void ClearRecords() { Records.clear(); }

    std::string m_recordsKey = "Records";
    /// Not written or read by this record.
    std::string m_lbNameKey = "lb_name";
    std::int32_t m_maxNumRecords = 100;

    std::vector<PVPRecord> Records;

private:
    /// True when every record and member read.
    bool ReadRecords(std::string_view text);
};
