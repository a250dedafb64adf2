/*
 * Turns the sale record into JSON members and back, and prints it as text for debugging.
 */
#include "economy/sales/NewUserSaleSave.h"

#include "core/json/JsonObjectWriter.h"
#include "storage/records/RecordText.h"

std::string NewUserSaleSave::Save()
{
    JsonObjectWriter members;
    members.Member("show", Show);
    members.Member("init", RecordText::Flag(Init));
    members.Member("time", Time);
    return members.Text();
}

void NewUserSaleSave::Read(std::string_view text)
{
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "NewUserSaleSave");
    reader.Read("show", Show);
    reader.Read("time", Time);
    reader.Read("init", Init);
}

// Clearing Init also lets the sale start again at the next due attempt.
void NewUserSaleSave::Reset()
{
    Show = 0;
    Init = false;
    Time = 0;
}

std::string NewUserSaleSave::PrintState()
{
    std::string out = RecordText::DebugBanner("NewUserSaleSave");
    // Added by hand because RecordText::Line puts its line break before the name, not after the
    // value.
    out += "Show,";
    out += ElementText(Show);
    RecordText::Line(out, "Init", ElementText(Init));
    RecordText::Line(out, "Time", ElementText(Time));
    out += '\n';
    return out;
}
