/*
 * Stores the card game speed as the one member of a JSON object and prints it for debugging.
 */
#include "storage/records/CardGameSpeedSave.h"

#include "storage/records/RecordText.h"

std::string CardGameSpeedSave::Save()
{
    JsonDictionary members;
    members.Set("speed", Speed);
    return RecordText::Serialise(JsonValue(std::move(members)));
}

void CardGameSpeedSave::Read(std::string_view text)
{
    // Nothing is reset first, so an unreadable speed leaves the current one in place.
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "CardGameSpeedSave");
    reader.Read("speed", Speed);
}

std::string CardGameSpeedSave::PrintState()
{
    return RecordText::DebugBanner("CARD GAME SPEED") + "Speed," + ElementText(Speed) + "\n";
}
