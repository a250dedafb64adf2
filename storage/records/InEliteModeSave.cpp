#include "storage/records/InEliteModeSave.h"

#include "storage/records/RecordText.h"

std::string InEliteModeSave::Save()
{
    JsonDictionary members;
    members.Set("elite", RecordText::Flag(Elite));
    return RecordText::Serialise(JsonValue(std::move(members)));
}

void InEliteModeSave::Read(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "InEliteModeSave");
    reader.Read("elite", Elite);
}

std::string InEliteModeSave::PrintState()
{
    return RecordText::DebugBanner("InEliteModeSave") + "Elite," + ElementText(Elite) + "\n";
}
