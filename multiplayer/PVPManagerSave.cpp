/*
 * Turns the list of match records into one JSON member and back. Writing nests each record's own
 * JSON as a text inside the list, and reading gives each element to PVPRecord::Load, which also
 * rebuilds its deck. Read and ReadOld share ReadRecords and differ in what they do with its result
 * and its exceptions.
 */
#include "multiplayer/PVPManagerSave.h"

#include "core/json/JsonObjectWriter.h"
#include "engine/Console.h"
#include "storage/records/RecordText.h"

namespace {

constexpr const char* RECORD_NAME = "PVPManagerSave";

}  // namespace

std::string PVPManagerSave::Save()
{
    JsonList texts;
    texts.reserve(Records.size());
    for (const PVPRecord& record : Records)
        texts.emplace_back(record.Save());
    JsonObjectWriter members;
    members.Member(m_recordsKey, std::move(texts));
    return members.Text();
}

bool PVPManagerSave::ReadRecords(std::string_view text)
{
    // Cleared before parsing, so a text that fails to parse leaves an empty list, not the previous
    // records.
    ClearRecords();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);
    bool complete = true;
    reader.Read(m_recordsKey, Records, [this, &complete](const JsonValue& value) {
        std::vector<PVPRecord> records;
        const JsonList elements = RecordText::ArrayElements(value);
        for (std::size_t i = 0; i < elements.size(); ++i)
        {
            try
            {
                PVPRecord record;
                // ValueText lets an element be either a JSON text, as Save writes it, or a nested
                // object.
                record.Load(ValueText(elements[i]));
                records.push_back(std::move(record));
            }
            catch (const std::exception& error)
            {
                // Reached when a record throws, for example when its text is not a JSON object. A
                // record that merely lacks a member logs that itself, is kept and does not make
                // the read incomplete.
                complete = false;
                RecordText::LogSkippedElement(RECORD_NAME, m_recordsKey, i, error.what());
            }
        }
        return records;
    });
    return complete && reader.FailedKeys().empty();
}

void PVPManagerSave::Read(std::string_view text)
{
    // The result is dropped, and unlike in ReadOld an exception passes on to the caller.
    ReadRecords(text);
}

void PVPManagerSave::ReadOld(std::string_view text)
{
    bool complete = false;
    try
    {
        complete = ReadRecords(text);
    }
    catch (const std::exception&)
    {
        complete = false;
    }
    engine::Console::Error(complete ? "PVP OLD READED" : "Check PVP OLD READ");
}

std::string PVPManagerSave::PrintState()
{
    std::string out = RecordText::DebugBanner("PVP MANAGEMENT");
    for (std::size_t i = 0; i < Records.size(); ++i)
    {
        const PVPRecord& record = Records[i];
        out += "record " + RecordText::IndexLabel(i + 1) + "\n";
        out += ",MyScore," + ElementText(record.m_myScore) + "\n";
        out += ",TheirScore," + ElementText(record.m_theirScore) + "\n";
        out += ",LastMessageIssuedTime," + record.m_theirUserState + "\n";
    }
    return out;
}
