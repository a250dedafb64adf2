/*
 * Builds and reads the small pieces of text that records have in common. The functions keep no
 * state; the ones for diagnostics are used in sequence, DebugBanner starting a string that Line
 * then extends.
 */
#include "storage/records/RecordText.h"

#include "core/json/Json.h"
#include "engine/Console.h"
#include "store/SaveRecord.h"

std::string RecordText::Serialise(JsonValue value)
{
    return JSON::Serialise(value, false, false);
}

std::string RecordText::DebugBanner(std::string_view title)
{
    std::string out = "\nx,x,x,x,x,x,x,x,x,x,";
    out += title;
    out += ",x,x,x,x,x,x,x,x,x,x\n\n";
    return out;
}

void RecordText::Line(std::string& out, std::string_view label, std::string_view value)
{
    out += '\n';
    out += label;
    out += ',';
    out += value;
}

std::string RecordText::IndexLabel(std::size_t index)
{
    std::string digits = std::to_string(index);
    // 7 becomes 007 and 1000 stays as it is. The test is needed because the subtraction is
    // unsigned: 3 - 4 would wrap to a huge count.
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

JsonList RecordText::ArrayElements(const JsonValue& value)
{
    if (value.IsList())
        return value.AsList();
    // An array stored as text inside a string member gets a second parse here.
    JsonValue parsed = JSON::Deserialise(SaveRecord::ValueText(value));
    if (!parsed.IsList())
        throw SaveRecordValueError("The text is not a JSON array.");
    return std::move(parsed.AsList());
}

void RecordText::LogSkippedElement(std::string_view recordName, std::string_view key, std::size_t index,
                                   std::string_view reason)
{
    engine::Console::Warning(std::string(recordName) + ": element " + std::to_string(index) + " of \"" +
                             std::string(key) + "\" cannot be read (" + std::string(reason) + "); left out");
}
