#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/json/JsonValue.h"

/// Text helpers the save records share: their compact JSON, their flags, the diagnostics layout,
/// and the reading of list members element by element.
class RecordText
{
public:
    /// Compact JSON, non-ASCII escaped, as every record text is written.
    static std::string Serialise(JsonValue value);
    /// A flag as records store it: the number 1 or 0.
    static JsonValue Flag(bool value) { return JsonValue(value ? 1 : 0); }

    /// The diagnostics banner: a newline, ten fields "x,", the title, ten fields ",x", two newlines.
    static std::string DebugBanner(std::string_view title);
    /// Appends a newline, the label, a comma and the value.
    static void Line(std::string& out, std::string_view label, std::string_view value);
    /// The index in at least three digits (000, 001, ..., 1000).
    static std::string IndexLabel(std::size_t index);

    /// The elements of a member that holds a JSON array, or a text of one. Throws
    /// SaveRecordValueError when it holds neither.
    static JsonList ArrayElements(const JsonValue& value);

    /// Logs, as a warning naming the record and the member, an element of a list member that
    /// could not be read and was left out.
    static void LogSkippedElement(std::string_view recordName, std::string_view key, std::size_t index,
                                  std::string_view reason);
};
