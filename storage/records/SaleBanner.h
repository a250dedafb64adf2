#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The sale banner of the inbox and store: when the sale ends and whether the banner shows.
/// Plain data, held by value by the banner record. A new one has 0 and false.
class SaleBanner
{
public:
    /// {"expiry": Expiry_time} as compact JSON.
    std::string Save() const;
    /// Expiry_time from "expiry", enabled unless it is 0. A missing or unreadable "expiry" leaves
    /// both as they are and is logged. Throws SaveRecordValueError when the text is no JSON
    /// object, before anything changes.
    void Load(std::string_view text);
    /// Expiry_time = the milliseconds in whole seconds, truncated toward zero; enabled unless that
    /// is 0, so -999 to 999 disable the banner.
    void SetExpiryTime(std::int64_t milliseconds);
    bool ExpiryTimeIsValid() const { return Expiry_time != 0; }

    /// Server time in seconds when the sale ends; 0 for none.
    std::int64_t Expiry_time = 0;
    bool Enabled = false;
};
