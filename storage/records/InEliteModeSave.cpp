/*
 * Saves the elite flag as a one-member JSON object, reads it back and prints it.
 */
#include "storage/records/InEliteModeSave.h"

#include "core/json/JsonObjectWriter.h"
#include "storage/records/RecordText.h"

std::string InEliteModeSave::Save()
{
    JsonObjectWriter members;
    members.Member("elite", RecordText::Flag(Elite));
    return members.Text();
}

void InEliteModeSave::Read(std::string_view text)
{
    // There is no reset before reading, so a text without a readable "elite" keeps the flag's
    // current value.
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "InEliteModeSave");
    reader.Read("elite", Elite);
}

std::string InEliteModeSave::PrintState()
{
    return RecordText::DebugBanner("InEliteModeSave") + "Elite," + ElementText(Elite) + "\n";
}
