#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/SaveRecord.h"

/// Play statistics for events: play time, videos watched, sessions, active days, install time
/// and the last active day. Nothing else changes it; it keeps what it read and writes it back.
///
/// Read and ReadOld reset first, then read each member on its own: one that is missing or
/// unreadable keeps its default (0) and is logged.
class EventsPlayStats : public SaveRecord
{
public:
    static constexpr const char* PLAY_TIME_KEY = "ptms";
    static constexpr const char* VIDEO_COUNT_KEY = "vdc";
    static constexpr const char* SESSION_KEY = "ses";
    static constexpr const char* ACTIVE_DAYS_KEY = "days";
    static constexpr const char* INSTALL_DAY_KEY = "isd";
    static constexpr const char* LAST_DAY_ACTIVE_EPOCH_TIME_KEY = "lda";

    std::string PrintState() override;
    std::string Save() override;
    void Read(std::string_view text) override;
    void ReadOld(std::string_view text) override { Read(text); }
    void Reset() override;
    bool ReportsChanges() const override { return true; }

    std::int64_t PlayTimeMicroseconds = 0;
    std::int32_t VideoCount = 0;
    std::int32_t Sessions = 0;
    std::int32_t ActiveDays = 0;
    std::int64_t InstallTime = 0;
    std::int64_t LastDayActiveEpochTime = 0;
};
