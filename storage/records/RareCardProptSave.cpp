#include "storage/records/RareCardProptSave.h"

#include "storage/records/RecordText.h"

std::string RareCardProptSave::Save()
{
    JsonDictionary members;
    members.Set("rare", RecordText::Flag(Rare));
    return RecordText::Serialise(JsonValue(std::move(members)));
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
