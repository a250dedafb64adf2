#include "storage/records/ActivatedNotifications.h"

#include "storage/records/RecordText.h"

std::string ActivatedNotifications::Save()
{
    JsonDictionary members;
    members.Set("enable_Notification", EnabledNotifications);
    return RecordText::Serialise(JsonValue(std::move(members)));
}

void ActivatedNotifications::Read(std::string_view text)
{
    SaveRecord::Reset();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "ActivatedNotifications");
    reader.Read("enable_Notification", EnabledNotifications);
}
