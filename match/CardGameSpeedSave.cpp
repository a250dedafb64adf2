/*
 * Turns the speed into a one-member JSON object and back; Save and Read must use the same member
 * name, or a stored speed is no longer found.
 */
#include "match/CardGameSpeedSave.h"

#include "core/json/JsonObjectWriter.h"
#include "storage/records/RecordText.h"

std::string CardGameSpeedSave::Save()
{
    JsonObjectWriter members;
    members.Member("speed", Speed);
    return members.Text();
}

void CardGameSpeedSave::Read(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "CardGameSpeedSave");
    reader.Read("speed", Speed);
}

std::string CardGameSpeedSave::PrintState()
{
    return RecordText::DebugBanner("CARD GAME SPEED") + "Speed," + ElementText(Speed) + "\n";
}
