/*
 * Carries the notification setting to and from a JSON object with one member; both directions need
 * the same key.
 */
#include "storage/records/ActivatedNotifications.h"

#include "core/json/JsonObjectWriter.h"
#include "storage/records/RecordText.h"

std::string ActivatedNotifications::Save()
{
    JsonObjectWriter members;
    members.Member("enable_Notification", EnabledNotifications);
    return members.Text();
}

void ActivatedNotifications::Read(std::string_view text)
{
    // The base reset leaves EnabledNotifications alone, so a 1 survives a text without the member.
    SaveRecord::Reset();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, "ActivatedNotifications");
    reader.Read("enable_Notification", EnabledNotifications);
}
