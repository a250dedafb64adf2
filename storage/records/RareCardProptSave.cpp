/*
 * Carries one flag between memory and a one-member JSON object: written as a number, read back
 * through MemberReader, and printed as a word in the diagnostics layout.
 */
#include "storage/records/RareCardProptSave.h"

#include "core/json/JsonObjectWriter.h"
#include "storage/records/RecordText.h"

std::string RareCardProptSave::Save()
{
    JsonObjectWriter members;
    members.Member("rare", RecordText::Flag(Rare));
    return members.Text();
}

void RareCardProptSave::Read(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "RareCardProptSave");
    reader.Read("rare", Rare);
}

std::string RareCardProptSave::PrintState()
{
    return RecordText::DebugBanner("RARE CARD PROMPT") + "Rare," + ElementText(Rare) + "\n";
}
