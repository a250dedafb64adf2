#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/util/DateTime.h"

/// The stored forms of a DateTime.
class DateTimeConversions
{
public:
    /// The 64-bit date word: ticks in bits 0-61, the kind in bits 62-63 (0 unspecified, 1 UTC,
    /// 2 local). A local time is stored as its UTC ticks, so it reads back in whatever time zone
    /// the device is in then.
    static std::int64_t ToBinary(const DateTime& value);
    /// Throws ArgumentException for a word whose ticks leave the calendar.
    static DateTime FromBinary(std::int64_t word);

    /// Invariant text: "MM/dd/yyyy[ HH:mm[:ss[.fffffff]]]" (one-digit month, day and hour
    /// allowed) or ISO "yyyy-MM-dd[THH:mm[:ss[.fffffff]]]"; an ISO time with "Z" or an offset
    /// becomes the local time of that moment. None for anything else.
    static std::optional<DateTime> ParseInvariant(std::string_view text);
};
